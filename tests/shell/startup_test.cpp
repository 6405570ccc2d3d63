// Start-up through the splash window: folders, spare settings files, the reference table, the
// held main window, and what damaged input does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/wiring/startup.hpp"
#include "rt/text.hpp"
#include "shell/splash.hpp"
#include "shell/start_values.hpp"
#include "shell/working_folders.hpp"
#include "support/fixture.hpp"

using testing_support::Harness;

namespace {

const char* const kTemplates[][2] = {
    {"DUM_KEYBOAD", "XR_SYSTEM/KEYBOAD"},     {"DUM_KIJUN.DA", "XR_SYSTEM/KIJUN.DA"},
    {"DUM_KISODATA", "XR_SYSTEM/KISODATA"},   {"DUM_sisetu", "XR_SYSTEM/sisetu"},
    {"DUM_SUMOFITEM", "XR_SYSTEM/SUMOFITEM"},
};

std::string kijunRows(int rows) {
    std::string s;
    for (int i = 0; i < rows; ++i) s += "\"\",\"\",\"\",\"\"\r\n";
    return s + "\x1a";
}

TEST(Startup, FirstStartMakesTheFoldersAndRestoresEveryTemplate) {
    Harness h;
    // Each template as long as a whole record (a shorter settings record is damaged).
    for (auto& t : kTemplates) {
        const std::string text = std::string("template of ") + t[0];
        h.folder.write(t[0], text + std::string(2000 - text.size(), ' '));
    }
    h.folder.write("DUM_KIJUN.DA", "\"1\",\"2\",\"3\",\"4\"\r\n\"5\",\"6\",\" 7\",8\r\n\x1a");
    ASSERT_TRUE(h.startUp());
    EXPECT_TRUE(std::filesystem::is_directory(h.folder.path() / "Zornak_F"));
    for (auto& t : kTemplates) EXPECT_EQ(h.folder.read(t[1]), h.folder.read(t[0])) << t[1];

    const ReferenceState& r = h.q->reference;
    // The two rows read show that the reference file was found.
    EXPECT_EQ(r.READ_COUNTER, 2);
    EXPECT_EQ(r.REF_LOWER_MALE(1), "1");
    EXPECT_EQ(r.REF_UPPER_FEMALE(1), "4");
    EXPECT_EQ(r.REF_LOWER_FEMALE(2), " 7");  // quoted items keep their blanks
    EXPECT_EQ(r.REF_UPPER_FEMALE(2), "8");
    EXPECT_EQ(r.REF_LOWER_MALE(3), "");

    const ShellState& s = h.q->shell;
    EXPECT_EQ(s.PROGRAM_VERSION, "3.71");
    EXPECT_EQ(h.q->results.SEARCH_MODE, "1");
    EXPECT_EQ(h.q->results.DISPLAY_COUNT_CHOICE(2), "100");
    EXPECT_EQ(s.FORM7, nullptr);  // the splash is gone when the main window is handed over
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());

    rt::Form& main = *h.q->program.MAINFORM;
    EXPECT_TRUE(main.visible());
    EXPECT_FALSE(main.enabled());  // held until its start event runs
    EXPECT_FALSE(main.topmost());
    EXPECT_EQ(h.q->groups.CHECK45->check(), 1);  // no stored display mode: percentages
    ASSERT_TRUE(h.runLoop());
    EXPECT_TRUE(main.enabled());
    EXPECT_TRUE(main.active());
    // Setting today's date into the date field at start-up is the run's first change.
    EXPECT_EQ(h.q->program.CHANGE_COUNTER, 1);
}

TEST(Startup, ExistingSettingsFilesAreNeverReplaced) {
    Harness h;
    for (auto& t : kTemplates) h.folder.write(t[0], "template");
    h.folder.write("DUM_KIJUN.DA", kijunRows(47));
    h.folder.write("XR_SYSTEM/KEYBOAD", "");  // empty counts as present
    h.folder.write("XR_SYSTEM/KISODATA", "mine");
    std::filesystem::remove(h.folder.path() / "DUM_sisetu");
    std::filesystem::create_directory(h.folder.path() / "DUM_sisetu");  // a folder is no template
    ASSERT_TRUE(h.startUp());
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), "");
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KISODATA"), "mine");
    EXPECT_EQ(h.folder.read("XR_SYSTEM/sisetu"), "");  // not the template: left behind empty by its read
    EXPECT_EQ(h.folder.read("XR_SYSTEM/SUMOFITEM"), "template");
}

TEST(Startup, EveryRestoreEndsWithItsPauseWhetherOrNotItCopied) {
    for (bool templates : {false, true}) {
        Harness h;
        if (templates)
            for (auto& t : kTemplates) h.folder.write(t[0], "template");
        makeWorkingFolders(*h.q);
        const long before = h.svc.clock.slept;
        restoreSpareSettings(*h.q);
        EXPECT_EQ(h.svc.clock.slept - before, 60) << templates;  // after the first three pairs
        restoreGroupTemplate(*h.q);
        EXPECT_EQ(h.svc.clock.slept - before, 100) << templates;  // the fourth pair's, and its own
        EXPECT_EQ(h.folder.exists("XR_SYSTEM/SUMOFITEM"), templates);
    }
}

// The window messages of start-up are first taken once the main window the run-time showed is
// readied: its first paint shows the background picture, not the bare window under it.
TEST(Startup, TheFirstWindowMessagesAreTakenOnceTheMainWindowIsReadied) {
    struct FirstPump : rt::Platform {
        rt::Form* main = nullptr;
        std::optional<std::uint64_t> drawnThen;  // the main window's drawing at the first pump
        void pump() override {
            if (!drawnThen) drawnThen = main->canvas().revision();
        }
        void waitForInput(int) override {}
    } platform;
    Harness h;
    h.rt->services().platform = &platform;
    platform.main = &h.createMainWindow();
    const std::uint64_t bare = platform.main->canvas().revision();
    ASSERT_TRUE(h.startUp());
    ASSERT_TRUE(platform.drawnThen.has_value());
    EXPECT_GT(*platform.drawnThen, bare);
    h.rt->services().platform = nullptr;
}

TEST(Startup, NoReferenceFileLeavesEveryBoundEmpty) {
    Harness h;
    ASSERT_TRUE(h.startUp());
    EXPECT_EQ(h.q->reference.READ_COUNTER, 0);
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(h.q->reference.REF_UPPER_MALE(i), "");
    // No staff list either: the choosers stay empty, not even the blank entry.
    EXPECT_EQ(h.q->people.COMBO1->itemCount(), 0);
    EXPECT_EQ(h.q->people.COMBO2->itemCount(), 0);
}

TEST(Startup, DamagedInputBeforeTheHandlerEndsWithTheRunTimeReport) {
    struct Case {
        const char* what;
        std::function<void(testing_support::TempFolder&)> prepare;
        int error;
    };
    const std::vector<Case> cases = {
        {"51 rows", [](auto& f) { f.write("XR_SYSTEM/KIJUN.DA", kijunRows(51)); }, 9},
        {"an item missing", [](auto& f) { f.write("XR_SYSTEM/KIJUN.DA", "\"1\",\"2\",\"3\"\r\n\x1a"); }, 54},
        {"an empty last line", [](auto& f) { f.write("XR_SYSTEM/KIJUN.DA", kijunRows(1).substr(0, 19) + "\r\n"); }, 54},
        {"a stray quote", [](auto& f) { f.write("XR_SYSTEM/KIJUN.DA", "\"1\"\"x,\"2\",\"3\",\"4\"\r\n"); }, 58},
        {"a folder in its place", [](auto& f) { std::filesystem::create_directories(f.path() / "XR_SYSTEM/KIJUN.DA"); },
         75},
        {"a named pipe in its place",
         [](auto& f) {
             std::filesystem::create_directories(f.path() / "XR_SYSTEM");
             ASSERT_EQ(mkfifo((f.path() / "XR_SYSTEM/KIJUN.DA").c_str(), 0666), 0);
         },
         75},
        {"a file where the settings folder belongs", [](auto& f) { f.write("XR_SYSTEM", "x"); }, 64},
        {"a folder where a settings file belongs",
         [](auto& f) {
             f.write("DUM_KEYBOAD", "t");
             std::filesystem::create_directories(f.path() / "XR_SYSTEM/KEYBOAD");
         },
         75},
        {"a current folder that is gone", [](auto& f) { std::filesystem::remove_all(f.path()); }, 63},
    };
    for (const Case& c : cases) {
        Harness h;
        c.prepare(h.folder);
        EXPECT_FALSE(h.startUp()) << c.what;
        ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u) << c.what;
        EXPECT_EQ(h.svc.dialogs.boxes[0].title, "Quorvex.EXE") << c.what;
        const rt::Bytes& text = h.svc.dialogs.boxes[0].text;
        EXPECT_NE(text.find(rt::sj(u8"エラー[") + std::to_string(c.error) + "]"), rt::Bytes::npos)
            << c.what << ": " << rt::toUtf8(text);
    }
}

TEST(Startup, TheSplashShowsTheEmbossedTitleAndVersion) {
    Harness h;
    h.createMainWindow();
    h.q->program.MAINFORM = h.rt->mainForm();
    setStartupDefaults(*h.q);
    showSplash(*h.q);
    rt::Form& splash = *h.q->shell.FORM7;
    EXPECT_TRUE(splash.visible());
    EXPECT_TRUE(splash.topmost());
    EXPECT_FALSE(splash.enabled());
    EXPECT_EQ(splash.caption(), "ver.3.71");
    const auto texts = splash.canvas().textsDrawn();
    const std::vector<rt::Bytes> expected = {"Quorvex", "Quorvex", "Quorvex", "Ver.3.71", "Ver.3.71", "Ver.3.71"};
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), texts.begin()));
    // Embossed: white one pixel right and below, grey one pixel left and above, silver on top.
    const auto& log = splash.canvas().log();
    std::vector<std::tuple<float, float, int>> title;
    for (const auto& op : log)
        if (op.kind == rt::DrawOp::Kind::Text && op.text == "Quorvex") title.emplace_back(op.x, op.y, op.colour);
    EXPECT_EQ(title, (std::vector<std::tuple<float, float, int>>{{31, 31, 15}, {29, 29, 1}, {30, 30, 14}}));
}

}  // namespace

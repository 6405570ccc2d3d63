// The main window's first start: the target count, the run-time library, install-location and
// display checks, both ways; and the platform version read at start.
#include <cstring>
#include <filesystem>

#include "program/kisodata_file.hpp"
#include "running_fixture.hpp"
#include "shell/main_window.hpp"
#include "shell/os_version.hpp"
#include "shell/start_checks.hpp"

namespace {

using testing_support::Harness;
using testing_support::RunningProgram;

// The default environment with the shipped templates shows no box, leaves the window enabled and
// not topmost, focuses EDIT7 in keyboard mode 1, and neither fills the clipboard nor starts a
// program.
TEST(StartChecks, APassingStartReleasesTheWindowToCounting) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.startBoxes.empty());
    EXPECT_TRUE(r.main().enabled());
    EXPECT_FALSE(r.main().topmost());
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
    EXPECT_EQ(r.h.q->counting.KEYBOARD_MODE, 1);
    EXPECT_TRUE(r.h.svc.clipboard.content.empty());
    EXPECT_TRUE(r.h.svc.shell.started.empty());
}

// Whether one library or all four are missing, there is exactly one set-up box, one fixed
// clipboard text and one start of Vantoq.EXE, and the window stays enabled.
TEST(StartChecks, AMissingLibraryStartsTheSetUpProgramOnceAndTheStartGoesOn) {
    for (int missing : {1, 4}) {
        RunningProgram r([&](Harness& h) {
            const rt::Bytes system = h.svc.env.systemFolder();
            const char* all[] = {"\\F1A0RO63.dll", "\\F1A0RI63.dll", "\\F1A0RN63.dll", "\\F1A0RW63.dll"};
            // The missing paths are the system folder followed by the first `missing` names of
            // `all`.
            for (int i = 0; i < missing; ++i) h.svc.env.missingLibraries.push_back(system + all[i]);
        });
        ASSERT_TRUE(r.started) << missing;
        ASSERT_EQ(r.startBoxes.size(), 1u) << missing;
        EXPECT_EQ(r.startBoxes[0].title, rt::sj(u8"システムの初期設定"));
        EXPECT_EQ(r.h.svc.clipboard.content, "GN_X_AVIJ");
        EXPECT_EQ(r.h.svc.shell.started, std::vector<rt::Bytes>{"Vantoq.EXE"});
        EXPECT_TRUE(r.main().enabled());
    }
}

// 1019 ends the program in the first loop pass, after a box with that title, while 1020 keeps it
// running. The height is fixed so only the width varies.
TEST(StartChecks, TheDisplayMustBeAtLeast1020Wide) {
    for (int width : {1019, 1020}) {
        Harness h;
        testing_support::copyTemplates(h.folder);
        h.svc.env.width = width;
        h.svc.env.height = 600;  // the height is not tested
        ASSERT_TRUE(h.startUp());
        const bool running = h.runLoop();
        EXPECT_EQ(running, width >= 1020) << width;
        const bool told = !h.svc.dialogs.boxes.empty() &&
                          h.svc.dialogs.boxes.back().title == "Bad PC-system for this program";
        EXPECT_EQ(told, width < 1020) << width;
    }
}

// The check takes the version text and a folder. Only on 6.0 does it reject anything, and it
// ignores letter case. The bare "Program Files" and the "(x86)" folder are rejected. "D:\Tools"
// passes, and so does a later "Program Files\Quorvex" after another folder.
TEST(StartChecks, InstallLocationTable) {
    const struct {
        const char* version;
        const char* folder;
        bool accepted;
    } cases[] = {
        {"     5.1", "C:\\Program Files\\Other", true},
        {"     6.0", "C:\\Program Files\\Quorvex", true},
        {"     6.0", "c:\\program files\\quorvex", true},
        {"     6.0", "D:\\Tools\\Quorvex", true},
        {"     6.0", "C:\\Program Files (x86)\\Quorvex", false},
        {"     6.0", "C:\\Program Files", false},
        {"     6.0", "D:\\Program Files Backup\\Program Files\\Quorvex", true},
        {"     6.2", "\\home\\lab\\quorvex", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::installLocationAccepted(c.version, c.folder), c.accepted) << c.version << " " << c.folder;
}

// The install-location check on a real start, from a current folder below "Program Files" on
// version 6.0: the right folder starts; any other ends the program after its two boxes, and a
// missing library has started the set-up program before that.
TEST(StartChecks, TheInstallLocationIsCheckedWhenTheWindowFirstStarts) {
    const struct {
        const char* folder;
        bool runs;
    } cases[] = {{"Program Files/Quorvex", true}, {"Program Files (x86)/Quorvex", false}};
    for (const auto& c : cases) {
        Harness h;
        testing_support::copyTemplates(h.folder);
        // Version 6.0 makes the location check apply. The one missing library puts the set-up box
        // ahead of any location boxes.
        h.svc.env.os = {6, 0, 2};
        h.svc.env.missingLibraries.push_back(h.svc.env.systemFolder() + "\\F1A0RO63.dll");
        ASSERT_TRUE(h.startUp()) << c.folder;
        const std::filesystem::path home = std::filesystem::current_path();
        std::filesystem::create_directories(home / c.folder);
        // The current folder is switched only around the first loop pass, where the check reads
        // it, and is restored at once so later cases and tests start from `home`.
        std::filesystem::current_path(home / c.folder);
        const bool running = h.runLoop();
        std::filesystem::current_path(home);
        EXPECT_EQ(running, c.runs) << c.folder;
        std::vector<rt::Bytes> titles;
        for (const auto& b : h.svc.dialogs.boxes) titles.push_back(b.title);
        std::vector<rt::Bytes> expected = {rt::sj(u8"システムの初期設定")};
        // A rejected folder adds two boxes after the set-up box, and the last of them carries the
        // closing text checked below.
        if (!c.runs) expected.insert(expected.end(), {"BAD INSTALL!", "END!"});
        EXPECT_EQ(titles, expected) << c.folder;
        EXPECT_EQ(h.svc.clipboard.content, "GN_X_AVIJ") << c.folder;
        EXPECT_EQ(h.svc.shell.started, std::vector<rt::Bytes>{"Vantoq.EXE"}) << c.folder;
        if (!c.runs) {
            EXPECT_EQ(h.svc.dialogs.boxes.back().text, rt::sj(u8"プログラムを終了します。   ")) << c.folder;
        }
    }
}

// Slot 36 (bytes 1080..1109) holds the stored target. Blank, zero or non-numeric text falls back
// to 100, and "  50  " is used as 50.
TEST(StartChecks, UnusableTargetCountShowsTheDefault) {
    const struct {
        const char* slot36;
        const char* target;
        bool defaultDrawn;
    } cases[] = {
        {"", "100", true}, {"   ", "100", true}, {"0", "100", true}, {"abc", "100", true}, {"  50  ", "50", false}};
    for (const auto& c : cases) {
        Harness h;
        testing_support::copyTemplates(h.folder);
        std::string record(2000, '\0');
        // The slot text is blank-padded to its 30 bytes.
        record.replace(36 * 30, 30, std::string(c.slot36) + std::string(30 - std::strlen(c.slot36), ' '));
        h.folder.write("XR_SYSTEM/KISODATA", record);
        ASSERT_TRUE(h.startUp());
        // Every label the box shows on the way is the target in force.
        for (const rt::Bytes& text : h.q->program.MAINFORM->canvas().textsDrawn()) {
            if (text.ends_with(" counts")) {
                EXPECT_EQ(text, std::string(c.target) + " counts") << c.slot36;
            }
        }
        // Clearing here means the count below sees only the draws of the first loop pass.
        h.q->program.MAINFORM->canvas().clearLog();
        ASSERT_TRUE(h.runLoop());
        EXPECT_EQ(h.q->counting.TARGET_COUNT, c.target) << c.slot36;
        EXPECT_EQ(rt::trim(kisodata::targetCount(h.q->program)), rt::trim(c.slot36)) << "the slot is kept";
        const auto texts = h.q->program.MAINFORM->canvas().textsDrawn();
        // When the default is in force, the first pass draws "100 counts" exactly twice. Otherwise
        // it is never drawn.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "100 counts"), c.defaultDrawn ? 2 : 0) << c.slot36;
    }
}

// The version text is right-aligned in eight characters. Minors 1 and 10 both print as ".1", and
// 90 prints as ".9". The flag is "2" from major 6 up and "1" below, so 5.9 gives "1". Versions
// outside the table are named "Windows XXX", and platform 0 or 1 separates the 4.0 names.
TEST(StartChecks, PlatformVersionTable) {
    const struct {
        int major, minor, platform;
        const char* value;
        const char* name;
        const char* flag;
    } cases[] = {
        {6, 0, 2, "     6.0", "Windows Vista or Windows Server Longhorn", "2"},
        {6, 1, 2, "     6.1", "Windows 7", "2"},
        {6, 2, 2, "     6.2", "Windows XXX", "2"},
        {10, 0, 2, "    10.0", "Windows XXX", "2"},
        {7, 0, 2, "     7.0", "Windows 7", "2"},
        {5, 0, 2, "     5.0", "Windows 2000", "1"},
        {5, 1, 2, "     5.1", "Windows XP", "1"},
        {5, 2, 2, "     5.2", "Windows Server 2003 R2 or Windows Server 2003", "1"},
        {4, 0, 1, "     4.0", "Windows 95 or Windows NT", "1"},
        {4, 10, 1, "     4.1", "Windows 98", "1"},
        {4, 1, 1, "     4.1", "Windows 98", "1"},
        {4, 90, 1, "     4.9", "Windows Me", "1"},
        {4, 0, 0, "     4.0", "Windows 3.1", "1"},
        {5, 9, 2, "     5.9", "Windows XXX", "1"},
    };
    // Each case builds a fresh Harness and calls detectOsVersion directly, without a start-up.
    for (const auto& c : cases) {
        Harness h;
        h.svc.env.os = {c.major, c.minor, c.platform};
        detectOsVersion(*h.q);
        const ShellState& s = h.q->shell;
        EXPECT_EQ(s.OS_VERSION_VALUE_TEXT, c.value) << c.major << "." << c.minor;
        EXPECT_EQ(s.OS_NAME, c.name) << c.major << "." << c.minor;
        EXPECT_EQ(h.q->program.NEWER_THAN_VISTA_FLAG, c.flag) << c.major << "." << c.minor;
    }
}

}  // namespace

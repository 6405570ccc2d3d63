// How errors travel: a procedure's own handler, the program-wide handler with its boxes, and the
// run-time's own report before the handler is armed. The procedures are registered as the
// program registers its own, bound by the run-time when the main window is created, and run
// from the event queue after a click, as every event procedure is.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/wiring/startup.hpp"
#include "program/main_window_controls.hpp"
#include "program/procedures.hpp"
#include "rt/text.hpp"
#include "shell/binding.hpp"
#include "shell/error_handler.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

using testing_support::Harness;

namespace {

struct ErrorModel : ::testing::Test {
    Harness h;
    std::vector<std::string> trail;

    // Puts `body` in place of the click procedure of a main-window control ("CHECK45_ON").
    static void registerClick(Harness& on, const char* control, const std::function<void()>& body) {
        on.rt->procedures().replace(std::string(control) + "_ON", [body](rt::EventArgs&) { body(); });
    }
    void registerClick(const char* control, const std::function<void()>& body) { registerClick(h, control, body); }
    // Creates the main window, which binds the registered procedures, and runs its start.
    static void openMainWindow(Harness& on) {
        on.createMainWindow();
        on.q->program.MAINFORM = on.rt->mainForm();
        bindMainWindowControls(*on.q);
        while (on.rt->dispatchOne()) {
        }
    }
    void openMainWindow() { openMainWindow(h); }
    // The user clicks the control; its event waits in the queue.
    static void click(Harness& on, const char* control) { on.rt->mainForm()->control(control).userClick(); }
    void click(const char* control) { click(h, control); }
};

TEST_F(ErrorModel, UnhandledErrorSkipsTheRestOfTheEventAndTheLoopGoesOn) {
    registerClick("CHECK45", [&] {
        trail.push_back("first step");
        rt::raise(63);
        trail.push_back("never");
    });
    registerClick("CHECK46", [&] { trail.push_back("next event"); });
    openMainWindow();
    armErrorHandler(*h.q);
    click("CHECK45");
    click("CHECK46");
    EXPECT_TRUE(h.runLoop());
    EXPECT_EQ(trail, (std::vector<std::string>{"first step", "next event"}));
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());  // 63 passes without a word
}

// The error comes from the run-time (a window with no definition: 1017, which the program-wide
// handler would answer with two boxes and the end), and the procedure's own handler takes it;
// an error after the covered steps still reaches the program-wide handler, which shows that the
// handler was armed all along.
TEST_F(ErrorModel, AProcedureWithItsOwnHandlerTakesItsErrorsFirst) {
    registerClick("CHECK45", [&] {
        try {
            h.rt->createWindow("no such window");
            trail.push_back("window made");
        } catch (const rt::Error& e) {
            trail.push_back("own handler " + std::to_string(e.number));
        }
        trail.push_back("resumed");
        rt::raise(55);
    });
    openMainWindow();
    armErrorHandler(*h.q);
    click("CHECK45");
    EXPECT_TRUE(h.runLoop());
    EXPECT_FALSE(h.ended());
    EXPECT_EQ(trail, (std::vector<std::string>{"own handler 1017", "resumed"}));
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "BAD FILE");
}

TEST_F(ErrorModel, BadFileShowsOneBoxAndGoesOn) {
    registerClick("CHECK45", [] { rt::raise(55); });
    registerClick("CHECK46", [&] { trail.push_back("next event"); });
    openMainWindow();
    armErrorHandler(*h.q);
    click("CHECK45");
    click("CHECK46");
    EXPECT_TRUE(h.runLoop());
    EXPECT_EQ(trail, std::vector<std::string>{"next event"});
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "BAD FILE");
    EXPECT_EQ(h.svc.dialogs.boxes[0].text,
              rt::sj(u8"この機能がセットされていないか、またはEXCELがインストールされていません。     "));
    EXPECT_EQ(h.svc.dialogs.boxes[0].icon, rt::box::IconInformation);
}

TEST_F(ErrorModel, TheEndBranchesShowTheirBoxesAndEnd) {
    const rt::Bytes pad = rt::sj(u8"　　　　　");
    struct Case {
        int number;
        const char* title;
        rt::Bytes secondText;
        bool splashGone;
    };
    for (const Case& c :
         {Case{54, "ER_54",
               rt::sj(u8"Quorvexフォルダー内のXR_SYSTEM及びZornak_Fフォルダーを任意の場所にコピーするなどしてから、") +
                   pad + "\r\n" + rt::sj(u8"本ﾌﾟﾛｸﾞﾗﾑの再セットアップを行って下さい。"),
               true},
          Case{1017, "ER_1017", rt::sj(u8"本プログラムを再起動して下さい。") + pad + "\r\n", false}}) {
        Harness local;
        registerClick(local, "CHECK45", [&] { rt::raise(c.number); });
        openMainWindow(local);
        local.q->shell.FORM7 = local.rt->createWindow("form7");
        rt::Form* splash = local.q->shell.FORM7;
        armErrorHandler(*local.q);
        click(local, "CHECK45");
        const bool ended = !local.runLoop();
        EXPECT_TRUE(ended) << c.number;
        ASSERT_EQ(local.svc.dialogs.boxes.size(), 2u) << c.number;
        EXPECT_EQ(local.svc.dialogs.boxes[0].title, c.title);
        EXPECT_EQ(local.svc.dialogs.boxes[1].title, c.title);
        EXPECT_EQ(local.svc.dialogs.boxes[1].text, c.secondText);
        if (c.splashGone) {
            EXPECT_EQ(local.q->shell.FORM7, nullptr);
        }
        EXPECT_FALSE(local.rt->alive(splash));  // every window is closed at the end
    }
}

TEST_F(ErrorModel, BeforeTheHandlerIsArmedTheRunTimeReportsAndEnds) {
    registerClick("CHECK45", [] { rt::raise(75); });
    openMainWindow();
    click("CHECK45");
    EXPECT_FALSE(h.runLoop());
    EXPECT_TRUE(h.ended());
    EXPECT_NE(h.exitCode, 0);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "Quorvex.EXE");
    EXPECT_EQ(h.svc.dialogs.boxes[0].text, "\r\nQuorvex [0" + rt::sj(u8"行]:エラー[75]"));
    EXPECT_EQ(h.svc.dialogs.boxes[0].icon, rt::box::IconExclamation);
    EXPECT_EQ(h.svc.dialogs.boxes[0].buttons, rt::box::OkHelp);
}

// Help in the run-time's report opens the readme of the working folder with the desktop's program
// for it, or beeps when there is none to show (none there, or none that can be looked at); the box
// stays until OK, and the program ends.
TEST_F(ErrorModel, TheRunTimesReportOffersHelpAndStillEnds) {
    struct Case {
        const char* what;
        bool readme;
        bool nothingOpensIt;
        std::vector<rt::Bytes> opened;
        int beeps;
        int lookFails = 0;  // every look at the readme fails so
    };
    for (const Case& c :
         {Case{"the readme is there", true, false, {"readme.txt"}, 0}, Case{"no readme", false, false, {}, 1},
          Case{"no program shows text files", true, true, {}, 1},
          Case{"a readme on a share that cannot answer for it", true, false, {}, 1, EIO}}) {
        Harness local;
        if (c.readme) local.folder.write("readme.txt", "Quorvex\r\n");
        local.svc.shell.associationMissing = c.nothingOpensIt;
        testing_support::ScriptedDisk disk;
        disk.failLooksAt("readme.txt", c.lookFails);
        registerClick(local, "CHECK45", [] { rt::raise(75); });
        openMainWindow(local);
        click(local, "CHECK45");
        local.svc.dialogs.answer(rt::box::AnsHelp);
        local.svc.dialogs.answer(rt::box::AnsOk);
        EXPECT_FALSE(local.runLoop()) << c.what;
        EXPECT_TRUE(local.ended()) << c.what;
        ASSERT_EQ(local.svc.dialogs.boxes.size(), 2u) << c.what << ": the box is there again after Help";
        EXPECT_EQ(local.svc.dialogs.boxes[1].title, "Quorvex.EXE");
        EXPECT_EQ(local.svc.dialogs.boxes[1].buttons, rt::box::OkHelp);
        EXPECT_EQ(local.svc.shell.opened, c.opened) << c.what;
        EXPECT_EQ(local.svc.media.beeps, c.beeps) << c.what;
    }
}

TEST_F(ErrorModel, MemoryRunningOutIsErrorSevenNotACrash) {
    registerClick("CHECK45", [] { throw std::bad_alloc(); });
    openMainWindow();
    std::vector<int> handled;
    h.rt->armProgramHandler([&](int number) { handled.push_back(number); });
    click("CHECK45");
    EXPECT_TRUE(h.runLoop());
    EXPECT_EQ(handled, std::vector<int>{7});
    EXPECT_FALSE(h.rt->ended());
}

TEST_F(ErrorModel, AnErrorInsideTheHandlerEndsWithTheRunTimesReport) {
    registerClick("CHECK45", [] { rt::raise(63); });
    openMainWindow();
    h.rt->armProgramHandler([](int) { rt::raise(1000); });
    click("CHECK45");
    EXPECT_FALSE(h.runLoop());
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "Quorvex.EXE");
    EXPECT_NE(h.svc.dialogs.boxes[0].text.find("[1000]"), rt::Bytes::npos);
}

}  // namespace

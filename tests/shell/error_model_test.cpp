// How errors travel: a procedure's own handler, the program-wide handler with its boxes, and the
// run-time's own report before the handler is armed.
#include <gtest/gtest.h>

#include "rt/text.hpp"
#include "app/wiring/startup.hpp"
#include "program/procedures.hpp"
#include "shell/binding.hpp"
#include "shell/error_handler.hpp"
#include "support/fixture.hpp"

using testing_support::Harness;

namespace {

struct ErrorModel : ::testing::Test {
    Harness h;
    std::vector<std::string> trail;

    void SetUp() override {
        h.createMainWindow();
        h.q->shell.MAINFORM = h.rt->mainForm();
        bindMainWindowControls(*h.q);
        while (h.rt->dispatchOne()) {
        }
    }
    // Queues a main-window event whose procedure runs `body`.
    void queueProcedure(const char* control, std::function<void()> body) {
        std::string name = std::string(control) + "_ON";
        h.rt->procedures().add(name, [body](rt::EventArgs&) { body(); });
        // Bind the freshly added procedure to the existing control.
        rt::Control& c = h.rt->mainForm()->control(control);
        c.procs[static_cast<int>(rt::Ev::On)] = h.rt->procedures().find(control, rt::Ev::On);
        c.userClick();
    }
};

TEST_F(ErrorModel, UnhandledErrorSkipsTheRestOfTheEventAndTheLoopGoesOn) {
    armErrorHandler(*h.q);
    queueProcedure("CHECK45", [&] {
        trail.push_back("first step");
        rt::raise(63);
        trail.push_back("never");
    });
    queueProcedure("CHECK46", [&] { trail.push_back("next event"); });
    EXPECT_TRUE(h.runLoop());
    EXPECT_EQ(trail, (std::vector<std::string>{"first step", "next event"}));
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());  // 63 passes without a word
}

TEST_F(ErrorModel, AProcedureWithItsOwnHandlerTakesItsErrorsFirst) {
    armErrorHandler(*h.q);
    queueProcedure("CHECK45", [&] {
        try {
            rt::raise(55);
        } catch (const rt::Error& e) {
            trail.push_back("own handler " + std::to_string(e.number));
        }
        trail.push_back("resumed");
    });
    EXPECT_TRUE(h.runLoop());
    EXPECT_EQ(trail, (std::vector<std::string>{"own handler 55", "resumed"}));
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());
}

TEST_F(ErrorModel, BadFileShowsOneBoxAndGoesOn) {
    armErrorHandler(*h.q);
    queueProcedure("CHECK45", [] { rt::raise(55); });
    EXPECT_TRUE(h.runLoop());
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
               rt::sj(u8"Quorvexフォルダー内のXR_SYSTEM及びZornak_Fフォルダーを任意の場所にコピーするなどしてから、") + pad +
                   "\r\n" + rt::sj(u8"本ﾌﾟﾛｸﾞﾗﾑの再セットアップを行って下さい。"),
               true},
          Case{1017, "ER_1017", rt::sj(u8"本プログラムを再起動して下さい。") + pad + "\r\n", false}}) {
        Harness local;
        local.createMainWindow();
        local.q->shell.MAINFORM = local.rt->mainForm();
        local.q->shell.FORM7 = local.rt->createWindow("form7");
        rt::Form* splash = local.q->shell.FORM7;
        armErrorHandler(*local.q);
        bool ended = false;
        try {
            local.rt->runStep([&] { rt::raise(c.number); });
        } catch (const rt::ProgramEnded&) {
            ended = true;
        }
        EXPECT_TRUE(ended) << c.number;
        ASSERT_EQ(local.svc.dialogs.boxes.size(), 2u) << c.number;
        EXPECT_EQ(local.svc.dialogs.boxes[0].title, c.title);
        EXPECT_EQ(local.svc.dialogs.boxes[1].title, c.title);
        EXPECT_EQ(local.svc.dialogs.boxes[1].text, c.secondText);
        if (c.splashGone) EXPECT_EQ(local.q->shell.FORM7, nullptr);
        EXPECT_FALSE(local.rt->alive(splash));  // every window is closed at the end
    }
}

TEST_F(ErrorModel, BeforeTheHandlerIsArmedTheRunTimeReportsAndEnds) {
    bool ended = false;
    try {
        h.rt->runStep([] { rt::raise(75); }, 3);
    } catch (const rt::ProgramEnded& e) {
        ended = true;
        EXPECT_NE(e.exitCode, 0);
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "Quorvex.EXE");
    EXPECT_EQ(h.svc.dialogs.boxes[0].text, "\r\nQuorvex [3" + rt::sj(u8"行]:エラー[75]"));
    EXPECT_EQ(h.svc.dialogs.boxes[0].icon, rt::box::IconExclamation);
}

TEST_F(ErrorModel, MemoryRunningOutIsErrorSevenNotACrash) {
    std::vector<int> handled;
    h.rt->armProgramHandler([&](int number) { handled.push_back(number); });
    h.rt->runStep([] { throw std::bad_alloc(); });
    EXPECT_EQ(handled, std::vector<int>{7});
    EXPECT_FALSE(h.rt->ended());
}

TEST_F(ErrorModel, AnErrorInsideTheHandlerEndsWithTheRunTimesReport) {
    h.rt->armProgramHandler([](int) { rt::raise(1000); });
    bool ended = false;
    try {
        h.rt->runStep([] { rt::raise(63); });
    } catch (const rt::ProgramEnded&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "Quorvex.EXE");
}

}  // namespace

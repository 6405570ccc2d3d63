// The version window FORM12: its buttons, the link area, and the inquiry mail with its link.
#include "running_fixture.hpp"
#include "shell/version_window.hpp"

namespace {

using testing_support::RunningProgram;

rt::Form& openVersionWindow(RunningProgram& r) {
    EXPECT_TRUE(r.press(700, 30));
    EXPECT_NE(r.h.q->shell.FORM12, nullptr);
    return *r.h.q->shell.FORM12;
}

TEST(VersionWindow, TheMailLinkIsPercentEncodedUtf8) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    ShellState& s = r.h.q->shell;
    s.INQUIRY_ADDRESS = " support@quorvex.example ";
    s.PROGRAM_VERSION = " 3.71 ";
    s.OS_NAME = "Windows XP";
    // Made by Python's urllib.parse.quote of the UTF-8 subject and body.
    EXPECT_EQ(
        shell::inquiryMailLink(*r.h.q),
        "mailto:support@quorvex.example?Subject=Quorvex%20ver.3.71%20%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B"
        "&body=%EF%BC%AF%EF%BC%B3%20%EF%BC%9A%20%20Windows%20XP");
}

TEST(VersionWindow, ButtonsAndTheLinkArea) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    rt::Form& form = openVersionWindow(r);
    EXPECT_EQ(form.control("BUTTON248").text(), "Readme.txt");
    EXPECT_EQ(form.control("BUTTON239").text(), "O  K");
    // "e-mail：" + the address: 8 pixels a byte from x = 24.
    const float right = 24 + static_cast<float>(r.h.q->shell.INQUIRY_ADDRESS.size() + 8) * 8;
    const struct {
        float x, y;
        int pointer;
    } moves[] = {{25, 168, 1}, {right - 1, 175, 1}, {24, 168, 0}, {right, 168, 0}, {100, 160, 0}, {100, 176, 0}};
    for (const auto& m : moves) {
        form.userMouseMove(m.x, m.y);
        ASSERT_TRUE(r.h.runLoop());
        EXPECT_EQ(form.pointer(), m.pointer) << m.x << "," << m.y;
    }
    form.userMouseDown(100, 100);  // not on the link: nothing
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_TRUE(r.h.svc.shell.opened.empty());

    form.control("BUTTON239").userClick();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.h.q->shell.FORM12, nullptr);
    EXPECT_TRUE(r.main().enabled());
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
}

TEST(VersionWindow, ReadmeMinimisesTheMainWindow) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    openVersionWindow(r).control("BUTTON248").userClick();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.h.svc.shell.opened, std::vector<rt::Bytes>{"readme.txt"});
    EXPECT_EQ(r.h.q->shell.FORM12, nullptr);
    EXPECT_TRUE(r.main().enabled());
    EXPECT_TRUE(r.main().minimized());
}

TEST(VersionWindow, TheInquiryMailOffersToSaveFirst) {
    const struct {
        int changes;
        std::vector<int> answers;
        bool mailed;
    } cases[] = {
        {0, {}, true},                     // nothing unsaved: straight to the mail program
        {5, {rt::box::AnsNo}, true},       // unsaved, not to be saved
        {5, {rt::box::AnsCancel}, false},  // Cancel keeps the program and the window
        {5, {rt::box::AnsYes}, false},     // a save that did not happen keeps them too
    };
    for (const auto& c : cases) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        rt::Form& form = openVersionWindow(r);
        r.h.q->program.CHANGE_COUNTER = c.changes;
        for (int a : c.answers) r.h.svc.dialogs.answer(a);
        form.userMouseDown(30, 168);
        const bool running = r.h.runLoop();
        EXPECT_EQ(running, !c.mailed) << c.changes;
        EXPECT_EQ(r.h.svc.shell.opened.size(), c.mailed ? 1u : 0u);
        if (c.mailed) {
            EXPECT_EQ(r.h.svc.shell.opened[0].rfind("mailto:", 0), 0u);
        } else {
            EXPECT_NE(r.h.q->shell.FORM12, nullptr);
            EXPECT_FALSE(r.main().enabled());
        }
    }
}

}  // namespace

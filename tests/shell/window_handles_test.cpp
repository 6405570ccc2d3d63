// Windows that come and go: once the data-folder window or the version window has closed, what
// the program holds of it says so, and nothing reaches into the closed window.
#include "running_fixture.hpp"
#include "shell/data_folder.hpp"
#include "shell/version_window.hpp"

namespace {

using testing_support::RunningProgram;

TEST(WindowHandles, TheDataFolderWindowsFieldIsGoneOnceTheWindowCloses) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    ShellState& s = r.h.q->shell;
    ASSERT_TRUE(r.press(900, 30));  // the data-folder spot
    ASSERT_NE(s.FORM3, nullptr);
    ASSERT_FALSE(s.EDIT89.gone());
    rt::Form* window = s.FORM3;
    EXPECT_EQ(&*s.EDIT89, &window->control("EDIT89"));

    window->control("BUTTON158").userClick();  // CANCEL
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(s.FORM3, nullptr);
    EXPECT_FALSE(r.h.rt->alive(window));
    EXPECT_TRUE(s.EDIT89.gone());
    try {
        BUTTON247_ON(*r.h.q);  // "clear" of a window that is gone
        ADD_FAILURE() << "the closed window's field was reached";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::err::DeadObject);
    }

    // Opened again, it is a new window with its own field.
    ASSERT_TRUE(r.press(900, 30));
    ASSERT_NE(s.FORM3, nullptr);
    EXPECT_FALSE(s.EDIT89.gone());
}

TEST(WindowHandles, AHolderOfAWindowClosedElsewhereIsEmpty) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    ShellState& s = r.h.q->shell;
    ASSERT_TRUE(r.press(700, 30));  // the version spot
    ASSERT_NE(s.FORM12, nullptr);
    // Closed through another holder of the same window: this holder follows.
    rt::Form* other = s.FORM12;
    r.h.rt->destroyWindow(other);
    EXPECT_EQ(s.FORM12, nullptr);
    EXPECT_FALSE(r.h.rt->alive(s.FORM12));
    // The version window's OK finds no window to close and gives the main window back.
    BUTTON239_ON(*r.h.q);
    EXPECT_TRUE(r.main().enabled());
    EXPECT_EQ(s.FORM12, nullptr);
}

}  // namespace

// The key state straight from the X server: a function key held is seen wherever the keyboard
// is. Runs on an X display only (the CTest entry "view_tests_x11" runs the view suite under Xvfb).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <chrono>
#include <thread>

#include "rt/qt/x11_keys.hpp"

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace {

TEST(X11Keys, AHeldKeyIsSeenWhereverTheKeyboardIs) {
#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)
    rt::qt::X11KeyState state;
    if (!state.available()) GTEST_SKIP() << "not on an X display";
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const KeyCode f5 = XKeysymToKeycode(x, XK_F5);
    EXPECT_FALSE(state.keyDown(116));
    XTestFakeKeyEvent(x, f5, True, CurrentTime);
    XSync(x, False);
    EXPECT_TRUE(state.keyDown(116));
    EXPECT_FALSE(state.keyDown(115));  // F4 stays up
    XTestFakeKeyEvent(x, f5, False, CurrentTime);
    XSync(x, False);
    EXPECT_FALSE(state.keyDown(116));
    XCloseDisplay(x);
#else
    GTEST_SKIP() << "built without X11";
#endif
}

// The pointer's position is asked of the server only after a move; a move by a device (here
// XTEST's) is seen at the next reading, a program's warp (which tells of no move) within a little
// more than a second.
TEST(X11Keys, ThePointerIsFollowedThroughItsMovesAndWarps) {
#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)
    rt::qt::X11KeyState state;
    if (!state.available()) GTEST_SKIP() << "not on an X display";
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    int px = -1, py = -1;
    XTestFakeMotionEvent(x, -1, 101, 202, CurrentTime);
    XSync(x, False);
    ASSERT_TRUE(state.pointerPosition(px, py));
    EXPECT_EQ(std::pair(px, py), std::pair(101, 202));

    XTestFakeMotionEvent(x, -1, 303, 404, CurrentTime);
    XSync(x, False);
    state.read();  // the loop's reading, which takes in the move
    ASSERT_TRUE(state.pointerPosition(px, py));
    EXPECT_EQ(std::pair(px, py), std::pair(303, 404));

    XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, 55, 66);
    XSync(x, False);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (state.pointerPosition(px, py) && std::pair(px, py) != std::pair(55, 66) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(std::pair(px, py), std::pair(55, 66));
    XCloseDisplay(x);
#else
    GTEST_SKIP() << "built without X11";
#endif
}

}  // namespace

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

// Every key the program asks about, by its virtual-key code: held while the server holds it, and
// only that code. Enter (either key) is never among the polled keys.
TEST(X11Keys, AHeldKeyIsSeenWhereverTheKeyboardIs) {
#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)
    rt::qt::X11KeyState state;
    if (!state.available()) GTEST_SKIP() << "not on an X display";
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    struct Case {
        KeySym sym;
        int vk;
        bool polled;
    };
    const Case cases[] = {{XK_F1, 112, true},       {XK_F2, 113, true},    {XK_F3, 114, true},  {XK_F4, 115, true},
                          {XK_F5, 116, true},       {XK_F6, 117, true},    {XK_F7, 118, true},  {XK_Return, 13, false},
                          {XK_KP_Enter, 13, false}, {XK_Escape, 27, true}, {XK_space, 32, true}};
    for (const Case& c : cases) {
        const KeyCode code = XKeysymToKeycode(x, c.sym);
        ASSERT_NE(code, 0) << c.vk;
        EXPECT_FALSE(state.keyDown(c.vk)) << c.vk;
        XTestFakeKeyEvent(x, code, True, CurrentTime);
        XSync(x, False);
        EXPECT_TRUE(state.keyDown(c.vk)) << c.vk;
        for (const Case& other : cases) {
            if (other.vk != c.vk) {
                EXPECT_FALSE(state.held(other.vk)) << c.vk << " holds " << other.vk;
            }
        }
        EXPECT_EQ(state.anyHeld(), c.polled) << c.vk;
        XTestFakeKeyEvent(x, code, False, CurrentTime);
        XSync(x, False);
        EXPECT_FALSE(state.keyDown(c.vk)) << c.vk;
    }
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

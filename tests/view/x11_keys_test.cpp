// The key state straight from the X server: a function key held is seen wherever the keyboard
// is. Runs on an X display only (the CTest entry "view_tests_x11" runs the view suite under Xvfb).
#include <gtest/gtest.h>

#include <QGuiApplication>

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

}  // namespace

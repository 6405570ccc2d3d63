#include "rt/qt/x11_keys.hpp"

#include <QGuiApplication>
#include <vector>

#ifdef QV_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace rt::qt {

#ifdef QV_HAVE_X11

struct X11KeyState::Display {
    ::Display* x = nullptr;
    ~Display() {
        if (x) XCloseDisplay(x);
    }
};

namespace {
// The keys of a virtual-key code: Enter is the main keyboard's and the keypad's.
std::vector<KeySym> keySymsOf(int vk) {
    if (vk >= 112 && vk <= 118) return {XK_F1 + static_cast<KeySym>(vk - 112)};
    if (vk == 13) return {XK_Return, XK_KP_Enter};
    if (vk == 27) return {XK_Escape};
    if (vk == 32) return {XK_space};
    return {};
}
}  // namespace

X11KeyState::X11KeyState() {
    // Only where the program itself runs on X: its own connection, used for nothing but the key map.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    display_ = std::make_unique<Display>();
    display_->x = XOpenDisplay(nullptr);
    if (!display_->x) display_.reset();
}

X11KeyState::~X11KeyState() = default;

bool X11KeyState::available() const { return display_ != nullptr; }

bool X11KeyState::keyDown(int vk) const {
    if (!display_) return false;
    const std::vector<KeySym> syms = keySymsOf(vk);
    if (syms.empty()) return false;
    char keys[32] = {};
    XQueryKeymap(display_->x, keys);
    for (KeySym sym : syms) {
        const KeyCode code = XKeysymToKeycode(display_->x, sym);
        if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) return true;
    }
    return false;
}

#else

struct X11KeyState::Display {};
X11KeyState::X11KeyState() = default;
X11KeyState::~X11KeyState() = default;
bool X11KeyState::available() const { return false; }
bool X11KeyState::keyDown(int) const { return false; }

#endif

}  // namespace rt::qt

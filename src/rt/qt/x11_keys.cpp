#include "rt/qt/x11_keys.hpp"

#include <QGuiApplication>
#include <array>
#include <bitset>
#include <chrono>

#include "rt/qt/known_keys.hpp"

#ifdef QV_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#ifdef QV_HAVE_XI2
#include <X11/extensions/XInput2.h>
#endif
#endif

namespace rt::qt {

#ifdef QV_HAVE_X11

struct X11KeyState::Display {
    ::Display* x = nullptr;
    int xiOpcode = -1;                               // the input extension's major code; -1 without it
    std::bitset<256> down;                           // by key code, as of the last reading
    std::array<KeyCode, kKnownKeys.size()> codes{};  // by the table's row
    // The pointer's position as last asked, and whether the server has told of a move since.
    int pointerX = 0, pointerY = 0;
    bool pointerMoved = true;
    std::chrono::steady_clock::time_point pointerAsked{};

    ~Display() {
        if (x) XCloseDisplay(x);
    }

    void lookUpCodes() {
        for (size_t k = 0; k < kKnownKeys.size(); ++k)
            codes[k] = XKeysymToKeycode(x, XStringToKeysym(kKnownKeys[k].xKeySym));
    }

    // The whole key map from the server: one question.
    void askKeyMap() {
        char keys[32] = {};
        XQueryKeymap(x, keys);
        for (int code = 0; code < 256; ++code) down[static_cast<size_t>(code)] = (keys[code / 8] >> (code % 8)) & 1;
    }

    // Everything the server has sent: key presses and releases kept, a changed keyboard mapping
    // looked up again, the rest let go. Reads what has arrived and never waits.
    void takeEvents() {
        while (XEventsQueued(x, QueuedAfterReading) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == MappingNotify) {
                XRefreshKeyboardMapping(&event.xmapping);
                lookUpCodes();
                continue;
            }
#ifdef QV_HAVE_XI2
            XGenericEventCookie* cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != xiOpcode || !XGetEventData(x, cookie)) continue;
            if (cookie->evtype == XI_RawMotion) {
                pointerMoved = true;
            } else if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
                const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
                if (raw->detail >= 0 && raw->detail < 256)
                    down[static_cast<size_t>(raw->detail)] = cookie->evtype == XI_RawKeyPress;
            }
            XFreeEventData(x, cookie);
#endif
        }
    }

    // Asks the server to send every key press and release and every pointer move on the display
    // (raw events reach every client that asks, whoever has the keyboard or a grab: input
    // extension 2.1 and later).
    bool followKeyEvents() {
#ifdef QV_HAVE_XI2
        int event = 0, error = 0;
        if (!XQueryExtension(x, "XInputExtension", &xiOpcode, &event, &error)) return false;
        int major = 2, minor = 2;
        if (XIQueryVersion(x, &major, &minor) != Success || (major == 2 && minor < 1)) return false;
        std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
        XISetMask(bits.data(), XI_RawKeyPress);
        XISetMask(bits.data(), XI_RawKeyRelease);
        XISetMask(bits.data(), XI_RawMotion);
        XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
        XISelectEvents(x, DefaultRootWindow(x), &mask, 1);
        return true;
#else
        return false;
#endif
    }
};

X11KeyState::X11KeyState() {
    // Only where the program itself runs on X: its own connection, used for nothing but the keys.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    display_ = std::make_unique<Display>();
    display_->x = XOpenDisplay(nullptr);
    if (!display_->x) {
        display_.reset();
        return;
    }
    display_->lookUpCodes();
    if (!display_->followKeyEvents()) display_->xiOpcode = -1;
    // Keys already held when the program starts: the events only tell of changes from here on.
    display_->askKeyMap();
    XSync(display_->x, False);
    display_->takeEvents();
}

X11KeyState::~X11KeyState() = default;

bool X11KeyState::available() const { return display_ != nullptr; }

bool X11KeyState::followsEvents() const { return display_ && display_->xiOpcode >= 0; }

int X11KeyState::socket() const { return display_ ? ConnectionNumber(display_->x) : -1; }

void X11KeyState::read() {
    if (!display_) return;
    if (followsEvents()) {
        display_->takeEvents();
        return;
    }
    display_->askKeyMap();
    display_->takeEvents();  // a changed mapping; nothing else is asked for
}

bool X11KeyState::held(int vk) const {
    if (!display_) return false;
    for (size_t k = 0; k < kKnownKeys.size(); ++k)
        if (kKnownKeys[k].vk == vk && display_->codes[k] != 0 && display_->down[display_->codes[k]]) return true;
    return false;
}

bool X11KeyState::heldNow(int vk) {
    if (!display_) return false;
    // Every key event the server made before this question has arrived once it is answered.
    XSync(display_->x, False);
    read();
    return held(vk);
}

bool X11KeyState::keyDown(int vk) {
    read();
    return held(vk);
}

bool X11KeyState::pointerPosition(int& x, int& y) {
    if (!display_) return false;
    Display& d = *display_;
    // A program moving the pointer itself (a warp) sends no move: ask at least once a second.
    constexpr auto kLongestUnasked = std::chrono::seconds(1);
    const auto now = std::chrono::steady_clock::now();
    // The moves as of the loop's last reading: it reads once a pass, and whenever the server's
    // events arrive while window messages are handled.
    if (!followsEvents() || d.pointerMoved || now - d.pointerAsked >= kLongestUnasked) {
        ::Window root = 0, child = 0;
        int winX = 0, winY = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(d.x, DefaultRootWindow(d.x), &root, &child, &d.pointerX, &d.pointerY, &winX, &winY, &mask))
            return false;  // the pointer is on another screen
        d.pointerMoved = false;
        d.pointerAsked = now;
    }
    x = d.pointerX;
    y = d.pointerY;
    return true;
}

bool X11KeyState::anyHeld() const {
    if (!display_) return false;
    for (size_t k = 0; k < kKnownKeys.size(); ++k)
        if (kKnownKeys[k].polled && display_->codes[k] != 0 && display_->down[display_->codes[k]]) return true;
    return false;
}

#else

struct X11KeyState::Display {};
X11KeyState::X11KeyState() = default;
X11KeyState::~X11KeyState() = default;
bool X11KeyState::available() const { return false; }
bool X11KeyState::followsEvents() const { return false; }
int X11KeyState::socket() const { return -1; }
void X11KeyState::read() {}
bool X11KeyState::held(int) const { return false; }
bool X11KeyState::keyDown(int) { return false; }
bool X11KeyState::heldNow(int) { return false; }
bool X11KeyState::pointerPosition(int&, int&) { return false; }
bool X11KeyState::anyHeld() const { return false; }

#endif

}  // namespace rt::qt

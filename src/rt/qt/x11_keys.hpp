#pragma once
// The keyboard's state as the X server has it: whether a key is held right now, whichever
// program has the keyboard. Only on an X display; elsewhere it is not available.
#include <memory>

namespace rt::qt {

class X11KeyState {
public:
    X11KeyState();
    ~X11KeyState();
    X11KeyState(const X11KeyState&) = delete;
    X11KeyState& operator=(const X11KeyState&) = delete;

    bool available() const;
    // Whether the key of the virtual-key code (F1 = 112 ... F7 = 118, Enter 13, Esc 27, Space 32) is
    // held.
    bool keyDown(int vk) const;

private:
    struct Display;
    std::unique_ptr<Display> display_;
};

}  // namespace rt::qt

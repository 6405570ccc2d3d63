#pragma once
// The keyboard's state as the X server has it: whether a key is held right now, whichever
// program has the keyboard; and where the pointer is. Only on an X display; elsewhere it is not
// available.
//
// With the X server's input extension (XInput 2) the server tells this connection of every key
// pressed or let go and every pointer move anywhere on the display, and a reading only takes in
// what has arrived: at rest nothing is asked of the server. Without it a reading asks the server
// for the whole key map once, and the pointer's position is asked each time.
#include <memory>

namespace rt::qt {

class X11KeyState {
public:
    X11KeyState();
    ~X11KeyState();
    X11KeyState(const X11KeyState&) = delete;
    X11KeyState& operator=(const X11KeyState&) = delete;

    bool available() const;
    // Whether key presses and releases come from the server as they happen (nothing is asked).
    bool followsEvents() const;
    // The connection's socket, readable when the server has sent something; -1 when not available.
    int socket() const;

    // Takes a reading of every key at once: what the server has sent since the last reading, or
    // (without the input extension) one question for the whole key map.
    void read();
    // Whether the key of the virtual-key code (`rt::vk`; a key of the table in known_keys.hpp) was
    // held at the last reading.
    bool held(int vk) const;
    // A reading, then `held`: the key's state right now.
    bool keyDown(int vk);
    // The key's state as the server has it at this moment: one question, answered after every
    // key event the server made before it (a key-up another connection sees is seen here too).
    bool heldNow(int vk);
    // Whether any of the polled keys was held at the last reading.
    bool anyHeld() const;
    // The pointer's position on the screen. Asked of the server only after it told of a move, or
    // when a second has passed since the last question (a program's warp tells of none). False
    // where not available, or while the pointer is on another screen.
    bool pointerPosition(int& x, int& y);

private:
    struct Display;
    std::unique_ptr<Display> display_;
};

}  // namespace rt::qt

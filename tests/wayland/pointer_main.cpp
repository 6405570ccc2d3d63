// A pointing device for the tests on a Wayland compositor: one virtual pointer on the seat for the
// whole run (without one the seat has no pointer and a program gets no clicks), driven by orders
// on stdin, one a line:
//   move X Y      the pointer to (X, Y) of the output layout
//   click X Y     move there, press and let go of the left button
// Each order is answered "ok" on stdout once the compositor has taken it (a round trip), "error"
// for an order it does not know. It ends at the end of its input.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

#include <virtual_pointer_client.h>  // generated: a system header, its C casts are the scanner's

namespace {

// The output layout the absolute positions are given in (the fixture's one output).
constexpr unsigned kLayoutWidth = 1920;
constexpr unsigned kLayoutHeight = 1080;

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void announce(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
        g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}
void withdraw(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{announce, withdraw};

uint32_t nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

class Pointer {
public:
    explicit Pointer(zwlr_virtual_pointer_v1* p) : p_(p) {}
    void move(unsigned x, unsigned y) {
        zwlr_virtual_pointer_v1_motion_absolute(p_, nowMs(), x, y, kLayoutWidth, kLayoutHeight);
        zwlr_virtual_pointer_v1_frame(p_);
    }
    void button(bool down) {
        zwlr_virtual_pointer_v1_button(p_, nowMs(), BTN_LEFT,
                                       down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(p_);
    }

private:
    zwlr_virtual_pointer_v1* p_;
};

bool obey(Pointer& pointer, wl_display* display, const std::string& line) {
    std::istringstream in(line);
    std::string order;
    in >> order;
    unsigned x = 0;
    unsigned y = 0;
    if (order == "move" || order == "click") {
        if (!(in >> x >> y) || x >= kLayoutWidth || y >= kLayoutHeight) return false;
        pointer.move(x, y);
        if (order == "click") {
            wl_display_roundtrip(display);  // the program sees the pointer enter before the press
            pointer.button(true);
            wl_display_roundtrip(display);
            pointer.button(false);
        }
    } else {
        return false;
    }
    return wl_display_roundtrip(display) >= 0;
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland_pointer: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        std::fprintf(stderr, "wayland_pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    Pointer pointer(zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat));
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);)
        std::cout << (obey(pointer, display, line) ? "ok" : "error") << std::endl;
    wl_display_disconnect(display);
    return 0;
}

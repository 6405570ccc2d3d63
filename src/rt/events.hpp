#pragma once
// Event procedures and the one event queue.
//
// An event is handled by the procedure whose name is the control's (or form's) name joined to the
// event's name: BUTTON169_ON, EDIT7_CHANGE, FORM10_START. A happening is queued only when such a
// procedure exists; the queue holds at most 64 pending records and drops any further one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "rt/bytes.hpp"

namespace rt {

class Form;
class Control;

enum class Ev : std::uint8_t {
    Start,
    On,
    Change,
    Click,
    DblClick,
    SetFocus,
    KillFocus,
    MouseDown,
    MouseMove,
    Resize,
    QueryClose,
    Timer,
    Count_
};
inline constexpr int kEventKinds = static_cast<int>(Ev::Count_);

// "ON", "CHANGE", ... as procedure names spell them.
std::string_view eventName(Ev ev);

struct EventArgs {
    Form* form = nullptr;        // the form holding the control (the form itself for form events)
    Control* control = nullptr;  // null for form events
    float x = 0, y = 0;          // MOUSEDOWN / MOUSEMOVE, client pixels
    int button = 0, shift = 0;
    std::int16_t cancel = 0;  // QUERYCLOSE: set non-zero to keep the window
    int reason = 0;           // QUERYCLOSE: kCloseByUser or kCloseBySessionEnd
};

// Why a close request (QUERYCLOSE) runs.
inline constexpr int kCloseByUser = 0;        // the close box, Alt+F4, the window menu's Close
inline constexpr int kCloseBySessionEnd = 2;  // the desktop asks before a log-off or shut-down

using Procedure = std::function<void(EventArgs&)>;

// The table of event procedures by name ("BUTTON169_ON"). Names match without regard to case.
// A name is registered once: a second `add` of it is a wiring fault (two subsystems claiming one
// control's event) and throws std::logic_error at start-up instead of silently replacing the first.
class Procedures {
public:
    void add(std::string_view procedureName, Procedure proc);
    // Puts another routine in place of a registered one (a test stands in for a procedure).
    void replace(std::string_view procedureName, Procedure proc);
    const Procedure* find(std::string_view objectName, Ev ev) const;
    bool has(std::string_view objectName, Ev ev) const { return find(objectName, ev) != nullptr; }

private:
    std::unordered_map<std::string, Procedure> table_;
};

// One pending event. The form is remembered by its serial number so that an event whose window
// was destroyed before its turn is dropped.
struct EventRecord {
    const Procedure* proc = nullptr;
    std::uint64_t formSerial = 0;
    EventArgs args;
    Ev ev = Ev::Start;
};

class EventQueue {
public:
    static constexpr int kCapacity = 64;

    // Appends a record; returns false (and counts a drop) when 64 are already pending.
    bool post(const EventRecord& record);
    bool empty() const { return size_ == 0; }
    int size() const { return size_; }
    EventRecord take();                  // precondition: !empty()
    const EventRecord& at(int i) const;  // 0 = oldest
    long dropped() const { return dropped_; }

private:
    std::array<EventRecord, kCapacity> ring_{};
    int head_ = 0;
    int size_ = 0;
    long dropped_ = 0;
};

}  // namespace rt

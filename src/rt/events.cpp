/*
 * Keeps event procedures in a table keyed by upper-cased names, and pending events in a fixed ring
 * of 64 records. find builds its key from the object's name, '_' and the event's name, and returns
 * a pointer into the table, or null. post writes behind the oldest record and take removes from
 * the front.
 */
#include "rt/events.hpp"

#include <cctype>
#include <stdexcept>
#include <string>

namespace rt {

namespace {
// The order must follow Ev's enumerators: eventName indexes this array by the enum's value.
constexpr std::array<std::string_view, kEventKinds> kNames = {"START",     "ON",       "CHANGE",     "CLICK",
                                                              "DBLCLICK",  "SETFOCUS", "KILLFOCUS",  "MOUSEDOWN",
                                                              "MOUSEMOVE", "RESIZE",   "QUERYCLOSE", "TIMER"};

// Each byte goes to toupper as unsigned char, so bytes above 127 are never passed as negative
// values.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string_view eventName(Ev ev) { return kNames[static_cast<int>(ev)]; }

void Procedures::add(std::string_view procedureName, Procedure proc) {
    // emplace keeps the existing entry when the key is present, so a second add throws and never
    // overwrites.
    if (!table_.emplace(upper(procedureName), std::move(proc)).second) {
        throw std::logic_error("event procedure registered twice: " + std::string(procedureName));
    }
}

void Procedures::replace(std::string_view procedureName, Procedure proc) {
    auto found = table_.find(upper(procedureName));
    if (found == table_.end()) {
        throw std::logic_error("no event procedure to replace: " + std::string(procedureName));
    }
    found->second = std::move(proc);
}

// Example: "Button169" with Ev::On gives the key "BUTTON169_ON".
const Procedure* Procedures::find(std::string_view objectName, Ev ev) const {
    std::string key = upper(objectName);
    key += '_';
    key += eventName(ev);
    auto it = table_.find(key);
    return it == table_.end() ? nullptr : &it->second;
}

bool EventQueue::post(const EventRecord& record) {
    if (size_ == kCapacity) {
        ++dropped_;
        return false;
    }
    // Example: head_ 60 and size_ 5 write slot (60 + 5) % 64 = 1.
    ring_[(head_ + size_) % kCapacity] = record;
    ++size_;
    return true;
}

// Nothing checks for an empty queue here; the caller must test empty() first.
EventRecord EventQueue::take() {
    EventRecord r = ring_[head_];
    head_ = (head_ + 1) % kCapacity;
    --size_;
    return r;
}

// i is not checked against size().
const EventRecord& EventQueue::at(int i) const { return ring_[(head_ + i) % kCapacity]; }

}  // namespace rt

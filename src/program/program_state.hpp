#pragma once
// Module variables the whole program shares: the ones several subsystems read and write, so that
// no subsystem reaches into another's state for them.
#include <cstdint>

struct ProgramState {
    // Unsaved changes of the examination; at 2 or more, New, Open and closing ask whether to save
    // first. Only the operations of "program/unsaved_changes.hpp" work on it.
    std::int32_t CHANGE_COUNTER = 0;
};

#pragma once
// The three SUM OF ITEM groups.
#include "rt/array.hpp"
#include "rt/bytes.hpp"

struct GroupsState {
    // "1": the group sums show as percentages, "0": as counts.
    rt::Bytes GROUP_DISPLAY_MODE;
};

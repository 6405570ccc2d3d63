#pragma once
// The three SUM OF ITEM groups.
#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct GroupsState {
    // "1": the group sums show as percentages, "0": as counts.
    rt::Bytes GROUP_DISPLAY_MODE;
    // False when "SUMOI_HYOU" exists but start-up could not read it (its write then refuses).
    bool DISPLAY_MODE_LOADED = true;
    // By its numeric value: 0 the count-reached message is for the whole total; 1 to 3 it is for
    // the total without that group's members.
    rt::Bytes TARGET_EXCLUDED_GROUP;
    // The groups' name buttons on the main window: BUTTON129, BUTTON131, BUTTON132.
    rt::Array<rt::Control*, 1, 3> GROUP_NAME_BUTTON;
};

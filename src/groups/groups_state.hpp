#pragma once
// The three SUM OF ITEM groups.
#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

// Membership flags GROUP_MEMBER(g, i) for group g = 1..3 and item i = 0..33 (1..32 are the items).
class GroupMemberTable {
public:
    rt::Bytes& operator()(int g, int i) { return rows_(g)(i); }
    const rt::Bytes& operator()(int g, int i) const { return rows_(g)(i); }

private:
    rt::Array<rt::Array<rt::Bytes, 0, 33>, 1, 3> rows_;
};

struct GroupsState {
    // Window object variables: empty until the window is created into them, empty again once
    // it is gone.
    rt::FormRef FORM2;  // the group editor

    // The main window's boxes of the group sums' display mode.
    rt::Control* CHECK45 = nullptr;  // group sums as percentages
    rt::Control* CHECK46 = nullptr;  // group sums as counts
    // The group whose editor the "S" hot spots open: "1", "2" or "3"; empty until first pressed.
    rt::Bytes EDITED_GROUP;

    GroupsState() { COUNT_MESSAGE_FLAG_LOADED.fill(true); }

    // "1": the group sums show as percentages, "0": as counts.
    rt::Bytes GROUP_DISPLAY_MODE;
    // False when "SUMOI_HYOU" exists but start-up could not read it (its write then refuses).
    bool DISPLAY_MODE_LOADED = true;
    // By its numeric value: 0 the count-reached message is for the whole total; 1 to 3 it is for
    // the total without that group's members.
    rt::Bytes TARGET_EXCLUDED_GROUP;
    // The groups' name buttons on the main window: BUTTON129, BUTTON131, BUTTON132.
    rt::Array<rt::Control*, 1, 3> GROUP_NAME_BUTTON;

    // Each item's membership of each group as stored in "SUMOFITEM" (3 bytes, untrimmed); an item
    // counts in a group when the flag's numeric value is above 0.
    GroupMemberTable GROUP_MEMBER;
    // False while "SUMOFITEM" exists but could not be read: RECORD then refuses to rewrite it.
    bool GROUP_MEMBER_LOADED = true;
    // Each group's count-message flag as its file "SOI_COU_n" holds it (trimmed; "0" when the
    // file is missing or empty): the group's own number when the target message leaves that
    // group out.
    rt::Array<rt::Bytes, 1, 3> COUNT_MESSAGE_FLAG;
    rt::Array<bool, 1, 3> COUNT_MESSAGE_FLAG_LOADED;
};

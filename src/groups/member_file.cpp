/*
 * Describes the SUMOFITEM record as 96 fixed-width fields bound to GROUP_MEMBER, and reads it only
 * after clearing every flag, so stale members never survive a failed or empty read.
 */
#include "groups/member_file.hpp"

namespace {

constexpr int kRecordLength = 2000, kSlotWidth = 9, kFlagWidth = 3;

std::vector<settings::Field> memberFields() {
    std::vector<settings::Field> fields;
    // For example, item 1 of group 3 starts at 9*1 + 3*2 = 15, and item 32 of group 3 ends at byte
    // 297, well inside the 2000-byte record.
    for (int i = 1; i <= 32; ++i)
        for (int g = 1; g <= 3; ++g)
            fields.push_back({kSlotWidth * i + kFlagWidth * (g - 1), kFlagWidth,
                              [g, i](Quorvex& q) -> rt::Bytes& { return q.groups.GROUP_MEMBER(g, i); }});
    return fields;
}

}  // namespace

namespace groups {

const settings::SettingsFile& groupMemberFile() {
    static const settings::SettingsFile file("XR_SYSTEM\\SUMOFITEM", kRecordLength, memberFields(),
                                             [](Quorvex& q) -> bool& { return q.groups.GROUP_MEMBER_LOADED; });
    return file;
}

void readGroupMembers(Quorvex& q, rt::Form* owner) {
    for (int g = 1; g <= 3; ++g)
        for (int i = 1; i <= 32; ++i) q.groups.GROUP_MEMBER(g, i).clear();
    groupMemberFile().read(q, owner);
}

}  // namespace groups

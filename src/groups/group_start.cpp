/*
 * Runs the groups' start-up reads in order. The members come first, then the three count-message
 * flags, and then the excluded group, which is taken from the flags just read.
 */
#include "groups/group_start.hpp"

#include <string>

#include "groups/member_file.hpp"
#include "groups/message_flags.hpp"

namespace groups {

void readGroupMembersAtStart(Quorvex& q) { readGroupMembers(q); }

void readCountMessageFlags(Quorvex& q) {
    for (int g = 1; g <= 3; ++g) readCountMessageFlag(q, g);
}

void settleExcludedGroup(Quorvex& q) {
    const int g = firstFlaggedGroup(q);
    if (g == 0) return;
    q.groups.TARGET_EXCLUDED_GROUP = std::to_string(g);
    showExcludedGroup(q);
}

}  // namespace groups

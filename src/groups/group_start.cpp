#include "groups/group_start.hpp"

#include <string>

#include "groups/display_mode.hpp"
#include "groups/editor.hpp"
#include "groups/member_file.hpp"
#include "groups/message_flags.hpp"
#include "program/procedures.hpp"
#include "forms/form2_layout.hpp"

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

void registerGroupsProcedures(Quorvex& q) {
    addProcedure(q, "CHECK45_ON", CHECK45_ON);
    addProcedure(q, "CHECK46_ON", CHECK46_ON);
    addProcedure(q, "FORM2_START", FORM2_START);
    addProcedure(q, "BUTTON135_ON", BUTTON135_ON);
    addProcedure(q, "BUTTON136_ON", BUTTON136_ON);
    addProcedure(q, "CHECK47_ON", CHECK47_ON);
    for (int i = 1; i <= 32; ++i) addProcedure(q, forms::memberBoxName(i) + "_ON", MEMBER_CHECK_ON, i);
}

#pragma once
// The groups' steps of the main window's start, after the keyboard badge's off look: the
// members from "SUMOFITEM", the three count-message flags, then the excluded group.
#include "program/quorvex.hpp"

namespace groups {

void readGroupMembersAtStart(Quorvex& q);
void readCountMessageFlags(Quorvex& q);
// The lowest flagged group becomes the excluded group, its name button bold; with no group
// flagged nothing changes. The other flags and their files are left as they are.
void settleExcludedGroup(Quorvex& q);

}  // namespace groups

#pragma once
// The staff lists window FORM5 and the captions of the two lists.
#include "program/quorvex.hpp"

void FORM5_START(Quorvex& q);
void BUTTON163_ON(Quorvex& q);  // CANCEL: the choosers refilled from the files

namespace people {

// Record (New/Change) on list k (BUTTON164, BUTTON165).
void recordStaffName(Quorvex& q, int k);
// A click on list k chooses a row; a double click deletes it after the question.
void staffListClick(Quorvex& q, int k);
void staffListDoubleClick(Quorvex& q, int k);
// The caption buttons BUTTON166 (list 1) and BUTTON167 (list 2).
void askStaffCaption(Quorvex& q, int k);

}  // namespace people

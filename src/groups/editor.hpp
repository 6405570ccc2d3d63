#pragma once
// The group editor FORM2 "Quorvex_SUM OF ITEM": one group's 32 member boxes with the items'
// labels, the count-message option CHECK47 with its sentence, RECORD and CANCEL. A group's "S"
// spot on the main window opens it for EDITED_GROUP with the main window disabled.
#include "program/quorvex.hpp"

void FORM2_START(Quorvex& q);
void BUTTON135_ON(Quorvex& q);  // CANCEL: nothing stored
void BUTTON136_ON(Quorvex& q);  // RECORD: the option, then the members, then close
void CHECK47_ON(Quorvex& q);

namespace groups {

// CHECK1_ON..CHECK32_ON, one routine told its item: the item's label drawn again in the colour
// its box now says.
void memberCheckOn(Quorvex& q, int item);

// The label of item i on the editor: the first 8 bytes of its trimmed name, never ending inside
// a character, or "ITEM_01".."ITEM_32" for an unnamed item.
rt::Bytes memberLabel(const Quorvex& q, int item);

// The option's sentence for group n.
rt::Bytes countMessageSentence(const rt::Bytes& group);

}  // namespace groups

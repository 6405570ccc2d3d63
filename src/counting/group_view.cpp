/*
 * Switches how the group sums are shown and refreshes the counting display each time.
 * SKIP_WAVE_ONCE is set before each refresh, so the refresh plays no count sound.
 */
#include "counting/group_view.hpp"

#include "counting/refresh.hpp"
#include "groups/display_mode.hpp"
#include "program/key_focus.hpp"
#include "rt/text.hpp"

namespace {

void refreshWithoutSound(Quorvex& q) {
    q.counting.SKIP_WAVE_ONCE = 1;
    DAUN(q);
}

// One click on either box: `percentages` is the mode the click chose.
void switchMode(Quorvex& q, bool percentages) {
    q.counting.SKIP_WAVE_ONCE = 1;
    // The mode is kept as text, "1" for percentages and "0" for counts. The tick boxes are redrawn
    // to match before the message box appears.
    q.groups.GROUP_DISPLAY_MODE = percentages ? "1" : "0";
    groups::showGroupDisplayMode(q, percentages);
    const rt::Bytes text = percentages ? rt::sj(u8"SUM_OF_ITEMをパーセント表示にします。 ")
                                       : rt::sj(u8"SUM_OF_ITEMをカウント表示にします。 ");
    q.rt.messageBox(q.program.MAINFORM, "SUM_OF_ITEM", text, rt::box::Ok, rt::box::IconInformation);
    groups::displayModeFile().write(q);
    DAUN(q);
    EDI7_FOCUSIDOU(q);
}

}  // namespace

void CHECK45_ON(Quorvex& q) { switchMode(q, q.groups.CHECK45->check() == 1); }
// A ticked CHECK45 chooses percentages and a ticked CHECK46 chooses counts, so the box's state
// after the click decides the mode.
void CHECK46_ON(Quorvex& q) { switchMode(q, q.groups.CHECK46->check() != 1); }

namespace counting {

// Only the in-memory mode changes and nothing is written, so restoreGroupDisplayMode's read brings
// back the stored choice.
void forceGroupPercentages(Quorvex& q) {
    groups::showGroupDisplayMode(q, true);
    q.groups.GROUP_DISPLAY_MODE = "1";
    refreshWithoutSound(q);
}

void restoreGroupDisplayMode(Quorvex& q) {
    readGroupDisplayMode(q);
    refreshWithoutSound(q);
}

}  // namespace counting

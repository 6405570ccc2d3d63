// The display refresh DAUN: it rebuilds the whole counting display from the 32 count fields,
// which are the master copy of the counts.
#include "counting/count_steps.hpp"
#include "counting/marks.hpp"
#include "counting/refresh.hpp"
#include "forms/item_controls.hpp"
#include "groups/groups.hpp"
#include "histogram/histogram.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "program/unsaved_changes.hpp"
#include "program/windows.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

using namespace counting;
using namespace forms;

namespace {

// The target reached: the whole-total message, and the beep at every hundred counted.
void targetAndHundred(Quorvex& q, float total) {
    const CountingState& c = q.counting;
    if (rt::val(q.groups.TARGET_EXCLUDED_GROUP) == 0 && total == rt::val(c.TARGET_COUNT)) {
        q.rt.messageBox(frontWindow(q), "Message In Counting", targetReachedText(c.TARGET_COUNT), rt::box::Ok,
                        rt::box::IconInformation);
    }
    if (rt::val(c.SOUND_ON) > 0 && rt::toInt32(total) % 100 == 0) q.rt.media().beep();
}

// The count-reached message when the target is met by the total without group g's members.
void groupTargetTest(Quorvex& q, int group, float count, float total) {
    const CountingState& c = q.counting;
    if (rt::val(q.groups.TARGET_EXCLUDED_GROUP) != group) return;
    if (rt::val(c.TARGET_COUNT) + count != total) return;
    const rt::Bytes tail = "\r\n\r\n(Total=" + rt::trim(rt::str(total)) + " , " +
                           rt::trim(kisodata::groupName(q.program, group)) + "=" + rt::trim(rt::str(count)) + ")";
    q.rt.messageBox(q.program.MAINFORM, "Message In Counting", targetReachedText(c.TARGET_COUNT) + tail, rt::box::Ok,
                    rt::box::IconInformation);
}

// The group stage, groups 1 to 3 in order, each whole before the next: its sums, its field with
// its reference mark and, for the excluded group whose count leaves exactly the target count,
// the count-reached message with the total and the group's sum. Runs whenever the total is not 0
// (a negative total too).
void refreshGroupSums(Quorvex& q, const RefreshFigures& f) {
    for (int g = 1; g <= 3; ++g) {
        const groups::GroupSum sum = groups::groupSum(q, g, f);
        if (auto text = groups::groupFieldText(sum, rt::val(q.groups.GROUP_DISPLAY_MODE)))
            q.counting.bound.groupFields[static_cast<size_t>(g)]->setText(*text);
        groupTargetTest(q, g, sum.count, f.REFRESH_TOTAL);
    }
}

// The percentages: each item's percentage field with its reference mark.
void itemPercentages(Quorvex& q, CountingState::Bound& b, RefreshFigures& f) {
    const CountingState& c = q.counting;
    const ReferenceState& ref = q.reference;
    // The quotient is not narrowed to single precision; only the product is.
    for (int i = 1; i <= kItems; ++i)
        f.PERCENT_VALUE(i) = static_cast<float>(c.ITEM_COUNT(i) / static_cast<double>(f.REFRESH_TOTAL) * 100);
    for (int i = 1; i <= kItems; ++i) {
        const bool named = !rt::trim(kisodata::itemName(q.program, i)).empty();
        b.items[static_cast<size_t>(i)].percent->setText(
            percentFieldText(f.PERCENT_VALUE(i), named, reference::rowBounds(ref, i), q.program.SUBJECT_SEX));
    }
}

// After the figures: the count sound, the chart, the focus back to the key-capture field.
void closingSteps(Quorvex& q, CountingState::Bound& b) {
    CountingState& c = q.counting;
    if (c.SKIP_WAVE_ONCE != 1 && rt::val(c.SOUND_ON) > 0 && !rt::trim(c.WAVE_FILE).empty()) playCountSound(q);
    HISTOGRAM(q);
    b.key->setText("");
    EDI7_FOCUSIDOU(q);
    c.SKIP_WAVE_ONCE = 0;
}

}  // namespace

void DAUN(Quorvex& q) {
    CountingState& c = q.counting;
    CountingState::Bound& b = q.counting.bound;
    countChange(q);

    RefreshFigures f;
    double sum = 0;
    for (int i = 1; i <= kItems; ++i) {
        readCountField(q, i);
        sum += c.ITEM_COUNT(i);
    }
    f.REFRESH_TOTAL = static_cast<float>(sum);
    b.total->setText(countText(static_cast<std::int32_t>(sum)));

    if (f.REFRESH_TOTAL == 0) {
        emptyCountingDisplay(q);  // no sums, so no group's count-reached test either
    } else {
        targetAndHundred(q, f.REFRESH_TOTAL);
        itemPercentages(q, b, f);
        refreshGroupSums(q, f);
    }
    closingSteps(q, b);
}

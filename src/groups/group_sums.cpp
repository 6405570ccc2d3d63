// The group stage of the display refresh.
#include "counting/count_steps.hpp"
#include "groups/groups.hpp"
#include "reference/interval_mark.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace groups {

GroupSum groupSum(const Quorvex& q, int group, const RefreshFigures& f) {
    GroupSum s;
    for (int i = 1; i <= 32; ++i) {
        if (rt::val(q.groups.GROUP_MEMBER(group, i)) <= 0) continue;
        // Each addition is rounded to single precision, as the sums were always kept; a double
        // accumulator would show other tenths (six items of one count each: 99.99999, not 100).
        s.count = static_cast<float>(s.count + static_cast<float>(q.counting.ITEM_COUNT(i)));
        s.percent = static_cast<float>(s.percent + f.PERCENT_VALUE(i));
    }
    s.percentText = rt::format(s.percent, "###.#");
    const double shown = rt::val(s.percentText);
    if (shown == 0) {
        s.percentText.clear();
        return s;
    }
    s.mark = reference::referenceMark(shown, reference::rowBounds(q.reference, 32 + group), q.counting.SUBJECT_SEX);
    return s;
}

std::optional<rt::Bytes> groupFieldText(const GroupSum& sum, double mode) {
    if (mode == 1) return rt::trim(sum.percentText) + sum.mark;
    if (mode == 0) return rt::trim(rt::format(sum.count, "######")) + sum.mark;
    return std::nullopt;
}

}  // namespace groups

namespace {

// The count-reached message when the target is met by the total without group g's members.
void groupTargetTest(Quorvex& q, int group, float count, float total) {
    const CountingState& c = q.counting;
    if (rt::val(q.groups.TARGET_EXCLUDED_GROUP) != group) return;
    if (rt::val(c.TARGET_COUNT) + count != total) return;
    const rt::Bytes tail = "\r\n\r\n(Total=" + rt::trim(rt::str(total)) + " , " +
                           rt::trim(c.KISODATA_FIELD(32 + group)) + "=" + rt::trim(rt::str(count)) + ")";
    q.rt.messageBox(q.shell.MAINFORM, "Message In Counting", counting::targetReachedText(c.TARGET_COUNT) + tail,
                    rt::box::Ok, rt::box::IconInformation);
}

}  // namespace

void refreshGroupSums(Quorvex& q, const RefreshFigures& f) {
    for (int g = 1; g <= 3; ++g) {
        const groups::GroupSum sum = groups::groupSum(q, g, f);
        if (auto text = groups::groupFieldText(sum, rt::val(q.groups.GROUP_DISPLAY_MODE)))
            q.counting.bound.groupFields[static_cast<size_t>(g)]->setText(*text);
        groupTargetTest(q, g, sum.count, f.REFRESH_TOTAL);
    }
}

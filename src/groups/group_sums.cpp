// The SUM OF ITEM groups' figures in one display refresh.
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
    s.mark = reference::referenceMark(shown, reference::rowBounds(q.reference, 32 + group), q.program.SUBJECT_SEX);
    return s;
}

std::optional<rt::Bytes> groupFieldText(const GroupSum& sum, double mode) {
    if (mode == 1) return rt::trim(sum.percentText) + sum.mark;
    if (mode == 0) return rt::trim(rt::format(sum.count, "######")) + sum.mark;
    return std::nullopt;
}

}  // namespace groups

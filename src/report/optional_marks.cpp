#include "report/optional_marks.hpp"

#include "counting/marks.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace report {

// The print button's own verdict, which differs from the one given on Enter in a value field
// (reference/optional_values.hpp): every value that is not blank is judged, a 0 included, and a
// woman without female bounds is judged by the male pair, as the percentages are (the one mark
// rule of counting/marks.hpp).
rt::Bytes optionalValueMark(const Quorvex& q, const rt::Bytes& valueText, int row) {
    if (rt::trim(valueText).empty()) return {};
    const ReferenceState& r = q.reference;
    const counting::Bounds bounds{r.REF_LOWER_MALE(row), r.REF_UPPER_MALE(row), r.REF_LOWER_FEMALE(row),
                                  r.REF_UPPER_FEMALE(row)};
    return counting::referenceMark(rt::val(valueText), bounds, q.counting.SUBJECT_SEX);
}

}  // namespace report

void markOptionalValues(Quorvex& q) {
    for (int k = 1; k <= 12; ++k)
        q.reference.OPTIONAL_VALUE_MARK(k) = report::optionalValueMark(q, q.shell.OPTIONAL_VALUE_FIELD(k)->text(), 35 + k);
}

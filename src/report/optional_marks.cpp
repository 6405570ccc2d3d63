#include "report/optional_marks.hpp"

#include "reference/optional_values.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace report {

// The press judges every value that is not blank, a 0 and a text of no number (counting 0)
// included, where Enter in a value field leaves a 0 unmarked. The bounds and the sexes are the
// optional values' own verdict: a woman is judged by the female pair alone, on screen and on paper.
rt::Bytes optionalValueMark(const Quorvex& q, const rt::Bytes& valueText, int k) {
    if (rt::trim(valueText).empty()) return {};
    return reference::optionalValueVerdictOn(q, k, rt::val(valueText));
}

void markOptionalValues(Quorvex& q) {
    for (int k = 1; k <= 12; ++k)
        q.reference.OPTIONAL_VALUE_MARK(k) = optionalValueMark(q, q.program.OPTIONAL_VALUE_FIELD(k)->text(), k);
}

}  // namespace report

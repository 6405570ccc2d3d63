/*
 * Builds the text of a report row's reference-range cell from the row's four bounds and prints it
 * at kRangeX. The male and female bounds are compared by value to choose one shared line or one
 * line for each sex.
 */
#include "report/range_cell.hpp"

#include "report/report_layout.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace report {

namespace {

constexpr float kRangeX = 2520;

rt::Bytes pairText(const rt::Bytes& lower, const rt::Bytes& upper, const RangeLayout& layout) {
    const rt::Bytes lo = rt::trim(lower), up = rt::trim(upper);
    // Example: lower blank and upper "5.0" print "5.0" in the item table, but " ～ 5.0" in the
    // optional table.
    const bool dropJoiner = layout.dropJoinerWithoutLower && lo.empty() && !up.empty();
    return lo + (dropJoiner ? rt::Bytes() : rt::sj(u8" ～ ")) + up;
}

}  // namespace

void drawRangeCell(rt::Page& page, const ReferenceState& ref, int row, float y, const RangeLayout& layout) {
    const rt::Bytes &lm = ref.REF_LOWER_MALE(row), &um = ref.REF_UPPER_MALE(row);
    const rt::Bytes &lf = ref.REF_LOWER_FEMALE(row), &uf = ref.REF_UPPER_FEMALE(row);
    // A row with all four bounds blank prints nothing, not even the joiner.
    if (rt::trim(lm).empty() && rt::trim(um).empty() && rt::trim(lf).empty() && rt::trim(uf).empty()) return;
    // Equal by value, untrimmed texts: then the male texts stand for both sexes.
    if (rt::val(lm) == rt::val(lf) && rt::val(um) == rt::val(uf)) {
        page.setFontSize(8);
        // Example: male "1.0" and female "1" have the same value, so "1.0" stands for both sexes.
        textAt(page, kRangeX, y + layout.oneLine, pairText(lm, um, layout));
        return;
    }
    page.setFontSize(6);
    textAt(page, kRangeX, y + layout.maleLine, rt::sj(u8"♂ ") + pairText(lm, um, layout));
    textAt(page, kRangeX, y + layout.femaleLine, rt::sj(u8"♀ ") + pairText(lf, uf, layout));
}

}  // namespace report

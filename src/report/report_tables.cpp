// The optional values' table and the item table of the report's left column.
#include "program/kisodata_file.hpp"
#include "report/print_option.hpp"
#include "report/range_cell.hpp"
#include "report/report_layout.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace report {

namespace {

constexpr float kNameX = 180, kResultX = 1200;
// A name prints its first 14 bytes, never half a character.
constexpr size_t kNameBytes = 14;

// A heading band: cyan, split by white double rules into the name, result and range cells.
void headingBand(rt::Page& page, float top) {
    page.filledBox(80, top, 4000, top + 180, kLineCyan, kLineCyan);
    for (float x : {1231.0f, 1232.0f, 2479.0f, 2480.0f}) page.line(x, top, x, top + 180, kLineWhite);
    page.setColor(kTextWhite);
    textAt(page, 360, top + 20, rt::sj(u8"項 目 名"));
    textAt(page, 1600, top + 20, rt::sj(u8"測定結果"));
    textAt(page, 2920, top + 20, rt::sj(u8"基準範囲"));
}

// The text of entry k's result field: the percentage field of an item, the sum field of a group.
const rt::Bytes& resultText(const Quorvex& q, int k) {
    const CountingState::Bound& b = q.counting.bound;
    return k <= 32 ? b.items[static_cast<size_t>(k)].percent->text()
                   : b.groupFields[static_cast<size_t>(k - 32)]->text();
}

rt::Bytes rightAligned12(const rt::Bytes& text) { return rt::right(rt::Bytes(22, ' ') + text, 12); }

}  // namespace

void drawOptionalTable(Quorvex& q, rt::Page& page) {
    headingBand(page, 2080);
    const auto rowY = [](int k) { return 2120 + 180.0f * static_cast<float>(k); };
    // Drawn column by column: names, values with their marks, ranges.
    page.setColor(kTextCyan);
    for (int k = 1; k <= 12; ++k)
        textAt(page, kNameX, rowY(k),
               rt::cutAtCharBoundary(rt::trim(kisodata::optionalValueName(q.program, k)), kNameBytes));
    page.setColor(kTextBlack);
    for (int k = 1; k <= 12; ++k)
        textAt(
            page, kResultX, rowY(k),
            rightAligned12(rt::trim(q.program.OPTIONAL_VALUE_FIELD(k)->text())) + q.reference.OPTIONAL_VALUE_MARK(k));
    page.setColor(kTextCyan);
    for (int k = 1; k <= 12; ++k) drawRangeCell(page, q.reference, 35 + k, rowY(k), kOptionalRange);
}

TableRows drawItemTable(Quorvex& q, rt::Page& page) {
    page.setFontName(gothic());
    page.setFontSize(10);
    headingBand(page, 4480);
    const bool blankUncounted = printUncountedBlank(q);
    TableRows rows;
    for (int k = 1; k <= 35; ++k) {
        const bool group = k >= 33;
        if (k == 33) rows.GROUP_ROW_COUNT = 0;
        page.setFontSize(10);
        page.setColor(kTextCyan);
        if (!entryNamed(q, k)) continue;
        if (group) ++rows.GROUP_ROW_COUNT;
        ++rows.ITEM_ROW_COUNT;
        const float y = 180.0f * static_cast<float>(rows.ITEM_ROW_COUNT) + 4520;
        textAt(page, kNameX, y, rt::cutAtCharBoundary(rt::trim(kisodata::rowName(q.program, k)), kNameBytes));
        const rt::Bytes& raw = resultText(q, k);
        // Items not counted print blank when the option is on; group rows always print.
        if (group || !blankUncounted || rt::val(raw) != 0) {
            page.setColor(kTextBlack);
            const rt::Bytes text = rt::trim(raw);
            const bool marked = rt::instr(1, text, "L") > 0 || rt::instr(1, text, "H") > 0;
            textAt(page, marked ? 1340 : kResultX, y, rightAligned12(text));
        }
        page.setColor(kTextCyan);
        drawRangeCell(page, q.reference, k, y, kItemRange);
    }
    return rows;
}

}  // namespace report

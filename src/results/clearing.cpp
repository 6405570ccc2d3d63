#include "results/clearing.hpp"

#include "counting/refresh.hpp"
#include "histogram/chart_area.hpp"
#include "program/key_focus.hpp"
#include "program/unsaved_changes.hpp"
#include "rt/text.hpp"

void SYOKIKA(Quorvex& q) {
    const rt::Date today = q.rt.clock().today();
    q.program.EDIT156->setText(rt::trim(rt::dateText(today.year, today.month, today.day)));
    PeopleState& p = q.people;
    for (rt::Control* staff : {p.COMBO1, p.COMBO2})
        if (staff->itemCount() > 0) staff->setSelection(0);
    for (rt::Control* header : {p.EDIT84, p.EDIT85, p.EDIT86, p.EDIT87, p.EDIT88}) header->setText("");
    // The sex behind the emptied sex field goes with it, so the next subject is not judged by the
    // previous one's intervals.
    q.counting.SUBJECT_SEX = 0;
    for (int k = 1; k <= 12; ++k) q.program.OPTIONAL_VALUE_FIELD(k)->setText("");
    CountingState::Bound& b = q.counting.bound;
    for (int i = 1; i <= 32; ++i) q.counting.ITEM_COUNT(i) = 0;
    for (int i = 1; i <= 32; ++i) b.items[static_cast<size_t>(i)].count->setText("");
    for (int i = 1; i <= 32; ++i) b.items[static_cast<size_t>(i)].percent->setText("");
    for (int g = 1; g <= 3; ++g) b.groupFields[static_cast<size_t>(g)]->setText("");
    b.total->setText("0");
    const Box& chart = histogram::kChartArea;
    q.program.MAINFORM->canvas().filledBox(chart.left, chart.top, chart.right, chart.bottom, 0, 0);
    ImagesState& im = q.images;
    for (int s = 1; s <= 35; ++s) im.IMAGE_SHEET_TEXT(s).clear();
    for (int n = 1; n <= 4; ++n) im.IMAGE_PATH(n).clear();
    for (int s = 1; s <= 30; ++s) im.COMMENT_LINE(s).clear();
    suspendChangeCounting(q);
    EDI7_FOCUSIDOU(q);
}


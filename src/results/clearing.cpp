#include "results/clearing.hpp"

#include "counting/clear_counts.hpp"
#include "counting/focus.hpp"
#include "counting/refresh.hpp"
#include "groups/display_mode.hpp"
#include "histogram/chart_area.hpp"
#include "images/sheet.hpp"
#include "people/patient_header.hpp"

void SYOKIKA(Quorvex& q) {
    people::Header::clear(q);
    for (int k = 1; k <= 12; ++k) q.shell.OPTIONAL_VALUE_FIELD(k)->setText("");
    counting::clearCounts(q);
    const Box& chart = histogram::kChartArea;
    q.shell.MAINFORM->canvas().filledBox(chart.left, chart.top, chart.right, chart.bottom, 0, 0);
    images::Sheet::clear(q);
    q.counting.CHANGE_COUNTER = -2;
    EDI7_FOCUSIDOU(q);
}


/*
 * Resets the main window for a new examination: header, optional values, counts, chart area and
 * image sheet are cleared, then change counting is suspended and the focus goes back to the key
 * field.
 */
#include "results/clearing.hpp"

#include "counting/clear_counts.hpp"
#include "counting/refresh.hpp"
#include "histogram/chart_area.hpp"
#include "images/sheet.hpp"
#include "people/patient_header.hpp"
#include "program/key_focus.hpp"
#include "program/unsaved_changes.hpp"

void SYOKIKA(Quorvex& q) {
    people::Header::clear(q);
    for (int k = 1; k <= 12; ++k) q.program.OPTIONAL_VALUE_FIELD(k)->setText("");
    counting::clearCounts(q);
    const Box& chart = histogram::kChartArea;
    q.program.MAINFORM->canvas().filledBox(chart.left, chart.top, chart.right, chart.bottom, 0, 0);
    images::Sheet::clear(q);
    suspendChangeCounting(q);
    EDI7_FOCUSIDOU(q);
}

#include "histogram/bar_count.hpp"
#include "histogram/chart_switch.hpp"
#include "histogram/register.hpp"
#include "program/main_window_controls.hpp"
#include "program/procedures.hpp"

namespace {

// The chart switch and the four bar-count boxes.
void bindChartControls(Quorvex& q, const rt::Form& main) {
    HistogramState& h = q.histogram;
    bindControls(main, {{h.CHECK42, "CHECK42"},
                        {h.CHECK34, "CHECK34"},
                        {h.CHECK35, "CHECK35"},
                        {h.CHECK36, "CHECK36"},
                        {h.CHECK37, "CHECK37"}});
}

}  // namespace

void registerHistogramProcedures(Quorvex& q) {
    addMainWindowBinding(q, bindChartControls);
    addProcedure(q, "CHECK42_ON", CHECK42_ON);
    // One procedure for the four boxes, told the bar count of the box clicked.
    addProcedure(q, "CHECK34_ON", histogram::barCountBoxClicked, 16);
    addProcedure(q, "CHECK35_ON", histogram::barCountBoxClicked, 32);
    addProcedure(q, "CHECK36_ON", histogram::barCountBoxClicked, 8);
    addProcedure(q, "CHECK37_ON", histogram::barCountBoxClicked, 24);
}

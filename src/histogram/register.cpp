#include "histogram/bar_count.hpp"
#include "histogram/chart_switch.hpp"
#include "histogram/histogram_procedures.hpp"
#include "program/procedures.hpp"

void registerHistogramProcedures(Quorvex& q) {
    addProcedure(q, "CHECK42_ON", CHECK42_ON);
    // One procedure for the four boxes, told the bar count of the box clicked.
    addProcedure(q, "CHECK34_ON", histogram::barCountBoxClicked, 16);
    addProcedure(q, "CHECK35_ON", histogram::barCountBoxClicked, 32);
    addProcedure(q, "CHECK36_ON", histogram::barCountBoxClicked, 8);
    addProcedure(q, "CHECK37_ON", histogram::barCountBoxClicked, 24);
}

/*
 * Keeps the chart switch HISTOGRAM_ON in step with its tick box CHECK42 and its stored flag
 * record. Every change is written at once through saveHistogramSwitch, and then the chart is
 * either redrawn by HISTOGRAM or blanked. Turning the chart off blanks the plot directly, because
 * HISTOGRAM returns without drawing anything while the switch reads 0.
 */
#include "histogram/chart_switch.hpp"

#include "histogram/chart_area.hpp"
#include "histogram/histogram.hpp"
#include "program/key_focus.hpp"
#include "rt/num.hpp"

namespace {

void showHistogram(Quorvex& q, const char* on) {
    HistogramState& h = q.histogram;
    h.HISTOGRAM_ON = on;
    h.CHECK42->setCheck(h.HISTOGRAM_ON == "1" ? 1 : 0);
    histogram::saveHistogramSwitch(q);
}

// The plot covered in black; the axis numbers and "(%)" beside it stay.
void blankChart(Quorvex& q) {
    HistogramState& h = q.histogram;
    histogram::placeChart(h);
    q.program.MAINFORM->canvas().filledBox(h.CHART_LEFT, h.CHART_TOP, h.CHART_RIGHT, h.CHART_BOTTOM, 0, 0);
}

}  // namespace

void readHistogramSwitch(Quorvex& q) {
    HistogramState& h = q.histogram;
    // Cleared before reading so that when no record is stored the switch stays "" and the box
    // stays unticked.
    h.HISTOGRAM_ON = "";
    histogram::histogramSwitchFile().read(q);
    h.CHECK42->setCheck(rt::val(h.HISTOGRAM_ON) == 1 ? 1 : 0);
}

void CHECK42_ON(Quorvex& q) {
    HistogramState& h = q.histogram;
    h.HISTOGRAM_ON = h.CHECK42->check() == 1 ? "1" : "0";
    histogram::saveHistogramSwitch(q);
    HISTOGRAM(q);
    EDI7_FOCUSIDOU(q);
    // Switched off: the plot is blanked only after the focus has come back.
    if (rt::val(h.HISTOGRAM_ON) == 0) blankChart(q);
}

namespace histogram {

const settings::SettingsFile& histogramSwitchFile() {
    // Built once, on the first call. Both lambdas bind the record to HISTOGRAM_ON and the loaded
    // flag, so every read and write goes through those same fields.
    static const settings::SettingsFile file = settings::flagFile(
        "XR_SYSTEM\\HISTOG", 50, 10, [](Quorvex& q) -> rt::Bytes& { return q.histogram.HISTOGRAM_ON; },
        [](Quorvex& q) -> bool& { return q.histogram.HISTOGRAM_SWITCH_LOADED; });
    return file;
}

void histogramOn(Quorvex& q) {
    showHistogram(q, "1");
    HISTOGRAM(q);
}

void histogramOff(Quorvex& q) {
    showHistogram(q, "0");
    blankChart(q);
}

bool saveHistogramSwitch(Quorvex& q) { return histogramSwitchFile().write(q); }

}  // namespace histogram

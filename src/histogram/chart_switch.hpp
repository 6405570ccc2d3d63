#pragma once
// The chart's switch: HISTOGRAM_ON, shown by CHECK42 and kept in "HISTOG" (record 1, a 10-byte
// field). F2 turns the chart on, F3 off.
#include "program/settings_file.hpp"

// Start-up: the stored switch ("" when nothing is stored); the box is ticked only for exactly 1
// (the chart itself draws for any value but 0).
void readHistogramSwitch(Quorvex& q);

// The switch clicked: its tick becomes the choice, stored at once; the chart is redrawn, the
// focus handed back, and a chart switched off is blanked.
void CHECK42_ON(Quorvex& q);

namespace histogram {

const settings::SettingsFile& histogramSwitchFile();

// F2 and F3: the chart on ("1") or off ("0"), stored at once; neither hands the focus back.
void histogramOn(Quorvex& q);
void histogramOff(Quorvex& q);
// Rewrites "HISTOG" from HISTOGRAM_ON; a failure is reported. Returns whether it was stored.
bool saveHistogramSwitch(Quorvex& q);

}  // namespace histogram

#pragma once
// The facility record "sisetu" (record 1: eleven fields of 100 bytes from byte 0, kept untrimmed):
// the facility and measurement names shown on the main window, the staff lists' captions, the
// comment names, the image folder and three spare texts.
#include "program/facility_record.hpp"

// Start-up step.
void readFacilityRecord(Quorvex& q);

void BUTTON151_ON(Quorvex& q);  // the facility name
void BUTTON152_ON(Quorvex& q);  // the measurement name

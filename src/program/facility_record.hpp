#pragma once
// The facility record "sisetu" (record 1: eleven fields of 100 bytes from byte 0, kept untrimmed):
// the facility and measurement names shown on the main window, the staff lists' captions, the
// comment names, the image folder and three spare texts. Several subsystems rename its texts.
#include "program/settings_file.hpp"

const settings::SettingsFile& facilityFile();

// Rewrites the record whole from its eleven texts. Refuses (and reports) while start-up could not
// read the record; a failure is reported. Returns whether it was stored.
bool saveFacilityRecord(Quorvex& q);

// What an ask for one of the record's texts says: the input box's title and prompt, and the text
// of the "BAD NAME" box for an answer over 50 bytes.
struct FacilityTextQuestion {
    rt::Bytes title;
    rt::Bytes prompt;
    rt::Bytes tooLong;
    bool emptyAsksAgain = false;  // a blank answer is asked again instead of taken
};

// Asks for one of the record's texts by the one rule of "program/ask_name.hpp": at most 50 bytes,
// full-width input while asking, the answer shown on `button` (cut to `captionLimit` bytes), kept
// in `value` and the record stored at once, or both given back when it cannot be stored. Returns
// whether a text was stored.
bool askFacilityText(Quorvex& q, rt::Form& owner, const FacilityTextQuestion& question, rt::Bytes& value,
                     rt::Control& button, size_t captionLimit);

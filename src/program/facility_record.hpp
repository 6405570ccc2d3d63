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

// Asks on `owner` (full-width input while asking, back to mode 2 after) until a text of at most
// 50 bytes comes or the box is cancelled, offering the present text trimmed. The answer is shown
// on `button` (cut to `captionLimit` bytes), kept in `value` and the record stored at once. When
// the record cannot be stored (the "ERROR" box has said so) `value` and the caption go back to
// what they were, so nothing shows a text the record does not hold. Returns whether a text was
// stored.
bool askFacilityText(Quorvex& q, rt::Form& owner, const FacilityTextQuestion& question, rt::Bytes& value,
                     rt::Control& button, size_t captionLimit);

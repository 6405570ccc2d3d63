#pragma once
// Asking for a name that a settings record keeps and showing it on its button: the facility
// texts, the staff lists' captions, the comment names, the item, group and optional-value names.
// One rule for all of them: the button never shows a name the record does not hold.
#include "program/settings_file.hpp"

struct NameQuestion {
    rt::Bytes title;
    rt::Bytes prompt;
    rt::Bytes tooLong;            // the "BAD NAME" box's text for an answer over `longest` bytes
    size_t longest = 0;           // bytes, blanks around the answer not counted
    int imeMode = 2;              // the input mode while asking; mode 2 again after
    bool emptyAsksAgain = false;  // a blank answer is asked again instead of taken
};

// Where the answer goes: a variable of `record` and the button that shows it, cut to
// `captionLimit` bytes and "･･･".
struct NamePlace {
    const settings::SettingsFile& record;
    rt::Bytes& value;
    rt::Control& button;
    size_t captionLimit;
};

// Asks on `owner` until a name short enough comes or the box is cancelled, offering the present
// name trimmed. The answer (trimmed) is shown on the button, kept in the variable and the record
// stored at once. When the record cannot be stored (the "ERROR" box has said so) the variable and
// the caption go back to what they were. Returns whether a name was stored.
bool askAndStoreName(Quorvex& q, rt::Form& owner, const NameQuestion& question, const NamePlace& place);

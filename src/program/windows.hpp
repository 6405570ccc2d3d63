#pragma once
// Windows that the main window opens: into them, back out, their captions; and the box every
// subsystem shows when the patient has no name.
#include <span>

#include "program/quorvex.hpp"

// A window holder as a table names it: the state of the window's owner and the holder in it
// (windowHolder<&Quorvex::groups, &GroupsState::FORM2>).
using WindowHolder = rt::FormRef& (*)(Quorvex&);
template <auto State, auto Holder>
rt::FormRef& windowHolder(Quorvex& q) {
    return (q.*State).*Holder;
}

// How a window comes over the main window.
struct OverMainWindow {
    // On top as soon as it is shown; otherwise its start brings it over (bringOverMainWindow).
    bool onTopAtOnce = false;
    // The main window made the active one again once the window is shown: it stays so (disabled,
    // taking no input) until the window's start brings the window over.
    bool mainActiveUntilStart = false;
};

// Opens a window over the main window: the main window held (disabled, no longer on top), the
// window created from its definition into holder and shown. False (the main window given back:
// enabled, normal pointer, focus to the key field) when this build has no such window.
bool openOverMainWindow(Quorvex& q, rt::FormRef& holder, const char* formDef, OverMainWindow how);

// The last step of a window's start: the window active and on top of the main window.
void bringOverMainWindow(Quorvex& q, rt::Form& window);

// What the main window does once it is back.
enum class KeyField {
    Focused,       // the focus to the key-capture field at once (EDI7_FOCUSIDOU)
    LeftToCaller,  // the caller works on first and gives the focus back itself
};

// Closes a window that the main window opened and gives the main window back: shown, the window
// destroyed (when it still lives), the main window active and enabled, then the key field as told.
void closeIntoMainWindow(Quorvex& q, rt::FormRef& window, KeyField keyField);

// Gives a control a face at `points`; bold and italic stay as the window's definition marks them.
// Returns the control, for its caption.
rt::Control& setControlFace(rt::Control& c, const rt::Bytes& face, float points);
// The same in the face of every painted label ("ＭＳ 明朝").
rt::Control& setMinchoFace(rt::Control& c, float points);

// One row of a window's caption table: the control, its font size and its caption (none: the
// control keeps the text it has).
struct ControlCaption {
    const char* control;
    float points;
    const char8_t* text = nullptr;
};
enum class CaptionFace {
    Mincho,     // the face of every painted label
    AsDefined,  // the face the window's definition gives
};
// Sets the captions of a window's controls as its start does, row by row: face, size, text.
void captionControls(rt::Form& form, std::span<const ControlCaption> table, CaptionFace face = CaptionFace::Mincho);

// The window in front for a box of the main window's own work (the display refresh): the print
// window while it is open over the disabled main window, else the main window.
rt::Form* frontWindow(Quorvex& q);

// "NO NAME": the patient name is missing. The box belongs to `owner` (the main window when null).
void showNoNameBox(Quorvex& q, rt::Form* owner = nullptr);
// Whether the patient name field of the main window is blank.
bool patientNameMissing(Quorvex& q);

#pragma once
// The form definitions of both programs, as data.
#include <initializer_list>

#include "rt/forms.hpp"
#include "rt/runtime.hpp"

namespace forms {

const rt::FormDef& mainform();  // Quorvex's main window
const rt::FormDef& form7();     // the splash window
const rt::FormDef& form3();     // the data-folder window
const rt::FormDef& form4();     // the key window
const rt::FormDef& form12();    // the version window
const rt::FormDef& form14();    // the reference-interval window
const rt::FormDef& form8();     // the image sheet
const rt::FormDef& form11();    // the picture view
const rt::FormDef& form16();    // the comment window
const rt::FormDef& form2();     // the group editor
const rt::FormDef& form5();     // the staff lists window
const rt::FormDef& form9();     // the patient master window
const rt::FormDef& form15();    // the print window
const rt::FormDef& form10();    // the result window

const rt::FormDef& zivedoMainForm();  // Zivedo's hidden window

// Registers every definition of Quorvex with the run-time (created later by name).
void addQuorvexForms(rt::Runtime& rt);

// Small builders that keep the tables short.
// A window of the program: centred, a title bar with the system menu, white, the program's icon.
rt::FormDef window(const char* name, const rt::Bytes& caption, int outerWidth, int outerHeight,
                   const rt::FontSpec& font);
// A pop-up window: no title bar, a raised dialog frame; otherwise as window().
rt::FormDef popup(const char* name, const rt::Bytes& caption, int outerWidth, int outerHeight,
                  const rt::FontSpec& font);
rt::ControlDef placed(const char* name, rt::Kind kind, int x, int y, int w, int h, const rt::Bytes& caption);
rt::ControlDef checkBox(const char* name, int x, int y, int w, int h, const char* caption = "");
rt::ControlDef timer(const char* name, int intervalMs);
rt::ControlDef edit(const char* name, int x, int y, int w, int h);
rt::ControlDef button(const char* name, int x, int y, int w, int h, const rt::Bytes& caption);

// One row of a window's table of accessible names: the control, and the caption painted beside it
// (UTF-8), which a screen reader says for the control.
struct ControlName {
    const char* control;
    const char8_t* name;
};
// A control's accessible name by its place in a numbered row ("Item 11", "Optional value 5"): what
// a screen reader says for a name button while its caption is empty.
rt::Bytes placeName(const char* row, int number);
// Gives the window's controls their accessible names from its table (every control named must be
// in the window).
void nameControls(rt::FormDef& form, std::initializer_list<ControlName> names);

}  // namespace forms

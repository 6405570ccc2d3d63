/*
 * Builders that give form and control definitions their shared defaults, register each Quorvex
 * form with the runtime, and set accessible names. window sets the icon every form starts with;
 * popup builds on window, and each control helper builds on placed, changing only the fields it
 * differs in. nameControls must run after a form's controls are pushed, since it finds them by
 * name.
 */
#include "forms/forms.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "rt/text.hpp"

namespace forms {

rt::FormDef window(const char* name, const rt::Bytes& caption, int outerWidth, int outerHeight,
                   const rt::FontSpec& font) {
    rt::FormDef d;
    d.name = name;
    d.caption = caption;
    d.outerWidth = outerWidth;
    d.outerHeight = outerHeight;
    d.font = font;
    d.icon = "cal2";
    return d;
}

rt::FormDef popup(const char* name, const rt::Bytes& caption, int outerWidth, int outerHeight,
                  const rt::FontSpec& font) {
    // A popup keeps window's icon, size and font but has no title bar or system menu.
    rt::FormDef d = window(name, caption, outerWidth, outerHeight, font);
    d.titleBar = false;
    d.systemMenu = false;
    d.popup = true;
    return d;
}

rt::ControlDef placed(const char* name, rt::Kind kind, int x, int y, int w, int h, const rt::Bytes& caption) {
    rt::ControlDef d;
    d.name = name;
    d.kind = kind;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.caption = caption;
    return d;
}

rt::ControlDef checkBox(const char* name, int x, int y, int w, int h, const char* caption) {
    return placed(name, rt::Kind::CheckBox, x, y, w, h, caption);
}

rt::ControlDef edit(const char* name, int x, int y, int w, int h) {
    return placed(name, rt::Kind::Edit, x, y, w, h, "");
}

rt::ControlDef button(const char* name, int x, int y, int w, int h, const rt::Bytes& caption) {
    return placed(name, rt::Kind::Button, x, y, w, h, caption);
}

rt::ControlDef timer(const char* name, int intervalMs) {
    // A timer takes no room on the form: zero position and size, hidden, and skipped by Tab.
    rt::ControlDef d = placed(name, rt::Kind::Timer, 0, 0, 0, 0, "");
    d.visible = false;
    d.tabStop = false;
    d.timerIntervalMs = intervalMs;
    return d;
}

void addQuorvexForms(rt::Runtime& rt) {
    rt.addFormDef(mainform());
    rt.addFormDef(form7());
    rt.addFormDef(form3());
    rt.addFormDef(form4());
    rt.addFormDef(form12());
    rt.addFormDef(form14());
    rt.addFormDef(form8());
    rt.addFormDef(form11());
    rt.addFormDef(form16());
    rt.addFormDef(form2());
    rt.addFormDef(form5());
    rt.addFormDef(form9());
    rt.addFormDef(form15());
    rt.addFormDef(form10());
}

// For example placeName("ROW", 3) gives "ROW 3", with one space between row and number.
rt::Bytes placeName(const char* row, int number) { return std::string(row) + " " + std::to_string(number); }

void nameControls(rt::FormDef& form, std::initializer_list<ControlName> names) {
    for (const ControlName& n : names) {
        // Only the first control with that name is named; a name that matches none throws
        // std::logic_error, so a mistyped name fails when the form's definition is first built.
        const auto it = std::find_if(form.controls.begin(), form.controls.end(),
                                     [&](const rt::ControlDef& c) { return c.name == n.control; });
        if (it == form.controls.end()) throw std::logic_error(std::string("no control to name: ") + n.control);
        it->accessibleName = rt::sj(n.name);
    }
}

}  // namespace forms

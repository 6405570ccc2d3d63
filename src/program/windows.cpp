#include "program/windows.hpp"

#include "forms/faces.hpp"
#include "program/field_text.hpp"
#include "program/key_focus.hpp"
#include "rt/text.hpp"

namespace {

// Creates a window from its definition into holder. A window this build does not have gives the
// main window back and returns false.
bool openWindow(Quorvex& q, rt::FormRef& holder, const char* formDef) {
    if (q.rt.findFormDef(formDef)) {
        holder = q.rt.createWindow(formDef);
        return true;
    }
    // No definition of that name (never so in a complete build): give the main window back at once.
    rt::Form& main = *q.program.MAINFORM;
    main.enable(true);
    main.setPointer(0);
    EDI7_FOCUSIDOU(q);
    return false;
}

}  // namespace

bool openOverMainWindow(Quorvex& q, rt::FormRef& holder, const char* formDef, OverMainWindow how) {
    rt::Form& main = *q.program.MAINFORM;
    main.enable(false);
    main.setTopmost(false);
    if (!openWindow(q, holder, formDef)) return false;
    holder->show(true);
    if (how.mainActiveUntilStart) main.activate();
    if (how.onTopAtOnce) holder->setTopmost(true);
    return true;
}

void bringOverMainWindow(Quorvex& q, rt::Form& window) {
    q.program.MAINFORM->setTopmost(false);
    window.activate();
    window.setTopmost(true);
}

// The main window is made active once, before it is enabled again. A second activation after the
// enabling changes nothing: the run-time already holds the main window as the active one (a
// disabled window may be active), so the call never reaches the window system; the enabling
// itself puts the keyboard focus back into the main window. Tried in the real view, offscreen and
// on an X server: with one activation or two, the main window is the active window and the key
// field has the focus after every close; with none, no window is active.
void closeIntoMainWindow(Quorvex& q, rt::FormRef& window, KeyField keyField) {
    rt::Form& main = *q.program.MAINFORM;
    main.show(true);
    q.rt.destroyWindow(window);  // nothing to destroy when it is gone already
    main.activate();
    main.enable(true);
    if (keyField == KeyField::Focused) EDI7_FOCUSIDOU(q);
}

rt::Control& setControlFace(rt::Control& c, const rt::Bytes& face, float points) {
    c.setFontFace(face, points);
    return c;
}

rt::Control& setMinchoFace(rt::Control& c, float points) { return setControlFace(c, forms::mincho(), points); }

void captionControls(rt::Form& form, std::span<const ControlCaption> table, CaptionFace face) {
    for (const ControlCaption& row : table) {
        rt::Control& control = form.control(row.control);
        if (face == CaptionFace::Mincho) setMinchoFace(control, row.points);
        else control.setFontSize(row.points);
        if (row.text) control.setText(rt::sj(row.text));
    }
}

rt::Form* frontWindow(Quorvex& q) {
    if (rt::Form* print = q.program.FORM15) return print;
    return q.program.MAINFORM;
}

void showNoNameBox(Quorvex& q, rt::Form* owner) {
    q.rt.messageBox(owner, "NO NAME", rt::sj(u8"名前が入力されていません。       "), rt::box::Ok,
                    rt::box::IconInformation);
}

bool patientNameMissing(Quorvex& q) { return trimmed(q.people.EDIT84).empty(); }

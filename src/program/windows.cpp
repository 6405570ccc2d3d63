#include "program/windows.hpp"

#include "counting/focus.hpp"
#include "rt/text.hpp"

bool openWindow(Quorvex& q, rt::FormRef& holder, const char* formDef) {
    if (q.rt.findFormDef(formDef)) {
        holder = q.rt.createWindow(formDef);
        return true;
    }
    // No definition of that name (never so in a complete build): give the main window back at once.
    rt::Form& main = *q.shell.MAINFORM;
    main.enable(true);
    main.setPointer(0);
    EDI7_FOCUSIDOU(q);
    return false;
}

void closeIntoMainWindow(Quorvex& q, rt::FormRef& window) {
    rt::Form& main = *q.shell.MAINFORM;
    main.show(true);
    if (q.rt.alive(window)) q.rt.destroyWindow(window);
    main.activate();
    main.enable(true);
}

rt::Form* frontWindow(Quorvex& q) {
    if (rt::Form* print = q.shell.FORM15) return print;
    return q.shell.MAINFORM;
}

void showNoNameBox(Quorvex& q, rt::Form* owner) {
    q.rt.messageBox(owner, "NO NAME", rt::sj(u8"名前が入力されていません。       "), rt::box::Ok,
                    rt::box::IconInformation);
}

bool patientNameMissing(Quorvex& q) { return rt::trim(q.people.EDIT84->text()).empty(); }

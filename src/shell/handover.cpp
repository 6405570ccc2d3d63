// The end of start-up and the main window's start event.
#include "counting/counting.hpp"
#include "shell/procedures.hpp"
#include "shell/startup.hpp"

void handOverToMainWindow(Quorvex& q) {
    ShellState& s = q.shell;
    q.rt.waitTicks(20);
    s.MAINFORM->show(true);
    if (q.rt.alive(s.FORM7)) q.rt.destroyWindow(s.FORM7);
    s.MAINFORM->activate();
    s.MAINFORM->setPointer(0);
    q.rt.waitTicks(30);
    // The main window stays disabled: its start event, the first event of the loop, releases it.
}

void MAINFORM_START(Quorvex& q) {
    rt::Form& main = *q.shell.MAINFORM;
    main.setTopmost(false);
    main.enable(false);
    main.enable(true);
    main.setTopmost(true);
    q.rt.waitTicks(2);
    main.setTopmost(false);
    main.activate();
    main.focusSelf();
    EDI7_FOCUSIDOU(q);
}

void registerShellProcedures(Quorvex& q) { addProcedure(q, "MAINFORM_START", MAINFORM_START); }

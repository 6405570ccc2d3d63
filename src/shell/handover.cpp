// The end of start-up, the main window's start event and the registration of the shell's event
// procedures.
#include "counting/counting.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/drawing.hpp"
#include "shell/procedures.hpp"
#include "shell/running.hpp"
#include "shell/startup.hpp"

namespace {

// No usable target count stored: the box shows the default.
void drawDefaultTarget(rt::Canvas& c) {
    c.filledBox(446, 652, 559, 672, 15, 14);
    c.line(446, 672, 559, 672, 1);
    c.line(559, 652, 559, 672, 1);
    c.setFontSize(14);
    draw::text(c, 465, 656, "100 counts", 7, 4);
    draw::text(c, 464, 655, "100 counts", 0, 4);
}

void settleTargetCount(Quorvex& q) {
    CountingState& c = q.counting;
    c.TARGET_COUNT = rt::trim(c.KISODATA_FIELD(36));
    if (rt::val(c.KISODATA_FIELD(36)) != 0) return;
    c.TARGET_COUNT = "100";
    drawDefaultTarget(q.shell.MAINFORM->canvas());
}

}  // namespace

void handOverToMainWindow(Quorvex& q) {
    ShellState& s = q.shell;
    q.rt.waitTicks(20);
    s.MAINFORM->show(true);
    if (q.rt.alive(s.FORM7)) q.rt.destroyWindow(s.FORM7);
    s.MAINFORM->activate();
    s.MAINFORM->setPointer(0);
    q.rt.waitTicks(30);
    // The main loop polls the function keys after each round of queued events. The main window
    // stays disabled: its start event, the first event of the loop, releases it.
    q.rt.setLoopHook([&q] { pollFunctionKeys(q); });
}

void MAINFORM_START(Quorvex& q) {
    rt::Form& main = *q.shell.MAINFORM;
    main.setTopmost(false);
    main.enable(false);
    // Each step stands on its own: a failure is handed to the program-wide handler and the
    // main window is still released at the end.
    q.rt.runStep([&] { settleTargetCount(q); });
    q.rt.runStep([&] { drawKeyboardBadgeOff(main.canvas()); });
    q.rt.runStep([&] { checkRuntimeLibraries(q); });
    q.rt.runStep([&] { checkInstallLocation(q); });
    main.enable(true);
    q.rt.runStep([&] { checkScreenWidth(q); });
    main.setTopmost(true);
    q.rt.waitTicks(2);
    main.setTopmost(false);
    main.activate();
    main.focusSelf();
    EDI7_FOCUSIDOU(q);
}

void FORM7_START(Quorvex& q) {
    // The splash is gone before the loop serves this event; it draws only on a live splash.
    if (!q.rt.alive(q.shell.FORM7)) return;
    rt::Picture panel;
    panel.loadResource("pnel5");
    q.shell.FORM7->canvas().bitBlt(0, 0, 400, 230, panel, 95, 290);
}

void registerShellProcedures(Quorvex& q) {
    addProcedure(q, "MAINFORM_START", MAINFORM_START);
    addProcedure(q, "FORM7_START", FORM7_START);
    addProcedure(q, "MAINFORM_MOUSEDOWN", MAINFORM_MOUSEDOWN);
    addProcedure(q, "MAINFORM_MOUSEMOVE", MAINFORM_MOUSEMOVE);
    addProcedure(q, "MAINFORM_CLICK", MAINFORM_CLICK);
    addProcedure(q, "MAINFORM_QUERYCLOSE", MAINFORM_QUERYCLOSE);
    addProcedure(q, "COMBO3_CHANGE", COMBO3_CHANGE);
    addProcedure(q, "FORM3_START", FORM3_START);
    addProcedure(q, "BUTTON160_ON", BUTTON160_ON);
    addProcedure(q, "BUTTON159_ON", BUTTON159_ON);
    addProcedure(q, "BUTTON158_ON", BUTTON158_ON);
    addProcedure(q, "BUTTON247_ON", BUTTON247_ON);
    addProcedure(q, "EDIT89_SETFOCUS", EDIT89_SETFOCUS);
    addProcedure(q, "FORM12_START", FORM12_START);
    addProcedure(q, "BUTTON239_ON", BUTTON239_ON);
    addProcedure(q, "BUTTON248_ON", BUTTON248_ON);
    addProcedure(q, "FORM12_MOUSEMOVE", FORM12_MOUSEMOVE);
    addProcedure(q, "FORM12_MOUSEDOWN", FORM12_MOUSEDOWN);
    addProcedure(q, "BUTTON151_ON", BUTTON151_ON);
    addProcedure(q, "BUTTON152_ON", BUTTON152_ON);
}

// The main window through start-up: bound and held at the start, painted with its background,
// shown at the end; its start event releases it.
#include "shell/main_window.hpp"

#include "counting/spots.hpp"
#include "groups/group_start.hpp"
#include "program/key_focus.hpp"
#include "program/main_window_controls.hpp"
#include "program/kisodata_file.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/binding.hpp"
#include "shell/main_loop.hpp"
#include "shell/start_checks.hpp"

namespace {

// No usable target count stored: the box shows the default.
void settleTargetCount(Quorvex& q) {
    CountingState& c = q.counting;
    c.TARGET_COUNT = counting::startTarget(kisodata::targetCount(q.program));
    if (rt::val(kisodata::targetCount(q.program)) != 0) return;
    counting::targetBoxFace(q.program.MAINFORM->canvas(), c.TARGET_COUNT, false);
}

}  // namespace

void prepareMainWindow(Quorvex& q) {
    q.program.MAINFORM = q.rt.mainForm();
    rt::Form& main = *q.program.MAINFORM;
    main.enable(false);

    bindMainWindowControls(q);

    main.setTopmost(false);
    main.enable(false);

    // The background picture, stretched over the client area once; it is never drawn whole again.
    rt::Picture background;
    background.loadResource("pnel3");
    main.canvas().stretchBlt(0, 0, 1020, 790, background, 0, 0, 899, 645);

    // The default drawing rectangle: the whole surface.
    q.histogram.SAVED_DRAW_STATE(0) = 0;
    q.histogram.SAVED_DRAW_STATE(1) = 0;
    q.histogram.SAVED_DRAW_STATE(2) = static_cast<float>(main.clientWidth() - 1);
    q.histogram.SAVED_DRAW_STATE(3) = static_cast<float>(main.clientHeight() - 1);
}

void requestMainWindowFocus(Quorvex& q) { q.program.MAINFORM->focusSelf(); }

void handOverToMainWindow(Quorvex& q) {
    ShellState& s = q.shell;
    q.rt.waitTicks(20);
    q.program.MAINFORM->show(true);
    if (q.rt.alive(s.FORM7)) q.rt.destroyWindow(s.FORM7);
    q.program.MAINFORM->activate();
    q.program.MAINFORM->setPointer(0);
    q.rt.waitTicks(30);
    // The main loop polls the function keys after each round of queued events. The main window
    // stays disabled: its start event, the first event of the loop, releases it.
    q.rt.setLoopHook([&q] { shell::pollFunctionKeys(q); });
}

void MAINFORM_START(Quorvex& q) {
    rt::Form& main = *q.program.MAINFORM;
    main.setTopmost(false);
    main.enable(false);
    // Each step stands on its own: a failure is handed to the program-wide handler and the
    // main window is still released at the end.
    q.rt.runStep([&] { settleTargetCount(q); });
    q.rt.runStep([&] { drawKeyboardBadgeOff(main.canvas()); });
    q.rt.runStep([&] { groups::readGroupMembersAtStart(q); });
    q.rt.runStep([&] { groups::readCountMessageFlags(q); });
    q.rt.runStep([&] { groups::settleExcludedGroup(q); });
    q.rt.runStep([&] { shell::checkRuntimeLibraries(q); });
    q.rt.runStep([&] { shell::checkInstallLocation(q); });
    main.enable(true);
    q.rt.runStep([&] { shell::checkScreenWidth(q); });
    main.setTopmost(true);
    q.rt.waitTicks(2);
    main.setTopmost(false);
    main.activate();
    main.focusSelf();
    EDI7_FOCUSIDOU(q);
}

// The first phase of start-up: bind and hold the main window, set the era letters, bind the
// display-mode boxes and the hint timers, paint the background.
#include "shell/startup.hpp"

void prepareMainWindow(Quorvex& q) {
    ShellState& s = q.shell;
    s.MAINFORM = q.rt.mainForm();
    rt::Form& main = *s.MAINFORM;
    main.enable(false);

    s.REIWA_ERA_LETTER(1) = "R";
    s.REIWA_ERA_LETTER(2) = "r";
    s.REIWA_ERA_LETTER(3) = "\xBD";  // half-width katakana SU: the R key in kana input

    s.CHECK45 = &main.control("check45");
    s.CHECK46 = &main.control("check46");
    s.TIMER2 = &main.control("TIMER2");
    s.TIMER3 = &main.control("TIMER3");

    main.setTopmost(false);
    main.enable(false);

    // The background picture, stretched over the client area once; it is never drawn whole again.
    rt::Picture background;
    background.loadResource("pnel3");
    main.canvas().stretchBlt(0, 0, 1020, 790, background, 0, 0, 899, 645);

    // The default drawing rectangle: the whole surface.
    s.SAVED_DRAW_STATE(0) = 0;
    s.SAVED_DRAW_STATE(1) = 0;
    s.SAVED_DRAW_STATE(2) = static_cast<float>(main.clientWidth() - 1);
    s.SAVED_DRAW_STATE(3) = static_cast<float>(main.clientHeight() - 1);
}

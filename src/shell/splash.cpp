// The splash window FORM7: a section of the picture "pnel5" with the embossed title, version and
// maker's line, above every other window until start-up ends.
#include "shell/splash.hpp"

#include "program/drawing.hpp"
#include "rt/text.hpp"

namespace {
// The maker's line under the version.
constexpr const char* kMakerLine = "Quorvex Laboratory Software";
}  // namespace

void showSplash(Quorvex& q) {
    ShellState& s = q.shell;
    // Created twice, as the start-up always did; only the second window is kept.
    if (q.rt.alive(s.FORM7)) q.rt.destroyWindow(s.FORM7);
    s.FORM7 = q.rt.createWindow("form7");
    if (q.rt.alive(s.FORM7)) q.rt.destroyWindow(s.FORM7);
    s.FORM7 = q.rt.createWindow("form7");
    rt::Form& splash = *s.FORM7;
    rt::Canvas& c = splash.canvas();

    rt::Picture picture;
    picture.loadResource("pnel5");
    c.bitBlt(0, 0, 400, 230, picture, 95, 290);
    q.rt.waitTicks(2);

    splash.show(true);
    splash.setTopmost(true);
    splash.setCaption("ver." + s.PROGRAM_VERSION);

    draw::font(c, draw::mincho(), 58, true, true);
    draw::embossed(c, 30, 30, "Quorvex");
    c.setFontSize(30);
    draw::embossed(c, 225, 85, "Ver." + rt::trim(s.PROGRAM_VERSION));
    c.setFontSize(20);
    draw::embossed(c, 75, 160, kMakerLine);
    q.rt.waitTicks(20);
}

void FORM7_START(Quorvex& q) {
    // The splash is gone before the loop serves this event; it draws only on a live splash.
    if (!q.rt.alive(q.shell.FORM7)) return;
    rt::Picture panel;
    panel.loadResource("pnel5");
    q.shell.FORM7->canvas().bitBlt(0, 0, 400, 230, panel, 95, 290);
}

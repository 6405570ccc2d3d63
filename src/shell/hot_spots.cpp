// The painted hot spots of the main window: a press inside one shows its pressed look and opens
// the window behind it. Every bound is strict, so a press on a painted frame line is no hit.
#include <array>

#include "counting/counting.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/running.hpp"

namespace {

struct Spot;
using Opener = void (*)(Quorvex&, const Spot&, rt::Picture& panel);
using Painter = void (*)(rt::Canvas&, const rt::Picture& panel);

struct Spot {
    Box hit;           // the press belongs to the spot strictly inside these bounds
    Box frame;         // where the pressed look is drawn
    int waitTicks;     // how long it looks pressed (10 ms each)
    bool rightFirst;   // the pressed look draws the right edge before the bottom edge
    Opener opens;
    const char* formDef;
    rt::Form* ShellState::*holder;
    Painter paint;     // the background the opener paints on the new window, if any
    bool formOnTop;    // the opener puts the new window on top itself
};

// Version, staff, data-folder and group windows: shown on top of the held main window.
void openOnTop(Quorvex& q, const Spot& spot, rt::Picture&) {
    rt::Form& main = *q.shell.MAINFORM;
    main.enable(false);
    main.setTopmost(false);
    rt::Form*& form = q.shell.*spot.holder;
    if (!openWindow(q, form, spot.formDef)) return;
    form->show(true);
    form->setTopmost(true);
}

// Group "S" spots: the editor of group 1, 2 or 3 (the spots lie 308 pixels apart).
void openGroupEditor(Quorvex& q, const Spot& spot, rt::Picture& panel) {
    q.shell.EDITED_GROUP = rt::str(1 + static_cast<int>(spot.hit.left - 317) / 308);
    openOnTop(q, spot, panel);
}

// Reference intervals, comments, image sheet and keys: the opener paints the new window's
// background under the busy pointer; the window's own start puts it on top.
void openPainted(Quorvex& q, const Spot& spot, rt::Picture& panel) {
    rt::Form& main = *q.shell.MAINFORM;
    main.setPointer(2);
    main.enable(false);
    main.activate();
    rt::Form*& form = q.shell.*spot.holder;
    if (!openWindow(q, form, spot.formDef)) return;
    form->show(true);
    if (spot.formOnTop) form->setTopmost(true);
    spot.paint(form->canvas(), panel);
    main.setPointer(0);
}

// Comment window and image sheet: only for a named patient.
void openPatientSheet(Quorvex& q, const Spot& spot, rt::Picture& panel) {
    rt::Form& main = *q.shell.MAINFORM;
    if (rt::trim(main.control("EDIT84").text()).empty()) {
        showNoNameBox(q);
        main.control("EDIT7").setText("");
        EDI7_FOCUSIDOU(q);
        return;
    }
    openPainted(q, spot, panel);
}

void paintReferenceWindow(rt::Canvas& c, const rt::Picture& panel) {
    c.stretchBlt(0, 0, 960, 660, panel, 0, 0, 840, 496);
}
void paintSheet(rt::Canvas& c, const rt::Picture& panel) { c.stretchBlt(0, 0, 990, 590, panel, 0, 0, 840, 496); }
void paintKeyWindow(rt::Canvas& c, const rt::Picture& panel) { c.bitBlt(0, 0, 980, 490, panel, 25, 130); }

// In the order they are tested.
const std::array<Spot, 10> kSpots = {{
    {{317, 623, 333, 644}, {318, 624, 332, 643}, 20, true, openGroupEditor, "form2", &ShellState::FORM2, nullptr, true},
    {{625, 623, 641, 644}, {626, 624, 640, 643}, 20, true, openGroupEditor, "form2", &ShellState::FORM2, nullptr, true},
    {{933, 623, 949, 644}, {934, 624, 948, 643}, 20, true, openGroupEditor, "form2", &ShellState::FORM2, nullptr, true},
    // R.I.: its hit bounds are the frame itself.
    {{855, 653, 978, 671}, {855, 653, 978, 671}, 20, false, openPainted, "form14", &ShellState::FORM14, paintReferenceWindow, false},
    {{633, 20, 760, 38}, {634, 21, 759, 37}, 20, false, openOnTop, "form12", &ShellState::FORM12, nullptr, true},
    {{605, 658, 720, 700}, {606, 659, 719, 699}, 20, false, openPatientSheet, "form16", &ShellState::FORM16, paintSheet, true},
    {{725, 658, 825, 700}, {726, 659, 824, 699}, 20, false, openPatientSheet, "form8", &ShellState::FORM8, paintSheet, false},
    {{945, 43, 985, 64}, {946, 44, 984, 63}, 20, false, openOnTop, "form5", &ShellState::FORM5, nullptr, true},
    {{833, 20, 985, 38}, {834, 21, 984, 37}, 20, false, openOnTop, "form3", &ShellState::FORM3, nullptr, true},
    {{37, 679, 147, 701}, {38, 680, 146, 700}, 30, false, openPainted, "form4", &ShellState::FORM4, paintKeyWindow, false},
}};

// The frame's raised edges: bottom and right in `edge`, after the outline in `outline`.
void drawFrame(rt::Canvas& c, const Box& f, int outline, int edge, bool rightFirst) {
    c.box(f.left, f.top, f.right, f.bottom, outline);
    if (rightFirst) c.line(f.right, f.top, f.right, f.bottom, edge);
    c.line(f.left, f.bottom, f.right, f.bottom, edge);
    if (!rightFirst) c.line(f.right, f.top, f.right, f.bottom, edge);
}

bool inside(const Box& b, float x, float y) {
    return b.left < x && x < b.right && b.top < y && y < b.bottom;
}

const Box kHelpHit{581, 20, 619, 38};
const Box kHelpFrame{581, 21, 619, 37};
const Box kCommentHit{605, 658, 720, 700};
const Box kImageHit{725, 658, 825, 700};

}  // namespace

void PRESS_LOOK(Quorvex& q, const Box& frame, int waitTicks, bool rightFirst) {
    rt::Canvas& c = q.shell.MAINFORM->canvas();
    drawFrame(c, frame, 1, 15, rightFirst);
    q.rt.waitTicks(waitTicks);
    drawFrame(c, frame, 15, 1, rightFirst);
}

void MAINFORM_MOUSEDOWN(Quorvex& q, rt::EventArgs& a) {
    // The panel picture is held for the whole press; the openers paint backgrounds from it.
    rt::Picture panel;
    panel.loadResource("pnel5");
    for (const Spot& spot : kSpots) {
        if (!inside(spot.hit, a.x, a.y)) continue;
        PRESS_LOOK(q, spot.frame, spot.waitTicks, spot.rightFirst);
        spot.opens(q, spot, panel);
        return;
    }
    countingHotSpots(q, a.x, a.y);
}

void MAINFORM_MOUSEMOVE(Quorvex& q, rt::EventArgs& a) {
    if (q.rt.alive(q.shell.FORM7)) return;
    // The hand pointer (from "XR_SYSTEM\Hand.cur") over the Comment and Image spots, the default
    // pointer everywhere else.
    const bool overSheet = inside(kCommentHit, a.x, a.y) || inside(kImageHit, a.x, a.y);
    if (overSheet)
        q.shell.MAINFORM->setPointerFromFile("XR_SYSTEM\\Hand.cur");
    else
        q.shell.MAINFORM->setPointer(0);
}

void MAINFORM_CLICK(Quorvex& q) {
    rt::Form& main = *q.shell.MAINFORM;
    // A press that opened a window has disabled the main window: its click is no click on it.
    if (!main.enabled()) return;
    if (inside(kHelpHit, main.eventX, main.eventY)) {
        rt::Canvas& c = main.canvas();
        drawFrame(c, kHelpFrame, 1, 15, false);
        openHelpPage(q);
        drawFrame(c, kHelpFrame, 15, 1, false);
        return;
    }
    drawKeyboardBadgeOn(main.canvas());
    rt::Control& key = main.control("EDIT7");
    key.setFocus();
    key.setText("");
}

bool openWindow(Quorvex& q, rt::Form*& holder, const char* formDef) {
    if (q.rt.findFormDef(formDef)) {
        holder = &q.rt.createWindow(formDef);
        return true;
    }
    // That window is not part of this build: give the main window back at once.
    rt::Form& main = *q.shell.MAINFORM;
    main.enable(true);
    main.setPointer(0);
    EDI7_FOCUSIDOU(q);
    return false;
}

void showNoNameBox(Quorvex& q, rt::Form* owner) {
    q.rt.messageBox(owner, "NO NAME", rt::sj(u8"名前が入力されていません。       "), rt::box::Ok,
                    rt::box::IconInformation);
}

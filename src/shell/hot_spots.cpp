// The painted hot spots of the main window that open other windows: a press inside one shows its
// pressed look and opens the window behind it. Every bound is strict, so a press on a painted
// frame line is no hit.
#include "shell/hot_spots.hpp"

#include <array>

#include "counting/spots.hpp"
#include "keys/key_window_spot.hpp"
#include "program/key_focus.hpp"
#include "program/windows.hpp"
#include "rt/num.hpp"
#include "shell/main_loop.hpp"
#include "shell/window_spots.hpp"

using namespace shell;

namespace {

struct WindowSpot;
using Opener = void (*)(Quorvex&, const WindowSpot&, rt::Picture& panel);
using Painter = void (*)(rt::Canvas&, const rt::Picture& panel);

struct WindowSpot {
    PaintedSpot spot;
    Opener opens;
    const char* formDef;
    WindowHolder holder;
    Painter paint;   // the background the opener paints on the new window, if any
    bool formOnTop;  // the new window is on top as soon as it is shown (else its start brings it over)
};

// Version, staff, data-folder and group windows: shown on top of the held main window.
void openOnTop(Quorvex& q, const WindowSpot& spot, rt::Picture&) {
    openOverMainWindow(q, spot.holder(q), spot.formDef, {.onTopAtOnce = spot.formOnTop});
}

// Group "S" spots: the editor of group 1, 2 or 3.
void openGroupEditor(Quorvex& q, const WindowSpot& spot, rt::Picture& panel) {
    for (int g = 1; g <= 3; ++g)
        if (groupEditorSpot(g).panel.left == spot.spot.panel.left) q.groups.EDITED_GROUP = rt::str(g);
    openOnTop(q, spot, panel);
}

// Reference intervals, comments, image sheet and keys: the opener paints the new window's
// background under the busy pointer; the window's own start puts it on top.
void openPainted(Quorvex& q, const WindowSpot& spot, rt::Picture& panel) {
    rt::Form& main = *q.program.MAINFORM;
    main.setPointer(2);
    rt::FormRef& form = spot.holder(q);
    if (!openOverMainWindow(q, form, spot.formDef, {.onTopAtOnce = spot.formOnTop, .mainActiveUntilStart = true}))
        return;
    spot.paint(form->canvas(), panel);
    main.setPointer(0);
}

// Comment window and image sheet: only for a named patient.
void openPatientSheet(Quorvex& q, const WindowSpot& spot, rt::Picture& panel) {
    if (patientNameMissing(q)) {
        showNoNameBox(q);
        q.counting.bound.key->setText("");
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
const std::array<WindowSpot, 10> kWindowSpots = {{
    {groupEditorSpot(1), openGroupEditor, "form2", windowHolder<&Quorvex::groups, &GroupsState::FORM2>, nullptr, true},
    {groupEditorSpot(2), openGroupEditor, "form2", windowHolder<&Quorvex::groups, &GroupsState::FORM2>, nullptr, true},
    {groupEditorSpot(3), openGroupEditor, "form2", windowHolder<&Quorvex::groups, &GroupsState::FORM2>, nullptr, true},
    {kReferenceSpot, openPainted, "form14", windowHolder<&Quorvex::reference, &ReferenceState::FORM14>,
     paintReferenceWindow, false},
    {kVersionSpot, openOnTop, "form12", windowHolder<&Quorvex::shell, &ShellState::FORM12>, nullptr, true},
    {kCommentSpot, openPatientSheet, "form16", windowHolder<&Quorvex::images, &ImagesState::FORM16>, paintSheet, true},
    {kImageSpot, openPatientSheet, "form8", windowHolder<&Quorvex::images, &ImagesState::FORM8>, paintSheet, false},
    {kAddSpot, openOnTop, "form5", windowHolder<&Quorvex::people, &PeopleState::FORM5>, nullptr, true},
    {kDataFolderSpot, openOnTop, "form3", windowHolder<&Quorvex::shell, &ShellState::FORM3>, nullptr, true},
    {kKeyWindowSpot, openPainted, "form4", windowHolder<&Quorvex::keys, &KeysState::FORM4>, paintKeyWindow, false},
}};

}  // namespace

namespace shell {

std::vector<PaintedSpot> mainWindowSpots() {
    std::vector<PaintedSpot> spots;
    for (const WindowSpot& w : kWindowSpots) spots.push_back(w.spot);
    for (const PaintedSpot& s :
         {counting::kTargetBoxSpot, counting::kPlaySpot, counting::kStopSpot, counting::kAllClearSpot})
        spots.push_back(s);
    for (int item = 1; item <= 32; ++item) spots.push_back(counting::clearBoxSpot(item));
    return spots;
}

}  // namespace shell

void MAINFORM_MOUSEDOWN(Quorvex& q, rt::EventArgs& a) {
    // The panel picture is held for the whole press; the openers paint backgrounds from it.
    rt::Picture panel;
    panel.loadResource("pnel5");
    for (const WindowSpot& w : kWindowSpots) {
        if (!w.spot.hits(a.x, a.y)) continue;
        pressSpot(q, w.spot);
        w.opens(q, w, panel);
        return;
    }
    counting::countingHotSpots(q, a.x, a.y);
}

void MAINFORM_MOUSEMOVE(Quorvex& q, rt::EventArgs& a) {
    if (q.rt.alive(q.shell.FORM7)) return;
    // The hand pointer (from "XR_SYSTEM\Hand.cur") over the Comment and Image spots, the default
    // pointer everywhere else.
    if (kCommentSpot.hits(a.x, a.y) || kImageSpot.hits(a.x, a.y))
        q.program.MAINFORM->setPointerFromFile("XR_SYSTEM\\Hand.cur");
    else q.program.MAINFORM->setPointer(0);
}

void MAINFORM_CLICK(Quorvex& q) {
    rt::Form& main = *q.program.MAINFORM;
    // A press that opened a window has disabled the main window: its click is no click on it.
    if (!main.enabled()) return;
    if (kHelpSpot.hits(main.eventX(), main.eventY())) {
        // The help spot looks pressed while the help page is opened.
        drawSpotFrame(main.canvas(), kHelpSpot, true);
        openHelpPage(q);
        drawSpotFrame(main.canvas(), kHelpSpot, false);
        return;
    }
    drawKeyboardBadgeOn(main.canvas());
    rt::Control& key = *q.counting.bound.key;
    key.setFocus();
    key.setText("");
}

/*
 * Paints spots and gives them their pressed look: a spot's own face or look function is used when
 * set, otherwise a raised panel, or a frame drawn in swapped colours for the wait and then redrawn
 * raised.
 */
#include "program/painted_spot.hpp"

#include "program/drawing.hpp"

namespace {

// The frame's raised edges: bottom and right in `edge`, after the outline in `outline`.
void drawFrame(rt::Canvas& c, const Box& f, int outline, int edge, bool rightFirst) {
    // The outline goes first, so the edges drawn after it overwrite its bottom and right sides.
    c.box(f.left, f.top, f.right, f.bottom, outline);
    if (rightFirst) c.line(f.right, f.top, f.right, f.bottom, edge);
    c.line(f.left, f.bottom, f.right, f.bottom, edge);
    if (!rightFirst) c.line(f.right, f.top, f.right, f.bottom, edge);
}

}  // namespace

void paintSpot(rt::Canvas& c, const PaintedSpot& spot) {
    if (spot.face) {
        spot.face(c, spot);
        return;
    }
    face::raisedPanel(c, spot.panel.left, spot.panel.top, spot.panel.right, spot.panel.bottom);
}

void PRESS_LOOK(Quorvex& q, const Box& frame, int waitTicks, bool rightFirst) {
    PRESS_LOOK(q, q.program.MAINFORM->canvas(), frame, waitTicks, rightFirst);
}

void PRESS_LOOK(Quorvex& q, rt::Canvas& c, const Box& frame, int waitTicks, bool rightFirst) {
    // Pressed is outline 1 with edges 15; after the wait the colours swap back, so waitTicks 20
    // holds the pressed look for 200 ms.
    drawFrame(c, frame, 1, 15, rightFirst);
    q.rt.waitTicks(waitTicks);
    drawFrame(c, frame, 15, 1, rightFirst);
}

void drawRaisedFrame(rt::Canvas& c, const Box& frame, bool pressed, bool rightFirst) {
    drawFrame(c, frame, pressed ? 1 : 15, pressed ? 15 : 1, rightFirst);
}

void drawSpotFrame(rt::Canvas& c, const PaintedSpot& spot, bool pressed) {
    drawRaisedFrame(c, spot.pressFrame, pressed, spot.rightFirst);
}

void pressSpot(Quorvex& q, const PaintedSpot& spot) {
    if (!spot.look) {
        PRESS_LOOK(q, spot.pressFrame, spot.waitTicks, spot.rightFirst);
        return;
    }
    // The look is called twice around the wait, pressed then not, so it must redraw the raised
    // state itself.
    spot.look(q, spot, true);
    q.rt.waitTicks(spot.waitTicks);
    spot.look(q, spot, false);
}

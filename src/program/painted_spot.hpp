#pragma once
// Spots painted on a window that answer a press of the mouse: one entry per spot says where it
// lies, how it is painted and how it looks pressed, so start-up painting, the press test and the
// pressed look never disagree.
#include "program/quorvex.hpp"

// A rectangle of client pixels: left, top, right, bottom.
struct Box {
    float left, top, right, bottom;
};

// The same rectangle `d` pixels smaller on every side.
constexpr Box inset(const Box& b, float d) { return {b.left + d, b.top + d, b.right - d, b.bottom - d}; }

struct PaintedSpot;
// A face of its own, as start-up paints it.
using SpotFace = void (*)(rt::Canvas& c, const PaintedSpot& spot);
// A pressed look of its own (drawn pressed, then raised again after the wait).
using SpotLook = void (*)(Quorvex& q, const PaintedSpot& spot, bool pressed);

struct PaintedSpot {
    Box panel;                // the raised panel painted at start-up
    Box bounds;               // a press strictly inside these bounds hits the spot, one on them does not
    Box pressFrame;           // where the pressed look draws its frame
    int waitTicks = 20;       // how long it looks pressed (10 ms each)
    bool rightFirst = false;  // the pressed frame draws its right edge before its bottom edge
    SpotFace face = nullptr;  // a face of its own instead of the raised panel
    SpotLook look = nullptr;  // a look of its own instead of the pressed frame

    constexpr bool hits(float x, float y) const {
        return bounds.left < x && x < bounds.right && bounds.top < y && y < bounds.bottom;
    }
};

// The common spot: a raised panel that is its own hit bounds, pressed as the frame one pixel
// inside it.
constexpr PaintedSpot panelSpot(Box panel, int waitTicks = 20, bool rightFirst = false) {
    return {panel, panel, inset(panel, 1), waitTicks, rightFirst, nullptr, nullptr};
}

// The spot's face as start-up paints it: its own face, or its raised panel.
void paintSpot(rt::Canvas& c, const PaintedSpot& spot);

// A painted frame looks pressed for waitTicks x 10 ms, then raised again.
void PRESS_LOOK(Quorvex& q, const Box& frame, int waitTicks, bool rightFirst = false);
// The same on another window's canvas.
void PRESS_LOOK(Quorvex& q, rt::Canvas& c, const Box& frame, int waitTicks, bool rightFirst = false);
// A painted frame raised (outline colour 15, bottom and right edges colour 1) or pressed (the
// colours swapped).
void drawRaisedFrame(rt::Canvas& c, const Box& frame, bool pressed, bool rightFirst = false);

// The spot's pressed look on the main window: its own look, or its pressed frame.
void pressSpot(Quorvex& q, const PaintedSpot& spot);
// The spot's frame drawn pressed or raised again, for a spot whose action runs while it looks
// pressed.
void drawSpotFrame(rt::Canvas& c, const PaintedSpot& spot, bool pressed);

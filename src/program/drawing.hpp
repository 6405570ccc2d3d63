#pragma once
// The ways labels and panels are drawn on windows: every label is drawn twice (a shadow, then
// the text), embossed texts three times; hot spots sit on raised panels.
#include "forms/faces.hpp"
#include "rt/canvas.hpp"

namespace draw {

// Face, size (character height in pixels), bold and italic of the drawing font in one go.
void font(rt::Canvas& c, const rt::Bytes& face, float size, bool bold, bool italic);

// Text at (x, y) in colour/intensity: SETCOLOR, SETTEXTPOSITION, OUTPUTTEXT.
void text(rt::Canvas& c, float x, float y, const rt::Bytes& s, int colour, int intensity = 4);

// A shadowed label: colour 7 one pixel right of and below the position, then its own colour.
void shadowed(rt::Canvas& c, float x, float y, const rt::Bytes& s, int colour, int intensity = 4);

// Embossed: colour 7 full at (x+1, y+1), colour 0 half at (x-1, y-1), colour 7 half at (x, y).
void embossed(rt::Canvas& c, float x, float y, const rt::Bytes& s);

// The face used for every painted label.
using forms::mincho;

}  // namespace draw

namespace face {

// A raised panel: a colour-0 outline on the corners, a colour-15 outline one pixel inside it,
// then the inner bottom edge and the inner right edge in colour 1.
void raisedPanel(rt::Canvas& c, float x1, float y1, float x2, float y2);

}  // namespace face

#pragma once
// The ways labels are drawn on windows: every label is drawn twice (a shadow, then the text),
// embossed texts three times.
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

// The face used for every painted label: "ＭＳ 明朝".
const rt::Bytes& mincho();

}  // namespace draw

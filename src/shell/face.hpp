#pragma once
// Painting the main window's fixed face at start-up.
#include "rt/canvas.hpp"

namespace face {

// A raised panel: a colour-0 outline on the corners, a colour-15 outline one pixel inside it,
// then the inner bottom edge and the inner right edge in colour 1.
void raisedPanel(rt::Canvas& c, float x1, float y1, float x2, float y2);

}  // namespace face

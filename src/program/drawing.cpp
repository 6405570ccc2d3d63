/*
 * Thin helpers over rt::Canvas that set the font state and print text in layered passes. Each pass
 * is its own setColor, setPosition and print.
 */
#include "program/drawing.hpp"

namespace draw {

void font(rt::Canvas& c, const rt::Bytes& face, float size, bool bold, bool italic) {
    c.setFontName(face);
    c.setFontSize(size);
    c.setFontBold(bold);
    c.setFontItalic(italic);
}

void text(rt::Canvas& c, float x, float y, const rt::Bytes& s, int colour, int intensity) {
    c.setColor(colour, intensity);
    c.setPosition(x, y);
    c.print(s);
}

void shadowed(rt::Canvas& c, float x, float y, const rt::Bytes& s, int colour, int intensity) {
    // The shadow pass always uses intensity 4, whatever intensity the caller gives; only the top
    // pass takes the caller's.
    text(c, x + 1, y + 1, s, 7);
    text(c, x, y, s, colour, intensity);
}

void embossed(rt::Canvas& c, float x, float y, const rt::Bytes& s) {
    text(c, x + 1, y + 1, s, 7, 4);
    // Later passes overdraw earlier ones, so the colour-7 pass at (x, y) ends on top.
    text(c, x - 1, y - 1, s, 0, 0);
    text(c, x, y, s, 7, 0);
}

}  // namespace draw

namespace face {

void raisedPanel(rt::Canvas& c, float x1, float y1, float x2, float y2) {
    c.box(x1, y1, x2, y2, 0);
    // The inner lines in colour 1 then overdraw part of this colour-15 box.
    c.box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 15);
    c.line(x1 + 1, y2 - 1, x2 - 1, y2 - 1, 1);
    c.line(x2 - 1, y1 + 1, x2 - 1, y2 - 1, 1);
}

}  // namespace face

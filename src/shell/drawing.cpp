/*
 * Draws text on a canvas. font sets face, size, bold and italic in one call; text sets colour and
 * position, then prints. shadowed and embossed repeat text at one-pixel offsets, so each later
 * draw covers the earlier ones.
 */
#include "shell/drawing.hpp"

#include "rt/text.hpp"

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
    text(c, x + 1, y + 1, s, 7);
    text(c, x, y, s, colour, intensity);
}

void embossed(rt::Canvas& c, float x, float y, const rt::Bytes& s) {
    text(c, x + 1, y + 1, s, 7, 4);
    text(c, x - 1, y - 1, s, 0, 0);
    text(c, x, y, s, 7, 0);
}

const rt::Bytes& mincho() {
    // A static local, built once on first call; the returned reference stays valid for the
    // program's life.
    static const rt::Bytes face = rt::sj(u8"ＭＳ 明朝");
    return face;
}

}  // namespace draw

#pragma once
// The persistent drawing surface of a window ("drawn once, kept"): an off-screen raster that the
// view paints from, with the drawing state of the original run-time (font, text colour, drawing
// position) and a short log of the draw calls since it was last cleared, so tests can assert what
// was drawn without comparing pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/bytes.hpp"

namespace rt {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16-colour window palette (never changed on windows).
Rgb paletteColour(int index);
// SETCOLOR's colour number (0..15, 8..15 act as 0..7) and intensity (4 full, 0 half) as a
// palette index: full c -> (c == 0 ? 0 : 2c + 1), half c -> (c == 0 ? 1 : 2c).
int colourIndex(int colour, int intensity);

// How a font's size is meant: window drawing fonts give the character height in pixels,
// control and printer fonts give points.
enum class SizeUnit : std::uint8_t { Pixels, Points };

struct FontSpec {
    Bytes face;             // cp932, e.g. "ＭＳ 明朝"
    float size = 0;
    bool bold = false, italic = false, underline = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A picture object (BITMAPOBJECT): program resources ("pnel3", "pnel5", "cal2") or BMP/JPEG files.
class Picture {
public:
    Picture();
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);
    bool loadResource(const Bytes& name);  // false when there is no such resource
    bool loadFile(const Bytes& name);      // program file name; false when unreadable
    bool empty() const;
    int width() const;
    int height() const;
    struct Data;
    const Data* data() const { return d_.get(); }

private:
    std::shared_ptr<Data> d_;
};

struct DrawOp {
    enum class Kind : std::uint8_t { Text, Line, Box, FilledBox, Blit, Clear };
    Kind kind = Kind::Text;
    Bytes text;             // Text: the bytes drawn; Blit: the picture's name
    float x = 0, y = 0;     // Text: top-left; others: first corner
    float x2 = 0, y2 = 0;   // second corner (Box, Line, Blit destination's far corner)
    int colour = 0;         // palette index of the text / line / outline
    int fill = 0;           // FilledBox: palette index of the inside
    FontSpec font;          // Text only
};

class Canvas {
public:
    Canvas(int width, int height, int backgroundIndex, FontSpec font);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const;
    int height() const;

    // Drawing state, kept until changed.
    void setFontName(const Bytes& face);
    void setFontSize(float pixels);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    const FontSpec& font() const;
    void setColor(int colour, int intensity = 4);
    int textColour() const;  // palette index
    void setPosition(float x, float y);

    // Text with its top-left corner at the drawing position, in the current font and colour;
    // only the glyphs are drawn. The position moves to the end of the text.
    void print(const Bytes& text);
    // Text once at (x, y) in a palette colour, leaving the drawing state alone.
    void drawTextAt(float x, float y, const Bytes& text, int paletteIndex);
    // Pixel width of a text in the current font.
    float textWidth(const Bytes& text) const;

    // Lines and boxes: both corners are included; reversed corners are normalised.
    void line(float x1, float y1, float x2, float y2, int paletteIndex);
    void box(float x1, float y1, float x2, float y2, int paletteIndex);
    void filledBox(float x1, float y1, float x2, float y2, int outlineIndex, int fillIndex);

    // Pictures: an unscaled block copy, and a scaled copy. Both clip to the canvas.
    void bitBlt(float x, float y, float w, float h, const Picture& pic, float sx, float sy);
    void stretchBlt(float x, float y, float w, float h, const Picture& pic, float sx, float sy,
                    float sw, float sh);

    // The drawing area: drawing is clipped to it until it is reset to the whole surface.
    void setDrawingArea(int left, int top, int right, int bottom);
    void resetDrawingArea();

    // What was drawn since the log was last cleared.
    const std::vector<DrawOp>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // Texts drawn (in order) since the log was last cleared, for quick assertions.
    std::vector<Bytes> textsDrawn() const;

    // The colour of one pixel (tests).
    Rgb pixel(int x, int y) const;
    // Changes since creation; the view repaints when it moves.
    std::uint64_t revision() const { return revision_; }

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    void logOp(DrawOp op);
    std::unique_ptr<Impl> impl_;
    std::vector<DrawOp> log_;
    std::uint64_t revision_ = 0;
};

}  // namespace rt

#pragma once
// Drawing: the front (drawing state and draw log) and its backs, a window's raster here and a
// printer page in rt/printer.hpp; the palette, fonts and pictures they share.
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

// One line of text too wide for its room is narrowed across (its glyphs' size and height kept)
// until it ends within the room: the horizontal scale for a line of this advance. 1 when the line
// fits, or when there is no room to fit it into.
float narrowingScale(float advance, float room);

// How a font's size is meant: window drawing fonts give the character height in pixels,
// control and printer fonts give points.
enum class SizeUnit : std::uint8_t { Pixels, Points };

struct FontSpec {
    Bytes face;  // cp932, e.g. "ＭＳ 明朝"
    float size = 0;
    bool bold = false, italic = false, underline = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A picture's size in pixels.
struct PictureSize {
    int width = 0, height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// What became of loading or converting a picture file.
enum class PictureResult : std::uint8_t {
    Done,
    Unreadable,  // missing, not a JPEG/BMP picture, truncated or damaged
    TooLarge,    // over the size limits of rt/picture_convert.hpp (refused before decoding)
    NotWritten,  // a conversion's output could not be written
};

// A picture object (BITMAPOBJECT): program resources ("pnel3", "pnel5", "cal2") or BMP/JPEG files.
// A picture that is only ever drawn smaller than it is may hold a reduced copy of its pixels; it
// keeps its own size (width, height, the source rectangles drawn from it) all the same.
class Picture {
public:
    Picture();
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);
    bool loadResource(const Bytes& name);  // false when there is no such resource
    // Loads the picture file `name` (LOADFILE) and says what became of it: a picture over the
    // size limits is refused from its header before it is decoded. On failure the object is empty
    // (never the picture it held before). A picture larger than `drawnAt` (a side of 0: no limit
    // on that side) is held reduced to it.
    PictureResult load(const Bytes& name, PictureSize drawnAt = {});
    // Empties the object (DELETEOBJECT).
    void release();
    bool empty() const;
    int width() const;
    int height() const;
    // Whether what it holds is enough to draw it at that size: all its pixels, or a reduced copy at
    // least that large on each side.
    bool sharpAt(PictureSize drawnAt) const;
    // The same picture holding no more than it needs to be drawn at `drawnAt` (a side of 0: no
    // limit): a copy reduced in one smooth pass, or this one when it is no larger (or when no
    // memory is left for the copy).
    Picture reducedTo(PictureSize drawnAt) const;
    const Bytes& name() const;  // as the program gave it; "" when empty
    struct Data;
    const Data* data() const { return d_.get(); }
    // Makes the object hold this decoded picture (the run-time's conversion hands it over).
    void assign(std::shared_ptr<Data> data) { d_ = std::move(data); }

private:
    std::shared_ptr<Data> d_;
};

struct DrawOp {
    enum class Kind : std::uint8_t { Text, Line, Box, FilledBox, Blit, Clear };
    Kind kind = Kind::Text;
    Bytes text;                            // Text: the bytes drawn; Blit: the picture's name
    float x = 0, y = 0;                    // Text: top-left; others: first corner
    float x2 = 0, y2 = 0;                  // second corner (Box, Line, Blit destination's far corner)
    int colour = 0;                        // palette index of the text / line / outline
    int fill = 0;                          // FilledBox: palette index of the inside
    FontSpec font;                         // Text only
    float sx = 0, sy = 0, sw = 0, sh = 0;  // Blit: the picture's source rectangle
    bool dashed = false;                   // Line: drawn dashed
    float scaleX = 1;                      // Text: horizontal scale of the glyphs (below 1: narrowed to fit)
};

enum class LineStyle : std::uint8_t { Solid, Dashed };

// The drawing area, both corners included; an empty area (right < left) is the whole surface.
struct DrawArea {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool whole() const { return right < left; }
    friend bool operator==(const DrawArea&, const DrawArea&) = default;
};

// The back of a drawing surface: where the front's draw calls land (a window raster, a printer
// page, a test's log). Coordinates are the surface's own units.
class DrawBack {
public:
    virtual ~DrawBack() = default;
    // The advance of a text in a font, in the surface's units.
    virtual float textAdvance(const FontSpec& font, const Bytes& text) = 0;
    // One draw call, clipped to the area; picture is set for Blit only.
    virtual void draw(const DrawOp& op, const DrawArea& area, const Picture* picture) = 0;
    // A palette entry of this surface changed (printer pages only); later lines and fills with
    // that index take the new colour.
    virtual void paletteEntryChanged(int /*index*/, Rgb /*colour*/) {}
};

// The front of a drawing surface: the drawing state the program's draw calls use (font, text
// colour, drawing position, drawing area) and a short log of the draw calls since it was last
// cleared, so tests can assert what was drawn without comparing pixels. The same calls draw on a
// window (pixels, font sizes in pixels) and on a printer page (1/1000 inch, font sizes in points).
class Surface {
public:
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Drawing state, kept until changed.
    void setFontName(const Bytes& face);
    void setFontSize(float size);  // pixels on a window, points on a page
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    const FontSpec& font() const { return font_; }
    void setColor(int colour, int intensity = 4);
    int textColour() const { return textColour_; }  // palette index
    void setPosition(float x, float y);
    float positionX() const { return posX_; }

    // Text with its top-left corner at the drawing position, in the current font and colour;
    // only the glyphs are drawn. The position moves to the end of the text.
    void print(const Bytes& text);
    // The same, but never past x = right: a text whose advance would reach beyond it is narrowed
    // (its glyphs scaled across, their size and height kept) so that it ends there, and nothing
    // of it is lost off its frame or the paper. A text starting at or right of `right` prints
    // as print does.
    void printWithin(const Bytes& text, float right);
    // Text once at (x, y) in a palette colour, leaving the drawing state alone.
    void drawTextAt(float x, float y, const Bytes& text, int paletteIndex);
    // Width of a text in the current font.
    float textWidth(const Bytes& text) const;

    // Lines and boxes: both corners are included; reversed corners are normalised.
    void line(float x1, float y1, float x2, float y2, int paletteIndex, LineStyle style = LineStyle::Solid);
    void box(float x1, float y1, float x2, float y2, int paletteIndex);
    void filledBox(float x1, float y1, float x2, float y2, int outlineIndex, int fillIndex);

    // Pictures: an unscaled block copy (whole units), and a scaled copy. Both clip to the surface.
    void bitBlt(float x, float y, float w, float h, const Picture& pic, float sx, float sy);
    void stretchBlt(float x, float y, float w, float h, const Picture& pic, float sx, float sy, float sw, float sh);

    // The drawing area: drawing is clipped to it until it is reset to the whole surface.
    void setDrawingArea(int left, int top, int right, int bottom);
    void resetDrawingArea();

    // What was drawn since the log was last cleared.
    const std::vector<DrawOp>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // Texts drawn (in order) since the log was last cleared, for quick assertions.
    std::vector<Bytes> textsDrawn() const;

protected:
    Surface(std::unique_ptr<DrawBack> back, FontSpec font);
    DrawBack& back() const { return *back_; }
    // Draw calls since creation.
    std::uint64_t drawCalls() const { return drawCalls_; }

private:
    void draw(DrawOp op, const Picture* picture);
    std::unique_ptr<DrawBack> back_;
    FontSpec font_;
    int textColour_ = 0;
    float posX_ = 0, posY_ = 0;
    DrawArea area_;
    std::vector<DrawOp> log_;
    std::uint64_t drawCalls_ = 0;
};

class Raster;

// The persistent drawing surface of a window ("drawn once, kept"): the front over an off-screen
// raster that the view paints from. Draw calls are kept as a list and painted onto the raster
// only when it is read (the view shows it, a test reads a pixel); a later filled box drops what
// it hides.
class Canvas : public Surface {
public:
    Canvas(int width, int height, int backgroundIndex, FontSpec font);
    ~Canvas() override;

    int width() const;
    int height() const;
    // The window's client area changed size: the canvas follows, keeping what was drawn.
    void resize(int width, int height);

    // The colour of one pixel (tests).
    Rgb pixel(int x, int y) const;
    // Changes since creation; the view repaints when it moves.
    std::uint64_t revision() const { return drawCalls(); }
    // Draw calls waiting to be painted onto the raster.
    size_t pendingDraws() const;

    // The raster behind the surface (rt and its view).
    Raster& raster() const { return *raster_; }

private:
    Raster* raster_;  // owned as the surface's back
};

}  // namespace rt

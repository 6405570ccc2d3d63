#pragma once
// The printer: documents of A4 portrait pages drawn through the same front as a window (font,
// colour, position, drawing area, draw log), in the page's own units: thousandths of an inch from
// the printable area's top-left corner, font sizes in points. A real implementation prints through
// the system's printers or writes a PDF file; the scripted one keeps each page's draw log.
#include <memory>

#include "rt/canvas.hpp"

namespace rt {

class Form;

// A4 in thousandths of an inch (210 x 297 mm).
inline constexpr int kA4WidthMils = 8268, kA4HeightMils = 11693;
// The printable area a page is laid out for: A4 less a quarter inch all round.
inline constexpr int kLaidOutWidthMils = kA4WidthMils - 500, kLaidOutHeightMils = kA4HeightMils - 500;

// How much a page laid out for A4 is shrunk, whole and in both directions alike, to fit a
// printable area of width x height (thousandths of an inch): 1 when it fits as laid out.
double fitToPrintableScale(double width, double height);

// One printed page: a drawing surface over the printer's back.
class Page : public Surface {
public:
    // width and height: the printable area in thousandths of an inch.
    Page(std::unique_ptr<DrawBack> back, int width, int height, FontSpec font);
    int width() const { return width_; }
    int height() const { return height_; }
    // The page's own palette: entry `index` (0..15) gives later lines, outlines and fills that
    // colour. Every page starts with the window palette.
    void setPaletteEntry(int index, Rgb colour);
    Rgb paletteEntry(int index) const;

private:
    int width_, height_;
    Rgb palette_[16];
};

class Printer {
public:
    virtual ~Printer() = default;
    // Chooses A4 portrait pages on the default printer.
    virtual void setUp() = 0;
    // The print dialog, modal to owner (null = the main window): 1 to print, 0 when cancelled.
    virtual int printDialog(Form* owner) = 0;
    // Starts a document. pdfFile (a program file name) sends it to that PDF file instead of the
    // printer; with "" it goes to the printer chosen in the dialog, or to the service's own PDF
    // file when no printer is set up. Raises an rt::Error when the printer or file cannot be opened.
    virtual void startDocument(const Bytes& title, const Bytes& pdfFile) = 0;
    // Starts the next page and gives its surface, valid until endPage.
    virtual Page& startPage() = 0;
    virtual void endPage() = 0;
    // Ends the document and sends it; raises an rt::Error when it cannot be sent.
    virtual void endDocument() = 0;
    // Drops the document started: nothing of it is printed or left in a file.
    virtual void abort() = 0;
};

// The font a page starts with: the Gothic face at 10 points.
FontSpec defaultPageFont();

}  // namespace rt

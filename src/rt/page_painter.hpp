#pragma once
// A printed page's back on QtGui: draws the page's calls onto a QPainter open on a paged device
// (a PDF file, a printer) in thousandths of an inch from the painter's origin, the printable area's
// top-left corner. Only rt and its view include this.
#include <QPainter>

#include "rt/raster.hpp"

namespace rt {

// Line width on paper, in thousandths of an inch (about half a point), and the dashes of a
// dashed line in line widths.
inline constexpr double kPageLineMils = 7;
inline constexpr double kPageDash = 6, kPageDashGap = 4;

class PainterPage : public DrawBack {
public:
    // Sets the painter's transform to thousandths of an inch from the device's resolution, each
    // scaled by `scale` (below 1: a page laid out for a larger paper, shrunk whole to fit).
    explicit PainterPage(QPainter& painter, double scale = 1);
    float textAdvance(const FontSpec& font, const Bytes& text) override;
    void draw(const DrawOp& op, const DrawArea& area, const Picture* picture) override;
    void paletteEntryChanged(int index, Rgb colour) override;

private:
    QColor colour(int index) const;
    QPainter& p_;
    Rgb palette_[16];
    FontCache fonts_;
    DrawArea area_;  // the clip the painter has
};

}  // namespace rt

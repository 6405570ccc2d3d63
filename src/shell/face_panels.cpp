// The raised panels of the main window's hot spots with their labels, and the labels of the
// group display-mode boxes.
#include "program/drawing.hpp"
#include "rt/text.hpp"
#include "shell/main_face.hpp"
#include "shell/window_spots.hpp"

using namespace shell;

namespace {

// "Comment" and "Image": light one pixel right and below, then two dark draws.
void panelTitle(rt::Canvas& c, float x, float y, const char* text) {
    draw::text(c, x + 1, y + 1, text, 7);
    draw::text(c, x - 1, y - 1, text, 0);
    draw::text(c, x, y, text, 0);
}

}  // namespace

void paintHotSpotPanels(Quorvex& q) {
    rt::Canvas& c = q.program.MAINFORM->canvas();
    paintSpot(c, kHelpSpot);
    c.setFontSize(14);
    c.setFontItalic(false);
    draw::shadowed(c, 587, 23, rt::sj(u8"ﾍﾙﾌﾟ"), 0);

    paintSpot(c, kVersionSpot);
    c.setFontSize(13);
    draw::shadowed(c, 656, 23, rt::sj(u8"ｳﾞｧｰｼﾞｮﾝ情報"), 0);

    for (int g = 1; g <= 3; ++g) {
        const PaintedSpot spot = groupEditorSpot(g);
        paintSpot(c, spot);
        c.setFontSize(16);
        draw::shadowed(c, spot.panel.left + 5, 627, "S", 0);
    }

    c.setFontItalic(true);
    paintSpot(c, kDataFolderSpot);
    c.setFontSize(14);
    draw::shadowed(c, 872, 22, "Data Folder", 0);

    c.setFontSize(16);
    paintSpot(c, kAddSpot);
    draw::shadowed(c, 952, 46, "Add", 0);
    paintSpot(c, kReferenceSpot);
    draw::shadowed(c, 900, 654, "R.I.", 0);

    paintSpot(c, kCommentSpot);
    c.setFontSize(26);
    c.setFontBold(true);
    panelTitle(c, 613, 666, "Comment");
    paintSpot(c, kImageSpot);
    c.setFontSize(28);
    panelTitle(c, 736, 664, "Image");

    // Both shadows before both labels.
    c.setFontSize(14);
    c.setFontBold(false);
    draw::text(c, 977, 624, "%", 7);
    draw::text(c, 977, 637, "Co", 7);
    draw::text(c, 976, 623, "%", 0);
    draw::text(c, 976, 636, "Co", 0);
}

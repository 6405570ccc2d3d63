// The raised panels of the main window's hot spots with their labels, and the labels of the
// group display-mode boxes.
#include "rt/text.hpp"
#include "shell/drawing.hpp"
#include "shell/face.hpp"
#include "shell/startup.hpp"

namespace {

// "Comment" and "Image": light one pixel right and below, then two dark draws.
void panelTitle(rt::Canvas& c, float x, float y, const char* text) {
    draw::text(c, x + 1, y + 1, text, 7);
    draw::text(c, x - 1, y - 1, text, 0);
    draw::text(c, x, y, text, 0);
}

}  // namespace

void paintHotSpotPanels(Quorvex& q) {
    rt::Canvas& c = q.shell.MAINFORM->canvas();
    face::raisedPanel(c, 580, 20, 620, 38);
    c.setFontSize(14);
    c.setFontItalic(false);
    draw::shadowed(c, 587, 23, rt::sj(u8"ﾍﾙﾌﾟ"), 0);

    face::raisedPanel(c, 633, 20, 760, 38);
    c.setFontSize(13);
    draw::shadowed(c, 656, 23, rt::sj(u8"ｳﾞｧｰｼﾞｮﾝ情報"), 0);

    for (int g = 0; g < 3; ++g) {
        const float dx = static_cast<float>(308 * g);
        face::raisedPanel(c, 317 + dx, 623, 333 + dx, 644);
        c.setFontSize(16);
        draw::shadowed(c, 322 + dx, 627, "S", 0);
    }

    c.setFontItalic(true);
    face::raisedPanel(c, 833, 20, 985, 38);
    c.setFontSize(14);
    draw::shadowed(c, 872, 22, "Data Folder", 0);

    c.setFontSize(16);
    face::raisedPanel(c, 945, 43, 985, 64);
    draw::shadowed(c, 952, 46, "Add", 0);
    face::raisedPanel(c, 854, 652, 979, 672);
    draw::shadowed(c, 900, 654, "R.I.", 0);

    face::raisedPanel(c, 605, 658, 720, 700);
    c.setFontSize(26);
    c.setFontBold(true);
    panelTitle(c, 613, 666, "Comment");
    face::raisedPanel(c, 725, 658, 825, 700);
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

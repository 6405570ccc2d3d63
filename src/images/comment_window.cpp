/*
 * Runs the comment window. Opening joins the thirty COMMENT_LINE entries into EDIT181 as one CR LF
 * text. Each edit is split again into LIST6 through LINE_LIST_FILL. Return copies LIST6's lines
 * back into COMMENT_LINE and then closes into the main window.
 */
#include "images/comment_window.hpp"

#include "images/line_list.hpp"
#include "images/picture_kit.hpp"
#include "program/drawing.hpp"
#include "program/unsaved_changes.hpp"
#include "program/windows.hpp"
#include "rt/text.hpp"

namespace {

constexpr int kLines = 30;

const ControlCaption kCaptions[] = {
    {"EDIT181", 18},
    {"BUTTON251", 22, u8"Return"},
};

rt::Form& window(Quorvex& q) { return *q.images.FORM16; }

}  // namespace

void FORM16_START(Quorvex& q) {
    rt::Form& form = window(q);
    // Taken before the window changes anything; Return hands it to restoreChangeCounter.
    q.images.COMMENT_CHANGE_SNAPSHOT = changeCounterSnapshot(q);
    bringOverMainWindow(q, form);
    form.setPointer(0);
    captionControls(form, kCaptions);
    form.control("LIST6").clearItems();
    rt::Control& text = form.control("EDIT181");
    rt::Canvas& c = form.canvas();
    c.setFontName(draw::mincho());
    text.setFocus();
    c.setFontSize(32);
    c.setFontBold(true);
    c.setFontItalic(true);
    // The heading is drawn twice, one pixel apart, first in colour 7 and then in 0, so it has a
    // shadow.
    draw::text(c, 11, 1, "Comment", 7);
    draw::text(c, 10, 0, "Comment", 0, 0);
    c.setFontBold(false);
    c.setFontItalic(false);
    draw::font(c, draw::mincho(), 16, false, false);
    draw::shadowed(c, 20, 480, rt::sj(u8"* 必要であれば、メイン・コメントを上記に入力して下さい。"), 0);
    rt::Bytes lines;
    for (int i = 1; i <= kLines; ++i) lines += images::trimRight(q.images.COMMENT_LINE(i)) + "\r\n";
    text.setText(lines);
    // Run once here so that LIST6 holds the lines even if nothing is typed, because Return reads
    // LIST6 and not the edit.
    EDIT181_CHANGE(q);
}

void EDIT181_CHANGE(Quorvex& q) {
    rt::Form& form = window(q);
    LINE_LIST_FILL(q, form.control("EDIT181"), form.control("LIST6"));
}

// The input method opens (mode 4) while the text has the focus and closes (mode 2) when it leaves.
// Return also closes it.
void EDIT181_SETFOCUS(Quorvex& q) { window(q).setImeMode(4); }
void EDIT181_KILLFOCUS(Quorvex& q) { window(q).setImeMode(2); }

void BUTTON251_ON(Quorvex& q) {
    rt::Form& form = window(q);
    const std::vector<rt::Bytes> lines = images::linesOf(form.control("LIST6"), kLines);
    for (int i = 1; i <= kLines; ++i) q.images.COMMENT_LINE(i) = lines[static_cast<size_t>(i - 1)];
    form.setImeMode(2);
    restoreChangeCounter(q, q.images.COMMENT_CHANGE_SNAPSHOT, 1);
    closeIntoMainWindow(q, q.images.FORM16, KeyField::Focused);
}

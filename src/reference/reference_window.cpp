// The reference-interval window FORM14. While it is open the file, not the table in memory, is
// the master copy: a row click and RECORD read "KIJUN.DA" again before they act.
#include "reference/reference_window.hpp"

#include "forms/faces.hpp"
#include "forms/form14.hpp"
#include "program/drawing.hpp"
#include "program/windows.hpp"
#include "reference/kijun_file.hpp"
#include "reference/reference_guard.hpp"
#include "reference/reference_rows.hpp"
#include "rt/text.hpp"

namespace {

using forms::referenceWindow::kBoundFields;
using forms::referenceWindow::kColumns;
using forms::referenceWindow::kLabelField;
using reference::Row;

constexpr ControlCaption kCaptions[] = {{"button242", 24, u8"CANCEL"}, {"button243", 20, u8"RECORD"}};

constexpr int kListLinesAtOpening = 100, kListLinesAfterRecord = 50;

rt::Form& window(Quorvex& q) { return *q.reference.FORM14; }
rt::Control& list(Quorvex& q) { return window(q).control("LIST5"); }
rt::Control& boundField(Quorvex& q, int bound) { return window(q).control(kBoundFields[static_cast<size_t>(bound)]); }
rt::Control& labelField(Quorvex& q) { return window(q).control(kLabelField); }

// The list and the five fields beside it in Mincho at 18 points: when the window opens and again
// on RECORD.
void faceFields(Quorvex& q) {
    setMinchoFace(list(q), 18);
    for (int b = 0; b < 4; ++b) setMinchoFace(boundField(q, b), 18);
    setMinchoFace(labelField(q), 18);
}

// The window's face: the title, the framed column headings and the hint. Every text is Mincho,
// italic, with a white shadow one pixel lower right; only the title is bold, and its second print
// is grey where the others are black.
void paintFace(rt::Canvas& c) {
    draw::font(c, forms::mincho(), 32, true, true);
    draw::shadowed(c, 240, 5, " R.I.(REFERENCE INTERVAL)", 0, 0);
    c.setFontBold(false);
    for (const forms::referenceWindow::Column& col : kColumns) {
        const float left = static_cast<float>(col.x), right = static_cast<float>(col.x + col.width - 2);
        c.box(left + 1, forms::referenceWindow::kFrameTop + 1, right + 1, forms::referenceWindow::kFrameBottom + 1, 15);
        c.box(left, forms::referenceWindow::kFrameTop, right, forms::referenceWindow::kFrameBottom, 1);
        c.setFontSize(col.headingSize);
        draw::shadowed(c, col.headingX, col.headingY, col.heading, 0);
    }
    c.setFontSize(16);
    draw::shadowed(c, 25, 531,
                   rt::sj(u8"* 必要な項目の基準範囲を登録して下さい(同一であっても必ず男女両方に入力して下さい)"), 0);
}

Row fieldTexts(Quorvex& q) {
    Row texts;
    for (int b = 0; b < 4; ++b) texts[static_cast<size_t>(b)] = boundField(q, b).text();
    return texts;
}

// Stores the four typed bounds as the chosen row and rewrites the file. When the file cannot be
// read or rewritten the table is left as the file holds it and false comes back.
bool recordChosenRow(Quorvex& q, const reference::RowLabels& labels) {
    std::vector<Row> loaded;
    if (!reference::readingReported(q, [&] { loaded = KIJUN_LOAD(q); })) return false;
    const int row = q.program.SELECTED_ROW;
    // A row past the table (a hand-made file of more than 50 lines) stores nothing; the file is
    // still written back as read.
    const bool stored = reference::inTable(row);
    const Row before = stored ? reference::tableRow(q, row) : Row{};
    if (stored) reference::setTableRow(q, row, fieldTexts(q));
    if (!reference::readingReported(q, [&] { KIJUN_SAVE(q, loaded); })) {
        if (stored) reference::setTableRow(q, row, before);
        return false;
    }
    REF_LIST_FILL(q, list(q), labels, kListLinesAfterRecord);
    return true;
}

}  // namespace

void FORM14_START(Quorvex& q) {
    rt::Form& form = window(q);
    form.setPointer(2);
    form.setImeMode(2);
    // No row is chosen when the window opens, so RECORD at once cannot write empty bounds over a
    // row chosen in an earlier opening or in another list window.
    q.program.SELECTED_ROW = 0;
    q.program.ROW_CHOSEN = 0;

    captionControls(form, kCaptions);
    faceFields(q);
    rt::Control& rows = list(q);
    rows.setSize(889, 364);

    paintFace(form.canvas());

    const reference::RowLabels labels = reference::rowLabels(q);
    rows.setFontUnderline(true);
    REF_LIST_FILL(q, rows, labels, kListLinesAtOpening);

    boundField(q, 0).setFocus();
    bringOverMainWindow(q, form);
    form.setPointer(0);
}

void BUTTON242_ON(Quorvex& q) {
    if (rt::Form* form = q.reference.FORM14) form->setImeMode(2);
    closeIntoMainWindow(q, q.reference.FORM14, KeyField::Focused);
}

void EDIT178_SETFOCUS(Quorvex& q) { window(q).focusSelf(); }

void LIST5_CLICK(Quorvex& q) {
    const reference::RowLabels labels = reference::rowLabels(q);
    const std::int16_t previous = q.program.SELECTED_ROW;
    q.program.SELECTED_ROW = static_cast<std::int16_t>(list(q).selection() + 1);
    if (!KIJUN_EXISTS()) return;
    if (!reference::readingReported(q, [&] { KIJUN_LOAD(q); })) {
        q.program.SELECTED_ROW = previous;  // an unreadable file changes nothing
        return;
    }
    const int row = q.program.SELECTED_ROW;
    // A line past row 50 has no row in the table: its bound fields stay as they are.
    if (reference::inTable(row)) {
        const Row bounds = reference::tableRow(q, row);
        for (int b = 0; b < 4; ++b) boundField(q, b).setText(bounds[static_cast<size_t>(b)]);
    }
    labelField(q).setText(row <= reference::RowLabels::hi ? labels(row) : rt::Bytes());
    q.program.ROW_CHOSEN = 1;
}

void BUTTON243_ON(Quorvex& q) {
    const reference::RowLabels labels = reference::rowLabels(q);
    rt::Control& rows = list(q);
    faceFields(q);
    rows.setSelection(-1);

    if (q.program.ROW_CHOSEN != 0 && KIJUN_EXISTS() && !recordChosenRow(q, labels)) {
        // Nothing was stored: the choice and the typed bounds stay for another try.
        return;
    }
    const int top = q.program.SELECTED_ROW;
    q.program.SELECTED_ROW = 0;
    q.program.ROW_CHOSEN = 0;
    for (int b = 0; b < 4; ++b) boundField(q, b).setText("");
    labelField(q).setText("");
    boundField(q, 0).setFocus();
    rows.setTopIndex(top != 0 ? top - 1 : 0);
}

namespace reference {

void boundFieldChange(Quorvex& q, int bound) {
    rt::Control& field = boundField(q, bound);
    rt::Control& next = boundField(q, (bound + 1) % 4);
    const rt::Bytes& text = field.text();
    const size_t breakAt = text.find("\r\n");
    if (breakAt == rt::Bytes::npos) return;
    field.setText(rt::trim(text.substr(0, breakAt) + text.substr(breakAt + 2)));
    next.setFocus();
}

void boundFieldFocus(Quorvex& q, int) { window(q).setImeMode(2); }

}  // namespace reference

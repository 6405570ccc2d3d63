// The patient master window FORM9: opening, the list load, the row click and CANCEL, and what the
// window's procedures share.
#include "people/patient_master_window.hpp"

#include "counting/hand_back.hpp"
#include "forms/kana_index.hpp"
#include "people/patient_master.hpp"
#include "people/texts.hpp"
#include "program/drawing.hpp"
#include "program/file_error.hpp"
#include "program/windows.hpp"
#include "rt/text.hpp"

namespace people {

// Dereferences FORM9 without a check, so every helper below needs the window to exist.
rt::Form& form9(Quorvex& q) { return *q.people.FORM9; }
rt::Control& list3(Quorvex& q) { return form9(q).control("LIST3"); }

void emptyEntryFields(Quorvex& q) {
    for (const auto& f : kEntryFields) form9(q).control(f.name).setText("");
}

// LIST3_CLICK passes false, so the fields show each item exactly as the file holds it, blanks
// included.
void showLine(Quorvex& q, const PATIENT_LINE& line, bool trimmed) {
    for (const auto& f : kEntryFields)
        form9(q).control(f.name).setText(trimmed ? rt::trim(line[f.item]) : line[f.item]);
}

// Each item taken from a field is trimmed; items that no entry field names stay empty for the
// caller to fill.
PATIENT_LINE typedPatient(Quorvex& q) {
    PATIENT_LINE line;
    for (const auto& f : kEntryFields) line[f.item] = rt::trim(form9(q).control(f.name).text());
    return line;
}

// The read lands in PATIENT_MASTER_FIELD, and the pointer returned points there. A read that fails
// never reaches the assignment, so the vector keeps the previous read while the caller gets
// nullptr.
std::vector<PATIENT_LINE>* readMasterOrReport(Quorvex& q) {
    std::vector<PATIENT_LINE>& lines = q.people.PATIENT_MASTER_FIELD;
    return fileStepOrReport(q, masterFile(), q.people.FORM9, [&] { lines = readMaster(); }) ? &lines : nullptr;
}

bool writeMasterOrReport(Quorvex& q, const std::vector<PATIENT_LINE>& lines) {
    return fileStepOrReport(q, masterFile(), q.people.FORM9, [&] { writeMaster(lines); });
}

// A failed read lists no rows rather than the old ones. With `stop`, masterRows ends before the
// listed line that brings the count to 19999, and true is returned so the opening can say the file
// is full.
bool reloadPatientList(Quorvex& q, bool stop) {
    PeopleState& p = q.people;
    const std::vector<PATIENT_LINE>* lines = readMasterOrReport(q);
    static const std::vector<PATIENT_LINE> none;
    MasterRows rows = masterRows(lines ? *lines : none, stop ? kOpeningStop : 0);
    p.RECORD_COUNT = static_cast<std::int16_t>(rows.count);
    p.PATIENT_LIST_LINE = std::move(rows.line);
    p.LISTED_LINE = std::move(rows.lineIndex);
    list3(q).setItems(std::move(rows.text));
    return rows.stopped;
}

// Rows count from 1 as SELECTED_ROW does; row 0 (no selection) or a row past the list gives -1.
// Callers still check the line against a fresh read, since the file may have changed since
// listing.
int lineOfRow(Quorvex& q, int row) {
    const std::vector<int>& lines = q.people.LISTED_LINE;
    return row >= 1 && row <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(row - 1)] : -1;
}

void tellOnForm9(Quorvex& q, const char8_t* title, const char8_t* text) {
    q.rt.messageBox(q.people.FORM9, rt::sj(title), rt::sj(text), rt::box::Ok, rt::box::IconInformation);
}

// The capacity counts every line of the file, including lines that list no patient.
bool masterFull(Quorvex& q, const std::vector<PATIENT_LINE>& lines) {
    if (static_cast<int>(lines.size()) < kMasterCapacity) return false;
    tellOnForm9(q, texts::kFileFullTitle, texts::kFileFull);
    return true;
}

}  // namespace people

using namespace people;

namespace {

// A heading cell's edges in canvas units.
struct Cell {
    float left, top, right, bottom;
};
// The heading cells over the number column and the entry fields.
constexpr Cell kCells[] = {{15, 45, 75, 94},   {78, 45, 369, 67},  {372, 45, 663, 67},
                           {666, 45, 782, 67}, {785, 45, 837, 67}, {840, 45, 949, 67}};

// A fixed heading text with its font size, weight and position.
struct Label {
    const char8_t* text;
    float size;
    bool bold;
    float x, y;
};
constexpr Label kLabels[] = {
    {u8" * Birthday → SYY/MM/DD or HYY.MM.DD etc. ", 14, false, 360, 3},
    {u8" * 1.→ Male　2.→ Female ", 14, false, 360, 17},
    {u8"No", 20, false, 35, 59},
    {u8"Name(kana)", 16, false, 180, 48},
    {u8"Name(kanji)", 16, false, 480, 48},
    {u8"Birthday", 16, false, 691, 48},
    {u8"Sex", 16, false, 798, 48},
    {u8"Id No.", 16, false, 871, 48},
    {u8" NEW ( 受検者マスタ )", 24, true, 10, 5},
    {u8" * ダブルクリックで入力開始", 18, false, 474, 15},
};

// In the order the opening sets them (after the kana buttons).
constexpr ControlCaption kCaptions[] = {
    {"LIST3", 18},
    {"BUTTON184", 16, u8"File All Delete"},
    {"BUTTON179", 20, u8"Insert"},
    {"BUTTON178", 20, u8"Delete"},
    {"BUTTON177", 20, u8"Add or Change"},
    {"BUTTON172", 20, u8"CANCEL"},
    {"EDIT165", 18},
    {"EDIT166", 18},
    {"EDIT167", 18},
    {"EDIT169", 18},
    {"EDIT170", 18},
};

// The panel picture is stretched from 845 by 499 to 978 by 585. Each cell is drawn twice, first
// shifted one unit right and down, then in place with another colour.
void paintForm9(rt::Canvas& c) {
    rt::Picture panel;
    panel.loadResource("pnel5");
    c.stretchBlt(0, 0, 978, 585, panel, 0, 0, 845, 499);
    for (const Cell& cell : kCells) {
        c.box(cell.left + 1, cell.top + 1, cell.right + 1, cell.bottom + 1, 15);
        c.box(cell.left, cell.top, cell.right, cell.bottom, 1);
    }
    for (const Label& l : kLabels) {
        draw::font(c, draw::mincho(), l.size, l.bold, true);
        draw::shadowed(c, l.x, l.y, rt::sj(l.text), 0);
    }
}

}  // namespace

namespace people {

// The main window stays active until FORM9_START has run.
void openPatientMaster(Quorvex& q) { openOverMainWindow(q, q.people.FORM9, "form9", {.mainActiveUntilStart = true}); }

}  // namespace people

// Row state is reset before loading, so a missing master leaves an empty list with no stale row
// chosen. The full-file message comes only after the window is brought forward, so it appears over
// it.
void FORM9_START(Quorvex& q) {
    PeopleState& p = q.people;
    rt::Form& form = form9(q);
    paintForm9(form.canvas());
    for (int n = 1; n <= forms::kKanaButtons; ++n) {
        setControlFace(form.control(forms::kanaButtonName(n)), rt::sj(u8"ＭＳ ゴシック"), 12)
            .setText(rt::sj(forms::kKana[n - 1]));
    }
    captionControls(form, kCaptions);
    q.program.SELECTED_ROW = 0;
    q.program.ROW_CHOSEN = 0;
    p.RECORD_COUNT = 0;
    p.PATIENT_LIST_LINE.clear();
    p.LISTED_LINE.clear();
    // With no master nothing is read and no file error is shown.
    const bool full = masterFound() && reloadPatientList(q, true);
    if (!full) emptyEntryFields(q);
    bringOverMainWindow(q, form);
    if (full) tellOnForm9(q, texts::kFileFullTitle, texts::kFileFull);
}

// SELECTED_ROW changes even when nothing is shown; ROW_CHOSEN becomes 1 only after a successful
// read, which turns Add or Change into a change. A row whose line is gone fills the fields with
// empty items.
void LIST3_CLICK(Quorvex& q) {
    q.program.SELECTED_ROW = static_cast<std::int16_t>(list3(q).selection() + 1);
    if (!masterFound()) return;
    const std::vector<PATIENT_LINE>* lines = readMasterOrReport(q);
    if (!lines) return;
    // The row shows the line it was built from; the click shows that line as the file holds it.
    const int line = lineOfRow(q, q.program.SELECTED_ROW);
    showLine(q,
             line >= 0 && line < static_cast<int>(lines->size()) ? (*lines)[static_cast<size_t>(line)] : PATIENT_LINE{},
             false);
    q.program.ROW_CHOSEN = 1;
}

// Control goes back to counting from FORM9.
void BUTTON172_ON(Quorvex& q) {
    form9(q).setImeMode(2);
    counting::handBackToCounting(q, q.people.FORM9);
}

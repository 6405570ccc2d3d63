#include "results/result_window.hpp"

#include <array>

#include "counting/group_view.hpp"
#include "program/drawing.hpp"
#include "program/key_focus.hpp"
#include "program/procedures.hpp"
#include "program/unsaved_changes.hpp"
#include "program/windows.hpp"
#include "results/delete_results.hpp"
#include "results/display_count_file.hpp"
#include "results/messages.hpp"
#include "results/result_files.hpp"
#include "results/result_list.hpp"
#include "results/search.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace results {
namespace {

// The eight column frames above the list and their headings. Each frame is a light outline one
// pixel lower and wider than the dark one (the first column's also one pixel further right).
struct ColumnFrame {
    float left, top, right, bottom;
    float lightLeft;
    const char* heading;
    float x, y;
};
constexpr std::array<ColumnFrame, 8> kColumns{{
    {21, 85, 117, 109, 22, "No", 62, 88},
    {121, 85, 207, 109, 121, "Rec.No", 135, 88},
    {211, 85, 417, 109, 211, "Name", 291, 88},
    {421, 85, 587, 109, 421, "Date", 486, 88},
    {591, 85, 707, 109, 591, "Birthday", 610, 88},
    {711, 85, 767, 109, 711, "Age", 724, 88},
    {771, 85, 817, 109, 771, "Sex", 778, 88},
    {821, 85, 929, 109, 821, "Id.No", 845, 88},
}};

// The display-count boxes and where their choice is written beside them.
struct CountChoice {
    const char* box;
    float x;
};
constexpr std::array<CountChoice, 4> kChoices{{{"CHECK38", 525}, {"CHECK39", 580}, {"CHECK40", 640}, {"CHECK41", 695}}};

// The buttons' and the fields' faces and captions at the start.
const ControlCaption kCaptions[] = {
    {"BUTTON229", 20, u8"CANCEL"},
    {"BUTTON230", 16, u8"Delete"},
    {"BUTTON231", 16, u8"File All Delete"},
    {"BUTTON232", 18, u8"Search"},
    {"BUTTON233", 18, u8"Reset"},
    {"EDIT171", 18},
    {"LIST4", 20},
};

void paintHeader(Quorvex& q, rt::Canvas& c) {
    rt::Picture panel;
    panel.loadResource("pnel5");
    c.stretchBlt(0, 0, 990, 590, panel, 0, 0, 840, 496);
    draw::font(c, draw::mincho(), 16, false, true);
    c.box(20, 48, 144, 73, 0);
    const bool byName = rt::val(q.results.SEARCH_MODE) == 1;
    q.results.SEARCH_MODE_CLICKS = byName ? 2 : 1;
    resultWindow(q).setImeMode(byName ? 4 : 2);
    drawSearchModeBox(c, byName);
    if (byName) {
        c.setFontSize(14);
        // This hint's shadow lies one pixel below it only.
        const rt::Bytes hint = rt::sj(u8"* 「氏名で検索」では、含まれる文字(漢字)があれば全て検索します。");
        draw::text(c, 42, 31, hint, 7);
        draw::text(c, 42, 30, hint, 0);
    }
    c.setFontSize(16);
    draw::shadowed(c, 41, 52, rt::sj(byName ? u8"氏名で検索" : u8"ＩＤで検索"), 0);
}

void paintTitleAndChoices(Quorvex& q, rt::Canvas& c) {
    draw::font(c, draw::mincho(), 24, true, true);
    draw::shadowed(c, 10, 5, " OPEN", 0);
    c.setFontBold(false);
    c.box(418, 50, 662, 73, 15);
    c.box(417, 49, 661, 72, 1);
    c.setFontSize(14);
    draw::shadowed(c, 395, 6, rt::sj(u8"    表示件数："), 0);
    c.setFontSize(13);
    for (size_t k = 0; k < kChoices.size(); ++k)
        draw::shadowed(c, kChoices[k].x, 6, rt::trim(q.results.DISPLAY_COUNT_CHOICE(static_cast<int>(k) + 1)), 0);
}

// "KENSU" into DISPLAY_COUNT ("100" when it holds nothing), and the matching box ticked.
// A missing settings folder raises 63 (one that cannot be looked at its own error); an unreadable
// file is told in its own box and gives false.
bool readDisplayCount(Quorvex& q) {
    if (!rt::folderExists("XR_SYSTEM")) rt::raise(rt::err::FileNotFound);
    ResultsState& r = q.results;
    switch (displayCountFile().read(q, &resultWindow(q))) {
        case settings::ReadResult::NotRead: return false;  // the count in force stays
        case settings::ReadResult::NothingStored: r.DISPLAY_COUNT = rt::trim(q.results.DISPLAY_COUNT_CHOICE(2)); break;
        case settings::ReadResult::Stored: break;
    }
    for (size_t k = 0; k < kChoices.size(); ++k)
        if (rt::val(r.DISPLAY_COUNT) == rt::val(q.results.DISPLAY_COUNT_CHOICE(static_cast<int>(k) + 1)))
            resultWindow(q).control(kChoices[k].box).setCheck(1);
    return true;
}

void paintColumns(rt::Canvas& c) {
    c.setFontItalic(false);
    c.setFontSize(12);
    draw::shadowed(c, 422, 56, rt::sj(u8"[Space]･key または [Esc]･key で検索中止"), 0);
    c.setFontSize(18);
    c.setFontItalic(true);
    for (const ColumnFrame& f : kColumns) {
        c.box(f.lightLeft, f.top + 1, f.right + 1, f.bottom + 1, 15);
        c.box(f.left, f.top, f.right, f.bottom, 1);
    }
    for (const ColumnFrame& f : kColumns) draw::shadowed(c, f.x, f.y, f.heading, 0);
    draw::shadowed(c, 15, 480, rt::sj(u8" * ダブルクリックで開く"), 0);
}

// Display-count box k (0..3) clicked: the list length stored first, and only once it is stored
// made the count in force, the search text emptied and the list filled again. A length that
// cannot be stored (its box says why) leaves the count, the search text and the list as they
// were; the other boxes are unticked all the same.
void chooseDisplayCount(Quorvex& q, int k) {
    rt::Form& form = resultWindow(q);
    for (size_t other = 0; other < kChoices.size(); ++other)
        if (static_cast<int>(other) != k) form.control(kChoices[other].box).setCheck(0);
    if (!folderThere(q, "XR_SYSTEM", &form)) return;  // told as the window's start tells it
    ResultsState& r = q.results;
    const rt::Bytes before = r.DISPLAY_COUNT;
    r.DISPLAY_COUNT = rt::trim(q.results.DISPLAY_COUNT_CHOICE(k + 1));  // the record is written from it
    if (!displayCountFile().write(q, &form)) {
        r.DISPLAY_COUNT = before;
        return;
    }
    form.control("EDIT171").setText("");
    relist(q);
}

}  // namespace

void drawSearchModeBox(rt::Canvas& c, bool byName) {
    const int light = byName ? 15 : 1, dark = byName ? 1 : 15;
    c.box(21, 49, 143, 72, light);
    c.box(22, 50, 142, 71, light);
    c.line(21, 72, 143, 72, dark);
    c.line(22, 71, 142, 71, dark);
    c.line(143, 49, 143, 72, dark);
    c.line(142, 50, 142, 71, dark);
    c.filledBox(23, 51, 141, 70, 14, 14);
}

rt::Form& resultWindow(Quorvex& q) { return *q.results.FORM10; }
rt::Control& resultList(Quorvex& q) { return resultWindow(q).control("LIST4"); }

bool readForList(Quorvex& q, const std::function<void()>& read) {
    try {
        read();
    } catch (const rt::Error& e) {
        reportUnreadable(q, e, resultFile(q, "DATA_A.QV"), &resultWindow(q));
        return false;
    }
    return true;
}

bool relist(Quorvex& q, bool create) {
    rt::Control& list = resultList(q);
    list.clearItems();
    return readForList(q, [&] { list.setItems(resultListLines(q, create)); });
}

void handBackMainWindow(Quorvex& q) { closeIntoMainWindow(q, q.results.FORM10, KeyField::LeftToCaller); }

}  // namespace results

using namespace results;

void BUTTON168_ON(Quorvex& q) {
    q.results.SEARCH_MODE_CLICKS = 0;
    if (hasUnsavedChanges(q) && remindToSave(q)) {
        EDI7_FOCUSIDOU(q);
        return;
    }
    // CANCEL in the result window gives this count back: looking at the list saves nothing.
    q.results.COUNTER_BEFORE_OPEN = changeCounterSnapshot(q);
    if (!openOverMainWindow(q, q.results.FORM10, "form10", {.onTopAtOnce = true, .mainActiveUntilStart = true})) return;
    suspendChangeCounting(q);
}

void FORM10_START(Quorvex& q) {
    rt::Form& form = resultWindow(q);
    rt::Canvas& c = form.canvas();
    paintHeader(q, c);
    form.setPointer(2);
    try {
        captionControls(form, kCaptions);
        paintTitleAndChoices(q, c);
        if (readDisplayCount(q)) {
            paintColumns(c);
            bringOverMainWindow(q, form);
            form.setPointer(0);
            if (readForList(q, [&q] { FILL_RESULT_LIST(q); })) form.control("EDIT171").setFocus();
        }
    } catch (const rt::Error&) {
        showFileNotFound(q, &form);
    }
    // The pointer is normal again on every way out.
    form.setPointer(0);
}

void BUTTON229_ON(Quorvex& q) {
    rt::Form& form = resultWindow(q);
    form.setImeMode(2);
    form.control("EDIT171").setFocus();
    counting::restoreGroupDisplayMode(q);
    handBackMainWindow(q);
    EDI7_FOCUSIDOU(q);
    suspendChangeCounting(q);
    setCounterAfterOwnEvents(q, q.results.COUNTER_BEFORE_OPEN);
}

void registerResultWindowProcedures(Quorvex& q) {
    addProcedure(q, "BUTTON168_ON", BUTTON168_ON);
    addProcedure(q, "FORM10_START", FORM10_START);
    addProcedure(q, "BUTTON229_ON", BUTTON229_ON);
    addProcedure(q, "LIST4_DBLCLICK", LIST4_DBLCLICK);
    addProcedure(q, "BUTTON230_ON", BUTTON230_ON);
    addProcedure(q, "BUTTON231_ON", BUTTON231_ON);
    registerSearchProcedures(q);
    for (size_t k = 0; k < kChoices.size(); ++k)
        addProcedure(q, std::string(kChoices[k].box) + "_ON", chooseDisplayCount, static_cast<int>(k));
}

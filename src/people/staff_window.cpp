// The staff lists window FORM5: both lists side by side, each with its name field and record
// button. Every writer reads the whole file first (a failed read writes nothing), rewrites it
// atomically and lists the file as it then stands; a refused or failed record keeps the typed
// name.
#include "people/staff_window.hpp"

#include <optional>

#include "people/staff_lists.hpp"
#include "people/texts.hpp"
#include "program/drawing.hpp"
#include "program/file_error.hpp"
#include "program/windows.hpp"
#include "rt/dirs.hpp"
#include "rt/files.hpp"
#include "rt/text.hpp"

using namespace people;

namespace {

// What the two lists do not share.
struct StaffList {
    const char* list;
    const char* edit;
    std::int16_t PeopleState::*count;
    // List 1 is chosen from like every list window (the shared row variables), list 2 has its own.
    std::int16_t& (*selected)(Quorvex&);
    std::int16_t& (*chosen)(Quorvex&);
    rt::Control* PeopleState::*chooser;
    float frameLeft, captionX;  // the caption's frame and text
};
const StaffList kLists[] = {
    {"LIST1", "EDIT154", &PeopleState::RECORD_COUNT, [](Quorvex& q) -> std::int16_t& { return q.program.SELECTED_ROW; },
     [](Quorvex& q) -> std::int16_t& { return q.program.ROW_CHOSEN; }, &PeopleState::COMBO1, 21, 30},
    {"LIST2", "EDIT155", &PeopleState::OPTION_LIST2_COUNT,
     [](Quorvex& q) -> std::int16_t& { return q.people.OPTION_LIST2_SELECTED_ROW; },
     [](Quorvex& q) -> std::int16_t& { return q.people.OPTION_LIST2_ROW_CHOSEN; }, &PeopleState::COMBO2, 204, 213},
};
const StaffList& staffList(int k) { return kLists[k - 1]; }

rt::Form& form5(Quorvex& q) { return *q.people.FORM5; }
rt::Control& listOf(Quorvex& q, int k) { return form5(q).control(staffList(k).list); }
rt::Control& editOf(Quorvex& q, int k) { return form5(q).control(staffList(k).edit); }

void tell(Quorvex& q, const char8_t* title, const char8_t* text) {
    q.rt.messageBox(q.people.FORM5, rt::sj(title), rt::sj(text), rt::box::Ok, rt::box::IconInformation);
}

std::optional<std::vector<STAFF_LINE>> readOrReport(Quorvex& q, int k) {
    std::vector<STAFF_LINE> entries;
    if (!fileStepOrReport(q, staffListFile(k), q.people.FORM5, [&] { entries = readStaffNames(k); }))
        return std::nullopt;
    return entries;
}

bool writeOrReport(Quorvex& q, int k, const std::vector<STAFF_LINE>& entries) {
    return fileStepOrReport(q, staffListFile(k), q.people.FORM5, [&] { writeStaffNames(k, entries); });
}

// The list load: list k filled from its file (one batch), its count and rows in memory.
void loadRows(Quorvex& q, int k) {
    PeopleState& p = q.people;
    rt::Control& list = listOf(q, k);
    list.setItems({});
    p.*staffList(k).count = 0;
    if (!rt::entryFound(staffListFile(k))) return;
    try {
        loadStaffList(q, k, list, [&p, k](int row, const rt::Bytes& name) {
            p.OPTION_LIST_LINE(k)(row) = staffListLine(row, name);
            return p.OPTION_LIST_LINE(k)(row) + rt::Bytes(41, ' ');
        });
    } catch (const rt::Error&) {
        reportFileError(q, staffListFile(k), q.people.FORM5);
    }
    p.*staffList(k).count = static_cast<std::int16_t>(list.itemCount());
}

// Both name fields empty at the end of every record, whichever list was recorded.
void emptyNameFields(Quorvex& q) {
    for (int k = 1; k <= 2; ++k) editOf(q, k).setText("");
}

void backToAddMode(Quorvex& q, int k) {
    staffList(k).selected(q) = 0;
    staffList(k).chosen(q) = 0;
    editOf(q, k).setFocus();
    emptyNameFields(q);
}

void paintForm5(Quorvex& q, rt::Canvas& c) {
    rt::Picture panel;
    panel.loadResource("pnel5");
    c.bitBlt(0, 0, 480, 420, panel, 70, 70);
    for (int k = 1; k <= 2; ++k) {
        const float left = staffList(k).frameLeft, right = k == 1 ? 199 : 383;
        c.box(left + 1, 52, right + 1, 75, 15);
        c.box(left, 51, right, 74, 1);
    }
    draw::font(c, draw::mincho(), 16, false, false);
    for (int k = 1; k <= 2; ++k)
        draw::shadowed(c, staffList(k).captionX, 55, rt::shortenCaption(q.people.OPTION_LIST_CAPTION(k), 20, 18), 0);
    draw::font(c, draw::mincho(), 24, true, true);
    draw::shadowed(c, 150, 8, "ADD DATA", 0, 0);
    draw::font(c, draw::mincho(), 16, false, true);
    draw::shadowed(c, 20, 268, rt::sj(u8"* 必要な項目のデータを入力して下さい。"), 0);
    draw::shadowed(c, 20, 287, rt::sj(u8"  ( ﾀﾞﾌﾞﾙｸﾘｯｸで削除、ｼﾝｸﾞﾙｸﾘｯｸで修正 )"), 0);
}

}  // namespace

void FORM5_START(Quorvex& q) {
    PeopleState& p = q.people;
    rt::Form& form = form5(q);
    paintForm5(q, form.canvas());
    q.program.ROW_CHOSEN = p.OPTION_LIST2_ROW_CHOSEN = q.program.SELECTED_ROW = p.OPTION_LIST2_SELECTED_ROW = 0;
    static constexpr ControlCaption kCaptions[] = {{"EDIT154", 20},
                                                   {"EDIT155", 20},
                                                   {"LIST1", 18},
                                                   {"LIST2", 18},
                                                   {"BUTTON163", 20, u8"CANCEL"},
                                                   {"BUTTON164", 16, u8"Record (New/Change)"},
                                                   {"BUTTON165", 16, u8"Record (New/Change)"}};
    captionControls(form, kCaptions);
    for (int k = 1; k <= 2; ++k) loadRows(q, k);
    emptyNameFields(q);
    editOf(q, 1).setFocus();
}

void BUTTON163_ON(Quorvex& q) {
    PeopleState& p = q.people;
    form5(q).setImeMode(2);
    for (int k = 1; k <= 2; ++k) {
        rt::Control& chooser = *(p.*staffList(k).chooser);
        try {
            // A list that cannot even be looked at is reported as one that cannot be read.
            if (!rt::fileExists(staffListFile(k))) continue;
            // The entries carry a leading blank now, and no choice: an index chosen before could
            // name another person after a delete.
            chooser.setItems({" "});
            loadStaffList(q, k, chooser, " ");
        } catch (const rt::Error&) {
            reportFileError(q, staffListFile(k), q.people.FORM5);
        }
        p.*staffList(k).count = 0;
    }
    closeIntoMainWindow(q, q.people.FORM5, KeyField::Focused);
}

namespace people {

void recordStaffName(Quorvex& q, int k) {
    const StaffList& s = staffList(k);
    listOf(q, k).setSelection(-1);
    const rt::Bytes name = rt::trim(editOf(q, k).text());
    const bool change = s.chosen(q) > 0;
    if (change && !rt::entryFound(staffListFile(k))) {
        backToAddMode(q, k);
        return;
    }
    if (name.empty()) {
        tell(q, texts::kNoDataTitle, texts::kNoData);
        if (!change) backToAddMode(q, k);
        emptyNameFields(q);
        return;
    }
    std::optional<std::vector<STAFF_LINE>> entries = readOrReport(q, k);
    if (!entries) return;
    if (change) {
        const size_t row = static_cast<size_t>(s.selected(q));
        if (row >= 1 && row <= entries->size()) (*entries)[row - 1] = {std::to_string(row), name};
    } else {
        if (static_cast<int>(entries->size()) >= kMaxStaff) {
            tell(q, texts::kFileFullTitle, texts::kStaffListFull);
            return;
        }
        entries->push_back({std::to_string(entries->size() + 1), name});
    }
    const bool stored = writeOrReport(q, k, *entries);
    loadRows(q, k);
    if (stored) backToAddMode(q, k);
}

void staffListClick(Quorvex& q, int k) {
    const StaffList& s = staffList(k);
    s.selected(q) = static_cast<std::int16_t>(listOf(q, k).selection() + 1);
    if (!rt::entryFound(staffListFile(k))) return;
    const std::optional<std::vector<STAFF_LINE>> entries = readOrReport(q, k);
    if (!entries) return;
    const size_t row = static_cast<size_t>(s.selected(q));
    editOf(q, k).setText(row >= 1 && row <= entries->size() ? (*entries)[row - 1][1] : rt::Bytes());
    s.chosen(q) = 1;
}

void staffListDoubleClick(Quorvex& q, int k) {
    PeopleState& p = q.people;
    const StaffList& s = staffList(k);
    rt::Form& form = form5(q);
    rt::Control& edit = editOf(q, k);
    s.chosen(q) = 0;
    edit.setText("");
    edit.setFocus();
    if (q.rt.messageBox(q.people.FORM5, rt::sj(texts::kDeleteTitle), rt::sj(texts::kDeleteQuestion), rt::box::YesNo,
                        rt::box::IconInformation) != rt::box::AnsYes)
        return;
    form.setPointer(2);
    rt::Control& list = listOf(q, k);
    s.selected(q) = static_cast<std::int16_t>(list.selection() + 1);
    const size_t row = static_cast<size_t>(s.selected(q));
    if (!rt::entryFound(staffListFile(k))) {
        // The file went away meanwhile: only the row leaves the list, nothing is written.
        std::vector<rt::Bytes> rows = list.items();
        if (row >= 1 && row <= rows.size()) rows.erase(rows.begin() + static_cast<long>(row - 1));
        p.*s.count = static_cast<std::int16_t>(rows.size());
        list.setItems(std::move(rows));
    } else if (std::optional<std::vector<STAFF_LINE>> entries = readOrReport(q, k)) {
        if (row >= 1 && row <= entries->size()) entries->erase(entries->begin() + static_cast<long>(row - 1));
        // The remaining names are numbered 1, 2, 3 ... again.
        for (size_t i = 0; i < entries->size(); ++i) (*entries)[i][0] = std::to_string(i + 1);
        writeOrReport(q, k, *entries);
        loadRows(q, k);
    }
    form.setPointer(0);
    edit.setText("");
    edit.setFocus();
}

}  // namespace people

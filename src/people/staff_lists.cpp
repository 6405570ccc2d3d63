// Staff lists: the files, their reading into memory and into a chooser or list, and start-up.
#include "people/staff_lists.hpp"

#include "people/list_files.hpp"
#include "program/windows.hpp"
#include "rt/dirs.hpp"
#include "rt/text.hpp"
#include "rt/textlist.hpp"

namespace {

std::int16_t& staffCount(Quorvex& q, int k) { return k == 1 ? q.people.RECORD_COUNT : q.people.OPTION_LIST2_COUNT; }
rt::Control& staffChooser(Quorvex& q, int k) { return k == 1 ? *q.people.COMBO1 : *q.people.COMBO2; }

}  // namespace

namespace people {

rt::Bytes staffListFile(int k) { return k == 1 ? "XR_SYSTEM\\ADD_DOC" : "XR_SYSTEM\\ADD_TEC"; }

int loadStaffList(Quorvex& q, int k, rt::Control& target, const StaffRow& row) {
    PeopleState& p = q.people;
    std::int16_t& count = staffCount(q, k);
    count = 0;
    std::vector<rt::Bytes> entries = target.items();
    try {
        rt::TextListReader file(staffListFile(k));
        while (!file.atEnd() && count < kMaxStaff) {
            rt::Bytes number = file.readItem();
            rt::Bytes name = file.atEnd() ? rt::Bytes() : file.readItem();
            if (rt::trim(name).empty()) continue;
            ++count;
            p.OPTION_LIST_NUMBER(k)(count) = std::move(number);
            p.OPTION_LIST_NAME(k)(count) = std::move(name);
            entries.push_back(row(count, rt::trim(p.OPTION_LIST_NAME(k)(count))));
        }
    } catch (const rt::Error&) {
        target.setItems(std::move(entries));  // the names read before the damage stay offered
        throw;
    }
    target.setItems(std::move(entries));
    return count;
}

int loadStaffList(Quorvex& q, int k, rt::Control& chooser, const rt::Bytes& prefix) {
    return loadStaffList(q, k, chooser, [&prefix](int, const rt::Bytes& name) { return prefix + name; });
}

std::vector<STAFF_LINE> readStaffNames(int k) {
    std::vector<STAFF_LINE> names;
    if (!rt::entryFound(staffListFile(k))) return names;  // a missing list is an empty one
    for (auto& row : readRows(staffListFile(k), 2))
        if (!rt::trim(row[1]).empty()) names.push_back({std::move(row[0]), std::move(row[1])});
    return names;
}

void writeStaffNames(int k, const std::vector<STAFF_LINE>& entries) {
    std::vector<std::vector<rt::Bytes>> rows;
    for (const STAFF_LINE& e : entries) rows.push_back({rt::trim(e[0]), rt::trim(e[1])});
    if (rows.empty()) rows.emplace_back(2);
    rt::writeTextList(staffListFile(k), rows);
}

rt::Bytes staffListLine(int p, const rt::Bytes& name) { return column(" " + std::to_string(p), 4) + "  " + name; }

}  // namespace people

void captionStaffLists(Quorvex& q) {
    PeopleState& p = q.people;
    p.BUTTON166->setText(rt::shortenCaption(p.OPTION_LIST_CAPTION(1), 8));
    p.BUTTON167->setText(rt::shortenCaption(p.OPTION_LIST_CAPTION(2), 16));
    for (int k = 1; k <= 2; ++k) setMinchoFace(staffChooser(q, k), 14);
}

void fillStaffLists(Quorvex& q) {
    for (int k = 1; k <= 2; ++k) {
        // The presence test is a directory search: a folder of that name counts as present.
        if (rt::entryFound(people::staffListFile(k))) {
            rt::Control& chooser = staffChooser(q, k);
            chooser.addItem(" ");
            // A list that cannot be read keeps the blank entry alone; the other list still loads.
            q.rt.runStep([&] { people::loadStaffList(q, k, chooser, ""); });
        }
        staffCount(q, k) = 0;
    }
}

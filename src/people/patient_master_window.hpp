#pragma once
// What the procedures of the patient master window share (internal to the patient master).
#include <vector>

#include "people/list_files.hpp"
#include "program/quorvex.hpp"

namespace people {

// FORM9's controls, while it is open.
rt::Form& form9(Quorvex& q);
rt::Control& list3(Quorvex& q);
// The entry fields in item order: kana, kanji, birthday, sex, ID (EDIT165..EDIT167, EDIT169,
// EDIT170) and the master item each shows.
inline constexpr struct {
    const char* name;
    size_t item;
} kEntryFields[] = {{"EDIT165", 0}, {"EDIT166", 1}, {"EDIT167", 2}, {"EDIT169", 4}, {"EDIT170", 5}};
void emptyEntryFields(Quorvex& q);
// The entry fields show a master line (trimmed or as stored).
void showLine(Quorvex& q, const PATIENT_LINE& line, bool trimmed);
// The patient typed into the entry fields (trimmed; reserved empty; ID as typed).
PATIENT_LINE typedPatient(Quorvex& q);

// The master read afresh into PATIENT_MASTER_FIELD, which it gives (the writers change it there
// before they store it); a file that cannot be read is reported (over FORM9) and gives null.
std::vector<PATIENT_LINE>* readMasterOrReport(Quorvex& q);
// Rewrites the master; a failure is reported. Returns whether it was stored.
bool writeMasterOrReport(Quorvex& q, const std::vector<PATIENT_LINE>& lines);
// Fills LIST3 from the file as it stands (one batch), with RECORD_COUNT, PATIENT_LIST_LINE and
// the line of each row; with the stop, loading ends at the opening's capacity. Returns whether it
// stopped there.
bool reloadPatientList(Quorvex& q, bool stop = false);
// The master line row `row` (from 1) shows, or -1.
int lineOfRow(Quorvex& q, int row);
// An information box over FORM9.
void tellOnForm9(Quorvex& q, const char8_t* title, const char8_t* text);
// The capacity refusal of an add or insert: true (with the box) when the master is full.
bool masterFull(Quorvex& q, const std::vector<PATIENT_LINE>& lines);

}  // namespace people

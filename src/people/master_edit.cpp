// Add or Change, Delete, Insert and File All Delete on the patient master. Every writer reads
// the whole file first (a failed read writes nothing), acts on the line its row shows, rewrites
// the file atomically and lists the file as it then stands. A refused or failed action keeps
// what was typed.
#include "people/patient_master.hpp"
#include "people/patient_master_window.hpp"
#include "people/texts.hpp"
#include "rt/text.hpp"

using namespace people;

namespace {

// The end of an action that stored (or chose to store nothing): the window back in add mode,
// with the kana name (or every field) emptied.
void backToAddMode(Quorvex& q, bool everyField = true) {
    if (everyField) emptyEntryFields(q);
    else form9(q).control("EDIT165").setText("");
    list3(q).setSelection(-1);
    q.program.SELECTED_ROW = 0;
    q.program.ROW_CHOSEN = 0;
    form9(q).control("EDIT165").setFocus();
}

bool kanaTyped(Quorvex& q) { return !rt::trim(form9(q).control("EDIT165").text()).empty(); }

bool ask(Quorvex& q, const char8_t* title, const char8_t* text) {
    return q.rt.messageBox(q.people.FORM9, rt::sj(title), rt::sj(text), rt::box::YesNo, rt::box::IconInformation) ==
           rt::box::AnsYes;
}

// Writes the new master and lists it; a failed write keeps the typed patient in the fields.
void store(Quorvex& q, const std::vector<PATIENT_LINE>& lines) {
    const bool stored = writeMasterOrReport(q, lines);
    reloadPatientList(q);
    if (stored) backToAddMode(q);
}

void addPatient(Quorvex& q) {
    if (!kanaTyped(q)) {
        tellOnForm9(q, texts::kNoDataTitle, texts::kNoData);
        backToAddMode(q, false);
        return;
    }
    std::vector<PATIENT_LINE>* lines = readMasterOrReport(q);
    if (!lines || masterFull(q, *lines)) return;
    PATIENT_LINE patient = typedPatient(q);
    patient[5] = nextPatientId(*lines);
    lines->push_back(std::move(patient));  // after the last line: no line is ever dropped
    store(q, *lines);
}

void changePatient(Quorvex& q) {
    if (!masterFound()) {
        backToAddMode(q, false);
        return;
    }
    if (!kanaTyped(q)) {
        tellOnForm9(q, texts::kNoDataTitle, texts::kNoData);
        return;  // still in change mode on the same row
    }
    std::vector<PATIENT_LINE>* lines = readMasterOrReport(q);
    if (!lines) return;
    const int line = lineOfRow(q, q.program.SELECTED_ROW);
    if (line >= 0 && line < static_cast<int>(lines->size())) {
        PATIENT_LINE& changed = (*lines)[static_cast<size_t>(line)];
        const PATIENT_LINE typed = typedPatient(q);
        for (const auto& f : kEntryFields) changed[f.item] = typed[f.item];  // the typed ID too
    }
    store(q, *lines);
}

}  // namespace

void BUTTON177_ON(Quorvex& q) {
    list3(q).setSelection(-1);
    if (q.program.ROW_CHOSEN > 0) changePatient(q);
    else addPatient(q);
}

void BUTTON178_ON(Quorvex& q) {
    PeopleState& p = q.people;
    rt::Form& form = form9(q);
    q.program.ROW_CHOSEN = 0;
    q.program.SELECTED_ROW = static_cast<std::int16_t>(list3(q).selection() + 1);
    if (q.program.SELECTED_ROW == 0) {
        tellOnForm9(q, texts::kNotSelectTitle, texts::kNothingToDelete);
        return;
    }
    if (!ask(q, texts::kDeleteTitle, texts::kDeleteQuestion)) {
        emptyEntryFields(q);
        list3(q).setSelection(-1);
        form.control("EDIT165").setFocus();
        return;
    }
    form.setPointer(2);
    form.control("EDIT165").setFocus();
    const int line = lineOfRow(q, q.program.SELECTED_ROW);
    if (!masterFound()) {
        // The file went away meanwhile: only the row leaves the list, nothing is written.
        std::vector<rt::Bytes> rows = list3(q).items();
        const size_t at = static_cast<size_t>(q.program.SELECTED_ROW - 1);
        if (at < rows.size()) {
            rows.erase(rows.begin() + static_cast<long>(at));
            p.PATIENT_LIST_LINE.erase(p.PATIENT_LIST_LINE.begin() + static_cast<long>(at));
            p.LISTED_LINE.erase(p.LISTED_LINE.begin() + static_cast<long>(at));
        }
        p.RECORD_COUNT = static_cast<std::int16_t>(rows.size());
        list3(q).setItems(std::move(rows));
    } else if (std::vector<PATIENT_LINE>* lines = readMasterOrReport(q)) {
        if (line >= 0 && line < static_cast<int>(lines->size())) lines->erase(lines->begin() + line);
        writeMasterOrReport(q, *lines);  // IDs are kept: nothing is renumbered
        reloadPatientList(q);
    }
    emptyEntryFields(q);
    list3(q).setSelection(-1);
    form.setPointer(0);
}

void BUTTON179_ON(Quorvex& q) {
    q.program.SELECTED_ROW = static_cast<std::int16_t>(list3(q).selection() + 1);
    if (q.program.SELECTED_ROW == 0) {
        tellOnForm9(q, texts::kNotSelectTitle, texts::kNowhereToInsert);
        return;
    }
    if (!kanaTyped(q)) {
        tellOnForm9(q, texts::kNoDataTitle, texts::kNoData);
        return;
    }
    if (!ask(q, texts::kInsertTitle, texts::kInsertQuestion)) {
        backToAddMode(q);
        return;
    }
    if (!masterFound()) {
        backToAddMode(q);
        return;
    }
    std::vector<PATIENT_LINE>* lines = readMasterOrReport(q);
    if (!lines || masterFull(q, *lines)) return;
    const int line = lineOfRow(q, q.program.SELECTED_ROW);
    if (line < 0 || line >= static_cast<int>(lines->size())) {
        backToAddMode(q);
        return;
    }
    PATIENT_LINE patient = typedPatient(q);
    patient[3] = (*lines)[static_cast<size_t>(line)][3];  // the reserved item of the displaced line
    patient[5] = nextPatientId(*lines);
    lines->insert(lines->begin() + line, std::move(patient));
    store(q, *lines);
}

void BUTTON184_ON(Quorvex& q) {
    rt::Form& form = form9(q);
    if (list3(q).itemCount() == 0) {
        tellOnForm9(q, texts::kAlreadyDeletedTitle, texts::kAlreadyDeleted);
        return;
    }
    if (!ask(q, texts::kClearTitle, texts::kClearQuestion) || !ask(q, texts::kClearTitle, texts::kClearAgain)) return;
    form.setPointer(2);
    if (masterFound() && readMasterOrReport(q) && writeMasterOrReport(q, {})) {
        reloadPatientList(q);
        // No row is chosen any more: the next Add or Change adds the typed patient.
        q.program.SELECTED_ROW = 0;
        q.program.ROW_CHOSEN = 0;
        form.setPointer(0);
        q.rt.media().beep();
        return;
    }
    form.setPointer(0);
}

/*
 * Reads, shows and clears the main window's examination header through the table kHeaderFields,
 * whose rows pair a control pointer of PeopleState with a text member of Header, so read and show
 * walk the same fields in the same order. Staff choices are kept as chooser positions and become
 * names only on request. The subject's sex code is reset on clear and re-derived from the sex word
 * on show.
 */
#include "people/patient_header.hpp"

#include "people/entry_fields.hpp"
#include "program/field_text.hpp"
#include "rt/text.hpp"

namespace people {
namespace {

// The chooser's entry at the stored position, trimmed; the leading " " entry of a loaded chooser
// therefore yields an empty name.
rt::Bytes staffEntry(const rt::Control* list, int position) { return rt::trim(list->item(position)); }

}  // namespace

Header Header::read(const Quorvex& q) {
    const PeopleState& p = q.people;
    Header h;
    h.date = q.program.EDIT156->text();
    h.doctor = p.COMBO1->selection();
    h.technician = p.COMBO2->selection();
    for (const HeaderField& f : kHeaderFields) h.*f.text = trimmed(p.*f.field);
    return h;
}

void Header::show(Quorvex& q) const {
    PeopleState& p = q.people;
    q.program.EDIT156->setText(date);
    p.COMBO1->setSelection(doctor);
    p.COMBO2->setSelection(technician);
    for (const HeaderField& f : kHeaderFields) (p.*f.field)->setText(this->*f.text);
    takeSubjectSex(q, sex, UnknownSex::Unsets);
}

void Header::clear(Quorvex& q) {
    showTodaysDate(q);
    PeopleState& p = q.people;
    // Entry 0 is the blank entry when the chooser was filled from its list, so a new examination
    // starts with no staff named.
    for (rt::Control* staff : {p.COMBO1, p.COMBO2})
        if (staff->itemCount() > 0) staff->setSelection(0);
    for (const HeaderField& f : kHeaderFields) (p.*f.field)->setText("");
    // The sex behind the emptied sex field goes with it, so the next subject is not judged by the
    // previous one's intervals.
    q.program.SUBJECT_SEX = 0;
}

rt::Bytes Header::doctorName(const Quorvex& q) const { return staffEntry(q.people.COMBO1, doctor); }
rt::Bytes Header::technicianName(const Quorvex& q) const { return staffEntry(q.people.COMBO2, technician); }

void takeSubjectSex(Quorvex& q, const rt::Bytes& word, UnknownSex unknown) {
    const int sex = sexNumber(word);
    // Example: the word "女" sets 2 either way; an unrecognised word sets 0 only with Unsets and
    // leaves a code of 1 or 2 in place with KeepsCode.
    if (sex != 0 || unknown == UnknownSex::Unsets) q.program.SUBJECT_SEX = sex;
}

}  // namespace people

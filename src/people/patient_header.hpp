#pragma once
// The examination's header on the main window as one value: the date, the staff and the
// patient's fields. Saving, opening, clearing, the exports and the report all go through it; the
// patient's fields are the rows of people/header_fields.hpp. The subject's sex code follows the
// sex word by one rule.
#include "people/header_fields.hpp"
#include "program/quorvex.hpp"

namespace people {

// The patient's texts, trimmed, and:
struct Header : PatientTexts {
    // As the date field holds it: the report prints it so; the stored result and the exports trim it.
    rt::Bytes date;
    // Positions in the doctors' and technicians' lists; -1 for none.
    int doctor = -1, technician = -1;

    // The header as the main window shows it now.
    static Header read(const Quorvex& q);
    // Shows the header on the main window (date, staff, then the patient's fields in their table's
    // order); the subject's sex code follows the sex shown, unset when it is no valid sex.
    void show(Quorvex& q) const;
    // Today's date, the first entry of each staff list that has one, the patient's fields empty and
    // the subject's sex unset: the header of a new examination.
    static void clear(Quorvex& q);

    // The chosen staff names (trimmed; empty for none).
    rt::Bytes doctorName(const Quorvex& q) const;
    rt::Bytes technicianName(const Quorvex& q) const;
};

// What a sex word that is neither "男" nor "女" does to the subject's sex code.
enum class UnknownSex {
    KeepsCode,  // the code stays as it was (a word typed into the field, the print button)
    Unsets,     // the code goes back to 0 (an opened result, a taken patient)
};
// The subject's sex code from a sex word: "男" 1, "女" 2, any other as told.
void takeSubjectSex(Quorvex& q, const rt::Bytes& word, UnknownSex unknown);

}  // namespace people

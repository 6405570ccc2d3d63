#pragma once
// The examination's header on the main window as one value: the date, the staff and the
// patient's fields. Saving, opening, clearing, the exports and the report all go through it, so a
// header field is added in one place. The subject's sex code follows the sex word by one rule.
#include <tuple>

#include "program/quorvex.hpp"

namespace people {

struct Header {
    // As the date field holds it: the report prints it so; the stored result and the exports trim it.
    rt::Bytes date;
    // Positions in the doctors' and technicians' lists; -1 for none.
    int doctor = -1, technician = -1;
    // Trimmed.
    rt::Bytes name, birthday, age, sex, id;

    // The header as the main window shows it now.
    static Header read(const Quorvex& q);
    // Shows the header on the main window (date, staff, name, birthday, age, sex, ID, in that
    // order); the subject's sex code follows the sex shown, unset when it is no valid sex.
    void show(Quorvex& q) const;
    // Today's date, the first entry of each staff list that has one, the patient's fields empty and
    // the subject's sex unset: the header of a new examination.
    static void clear(Quorvex& q);

    // The texts a stored result and an export row take: the date trimmed, name, birthday, age, sex, ID.
    std::tuple<rt::Bytes, rt::Bytes, rt::Bytes, rt::Bytes, rt::Bytes, rt::Bytes> texts() const;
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

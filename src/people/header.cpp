// The patient header: the Enter ring, the sex words and the birthday with its age.
#include "people/header.hpp"

#include "people/birthday.hpp"
#include "people/entry_fields.hpp"
#include "people/header_fields.hpp"
#include "people/patient_header.hpp"
#include "people/texts.hpp"
#include "program/unsaved_changes.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

const people::HeaderField& headerField(int k) { return people::kHeaderFields[static_cast<size_t>(k)]; }
rt::Control& control(Quorvex& q, int k) { return *(q.people.*headerField(k).field); }

// The ring: Enter in field k gives the focus to the next field, the last back to the first.
int nextField(int k) { return (k + 1) % static_cast<int>(people::kHeaderFields.size()); }

void refuseBirthday(Quorvex& q, const char8_t* text, bool emptyAge) {
    PeopleState& p = q.people;
    q.rt.messageBox(q.program.MAINFORM, rt::sj(people::texts::kBadBirthdayTitle), rt::sj(text), rt::box::Ok,
                    rt::box::IconInformation);
    p.EDIT85->setText("");
    if (emptyAge) p.EDIT86->setText("");
    p.EDIT85->setFocus();
}

// Enter in the birthday field: the normalised birthday and its age, or a refusal.
void enterBirthday(Quorvex& q, const rt::Bytes& typed) {
    using people::BirthdayVerdict;
    PeopleState& p = q.people;
    const people::Birthday b = people::readBirthday(typed, people::BirthdayPolicy::Header, q.rt.clock().today());
    switch (b.verdict) {
        case BirthdayVerdict::BadEra: refuseBirthday(q, people::texts::kBirthdayFormat, true); return;
        case BirthdayVerdict::BadFormat: refuseBirthday(q, people::texts::kBirthdayFormat, false); return;
        case BirthdayVerdict::Future:
            p.EDIT85->setText(b.text);
            p.EDIT86->setText(rt::str(b.age));
            refuseBirthday(q, people::texts::kBirthdayFuture, true);
            return;
        case BirthdayVerdict::Accepted:
            p.EDIT85->setText(b.text);
            p.EDIT86->setText(rt::str(b.age));
            p.EDIT86->setFocus();
            return;
    }
}

}  // namespace

namespace people {

void headerFieldChange(Quorvex& q, int k) {
    countChange(q);
    rt::Control& field = control(q, k);
    rt::Bytes text;
    if (!people::takeEnter(field, text)) return;
    const auto which = headerField(k).text;
    if (which == &PatientTexts::birthday) {
        enterBirthday(q, text);
        return;
    }
    if (which == &PatientTexts::sex) {
        // "3", a letter or an empty text stays and leaves the subject's sex as it was.
        text = people::sexWord(text);
        people::takeSubjectSex(q, text, people::UnknownSex::KeepsCode);
    }
    field.setText(text);
    control(q, nextField(k)).setFocus();
}

}  // namespace people

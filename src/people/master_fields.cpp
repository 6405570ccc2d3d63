// The entry row of the patient master: Enter tidies a field and moves on round the ring kana,
// kanji, birthday, sex; the birthday is normalised and the sex turned into its word. Typing here
// is no change of the examination.
#include "people/birthday.hpp"
#include "people/entry_fields.hpp"
#include "people/patient_master.hpp"
#include "people/patient_master_window.hpp"
#include "people/texts.hpp"
#include "rt/text.hpp"

using namespace people;

namespace {

const char* nextMasterField(int n) {
    switch (n) {
        case 165: return "EDIT166";
        case 166: return "EDIT167";
        case 167: return "EDIT169";
        default: return "EDIT165";
    }
}

}  // namespace

namespace people {

void masterFieldChange(Quorvex& q, int n) {
    rt::Form& form = form9(q);
    rt::Control& field = form.control("EDIT" + std::to_string(n));
    rt::Bytes text;
    if (!takeEnter(field, text)) return;
    if (n == 167) {
        const Birthday b = readBirthday(text, BirthdayPolicy::MasterField, q.rt.clock().today());
        if (b.verdict != BirthdayVerdict::Accepted) {
            tellOnForm9(q, texts::kMasterBirthdayTitle, texts::kBirthdayFormat);
            field.setText("");
            field.setFocus();
            return;
        }
        text = b.text;
    }
    if (n == 169) text = sexWord(text);
    field.setText(text);
    form.control(nextMasterField(n)).setFocus();
}

}  // namespace people

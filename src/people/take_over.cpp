// A double click on a patient of the master takes the patient into the main window's header and
// hands the main window back.
#include "counting/hand_back.hpp"
#include "people/birthday.hpp"
#include "people/entry_fields.hpp"
#include "people/patient_header.hpp"
#include "people/patient_master.hpp"
#include "people/patient_master_window.hpp"
#include "people/texts.hpp"
#include "reference/optional_values.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

using namespace people;

void LIST3_DBLCLICK(Quorvex& q) {
    PeopleState& p = q.people;
    KESU(q);
    const int row = list3(q).selection() + 1;
    const int line = lineOfRow(q, row);
    if (line < 0 || line >= static_cast<int>(p.PATIENT_MASTER_FIELD.size())) {
        q.rt.media().beep();
        return;
    }
    const PATIENT_LINE& patient = p.PATIENT_MASTER_FIELD[static_cast<size_t>(line)];
    // The birthday is checked before the header is touched: a refused one leaves the header as it
    // was, never a mix of two patients.
    const rt::Bytes birthday = rt::trim(patient[2]);
    const Birthday b = readBirthday(birthday, BirthdayPolicy::TakeOver, q.rt.clock().today());
    if (b.verdict != BirthdayVerdict::Accepted) {
        tellOnForm9(q, texts::kTakeOverTitle, texts::kTakeOverFormat);
        return;
    }
    p.EDIT84->setText(rt::trim(patient[1]));
    p.EDIT85->setText(birthday);
    p.EDIT86->setText(rt::str(b.age));
    // A sex other than "男" or "女" is no sex: the field is emptied and the subject's sex unset.
    const rt::Bytes sex = rt::trim(patient[4]);
    p.EDIT87->setText(sexNumber(sex) ? sex : rt::Bytes());
    takeSubjectSex(q, sex, UnknownSex::Unsets);
    p.EDIT88->setText(rt::trim(patient[5]));
    emptyEntryFields(q);
    counting::handBackToCounting(q, q.people.FORM9);
}

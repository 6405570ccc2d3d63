// The captions of the two staff lists, asked on the buttons beside their choosers and kept in the
// facility record.
#include "people/staff_window.hpp"
#include "people/texts.hpp"
#include "program/facility_record.hpp"
#include "program/key_focus.hpp"
#include "rt/text.hpp"

namespace people {

// A caption of 1 to 50 bytes is shown (cut at 8 or 16 bytes), kept and stored at once; a blank one
// is asked again. Changing it is no change of the examination.
void askStaffCaption(Quorvex& q, int k) {
    PeopleState& p = q.people;
    const FacilityTextQuestion question{.title = rt::sj(texts::kCaptionTitle),
                                        .prompt = rt::sj(texts::kCaptionPrompt),
                                        .tooLong = rt::sj(texts::kCaptionTooLong),
                                        .emptyAsksAgain = true};
    askFacilityText(q, *q.program.MAINFORM, question, p.OPTION_LIST_CAPTION(k), k == 1 ? *p.BUTTON166 : *p.BUTTON167,
                    k == 1 ? 8 : 16);
    EDI7_FOCUSIDOU(q);
}

}  // namespace people

// The captions of the two staff lists, asked on the buttons beside their choosers and kept in the
// facility record.
#include "people/staff_window.hpp"
#include "people/texts.hpp"
#include "program/facility_record.hpp"
#include "program/key_focus.hpp"
#include "rt/text.hpp"

namespace {

constexpr size_t kLongestCaption = 50;

}  // namespace

namespace people {

// Asks until a caption of 1 to 50 bytes comes or the box is escaped; the caption is shown (cut
// at 8 or 16 bytes), kept and stored at once. Changing it is no change of the examination.
void askStaffCaption(Quorvex& q, int k) {
    PeopleState& p = q.people;
    rt::Form& main = *q.program.MAINFORM;
    rt::Control& button = k == 1 ? *p.BUTTON166 : *p.BUTTON167;
    main.setImeMode(4);
    for (;;) {
        const rt::Bytes answer = rt::trim(q.rt.inputBox(&main, rt::sj(people::texts::kCaptionTitle),
                                                        rt::sj(people::texts::kCaptionPrompt),
                                                        rt::trim(p.OPTION_LIST_CAPTION(k))));
        if (answer == rt::kInputCancelled) break;
        if (answer.empty()) continue;
        if (answer.size() > kLongestCaption) {
            q.rt.messageBox(&main, rt::sj(people::texts::kCaptionTooLongTitle), rt::sj(people::texts::kCaptionTooLong),
                            rt::box::Ok, rt::box::IconInformation);
            continue;
        }
        button.setText(rt::shortenCaption(answer, k == 1 ? 8 : 16));
        p.OPTION_LIST_CAPTION(k) = answer;
        saveFacilityRecord(q);
        break;
    }
    main.setImeMode(2);
    EDI7_FOCUSIDOU(q);
}

}  // namespace people

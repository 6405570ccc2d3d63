// The input-method mode each patient and staff field sets when it gets the focus; the birthday and
// sex fields also select their text and end their pointer hint for the run.
#include "people/focus_modes.hpp"
#include "program/procedures.hpp"

namespace {

struct FocusRule {
    const char* procedure;
    rt::FormRef PeopleState::*window;  // null: the main window
    int mode;
    const char* selectAll;  // the field whose text is selected, or null
    const char* timer;      // the hint timer switched off, or null
};
const FocusRule kFocusRules[] = {
    {"EDIT84_SETFOCUS", nullptr, 4, nullptr, nullptr},
    {"EDIT85_SETFOCUS", nullptr, 2, "EDIT85", "TIMER3"},
    {"EDIT86_SETFOCUS", nullptr, 2, nullptr, nullptr},
    {"EDIT87_SETFOCUS", nullptr, 2, "EDIT87", "TIMER2"},
    {"EDIT88_SETFOCUS", nullptr, 2, nullptr, nullptr},
    {"EDIT156_KILLFOCUS", nullptr, 2, nullptr, nullptr},
    {"EDIT165_SETFOCUS", &PeopleState::FORM9, 5, nullptr, nullptr},
    {"EDIT166_SETFOCUS", &PeopleState::FORM9, 4, nullptr, nullptr},
    {"EDIT167_SETFOCUS", &PeopleState::FORM9, 2, nullptr, nullptr},
    {"EDIT169_SETFOCUS", &PeopleState::FORM9, 2, nullptr, nullptr},
    {"EDIT154_SETFOCUS", &PeopleState::FORM5, 4, nullptr, nullptr},
    {"EDIT155_SETFOCUS", &PeopleState::FORM5, 4, nullptr, nullptr},
};

void applyFocusRule(Quorvex& q, const FocusRule& r) {
    rt::Form* form = r.window ? (q.people.*r.window).get() : q.program.MAINFORM;
    if (!form) return;
    form->setImeMode(r.mode);
    if (r.selectAll) form->control(r.selectAll).selectAll();
    if (r.timer) form->control(r.timer).setTimerEnabled(false);
}

}  // namespace

namespace people {

void registerFocusModes(Quorvex& q) {
    for (const FocusRule& r : kFocusRules)
        q.rt.procedures().add(r.procedure, [&q, &r](rt::EventArgs&) { applyFocusRule(q, r); });
}

}  // namespace people

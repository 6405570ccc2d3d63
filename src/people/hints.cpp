// The one-time pointer hints over the sex and birthday fields: while the main window is enabled
// each tick writes the pointer's position into the hidden labels TEXT1/TEXT2 and shows the hint
// when the pointer rests over its field for the first time in the run.
#include "people/header.hpp"
#include "people/texts.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

struct Hint {
    const char* timer;
    std::int16_t PeopleState::*shown;
    int fromX, toX;  // the band over the field, from the window's outer left edge, bounds excluded
    const char8_t* title;
    const char8_t* text;
};
const Hint kSexHint{"TIMER2", &PeopleState::SEX_HINT_SHOWN, 605,
                    639,      people::texts::kSexHintTitle, people::texts::kSexHint};
const Hint kBirthdayHint{"TIMER3", &PeopleState::BIRTHDAY_HINT_SHOWN, 360,
                         456,      people::texts::kBirthdayHintTitle, people::texts::kBirthdayHint};

rt::Bytes position(int v) { return rt::format(v, "#,###"); }

void hintTick(Quorvex& q, const Hint& h) {
    PeopleState& p = q.people;
    rt::Form& main = *q.program.MAINFORM;
    if (!main.enabled()) return;
    const rt::Form::Rect r = main.outerRect();
    p.MAIN_WINDOW_LEFT = r.left;
    p.MAIN_WINDOW_TOP = r.top;
    p.MAIN_WINDOW_RIGHT = r.left + r.width;
    p.MAIN_WINDOW_BOTTOM = r.top + r.height;
    int x = 0, y = 0;
    q.rt.env().cursorPos(x, y);

    const PeopleState::Readout readout{x, y, r.left, r.top, r.width, r.height};
    if (p.hintReadout != readout) {
        p.hintReadout = readout;
        const bool outside = x < p.MAIN_WINDOW_LEFT || y < p.MAIN_WINDOW_TOP || x > p.MAIN_WINDOW_RIGHT ||
                             y > p.MAIN_WINDOW_BOTTOM;
        rt::Control& text1 = main.control("TEXT1");
        rt::Control& text2 = main.control("TEXT2");
        if (outside) {
            text1.setText(position(x));
            text2.setText(position(y));
        } else {
            text1.setText(position(x - p.MAIN_WINDOW_LEFT) + " /" + position(x));
            text2.setText(position(y - p.MAIN_WINDOW_TOP) + " /" + position(y));
        }
    }

    const bool older = q.program.NEWER_THAN_VISTA_FLAG == "1";
    const int fromY = older ? 101 : 95, toY = older ? 121 : 116;
    std::int16_t& shown = p.*h.shown;
    if (shown == 0 && x > r.left + h.fromX && x < r.left + h.toX && y > r.top + fromY && y < r.top + toY) {
        ++shown;
        q.rt.messageBox(&main, rt::sj(h.title), rt::sj(h.text), rt::box::Ok, rt::box::IconInformation);
    }
    if (shown > 0) main.control(h.timer).setTimerEnabled(false);
}

}  // namespace

void TIMER2_TIMER(Quorvex& q) { hintTick(q, kSexHint); }
void TIMER3_TIMER(Quorvex& q) { hintTick(q, kBirthdayHint); }

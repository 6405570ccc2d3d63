// The close request of the main window: how the operator ends Quorvex. It runs at once, inside
// the window's own message handling, and either ends the program or leaves it as it was.
#include "shell/close_request.hpp"

#include "program/key_focus.hpp"
#include "results/results.hpp"
#include "rt/text.hpp"

void MAINFORM_QUERYCLOSE(Quorvex& q, rt::EventArgs& a) {
    rt::Form& main = *q.program.MAINFORM;
    // Only a request that took the focus from the counting field gives it back later.
    const bool wasCounting = q.counting.bound.key->hasFocus();
    q.people.EDIT84->setFocus();
    main.setImeMode(2);
    const int answer = q.rt.messageBox(
        nullptr, rt::sj(u8"終 了　･･････Quorvex"),
        rt::sj(u8"プログラムを終了します。    ") + "\r\n" + rt::sj(u8"よろしいですか？                    "),
        rt::box::YesNo, rt::box::IconQuestion);
    if (answer == rt::box::AnsNo || SAVE_ON_CLOSE(q, nullptr) == SaveOffer::KeepRunning) {
        a.cancel = 1;
        if (wasCounting) q.counting.REFOCUS_REQUEST = 1;
        EDI7_FOCUSIDOU(q);
        return;
    }
    q.rt.media().command("stop wave1 notify");
    q.rt.media().command("close wave1");
    q.rt.endProgram(0);
}

#include "counting/hand_back.hpp"

#include "counting/counting.hpp"
#include "counting/focus.hpp"
#include "counting/refresh.hpp"
#include "groups/display_mode.hpp"

void handMainWindowBack(Quorvex& q, rt::FormRef& holder) {
    rt::Form& main = *q.shell.MAINFORM;
    main.show(true);
    if (q.rt.alive(holder)) q.rt.destroyWindow(holder);
    main.activate();
    main.enable(true);
    EDI7_FOCUSIDOU(q);
}

void handBackToCounting(Quorvex& q, rt::FormRef& holder) {
    restoreGroupDisplayMode(q);
    markCleanAfterOwnEvents(q);
    handMainWindowBack(q, holder);
}

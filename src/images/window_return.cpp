#include "images/window_return.hpp"

#include "counting/focus.hpp"

namespace images {

void returnToMainWindow(Quorvex& q, rt::FormRef& window) {
    rt::Form& main = *q.shell.MAINFORM;
    main.show(true);
    q.rt.destroyWindow(window);
    main.activate();
    main.enable(true);
    main.activate();
    EDI7_FOCUSIDOU(q);
}

}  // namespace images

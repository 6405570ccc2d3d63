#pragma once
// The tests' one way to the run-time's bookkeeping, which program code never sees.
#include "rt/forms.hpp"

namespace rt {

struct TestAccess {
    // The procedure a control's event runs, as bound when its window was created.
    static const Procedure*& handler(Control& control, Ev ev) { return control.procs[static_cast<int>(ev)]; }
};

}  // namespace rt

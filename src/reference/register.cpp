// The reference-interval window's and the optional values' event procedures by name. The twelve
// optional values and the four bound fields each share one procedure, told which one they serve.
#include "forms/form14.hpp"
#include "forms/item_controls.hpp"
#include "program/procedures.hpp"
#include "reference/optional_values.hpp"
#include "reference/register.hpp"
#include "reference/reference_window.hpp"

void registerReferenceProcedures(Quorvex& q) {
    addProcedure(q, "FORM14_START", FORM14_START);
    addProcedure(q, "BUTTON242_ON", BUTTON242_ON);
    addProcedure(q, "BUTTON243_ON", BUTTON243_ON);
    addProcedure(q, "LIST5_CLICK", LIST5_CLICK);
    addProcedure(q, "EDIT178_SETFOCUS", EDIT178_SETFOCUS);
    for (int b = 0; b < 4; ++b) {
        const std::string field = forms::referenceWindow::kBoundFields[static_cast<size_t>(b)];
        addProcedure(q, field + "_CHANGE", reference::boundFieldChange, b);
        addProcedure(q, field + "_SETFOCUS", reference::boundFieldFocus, b);
    }
    for (int k = 1; k <= 12; ++k) {
        addProcedure(q, forms::editName(71 + k) + "_CHANGE", reference::optionalValueChange, k);
    }
}

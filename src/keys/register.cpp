// The key assignment's event procedures by name. The 64 key fields share one change procedure,
// told which field changed, and one focus procedure.
#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"
#include "keys/key_display.hpp"
#include "keys/key_fields.hpp"
#include "keys/key_window.hpp"
#include "keys/register.hpp"
#include "program/main_window_controls.hpp"
#include "program/procedures.hpp"

namespace {

// The key display's box.
void bindKeyControls(Quorvex& q, const rt::Form& main) { q.keys.CHECK43 = &main.control("CHECK43"); }

}  // namespace

void registerKeysProcedures(Quorvex& q) {
    addMainWindowBinding(q, bindKeyControls);
    addProcedure(q, "FORM4_START", FORM4_START);
    addProcedure(q, "BUTTON161_ON", BUTTON161_ON);
    addProcedure(q, "BUTTON162_ON", BUTTON162_ON);
    addProcedure(q, "CHECK43_ON", CHECK43_ON);
    for (int n = forms::kFirstKeyField; n <= forms::kLastKeyField; ++n) {
        addProcedure(q, forms::editName(n) + "_CHANGE", keys::keyFieldChange, n);
        addProcedure(q, forms::editName(n) + "_SETFOCUS", keys::keyFieldFocus);
    }
}

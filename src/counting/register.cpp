// The counting event procedures by name. Per-item procedures are bound to their item.
#include <string>

#include "counting/count_steps.hpp"
#include "counting/register.hpp"
#include "counting/counting_procedures.hpp"
#include "counting/group_view.hpp"
#include "counting/sound_switch.hpp"
#include "forms/item_controls.hpp"
#include "counting/item_rows.hpp"
#include "program/main_window_controls.hpp"
#include "program/procedures.hpp"

namespace {

using namespace counting;
using namespace forms;

// Change handler for fields that need a registered procedure but no action: the percentage fields
// and group fields below.
void doNothing(Quorvex&) {}

void addFocusGuard(Quorvex& q, int field) { addProcedure(q, editName(field) + "_SETFOCUS", displayFieldFocusGuard); }

// The lambda captures q by reference and the name by value, so q must outlive the procedure table.
// The control is looked up on the event's own form at each focus.
void addEntryFocus(Quorvex& q, int field) {
    const std::string name = editName(field);
    q.rt.procedures().add(name + "_SETFOCUS",
                          [&q, name](rt::EventArgs& a) { entryFieldFocus(q, a.form->control(name)); });
}

}  // namespace

void registerCountingProcedures(Quorvex& q) {
    addMainWindowBinding(q, counting::bindCountingControls);
    addProcedure(q, "EDIT7_CHANGE", EDIT7_CHANGE);
    addProcedure(q, "EDIT7_SETFOCUS", EDIT7_SETFOCUS);
    addProcedure(q, "EDIT7_KILLFOCUS", EDIT7_KILLFOCUS);
    addProcedure(q, "EDIT71_CHANGE", EDIT71_CHANGE);
    addProcedure(q, "MAINFORM_DBLCLICK", MAINFORM_DBLCLICK);
    addProcedure(q, "MAINFORM_RESIZE", MAINFORM_RESIZE);
    addProcedure(q, "CHECK33_ON", CHECK33_ON);
    addProcedure(q, "CHECK45_ON", CHECK45_ON);
    addProcedure(q, "CHECK46_ON", CHECK46_ON);

    // Each item's control numbers come from itemControls(i). The item number is passed to the add,
    // subtract, rename and count-change procedures.
    for (int i = 1; i <= kItems; ++i) {
        const ItemControlNames n = itemControls(i);
        addProcedure(q, buttonName(n.addButton) + "_ON", addButton, i);
        addProcedure(q, buttonName(n.subtractButton) + "_ON", subtractButton, i);
        addProcedure(q, buttonName(n.nameButton) + "_ON", renameItem, i);
        addProcedure(q, editName(n.countField) + "_CHANGE", countFieldChange, i);
        addEntryFocus(q, n.countField);
        // The percentage fields' change procedures do nothing; they exist so that every write
        // of a percentage queues its change event, as it does for the total.
        addProcedure(q, editName(n.percentField) + "_CHANGE", doNothing);
        // Percentage fields get the shared display guard instead of the entry focus that the count
        // fields get.
        addFocusGuard(q, n.percentField);
    }
    for (int g = 1; g <= 3; ++g) {
        addProcedure(q, buttonName(groupNameButton(g)) + "_ON", renameGroup, g);
        addProcedure(q, editName(groupField(g)) + "_CHANGE", doNothing);
        addFocusGuard(q, groupField(g));
    }
    // The total field gets the same focus guard as the percentage and group fields.
    addFocusGuard(q, kTotalField);
    // Both numbers are offsets of k: k = 1 gives field 72 and button 139, and k = 12 gives field
    // 83 and button 150. These buttons match those bound by bindCountingControls.
    for (int k = 1; k <= 12; ++k) {
        addEntryFocus(q, 71 + k);  // the optional values EDIT72..EDIT83
        addProcedure(q, buttonName(138 + k) + "_ON", renameOptionalValue, k);
    }
}

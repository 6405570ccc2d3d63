/*
 * Binds counting's main-window controls by name and prepares the item rows at start-up.
 * bindCountingControls looks each control up on the main form and keeps pointers to it in
 * q.counting. bindItemRows only reads through those pointers, so the binding must have run before
 * it.
 */
#include "counting/item_rows.hpp"

#include "forms/item_controls.hpp"
#include "keys/key_display.hpp"
#include "program/kisodata_file.hpp"
#include "program/windows.hpp"
#include "rt/text.hpp"

using namespace forms;

namespace counting {

void bindCountingControls(Quorvex& q, const rt::Form& main) {
    CountingState::Bound& b = q.counting.bound;
    for (int i = 1; i <= kItems; ++i) {
        const ItemControlNames n = itemControls(i);
        // Rows are indexed from 1 to kItems, so items needs kItems + 1 slots; slot 0 is never
        // bound here.
        ItemControlRefs& r = b.items[static_cast<size_t>(i)];
        r.name = &main.control(buttonName(n.nameButton));
        r.add = &main.control(buttonName(n.addButton));
        r.subtract = &main.control(buttonName(n.subtractButton));
        r.count = &main.control(editName(n.countField));
        r.percent = &main.control(editName(n.percentField));
    }
    // Group fields likewise use slots 1 to 3 of groupFields, leaving slot 0 unbound.
    for (int g = 1; g <= 3; ++g) b.groupFields[static_cast<size_t>(g)] = &main.control(editName(groupField(g)));
    b.total = &main.control(editName(kTotalField));
    b.key = &main.control("EDIT7");
    q.counting.CHECK33 = &main.control("CHECK33");
    // The optional values' name buttons BUTTON139..BUTTON150.
    for (int k = 1; k <= 12; ++k) q.counting.OPTIONAL_NAME_BUTTON(k) = &main.control(buttonName(138 + k));
}

}  // namespace counting

void bindItemRows(Quorvex& q) {
    CountingState& c = q.counting;
    keys::readKeyDisplaySetting(q);
    for (int i = 1; i <= kItems; ++i) {
        ItemControlRefs& row = c.bound.items[static_cast<size_t>(i)];
        setMinchoFace(*row.name, 16);
        // The row's name button shows the stored item name with its surrounding blanks trimmed.
        row.name->setText(rt::trim(kisodata::itemName(q.program, i)));
        setMinchoFace(*row.add, 14);
        setMinchoFace(*row.subtract, 14);
        setMinchoFace(*row.count, 16);
        setMinchoFace(*row.percent, 16);
    }
    // The definition leaves the add and subtract buttons blank: this puts the arrows on them.
    if (keys::keyDisplayOn(q.keys)) KEYDISP_ON(q);
    else KEYDISP_OFF(q);
}

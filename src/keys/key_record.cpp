// RECORD of the key window: the typed keys become the key table, stored first and only then put
// in force.
#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"
#include "keys/key_assignment.hpp"
#include "keys/key_display.hpp"
#include "keys/key_window.hpp"

using namespace forms;

void BUTTON162_ON(Quorvex& q) {
    rt::Form& form = *q.keys.FORM4;
    form.setImeMode(2);
    keys::KeyTable typed;
    for (int i = 1; i <= kKeyItems; ++i) {
        typed.add(i) = form.control(editName(addKeyField(i))).text();
        typed.subtract(i) = form.control(editName(subtractKeyField(i))).text();
    }
    // Not stored: the "ERROR" box has said so, and the window stays open with the typed keys for
    // another RECORD or CANCEL.
    if (!keys::recordKeyAssignment(q, std::move(typed), &form)) return;
    keys::renewShownKeys(q, &form);
    keys::closeKeyWindow(q);
}

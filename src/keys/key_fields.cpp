#include "keys/key_fields.hpp"

#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"
#include "rt/text.hpp"

namespace keys {

void keyFieldChange(Quorvex& q, int field) {
    rt::Form& form = *q.keys.FORM4;
    form.setImeMode(2);
    rt::Control& edit = form.control(forms::editName(field));
    const rt::Bytes text = edit.text();
    const long at = rt::instr(1, text, "\r\n");
    if (at == 0) return;
    // Only the first break goes; what was typed on either side of it is joined.
    const auto before = static_cast<size_t>(at - 1);
    edit.setText(rt::trim(text.substr(0, before) + text.substr(before + 2)));
    form.control(forms::editName(forms::nextKeyField(field))).setFocus();
}

void keyFieldFocus(Quorvex& q) { q.keys.FORM4->setImeMode(2); }

}  // namespace keys

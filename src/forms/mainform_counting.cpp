// The counting part of the main window: the item rows, the key-capture field, the total.
#include "forms/forms.hpp"
#include "forms/mainform_parts.hpp"

namespace forms {

void appendCountingControls(std::vector<rt::ControlDef>& controls) {
    // The hidden key-capture field that holds the focus while the operator counts.
    rt::ControlDef key = edit("EDIT7", 910, 707, 84, 21);
    key.visible = false;
    controls.push_back(key);
}

}  // namespace forms

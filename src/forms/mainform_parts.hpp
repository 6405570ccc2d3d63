#pragma once
// The main window's controls, by the part of the window they serve.
#include <vector>

#include "rt/forms.hpp"

namespace forms {

// The 32 item rows, the key-capture field, the total and the counting controls.
void appendCountingControls(std::vector<rt::ControlDef>& controls);
// The header, the group and optional-value controls, the choosers and the action buttons.
void appendShellControls(std::vector<rt::ControlDef>& controls);

}  // namespace forms

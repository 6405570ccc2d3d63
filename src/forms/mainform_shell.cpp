// The shell's part of the main window: display-mode boxes, timers, header and action controls.
#include "forms/forms.hpp"
#include "forms/mainform_parts.hpp"

namespace forms {

void appendShellControls(std::vector<rt::ControlDef>& controls) {
    // The group display-mode boxes: ticked CHECK45 = sums as percentages, CHECK46 = counts.
    controls.push_back(checkBox("CHECK45", 959, 623, 14, 12, "CHECK45"));
    controls.push_back(checkBox("CHECK46", 959, 637, 14, 12, "CHECK46"));
    // TIMER1 is disabled in the definition; TIMER2 and TIMER3 drive the hover hints.
    controls.push_back(timer("TIMER1", 0));
    controls.push_back(timer("TIMER2", 10));
    controls.push_back(timer("TIMER3", 10));
}

}  // namespace forms

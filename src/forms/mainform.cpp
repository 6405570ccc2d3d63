// MAINFORM: Quorvex's main window, 1024 x 800, with the controls the program drives.
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

const rt::FormDef& mainform() {
    static const rt::FormDef def = [] {
        rt::FormDef d;
        d.name = "MAINFORM";
        d.caption = "Quorvex";
        d.outerWidth = 1024;
        d.outerHeight = 800;
        d.centred = true;
        d.titleBar = true;
        d.systemMenu = true;
        d.minimizeBox = true;
        d.maximizeBox = false;
        d.sizable = false;
        d.topmost = true;
        d.shownAtCreation = true;
        d.enabled = true;
        d.backgroundIndex = 15;
        d.font = {"FixedSys", 18, false, false, false};
        d.icon = "cal2";
        // The group display-mode boxes: ticked CHECK45 = sums as percentages, CHECK46 = counts.
        d.controls.push_back(checkBox("CHECK45", 959, 623, 14, 12, "CHECK45"));
        d.controls.push_back(checkBox("CHECK46", 959, 637, 14, 12, "CHECK46"));
        // TIMER1 is disabled in the definition; TIMER2 and TIMER3 drive the hover hints.
        d.controls.push_back(timer("TIMER1", 0));
        d.controls.push_back(timer("TIMER2", 10));
        d.controls.push_back(timer("TIMER3", 10));
        return d;
    }();
    return def;
}

}  // namespace forms

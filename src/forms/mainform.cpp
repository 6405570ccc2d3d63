// MAINFORM: Quorvex's main window, 1024 x 800. Its controls are listed by the parts of the
// window they serve; the order of creation is the tab order.
#include "forms/forms.hpp"
#include "forms/mainform_parts.hpp"

namespace forms {

const rt::FormDef& mainform() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("MAINFORM", "Quorvex", 1024, 800, {"FixedSys", 18});
        d.minimizeBox = true;  // no maximize box, a fixed size
        d.topmost = true;
        d.shownAtCreation = true;
        appendCountingControls(d.controls);
        appendShellControls(d.controls);
        // The fields and boxes a screen reader names by the caption painted beside each (the item
        // cells, group sums, total and optional values are named where they are made).
        nameControls(d, {{"EDIT7", u8"keyboard"},
                         {"EDIT156", u8"Date"},
                         {"COMBO1", u8"Doctor"},
                         {"COMBO2", u8"Technician"},
                         {"EDIT84", u8"Name"},
                         {"EDIT85", u8"Birthday"},
                         {"EDIT86", u8"Age"},
                         {"EDIT87", u8"Sex"},
                         {"EDIT88", u8"ID"},
                         {"CHECK42", u8"graph on"},
                         {"CHECK36", u8"class 8"},
                         {"CHECK34", u8"class 16"},
                         {"CHECK37", u8"class 24"},
                         {"CHECK35", u8"class 32"},
                         {"CHECK45", u8"SUM OF ITEM %"},
                         {"CHECK46", u8"SUM OF ITEM Co"},
                         {"CHECK43", u8"Show Key"},
                         {"CHECK33", u8"Sound On"},
                         {"COMBO3", u8"Sound"}});
        return d;
    }();
    return def;
}

}  // namespace forms

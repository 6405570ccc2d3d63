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
        return d;
    }();
    return def;
}

}  // namespace forms

// MAINFORM: Quorvex's main window, 1024 x 800. Its controls are listed by the parts of the
// window they serve; the order of creation is the tab order.
#include "forms/forms.hpp"
#include "forms/mainform_parts.hpp"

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
        appendCountingControls(d.controls);
        appendShellControls(d.controls);
        return d;
    }();
    return def;
}

}  // namespace forms

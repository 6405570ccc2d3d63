// Zivedo's only window: created hidden and never shown; the deletion runs in its start.
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

const rt::FormDef& zivedoMainForm() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("MAINFORM", "Zivedo", 131, 69, {rt::sj(u8"FixedSys"), 18});
        d.centred = false;
        d.x = -1;
        d.y = 0;
        d.systemMenu = false;
        d.sizable = true;
        d.topmost = true;
        d.shownAtCreation = false;
        return d;
    }();
    return def;
}

}  // namespace forms

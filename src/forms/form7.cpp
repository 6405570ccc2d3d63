// FORM7: the splash window shown while Quorvex starts.
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

const rt::FormDef& form7() {
    static const rt::FormDef def = [] {
        rt::FormDef d;
        d.name = "FORM7";
        d.caption = "Quorvex";
        d.outerWidth = 389;
        d.outerHeight = 203;
        d.centred = true;  // the stored place (494, 253) is overridden by centring
        d.x = 494;
        d.y = 253;
        d.titleBar = false;
        d.systemMenu = false;
        d.popup = true;
        d.topmost = true;
        d.enabled = false;
        d.backgroundIndex = 15;
        d.font = {rt::sj(u8"ＭＳ 明朝"), 18, false, false, false};
        d.icon = "cal2";
        return d;
    }();
    return def;
}

}  // namespace forms

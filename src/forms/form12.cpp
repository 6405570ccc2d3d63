// FORM12: the version window, with the readme, the inquiry mail link and the way back.
#include "forms/faces.hpp"
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

const rt::FormDef& form12() {
    static const rt::FormDef def = [] {
        rt::FormDef d = popup("FORM12", rt::sj(u8"Quorvex_ﾊﾞｰｼﾞｮﾝ情報"), 390, 253, {"FixedSys", 14});
        d.centred = false;
        d.x = 494;
        d.y = 474;
        d.topmost = true;
        for (rt::ControlDef b :
             {button("BUTTON248", 14, 203, 119, 35, ""), button("BUTTON239", 273, 203, 98, 35, "")}) {
            b.font = {mincho(), 12};
            d.controls.push_back(b);
        }
        return d;
    }();
    return def;
}

}  // namespace forms

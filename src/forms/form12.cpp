// FORM12: the version window, with the readme, the inquiry mail link and the way back.
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

const rt::FormDef& form12() {
    static const rt::FormDef def = [] {
        rt::FormDef d;
        d.name = "FORM12";
        d.caption = rt::sj(u8"Quorvex_ﾊﾞｰｼﾞｮﾝ情報");
        d.outerWidth = 390;
        d.outerHeight = 253;
        d.centred = false;
        d.x = 494;
        d.y = 474;
        d.titleBar = false;
        d.systemMenu = false;
        d.popup = true;
        d.topmost = true;
        d.backgroundIndex = 15;
        d.font = {"FixedSys", 14, false, false, false};
        d.icon = "cal2";
        for (rt::ControlDef b : {button("BUTTON248", 14, 203, 119, 35, ""), button("BUTTON239", 273, 203, 98, 35, "")}) {
            b.font = {rt::sj(u8"ＭＳ 明朝"), 12, false, false, false};
            d.controls.push_back(b);
        }
        return d;
    }();
    return def;
}

}  // namespace forms

// FORM15: the print window, with its three print buttons, CANCEL and the print-blank option.
#include "forms/faces.hpp"
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

const rt::FormDef& form15() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM15", "Quorvex_PRINTER", 388, 309, {"FixedSys", 18});
        d.systemMenu = false;  // no close box: its buttons are the only way out
        d.topmost = true;
        // Creation order is the tab order: BUTTON252 came last and tabs last.
        struct Button {
            const char* name;
            int y;
            float points;  // as declared; the window's opening sets the sizes it shows
        };
        for (const Button& b :
             {Button{"BUTTON244", 14, 20}, Button{"BUTTON245", 63, 18}, Button{"BUTTON246", 168, 18}}) {
            rt::ControlDef c = button(b.name, 21, b.y, 343, 35, "");
            c.font = {mincho(), b.points};
            d.controls.push_back(c);
        }
        rt::ControlDef check = checkBox("CHECK44", 35, 224, 14, 14);
        check.font = {rt::sj(u8"ＭＳ Ｐゴシック"), 10};
        d.controls.push_back(check);
        rt::ControlDef last = button("BUTTON252", 21, 112, 343, 35, "");
        last.font = {mincho(), 18};
        d.controls.push_back(last);
        nameControls(d, {{"CHECK44", u8"カウントされていない項目を空白で印刷する。"}});
        return d;
    }();
    return def;
}

}  // namespace forms

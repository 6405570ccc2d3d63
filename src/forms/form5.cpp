// FORM5: the staff lists window, the doctors (list 1) beside the technicians (list 2).
#include "forms/faces.hpp"
#include "forms/forms.hpp"

namespace forms {

const rt::FormDef& form5() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM5", "Quorvex_Add", 406, 379, {mincho(), 18});
        d.systemMenu = false;  // a title bar without a close box: CANCEL is the way out
        d.topmost = true;
        for (int k = 0; k < 2; ++k) {
            const int x = k == 0 ? 21 : 203;
            rt::ControlDef name = edit(k == 0 ? "EDIT154" : "EDIT155", x, 77, 182, 28);
            name.hScroll = true;
            d.controls.push_back(name);
        }
        d.controls.push_back(button("BUTTON164", 21, 105, 182, 28, ""));
        d.controls.push_back(button("BUTTON165", 203, 105, 182, 28, ""));
        for (int k = 0; k < 2; ++k) {
            rt::ControlDef list = placed(k == 0 ? "LIST1" : "LIST2", rt::Kind::ListBox, k == 0 ? 21 : 203, 133, 182,
                                         130, "");
            list.vScroll = true;
            d.controls.push_back(list);
        }
        d.controls.push_back(button("BUTTON163", 21, 308, 364, 28, ""));
        return d;
    }();
    return def;
}

}  // namespace forms

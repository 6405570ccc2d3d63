// FORM9: the patient master window. Captions and fonts are set by its opening.
#include "forms/faces.hpp"
#include "forms/forms.hpp"
#include "forms/kana_index.hpp"

namespace forms {

namespace {

rt::ControlDef entryField(const char* name, int x, int w) {
    rt::ControlDef d = edit(name, x, 70, w, 26);
    d.multiLine = true;
    return d;
}

}  // namespace

const rt::FormDef& form9() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM9", "Quorvex_New", 978, 585, {"FixedSys", 18});
        d.centred = false;
        d.x = 26;
        d.y = 128;
        d.systemMenu = false;  // a title bar without a close box
        for (int n = 1; n <= kKanaButtons; ++n)
            d.controls.push_back(button(kanaButtonName(n).c_str(), kanaButtonX(n), 434, 21, 21, ""));
        rt::ControlDef list = placed("LIST3", rt::Kind::ListBox, 14, 140, 938, 292, "");
        list.vScroll = true;
        d.controls.push_back(list);
        d.controls.push_back(entryField("EDIT165", 77, 294));   // kana name
        d.controls.push_back(entryField("EDIT166", 371, 294));  // kanji name
        d.controls.push_back(entryField("EDIT167", 665, 119));  // birthday
        d.controls.push_back(entryField("EDIT169", 784, 56));   // sex
        rt::ControlDef id = edit("EDIT170", 840, 70, 112, 26);  // ID, shown only
        id.enabled = false;
        id.readOnly = true;
        id.tabStop = false;
        id.back = {192, 192, 192};
        d.controls.push_back(id);
        d.controls.push_back(button("BUTTON177", 14, 105, 651, 28, ""));   // Add or Change
        d.controls.push_back(button("BUTTON179", 672, 105, 175, 28, ""));  // Insert
        d.controls.push_back(button("BUTTON178", 854, 105, 98, 28, ""));   // Delete
        d.controls.push_back(button("BUTTON184", 784, 14, 168, 28, ""));   // File All Delete
        d.controls.push_back(button("BUTTON172", 14, 504, 938, 35, ""));   // CANCEL
        return d;
    }();
    return def;
}

}  // namespace forms

// FORM2: the group editor, where one SUM OF ITEM group's members and its count-message option
// are chosen.
#include "forms/faces.hpp"
#include "forms/form2_layout.hpp"
#include "forms/forms.hpp"

namespace forms {

namespace {

rt::ControlDef editorBox(const std::string& name, int x, int y, const char* caption) {
    rt::ControlDef d = checkBox(name.c_str(), x, y, 14, 14, caption);
    d.font = {mincho(), 12};
    d.back = {192, 192, 192};
    return d;
}

}  // namespace

const rt::FormDef& form2() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM2", "Quorvex_SUM OF ITEM", 989, 366, {"FixedSys", 18});
        d.systemMenu = false;  // a caption bar without a close box: CANCEL and RECORD leave it
        d.topmost = true;
        for (const char* name : {kEditorCancel, kEditorRecord}) {
            rt::ControlDef b = button(name, 805, name == kEditorCancel ? 294 : 259, 161, 28, "");
            b.font = {mincho(), 16};
            d.controls.push_back(b);
        }
        // The boxes' captions never show: the labels are drawn beside them.
        for (int i = 1; i <= 32; ++i) {
            const std::string name = memberBoxName(i);
            d.controls.push_back(editorBox(name, memberBoxX(i), memberBoxY(i), i == 1 ? "" : name.c_str()));
        }
        d.controls.push_back(editorBox(kCountMessageBox, 28, 294, kCountMessageBox));
        // The target count, shown in the gap of the option's sentence; never typed into.
        rt::ControlDef target = edit(kTargetCountField, 392, 287, 77, 28);
        target.font = {mincho(), 20, true};
        target.enabled = false;
        target.readOnly = true;
        d.controls.push_back(target);
        return d;
    }();
    return def;
}

}  // namespace forms

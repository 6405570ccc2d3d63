// FORM14: the reference-interval window. RECORD above the list of rows, the row's label and four
// bound fields above RECORD, CANCEL at the bottom. No close box: CANCEL is the way out.
#include "forms/faces.hpp"
#include "forms/form14.hpp"
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

namespace {

rt::ControlDef field(const referenceWindow::Column& column) {
    rt::ControlDef d = edit(column.field, column.x, referenceWindow::kFieldTop, column.width,
                            referenceWindow::kFieldHeight);
    d.font = {mincho(), 16};
    return d;
}

}  // namespace

const rt::FormDef& form14() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM14", "Quorvex_R.I.", 949, 649, {rt::sj(u8"FixedSys"), 18});
        d.systemMenu = false;  // a title bar without a close box
        d.topmost = true;

        rt::ControlDef cancel = button("BUTTON242", 28, 560, 889, 49, "");
        cancel.font = {mincho(), 22, false, true, false};
        d.controls.push_back(cancel);
        rt::ControlDef record = button("BUTTON243", 28, 119, 889, 35, "");
        record.font = {mincho(), 22, false, true, false};
        d.controls.push_back(record);

        rt::ControlDef list = placed("LIST5", rt::Kind::ListBox, 28, 161, 889, 364, "");
        list.font = {mincho(), 18, false, false, true};
        list.vScroll = true;
        d.controls.push_back(list);

        // The bound fields are multi-line, so Enter puts a line break into them (their change
        // procedures then move on); text they are given by the program raises no change.
        for (size_t i = 1; i < referenceWindow::kColumns.size(); ++i) {
            rt::ControlDef bound = field(referenceWindow::kColumns[i]);
            bound.multiLine = true;
            bound.hScroll = true;
            d.controls.push_back(bound);
        }
        rt::ControlDef label = field(referenceWindow::kColumns[0]);
        label.readOnly = true;
        label.enabled = false;
        d.controls.push_back(label);
        return d;
    }();
    return def;
}

}  // namespace forms

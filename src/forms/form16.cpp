// FORM16: the comment window, the thirty comment lines of the examination as one text.
#include "forms/faces.hpp"
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

const rt::FormDef& form16() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM16", "Quorvex_Comment", 578, 591, {mincho(), 24});
        d.systemMenu = false;  // no close box: Return is the way back
        d.topmost = true;
        rt::ControlDef text = edit("EDIT181", 12, 36, 546, 438);
        text.multiLine = true;
        text.vScroll = true;
        text.hScroll = true;
        text.font = {mincho(), 18};
        d.controls.push_back(text);
        rt::ControlDef lines = placed("LIST6", rt::Kind::ListBox, 12, 390, 540, 20, "");
        lines.visible = false;
        lines.font = {rt::sj(u8"ＭＳ Ｐゴシック"), 14};
        d.controls.push_back(lines);
        rt::ControlDef back = button("BUTTON251", 12, 510, 546, 36, "");
        back.font = {mincho(), 12, false, true, false};
        d.controls.push_back(back);
        return d;
    }();
    return def;
}

}  // namespace forms

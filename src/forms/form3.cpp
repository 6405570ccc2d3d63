// FORM3: the data-folder window, where the folder that holds the result folder is chosen.
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

namespace {

rt::ControlDef pushButton(const char* name, int x, int y, int w, int h, float points) {
    rt::ControlDef d = button(name, x, y, w, h, "");
    d.font = {rt::sj(u8"ＭＳ 明朝"), points, false, true, false};
    return d;
}

}  // namespace

const rt::FormDef& form3() {
    static const rt::FormDef def = [] {
        rt::FormDef d;
        d.name = "FORM3";
        d.caption = "Quorvex_DATA FOLDER";
        d.outerWidth = 648;
        d.outerHeight = 289;
        d.centred = true;
        d.titleBar = true;
        d.systemMenu = false;
        d.topmost = true;
        d.backgroundIndex = 15;
        d.font = {rt::sj(u8"ＭＳ 明朝"), 18, false, false, false};
        d.icon = "cal2";
        d.controls.push_back(pushButton("BUTTON158", 497, 210, 126, 35, 18));
        d.controls.push_back(pushButton("BUTTON159", 245, 210, 217, 35, 18));
        d.controls.push_back(pushButton("BUTTON160", 21, 210, 217, 35, 24));
        // The pending choice: shown, never typed into.
        rt::ControlDef folder = edit("EDIT89", 182, 63, 378, 24);
        folder.font = {rt::sj(u8"ＭＳ 明朝"), 13, false, false, false};
        folder.readOnly = true;
        folder.hScroll = true;
        d.controls.push_back(folder);
        d.controls.push_back(pushButton("BUTTON247", 567, 63, 56, 24, 21));
        return d;
    }();
    return def;
}

}  // namespace forms

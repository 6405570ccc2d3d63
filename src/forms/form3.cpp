// FORM3: the data-folder window, where the folder that holds the result folder is chosen.
#include "forms/faces.hpp"
#include "forms/forms.hpp"

namespace forms {

namespace {

rt::ControlDef pushButton(const char* name, int x, int y, int w, int h, float points) {
    rt::ControlDef d = button(name, x, y, w, h, "");
    d.font = {mincho(), points, false, true, false};
    return d;
}

}  // namespace

const rt::FormDef& form3() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM3", "Quorvex_DATA FOLDER", 648, 289, {mincho(), 18});
        d.systemMenu = false;  // a caption bar without a close box
        d.topmost = true;
        d.controls.push_back(pushButton("BUTTON158", 497, 210, 126, 35, 18));
        d.controls.push_back(pushButton("BUTTON159", 245, 210, 217, 35, 18));
        d.controls.push_back(pushButton("BUTTON160", 21, 210, 217, 35, 24));
        // The pending choice: shown, never typed into.
        rt::ControlDef folder = edit("EDIT89", 182, 63, 378, 24);
        folder.font = {mincho(), 13};
        folder.readOnly = true;
        folder.hScroll = true;
        d.controls.push_back(folder);
        d.controls.push_back(pushButton("BUTTON247", 567, 63, 56, 24, 21));
        return d;
    }();
    return def;
}

}  // namespace forms

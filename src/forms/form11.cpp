// FORM11: the picture view, one picture of the image sheet over a resizable 4:3 window.
#include "forms/forms.hpp"

namespace forms {

const rt::FormDef& form11() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM11", "Quorvex_image", 837, 628, {"FixedSys", 18});
        d.sizable = true;
        d.maximizeBox = true;
        d.topmost = true;
        d.pictureCopyMenu = true;  // the picture to the clipboard
        return d;
    }();
    return def;
}

}  // namespace forms

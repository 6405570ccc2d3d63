// FORM10: the result window. The search row and the display-count boxes on top, the result list,
// CANCEL at the bottom. No close box: CANCEL and opening a result are the ways out.
#include "forms/faces.hpp"
#include "forms/forms.hpp"
#include "rt/text.hpp"

namespace forms {

namespace {

rt::ControlDef italicButton(const char* name, int x, int y, int w, int h, float points) {
    rt::ControlDef d = button(name, x, y, w, h, "");
    d.font = {mincho(), points, false, true, false};
    return d;
}

}  // namespace

const rt::FormDef& form10() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM10", "Quorvex_Open", 960, 598, {rt::sj(u8"FixedSys"), 18});
        d.systemMenu = false;  // a title bar without a close box
        d.topmost = true;

        d.controls.push_back(italicButton("BUTTON229", 21, 511, 910, 35, 22));
        rt::ControlDef list = placed("LIST4", rt::Kind::ListBox, 21, 112, 910, 364, "");
        list.font = {mincho(), 18, false, false, true};
        list.vScroll = true;
        list.tabStop = false;
        d.controls.push_back(list);
        d.controls.push_back(italicButton("BUTTON230", 756, 42, 175, 28, 18));
        d.controls.push_back(italicButton("BUTTON231", 756, 7, 175, 28, 18));
        // The search text is multi-line, so Enter puts a line break into it (its change then
        // starts the search).
        rt::ControlDef search = edit("EDIT171", 147, 49, 175, 25);
        search.font = {mincho(), 16};
        search.multiLine = true;
        d.controls.push_back(search);
        d.controls.push_back(italicButton("BUTTON232", 329, 49, 84, 24, 20));
        d.controls.push_back(italicButton("BUTTON233", 665, 49, 63, 24, 20));
        // A field that shows nothing, under the display counts: it holds the focus while a search
        // runs, so a screen reader meets it there (it is named after the display counts' caption).
        rt::ControlDef spare = edit("EDIT172", 539, 28, 49, 25);
        spare.font = {mincho(), 16};
        spare.visible = false;
        spare.hScroll = true;
        d.controls.push_back(spare);
        for (int k = 0; k < 4; ++k) {
            static const char* const names[] = {"CHECK38", "CHECK39", "CHECK40", "CHECK41"};
            rt::ControlDef box = checkBox(names[k], 504 + 56 * k, 7, 14, 14);
            box.font = {rt::sj(u8"ＭＳ Ｐゴシック"), 12};
            d.controls.push_back(box);
        }
        // The search field changes its painted caption with the search mode (by name or by ID).
        nameControls(d, {{"LIST4", u8"OPEN"},
                         {"EDIT171", u8"検索"},
                         {"CHECK38", u8"表示件数 50"},
                         {"CHECK39", u8"表示件数 100"},
                         {"CHECK40", u8"表示件数 200"},
                         {"CHECK41", u8"表示件数 500"},
                         {"EDIT172", u8"表示件数"}});
        return d;
    }();
    return def;
}

}  // namespace forms

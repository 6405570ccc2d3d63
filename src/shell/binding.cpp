// Binding the main window's controls at start-up: the item rows with the key display, then every
// other control the program drives, with their fonts and captions.
#include "counting/item_controls.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/drawing.hpp"
#include "shell/key_display.hpp"
#include "shell/settings_record.hpp"
#include "shell/startup.hpp"

namespace {

// Looks the control up by name and gives it the face "ＭＳ 明朝" at `points`; bold and italic
// stay as the window's definition marks them.
rt::Control* bindControl(Quorvex& q, const std::string& name, float points) {
    rt::Control& c = q.shell.MAINFORM->control(name);
    c.setFontName(draw::mincho());
    c.setFontSize(points);
    return &c;
}

}  // namespace

void bindItemRows(Quorvex& q) {
    rt::Form& main = *q.shell.MAINFORM;
    CountingState& c = q.counting;
    c.EDIT7 = c.bound.key = &main.control("EDIT7");

    KeysState& k = q.keys;
    k.KEY_DISPLAY_FLAG = "0";
    k.KEY_DISPLAY_FLAG = readKeyDisplayFlag(q);
    const bool showKeys = rt::val(k.KEY_DISPLAY_FLAG) == 1;
    k.CHECK43 = &main.control("check43");
    k.CHECK43->setCheck(showKeys ? 1 : 0);

    for (int i = 1; i <= counting::kItems; ++i) {
        const counting::ItemControlNames n = counting::itemControls(i);
        ItemControlRefs& row = c.bound.items[static_cast<size_t>(i)];
        row.name = bindControl(q, counting::buttonName(n.nameButton), 16);
        row.name->setText(rt::trim(c.KISODATA_FIELD(i)));
        row.add = bindControl(q, counting::buttonName(n.addButton), 14);
        row.subtract = bindControl(q, counting::buttonName(n.subtractButton), 14);
        row.count = bindControl(q, counting::editName(n.countField), 16);
        row.percent = bindControl(q, counting::editName(n.percentField), 16);
    }
    // The definition leaves the add and subtract buttons blank: this puts the arrows on them.
    if (showKeys)
        KEYDISP_ON(q);
    else
        KEYDISP_OFF(q);
}

void bindOtherControls(Quorvex& q) {
    CountingState& c = q.counting;
    ShellState& s = q.shell;
    PeopleState& p = q.people;
    for (int g = 1; g <= 3; ++g)
        c.bound.groupFields[static_cast<size_t>(g)] = bindControl(q, counting::editName(counting::groupField(g)), 16);
    c.bound.total = bindControl(q, counting::editName(counting::kTotalField), 16);

    static constexpr int kGroupNameButtons[] = {129, 131, 132};
    for (int g = 1; g <= 3; ++g) {
        rt::Control* name = q.groups.GROUP_NAME_BUTTON(g) = bindControl(q, counting::buttonName(kGroupNameButtons[g - 1]), 14);
        name->setText(rt::shortenCaption(c.KISODATA_FIELD(32 + g), 12));
    }

    // The target-count label inside its box, taken as stored (MAINFORM_START draws the default
    // over it when nothing usable is stored).
    rt::Canvas& canvas = s.MAINFORM->canvas();
    canvas.setFontSize(14);
    const rt::Bytes label = rt::trim(c.KISODATA_FIELD(36)) + " counts";
    draw::text(canvas, 465, 656, label, 7, 4);
    draw::text(canvas, 464, 655, label, 0, 4);

    for (int k = 1; k <= 12; ++k) {
        s.OPTIONAL_NAME_BUTTON(k) = bindControl(q, counting::buttonName(138 + k), 15);
        s.OPTIONAL_NAME_BUTTON(k)->setText(rt::trim(c.KISODATA_FIELD(37 + k)));
    }
    for (int k = 1; k <= 12; ++k) s.OPTIONAL_VALUE_FIELD(k) = bindControl(q, counting::editName(71 + k), 16);

    p.EDIT84 = bindControl(q, "EDIT84", 16);
    p.EDIT85 = bindControl(q, "EDIT85", 16);
    p.EDIT86 = bindControl(q, "EDIT86", 16);
    p.EDIT87 = bindControl(q, "EDIT87", 16);
    p.EDIT88 = bindControl(q, "EDIT88", 14);

    s.BUTTON151 = bindControl(q, "BUTTON151", 12);
    s.BUTTON151->setText(rt::shortenCaption(s.FACILITY_NAME, 36));
    s.BUTTON152 = bindControl(q, "BUTTON152", 12);
    s.BUTTON152->setText(rt::shortenCaption(s.MEASUREMENT_NAME, 20));

    const struct {
        rt::Control*& holder;
        const char* name;
        const char* caption;
    } kActions[] = {
        {s.BUTTON157, "BUTTON157", "NEW"},     {s.BUTTON168, "BUTTON168", "OPEN"},
        {s.BUTTON169, "BUTTON169", "SAVE"},    {s.BUTTON170, "BUTTON170", "EXPORT this data"},
        {s.BUTTON171, "BUTTON171", "PRINTER"}, {s.BUTTON250, "BUTTON250", "EXPORT database"},
    };
    for (const auto& a : kActions) {
        a.holder = bindControl(q, a.name, 16);
        a.holder->setText(a.caption);
    }
}

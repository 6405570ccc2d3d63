// Binding the main window's controls: every control the program drives is looked up by name once
// when start-up takes the window; the faces and captions follow at their place in start-up.
#include "shell/binding.hpp"

#include "counting/item_rows.hpp"
#include "counting/spots.hpp"
#include "forms/item_controls.hpp"
#include "program/drawing.hpp"
#include "rt/text.hpp"

namespace {

// Gives the control the face "ＭＳ 明朝" at `points`; bold and italic stay as the window's
// definition marks them.
rt::Control& setFace(rt::Control& c, float points) {
    c.setFontName(draw::mincho());
    c.setFontSize(points);
    return c;
}

}  // namespace

namespace shell {

void bindMainWindowControls(Quorvex& q) {
    ShellState& s = q.shell;
    PeopleState& p = q.people;
    HistogramState& h = q.histogram;
    const rt::Form& main = *q.program.MAINFORM;
    const struct {
        rt::Control*& holder;
        const char* name;
    } kControls[] = {
        {q.groups.CHECK45, "CHECK45"}, {q.groups.CHECK46, "CHECK46"},  {q.counting.CHECK33, "CHECK33"},
        {s.COMBO3, "COMBO3"},          {q.program.EDIT156, "EDIT156"}, {s.BUTTON151, "BUTTON151"},
        {s.BUTTON152, "BUTTON152"},    {s.BUTTON157, "BUTTON157"},     {s.BUTTON168, "BUTTON168"},
        {s.BUTTON169, "BUTTON169"},    {s.BUTTON170, "BUTTON170"},     {s.BUTTON171, "BUTTON171"},
        {s.BUTTON250, "BUTTON250"},    {p.BUTTON166, "BUTTON166"},     {p.BUTTON167, "BUTTON167"},
        {p.COMBO1, "COMBO1"},          {p.COMBO2, "COMBO2"},           {p.EDIT84, "EDIT84"},
        {p.EDIT85, "EDIT85"},          {p.EDIT86, "EDIT86"},           {p.EDIT87, "EDIT87"},
        {p.EDIT88, "EDIT88"},          {h.CHECK42, "CHECK42"},         {h.CHECK34, "CHECK34"},
        {h.CHECK35, "CHECK35"},        {h.CHECK36, "CHECK36"},         {h.CHECK37, "CHECK37"},
        {q.keys.CHECK43, "CHECK43"},
    };
    for (const auto& c : kControls) c.holder = &main.control(c.name);
    for (int g = 1; g <= 3; ++g)
        q.groups.GROUP_NAME_BUTTON(g) = &main.control(forms::buttonName(forms::groupNameButton(g)));
    // The optional values: name buttons BUTTON139..BUTTON150, fields EDIT72..EDIT83.
    for (int k = 1; k <= 12; ++k) {
        q.counting.OPTIONAL_NAME_BUTTON(k) = &main.control(forms::buttonName(138 + k));
        q.program.OPTIONAL_VALUE_FIELD(k) = &main.control(forms::editName(71 + k));
    }
    counting::bindCountingControls(q);
}

}  // namespace shell

void bindOtherControls(Quorvex& q) {
    CountingState& c = q.counting;
    ShellState& s = q.shell;
    PeopleState& p = q.people;
    for (int g = 1; g <= 3; ++g) setFace(*c.bound.groupFields[static_cast<size_t>(g)], 16);
    setFace(*c.bound.total, 16);

    for (int g = 1; g <= 3; ++g)
        setFace(*q.groups.GROUP_NAME_BUTTON(g), 14).setText(rt::shortenCaption(c.KISODATA_FIELD(32 + g), 12));

    // The target-count label inside its box: the target the stored slot puts in force.
    counting::targetBoxLabel(q.program.MAINFORM->canvas(), counting::startTarget(c.KISODATA_FIELD(36)), false);

    for (int k = 1; k <= 12; ++k)
        setFace(*q.counting.OPTIONAL_NAME_BUTTON(k), 15).setText(rt::trim(c.KISODATA_FIELD(37 + k)));
    for (int k = 1; k <= 12; ++k) setFace(*q.program.OPTIONAL_VALUE_FIELD(k), 16);

    for (rt::Control* field : {p.EDIT84, p.EDIT85, p.EDIT86, p.EDIT87}) setFace(*field, 16);
    setFace(*p.EDIT88, 14);

    setFace(*s.BUTTON151, 12).setText(rt::shortenCaption(q.program.FACILITY_NAME, 36));
    setFace(*s.BUTTON152, 12).setText(rt::shortenCaption(q.program.MEASUREMENT_NAME, 20));

    const struct {
        rt::Control* button;
        const char* caption;
    } kActions[] = {
        {s.BUTTON157, "NEW"},     {s.BUTTON168, "OPEN"},
        {s.BUTTON169, "SAVE"},    {s.BUTTON170, "EXPORT this data"},
        {s.BUTTON171, "PRINTER"}, {s.BUTTON250, "EXPORT database"},
    };
    for (const auto& a : kActions) setFace(*a.button, 16).setText(a.caption);
}

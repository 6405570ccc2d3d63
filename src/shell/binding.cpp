// Binding the main window's controls: every control the program drives is looked up by name once
// when start-up takes the window; the faces and captions follow at their place in start-up.
#include "shell/binding.hpp"

#include "counting/item_rows.hpp"
#include "counting/spots.hpp"
#include "forms/item_controls.hpp"
#include "program/kisodata_file.hpp"
#include "program/windows.hpp"
#include "rt/text.hpp"

namespace {

// The action buttons beside the counting area.
constexpr ControlCaption kActionCaptions[] = {
    {"BUTTON157", 16, u8"NEW"},     {"BUTTON168", 16, u8"OPEN"},
    {"BUTTON169", 16, u8"SAVE"},    {"BUTTON170", 16, u8"EXPORT this data"},
    {"BUTTON171", 16, u8"PRINTER"}, {"BUTTON250", 16, u8"EXPORT database"},
};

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
        {s.BUTTON152, "BUTTON152"},    {p.BUTTON166, "BUTTON166"},     {p.BUTTON167, "BUTTON167"},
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
    for (int g = 1; g <= 3; ++g) setMinchoFace(*c.bound.groupFields[static_cast<size_t>(g)], 16);
    setMinchoFace(*c.bound.total, 16);

    for (int g = 1; g <= 3; ++g)
        setMinchoFace(*q.groups.GROUP_NAME_BUTTON(g), 14)
            .setText(rt::shortenCaption(kisodata::groupName(q.program, g), 12));

    // The target-count label inside its box: the target the stored slot puts in force.
    counting::targetBoxLabel(q.program.MAINFORM->canvas(), counting::startTarget(kisodata::targetCount(q.program)),
                             false);

    for (int k = 1; k <= 12; ++k)
        setMinchoFace(*q.counting.OPTIONAL_NAME_BUTTON(k), 15)
            .setText(rt::trim(kisodata::optionalValueName(q.program, k)));
    for (int k = 1; k <= 12; ++k) setMinchoFace(*q.program.OPTIONAL_VALUE_FIELD(k), 16);

    for (rt::Control* field : {p.EDIT84, p.EDIT85, p.EDIT86, p.EDIT87}) setMinchoFace(*field, 16);
    setMinchoFace(*p.EDIT88, 14);

    setMinchoFace(*s.BUTTON151, 12).setText(rt::shortenCaption(q.program.FACILITY_NAME, 36));
    setMinchoFace(*s.BUTTON152, 12).setText(rt::shortenCaption(q.program.MEASUREMENT_NAME, 20));

    captionControls(*q.program.MAINFORM, kActionCaptions);
}

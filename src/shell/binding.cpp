// The shell's main-window controls (the wave list, the two facility buttons), bound with every
// owner's when start-up takes the window; the faces and captions of the controls outside the item
// rows follow at their place in start-up.
#include "shell/binding.hpp"

#include "counting/spots.hpp"
#include "forms/item_controls.hpp"
#include "program/kisodata_file.hpp"
#include "program/main_window_controls.hpp"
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

void bindShellControls(Quorvex& q, const rt::Form& main) {
    ShellState& s = q.shell;
    bindControls(main, {{s.COMBO3, "COMBO3"}, {s.BUTTON151, "BUTTON151"}, {s.BUTTON152, "BUTTON152"}});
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

// The shell's part of the main window: everything outside the 32 item rows, the key-capture
// field and the total. Controls are listed top to bottom as the operator meets them; the order of
// creation is the tab order. Fonts left empty here are set when start-up binds the control; the
// bold and italic marks given here stay through that.
#include <string>

#include "forms/forms.hpp"
#include "forms/item_controls.hpp"
#include "forms/mainform_parts.hpp"

namespace forms {

namespace {

rt::ControlDef marked(rt::ControlDef d, bool bold, bool italic) {
    d.font.bold = bold;
    d.font.italic = italic;
    return d;
}

rt::ControlDef multiLine(const char* name, int x, int y, int w, int h) {
    rt::ControlDef d = edit(name, x, y, w, h);
    d.multiLine = true;
    return d;
}

rt::ControlDef dropDownList(const char* name, int x, int y, int w, int droppedHeight) {
    rt::ControlDef d = edit(name, x, y, w, droppedHeight);
    d.kind = rt::Kind::ComboBox;
    d.vScroll = true;
    return d;
}

// A text label that the definition keeps hidden (the pointer hints write it; nothing shows it).
rt::ControlDef hiddenLabel(const char* name) {
    rt::ControlDef d = edit(name, 0, 0, 0, 0);
    d.kind = rt::Kind::Label;
    d.visible = false;
    d.tabStop = false;
    return d;
}

// Header: the examination date, the facility and measurement names, the staff-list captions and
// choosers, the patient fields.
void appendHeader(std::vector<rt::ControlDef>& c) {
    rt::ControlDef date = edit("EDIT156", 280, 21, 105, 19);
    date.imeMode = 2;
    date.maxLength = 20;
    c.push_back(date);

    c.push_back(button("BUTTON151", 203, 42, 273, 22, ""));  // facility name
    c.push_back(button("BUTTON152", 588, 42, 161, 22, ""));  // measurement name
    c.push_back(button("BUTTON166", 756, 42, 75, 23, ""));   // caption of the doctor list
    c.push_back(dropDownList("COMBO1", 833, 42, 105, 200));  // doctors
    c.push_back(button("BUTTON167", 756, 70, 124, 23, ""));  // caption of the technician list
    c.push_back(dropDownList("COMBO2", 882, 70, 105, 200));  // technicians

    c.push_back(marked(multiLine("EDIT84", 91, 70, 154, 22), true, false));  // patient name
    c.push_back(marked(multiLine("EDIT85", 357, 70, 100, 22), true, true));  // birthday
    c.push_back(marked(multiLine("EDIT86", 504, 70, 47, 22), true, true));   // age
    c.push_back(marked(multiLine("EDIT87", 602, 70, 35, 22), true, true));   // sex
    rt::ControlDef id = multiLine("EDIT88", 686, 70, 63, 22);                // patient ID
    id.imeMode = 2;
    c.push_back(id);
}

// The twelve optional values, three rows of four: name button k and value field k side by side.
void appendOptionalValues(std::vector<rt::ControlDef>& c) {
    for (int k = 1; k <= 12; ++k) {
        const int col = (k - 1) % 4, row = (k - 1) / 4;
        const int x = 35 + 161 * col, y = 140 + 28 * row;
        rt::ControlDef name = button(buttonName(138 + k).c_str(), x, y, 75, 21, "");
        name.accessibleName = placeName("Optional value", k);  // until the value is named
        c.push_back(marked(name, true, true));
        rt::ControlDef value = multiLine(editName(71 + k).c_str(), x + 77, y, 63, 21);
        value.maxLength = 10;
        value.accessibleName = placeName("Optional value", k);  // beside its name button
        c.push_back(marked(value, true, false));
    }
}

// The histogram switch and the four bar-count boxes below the chart (no captions: the numbers
// beside them are painted). The boxes' numbers do not follow the bar counts.
void appendHistogramBoxes(std::vector<rt::ControlDef>& c) {
    c.push_back(checkBox("CHECK42", 728, 231, 14, 14));
    c.push_back(checkBox("CHECK36", 854, 231, 14, 14));  // 8 bars
    c.push_back(checkBox("CHECK34", 882, 231, 14, 14));  // 16 bars
    c.push_back(checkBox("CHECK37", 917, 231, 14, 14));  // 24 bars
    c.push_back(checkBox("CHECK35", 952, 231, 14, 14));  // 32 bars
}

// The action buttons, in one row in the free band between the optional values and the item
// labels, clear of the chart, its captions and every painted panel.
void appendActionButtons(std::vector<rt::ControlDef>& c) {
    struct Action {
        const char* name;
        int x, w;
        const char* caption;
    };
    static constexpr Action kActions[] = {
        {"BUTTON157", 35, 60, "NEW"},
        {"BUTTON168", 99, 70, "OPEN"},
        {"BUTTON169", 173, 70, "SAVE"},
        {"BUTTON171", 247, 95, "PRINTER"},
        {"BUTTON170", 346, 180, "EXPORT this data"},
        {"BUTTON250", 530, 170, "EXPORT database"},
    };
    for (const Action& a : kActions) c.push_back(marked(button(a.name, a.x, 227, a.w, 30, a.caption), false, true));
}

// The name buttons of the three SUM OF ITEM groups (their sum fields belong to the counting part);
// then the display-mode pair.
void appendGroups(std::vector<rt::ControlDef>& c) {
    for (int g = 1; g <= 3; ++g) {
        c.push_back(button(buttonName(groupNameButton(g)).c_str(), 140 + 308 * (g - 1), 623, 110, 21, ""));
        c.back().accessibleName = placeName("SUM OF ITEM", g);  // until the group is named
    }
    // Ticked CHECK45 = sums as percentages, ticked CHECK46 = as counts ("%" and "Co" are painted).
    c.push_back(checkBox("CHECK45", 959, 623, 14, 12, "CHECK45"));
    c.push_back(checkBox("CHECK46", 959, 637, 14, 12, "CHECK46"));
}

// The key display and sound switches and the wave chooser at the foot of the window.
void appendSwitchesAndSound(std::vector<rt::ControlDef>& c) {
    c.push_back(checkBox("CHECK43", 189, 686, 14, 12));  // "Show Key" is painted beside it
    c.push_back(checkBox("CHECK33", 308, 686, 14, 12));  // "Sound On" is painted beside it
    c.push_back(dropDownList("COMBO3", 70, 735, 476, 182));
}

}  // namespace

void appendShellControls(std::vector<rt::ControlDef>& controls) {
    appendHeader(controls);
    appendOptionalValues(controls);
    appendHistogramBoxes(controls);
    appendActionButtons(controls);
    appendGroups(controls);
    appendSwitchesAndSound(controls);
    // TIMER1 is disabled in the definition; TIMER2 and TIMER3 drive the pointer hints, which
    // write the two hidden labels.
    controls.push_back(timer("TIMER1", 0));
    controls.push_back(timer("TIMER2", 10));
    controls.push_back(timer("TIMER3", 10));
    controls.push_back(hiddenLabel("TEXT1"));
    controls.push_back(hiddenLabel("TEXT2"));
}

}  // namespace forms

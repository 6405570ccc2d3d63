// The counting part of the main window: the key-capture field, the 32 item cells, the three
// group-sum fields and the total. The cells are one loop; the numbering exceptions of items 1
// and 2 live in item_controls.hpp.
#include <string>

#include "forms/faces.hpp"
#include "forms/forms.hpp"
#include "forms/item_controls.hpp"
#include "forms/mainform_parts.hpp"

namespace forms {
namespace {

// A read-only result field: teal text on white, bold Mincho.
rt::ControlDef resultField(const std::string& name, int x, int y, int h) {
    rt::ControlDef d = edit(name.c_str(), x, y, 63, h);
    d.readOnly = true;  // scrolls horizontally as its text grows
    d.text = {0, 128, 128};
    d.back = {255, 255, 255};
    d.font = {mincho(), 14, true, false, false};
    return d;
}

rt::ControlDef countField(const std::string& name, int x, int y) {
    rt::ControlDef d = edit(name.c_str(), x, y, 49, 21);
    d.multiLine = true;
    d.digitsOnly = true;
    d.maxLength = 2000;  // it scrolls as the text grows; it has no scroll bars
    d.imeMode = 0;       // the main window's input context
    d.font = {mincho(), 14, false, false, false};
    return d;
}

rt::ControlDef itemButton(const std::string& name, int x, int y, int w, float points) {
    rt::ControlDef d = button(name.c_str(), x, y, w, 21, "");
    d.font = {mincho(), points, false, false, false};
    return d;
}

}  // namespace

void appendCountingControls(std::vector<rt::ControlDef>& controls) {
    // The hidden key-capture field that holds the focus while the operator counts.
    rt::ControlDef key = edit("EDIT7", 910, 707, 84, 21);
    key.visible = false;
    controls.push_back(key);

    for (int i = 1; i <= kItems; ++i) {
        const ItemControlNames n = itemControls(i);
        const int x = cellX(i), y = cellY(i);
        // The fields are named after the item's label painted above them ("ITEM_01").
        const std::string label = (i < 10 ? "ITEM_0" : "ITEM_") + std::to_string(i);
        controls.push_back(itemButton(buttonName(n.nameButton), x, y, 112, 16));
        controls.back().accessibleName = placeName("Item", i);  // until the item is named
        controls.push_back(countField(editName(n.countField), x, y + 21));
        controls.back().accessibleName = label + " count";
        controls.push_back(resultField(editName(n.percentField), x + 49, y + 21, 21));
        controls.back().accessibleName = label + " %";
        controls.push_back(itemButton(buttonName(n.addButton), x, y + 42, 49, 14));
        controls.push_back(itemButton(buttonName(n.subtractButton), x + 49, y + 42, 49, 14));
    }

    constexpr int kGroupFieldX[] = {252, 560, 868};
    for (int g = 1; g <= 3; ++g) {
        controls.push_back(resultField(editName(groupField(g)), kGroupFieldX[g - 1], 623, 21));
        controls.back().accessibleName = "SUM OF ITEM_" + std::to_string(g);
    }

    rt::ControlDef total = resultField(editName(kTotalField), 91, 651, 22);
    total.maxLength = 4;
    total.digitsOnly = true;
    total.accessibleName = "Total";
    controls.push_back(total);
}

}  // namespace forms

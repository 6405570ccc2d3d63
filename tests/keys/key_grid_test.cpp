// The key window's grid: which fields belong to which item, where they stand, and the Enter
// ring through them; and the window's definition built on it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forms/forms.hpp"
#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"

namespace {

using namespace forms;

// Linear search of FORM4's controls by name. A miss records a failure but returns the first
// control, so the caller keeps a valid reference and the test goes on.
const rt::ControlDef& controlDef(const char* name) {
    for (const rt::ControlDef& c : form4().controls)
        if (c.name == name) return c;
    ADD_FAILURE() << "no control " << name;
    return form4().controls.front();
}

// The columns are items 1–8, 9–16, 17–24 and 25–32. The subtract field stands 35 to the right of
// the add field. Rows step 28 down from 63, so item 8 is at 63+7×28=259, and each label sits one
// pixel lower than its fields.
TEST(KeyGrid, ItemsTheirFieldsAndPlaces) {
    const struct {
        int item;
        const char* add;
        const char* subtract;
        int addX, subtractX, y, labelX, labelY;
        const char* nextAfterSubtract;
    } rows[] = {
        {1, "EDIT90", "EDIT98", 112, 147, 63, 30, 64, "EDIT91"},
        {2, "EDIT91", "EDIT99", 112, 147, 91, 30, 92, "EDIT92"},
        {8, "EDIT97", "EDIT105", 112, 147, 259, 30, 260, "EDIT106"},
        {9, "EDIT106", "EDIT114", 280, 315, 63, 200, 64, "EDIT107"},
        {16, "EDIT113", "EDIT121", 280, 315, 259, 200, 260, "EDIT122"},
        {17, "EDIT122", "EDIT130", 455, 490, 63, 370, 64, "EDIT123"},
        {24, "EDIT129", "EDIT137", 455, 490, 259, 370, 260, "EDIT138"},
        {25, "EDIT138", "EDIT146", 623, 658, 63, 540, 64, "EDIT139"},
        {30, "EDIT143", "EDIT151", 623, 658, 203, 540, 204, "EDIT144"},
        {32, "EDIT145", "EDIT153", 623, 658, 259, 540, 260, "EDIT90"},
    };
    for (const auto& r : rows) {
        const std::string what = "item " + std::to_string(r.item);
        EXPECT_EQ(editName(addKeyField(r.item)), r.add) << what;
        EXPECT_EQ(editName(subtractKeyField(r.item)), r.subtract) << what;
        // The Enter ring goes from an item's add field to its own subtract field, then to the next
        // item's add field. Item 8 passes to item 9's EDIT106, and item 32 wraps to EDIT90.
        EXPECT_EQ(editName(nextKeyField(addKeyField(r.item))), r.subtract) << what;
        EXPECT_EQ(editName(nextKeyField(subtractKeyField(r.item))), r.nextAfterSubtract) << what;
        EXPECT_EQ(itemLabelX(r.item), r.labelX) << what;
        EXPECT_EQ(itemLabelY(r.item), r.labelY) << what;
        // The definition places the fields there, 21 x 21.
        const rt::ControlDef& add = controlDef(r.add);
        const rt::ControlDef& subtract = controlDef(r.subtract);
        EXPECT_EQ(add.x, r.addX) << what;
        EXPECT_EQ(subtract.x, r.subtractX) << what;
        EXPECT_EQ(add.y, r.y) << what;
        EXPECT_EQ(subtract.y, r.y) << what;
        for (const rt::ControlDef* d : {&add, &subtract}) {
            EXPECT_EQ(d->w, 21) << what;
            EXPECT_EQ(d->h, 21) << what;
        }
    }
}

TEST(KeyGrid, EveryFieldBelongsToOneItemAndTheRingVisitsAll) {
    std::set<int> fields;
    for (int i = 1; i <= kKeyItems; ++i) {
        for (const bool subtract : {false, true}) {
            const int n = subtract ? subtractKeyField(i) : addKeyField(i);
            EXPECT_EQ(keyFieldPlace(n).item, i) << n;
            EXPECT_EQ(keyFieldPlace(n).subtract, subtract) << n;
            fields.insert(n);
        }
    }
    // 64 distinct numbers from 90 to 153 can only be every number in that range, each used once.
    EXPECT_EQ(fields.size(), 64u);
    EXPECT_EQ(*fields.begin(), 90);
    EXPECT_EQ(*fields.rbegin(), 153);

    // One cycle: 64 steps from EDIT90 visit every field once and come back to it.
    std::set<int> visited;
    int n = kFirstKeyField;
    for (int step = 0; step < 64; ++step) {
        visited.insert(n);
        n = nextKeyField(n);
    }
    // Returning to EDIT90 after exactly 64 steps while visiting all 64 fields proves a single
    // cycle, with no shorter loop.
    EXPECT_EQ(n, kFirstKeyField);
    EXPECT_EQ(visited, fields);
}

TEST(KeyGrid, TheWindowsDefinition) {
    const rt::FormDef& d = form4();
    EXPECT_EQ(d.name, "FORM4");
    EXPECT_EQ(d.caption, "Quorvex_keyboard");
    EXPECT_EQ(d.outerWidth, 727);
    EXPECT_EQ(d.outerHeight, 394);
    EXPECT_TRUE(d.centred);
    EXPECT_TRUE(d.titleBar);
    EXPECT_FALSE(d.systemMenu);  // no close box
    EXPECT_FALSE(d.sizable);
    EXPECT_TRUE(d.topmost);
    // Creation order is the Tab order: CANCEL, RECORD, then the key fields by number.
    ASSERT_EQ(d.controls.size(), 66u);
    EXPECT_EQ(d.controls[0].name, "BUTTON161");
    EXPECT_EQ(d.controls[1].name, "BUTTON162");
    for (int n = 90; n <= 153; ++n) {
        const rt::ControlDef& c = d.controls[static_cast<size_t>(n - 88)];
        EXPECT_EQ(c.name, editName(n));
        EXPECT_EQ(c.kind, rt::Kind::Edit) << n;
        EXPECT_TRUE(c.multiLine) << n;  // Enter puts a line break into the field
        EXPECT_FALSE(c.vScroll || c.hScroll) << n;
        EXPECT_TRUE(c.tabStop) << n;
        EXPECT_EQ(c.imeMode, 0) << n;
        EXPECT_EQ(c.font.size, 14) << n;
    }
    const struct {
        const char* name;
        int x;
    } buttons[] = {{"BUTTON161", 581}, {"BUTTON162", 434}};
    // Both buttons share their row, size and italic font; only their x differs.
    for (const auto& b : buttons) {
        const rt::ControlDef& c = controlDef(b.name);
        EXPECT_EQ(c.kind, rt::Kind::Button);
        EXPECT_EQ(c.x, b.x);
        EXPECT_EQ(c.y, 315);
        EXPECT_EQ(c.w, 119);
        EXPECT_EQ(c.h, 35);
        EXPECT_TRUE(c.font.italic);
        EXPECT_EQ(c.caption, "");  // set when the window opens
    }
}

}  // namespace

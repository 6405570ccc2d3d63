// The group display mode read at start-up: what each stored value shows in the two boxes, and a
// file that is missing or a folder of that name (neither created nor reported).
#include <gtest/gtest.h>

#include "groups/display_mode.hpp"
#include "support/prepared_window.hpp"
#include "support/stored_settings.hpp"

namespace {

using namespace testing_support;
using Prepared = PreparedWindow;

TEST(SettingsRead, GroupDisplayModeAndItsBoxes) {
    struct Case {
        const char* what;
        Stored stored;
        const char* mode;
        int check45;
        bool damaged = false;
    };
    const Case cases[] = {
        {"missing", missing(), "1", 1},
        {"a folder of that name", folder(), "1", 1},
        {"empty", content(""), "1", 1},
        // A short record is damaged: reported, the default kept.
        {"shorter than a record", content("0"), "1", 1, true},
        {"1", content(flagRecord("1", 3, 256)), "1", 1},
        {"0", content(flagRecord("0", 3, 256)), "0", 0},
        // Anything but 1 shows the sums as counts, and the mode says so too.
        {"2", content(flagRecord("2", 3, 256)), "0", 0},
        {"blanks", content(flagRecord("", 3, 256)), "0", 0},
        {"letters", content(flagRecord("abc", 3, 256)), "0", 0},
        {"not cp932", content(flagRecord("\x81\xff\x81", 3, 256)), "0", 0},
        {"several records", content(flagRecord("1", 3, 256) + flagRecord("0", 3, 256)), "1", 1},
    };
    for (const Case& c : cases) {
        Prepared h;
        place(h, "XR_SYSTEM/SUMOI_HYOU", c.stored);
        readGroupDisplayMode(*h.q);
        EXPECT_EQ(h.q->groups.GROUP_DISPLAY_MODE, c.mode) << c.what;
        EXPECT_EQ(h.q->groups.CHECK45->check(), c.check45) << c.what;
        EXPECT_EQ(h.q->groups.CHECK46->check(), 1 - c.check45) << c.what;
        EXPECT_EQ(h.q->groups.DISPLAY_MODE_LOADED, !c.damaged) << c.what;
        expectUntouched(h, "XR_SYSTEM/SUMOI_HYOU", c.stored, false, c.what);
        expectErrorBoxFor(h, "XR_SYSTEM\\SUMOI_HYOU", c.damaged, c.what);
    }
}

}  // namespace

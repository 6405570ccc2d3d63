// The histogram settings read at start-up: the chart switch and its box, and the bar count
// taken from KISODATA with its four boxes.
#include <gtest/gtest.h>

#include "histogram/bar_count.hpp"
#include "histogram/chart_switch.hpp"
#include "program/kisodata_file.hpp"
#include "support/prepared_window.hpp"
#include "support/stored_settings.hpp"

namespace {

using namespace testing_support;
using Prepared = PreparedWindow;

// Each case names the state of XR_SYSTEM/HISTOG, the text HISTOGRAM_ON should hold and the CHECK42
// tick. The tick is 1 only for a value that trims to exactly "1". Any other value, such as "2" or
// "yes", is kept as read but leaves the box clear.
TEST(SettingsRead, HistogramSwitch) {
    const FlagCase cases[] = {
        {"missing", missing(), "", 0},
        {"empty", content(""), "", 0},
        {"1", content(flagRecord("1", 10, 50)), "1", 1},
        {"0", content(flagRecord("0", 10, 50)), "0", 0},
        {"blanks", content(flagRecord("", 10, 50)), "", 0},
        {"full-width blanks around 1",
         content(flagRecord("\x81\x40"
                            "1\x81\x40",
                            10, 50)),
         "1", 1},
        {"2: kept, box clear", content(flagRecord("2", 10, 50)), "2", 0},
        {"letters", content(flagRecord("yes", 10, 50)), "yes", 0},
        {"shorter than a record", content("1"), "", 0, true},
        {"a folder of that name", folder(), "", 0, true},
    };
    // The two lambdas let the shared helper read back the stored text and the box tick after
    // readHistogramSwitch has run.
    expectFlagReads<Prepared>(
        "XR_SYSTEM/HISTOG", cases, readHistogramSwitch, [](Quorvex& q) { return q.histogram.HISTOGRAM_ON; },
        [](Quorvex& q) { return q.histogram.CHECK42->check(); });
}

TEST(SettingsRead, BarCountFromKisodata) {
    struct Case {
        std::string slot;
        const char* classes;
        const char* ticked;  // the one box ticked, or nullptr
    };
    // Slots "8", "16", "24" and "32" tick one box each. Empty, "0" and "abc" fall back to "16"
    // with CHECK34. "08" and "8.0" keep their own text but tick CHECK36, so the box is chosen by
    // numeric value. "12", "40" and "16.5" are kept and tick no box. A slot padded with full-width
    // and ASCII blanks is trimmed to "24".
    const Case cases[] = {
        {"8", "8", "CHECK36"},
        {"16", "16", "CHECK34"},
        {"24", "24", "CHECK37"},
        {"32", "32", "CHECK35"},
        {"", "16", "CHECK34"},
        {"0", "16", "CHECK34"},
        {"abc", "16", "CHECK34"},
        {"08", "08", "CHECK36"},
        {"8.0", "8.0", "CHECK36"},
        {"12", "12", nullptr},
        {"40", "40", nullptr},
        {"16.5", "16.5", nullptr},
        {"\x81\x40"
         "24" +
             std::string(26, ' '),
         "24", "CHECK37"},
    };
    for (const Case& c : cases) {
        Prepared h;
        kisodata::barCount(h.q->program) = c.slot;
        // restoreBarCount takes its input only from the slot just set in h.q->program.
        restoreBarCount(*h.q);
        EXPECT_EQ(h.q->histogram.HISTOGRAM_CLASSES, c.classes) << c.slot;
        EXPECT_EQ(kisodata::barCount(h.q->program), c.slot);  // the default is never stored
        // Exactly one of the four boxes matches c.ticked; when c.ticked is nullptr, all four must
        // be clear.
        for (const char* box : {"CHECK34", "CHECK35", "CHECK36", "CHECK37"})
            EXPECT_EQ(h.rt->mainForm()->control(box).check(), c.ticked && std::string(box) == c.ticked ? 1 : 0)
                << c.slot << " " << box;
    }
}

}  // namespace

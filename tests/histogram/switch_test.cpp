// The chart's switch (CHECK42) and the bar-count boxes under the chart: ticks, stored bytes,
// redraws, focus, and failed writes.
#include <cstring>
#include <filesystem>

#include "chart_fixture.hpp"
#include "program/kisodata_file.hpp"

using namespace histogram_test;

namespace {

// These helpers read the stored bytes and the main window's chart drawing, so each check can
// compare memory, file and screen.
struct Switch : Chart {
    rt::Control& box(const char* name) { return main().control(name); }
    std::string histog() { return h.folder.read("XR_SYSTEM/HISTOG"); }
    // Bytes 1110 to 1139 of KISODATA are the bar-count slot. The tests compare it with
    // HISTOGRAM_CLASSES padded with blanks to 30 bytes.
    std::string slot37() { return h.folder.read("XR_SYSTEM/KISODATA").substr(1110, 30); }
    // The chart frame is a Box op at y 140 running from x 729 to 985. Finding one in the log shows
    // the chart was drawn.
    bool frameDrawn() {
        for (const rt::DrawOp& op : canvas().log())
            if (op.kind == rt::DrawOp::Kind::Box && op.x == 729 && op.y == 140 && op.x2 == 985) return true;
        return false;
    }
    // Makes a settings file unwritable: a folder in its place.
    void blockFile(const char* name) {
        const auto path = h.folder.path() / "XR_SYSTEM" / name;
        // The file is removed first because create_directory does not replace an existing file.
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
    }
};

}  // namespace

// HISTOG holds 50 bytes: the value padded with blanks to 10, then 40 NUL bytes.
TEST_F(Switch, CheckFortyTwoSwitchesStoresAndRedraws) {
    q.histogram.HISTOGRAM_ON = "0";
    box("CHECK42").setCheck(0);
    // Item 1 is given the count "1", so a drawn chart has a bar to show.
    counts({{1, "1"}});

    click(box("CHECK42"));
    EXPECT_EQ(q.histogram.HISTOGRAM_ON, "1");
    EXPECT_EQ(box("CHECK42").check(), 1);
    EXPECT_EQ(histog(), "1" + std::string(9, ' ') + std::string(40, '\0'));
    EXPECT_TRUE(frameDrawn());
    EXPECT_TRUE(key().hasFocus());

    // Clearing the log makes frameDrawn and the last-op checks see only what the second click
    // drew.
    canvas().clearLog();
    click(box("CHECK42"));
    EXPECT_EQ(q.histogram.HISTOGRAM_ON, "0");
    EXPECT_EQ(histog(), "0" + std::string(9, ' ') + std::string(40, '\0'));
    EXPECT_FALSE(frameDrawn());
    EXPECT_TRUE(key().hasFocus());
    // The plot is blanked after the focus return has drawn the badge; the axis stays.
    const auto& log = canvas().log();
    // The order matters: the badge's Line comes second to last, and the FilledBox with fill 0 over
    // the plot area 729..985 by 140..227 comes after it.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::tuple(log.back().kind, log.back().x, log.back().y, log.back().x2, log.back().y2, log.back().fill),
              std::tuple(rt::DrawOp::Kind::FilledBox, 729.f, 140.f, 985.f, 227.f, 0));
    EXPECT_EQ(log[log.size() - 2].kind, rt::DrawOp::Kind::Line);  // the badge's right edge
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());
}

// With HISTOG blocked, one ERROR box appears. The in-memory switch, the chart and the focus still
// follow the click.
TEST_F(Switch, AFailedSwitchWriteIsReportedAndTheChoiceHolds) {
    blockFile("HISTOG");
    box("CHECK42").setCheck(0);
    counts({{1, "1"}});
    click(box("CHECK42"));
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
    EXPECT_EQ(q.histogram.HISTOGRAM_ON, "1");
    EXPECT_TRUE(frameDrawn());
    EXPECT_TRUE(key().hasFocus());
}

// One exclusive group: the clicked box ends the only ticked one, also when it was ticked.
TEST_F(Switch, BarCountBoxes) {
    // firstBarRight traced from the cases: item 1's bar spans 31, 15, 9 and 7 pixels from x 729
    // for 8, 16, 24 and 32 bars.
    struct Case {
        const char* clicked;
        const char* bars;
        float firstBarRight;  // item 1's bar
    };
    const Case cases[] = {{"CHECK37", "24", 738},
                          {"CHECK36", "8", 760},
                          {"CHECK35", "32", 736},
                          {"CHECK34", "16", 744},
                          {"CHECK34", "16", 744}};
    counts({{1, "1"}});
    for (const Case& c : cases) {
        // KISODATA is removed before each click, so the slot checks can only pass if this click
        // wrote the whole file again.
        std::filesystem::remove(h.folder.path() / "XR_SYSTEM/KISODATA");
        canvas().clearLog();
        click(box(c.clicked));
        for (const char* b : {"CHECK34", "CHECK35", "CHECK36", "CHECK37"})
            EXPECT_EQ(box(b).check(), std::string(b) == c.clicked ? 1 : 0) << c.clicked << " " << b;
        EXPECT_EQ(q.histogram.HISTOGRAM_CLASSES, c.bars);
        EXPECT_EQ(kisodata::barCount(q.program), c.bars);
        EXPECT_EQ(slot37(), c.bars + std::string(30 - std::strlen(c.bars), ' ')) << c.clicked;
        // The other slots are written from memory with it.
        EXPECT_EQ(h.folder.read("XR_SYSTEM/KISODATA").substr(30, 30), "I1" + std::string(28, ' '));
        bool redrawn = false;
        // The redraw is recognised by a fill-5 FilledBox that starts at x 729 and ends at this bar
        // count's right edge.
        for (const rt::DrawOp& op : canvas().log())
            redrawn |= op.kind == rt::DrawOp::Kind::FilledBox && op.x == 729 && op.x2 == c.firstBarRight &&
                       op.fill == 5;
        EXPECT_TRUE(redrawn) << c.clicked;
        EXPECT_TRUE(key().hasFocus());
    }
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());
}

// With the chart hidden, the click still stores "24". Nothing but text may land inside the plot
// rectangle 729..985 by 140..227.
TEST_F(Switch, BarCountWithTheChartHiddenOrTheFileBlocked) {
    q.histogram.HISTOGRAM_ON = "0";
    counts({{1, "1"}});
    click(box("CHECK37"));
    EXPECT_EQ(slot37().substr(0, 2), "24");
    EXPECT_TRUE(canvas().log().size() > 0);  // the badge only
    EXPECT_FALSE(frameDrawn());
    for (const rt::DrawOp& op : canvas().log())
        if (op.kind != rt::DrawOp::Kind::Text) {
            EXPECT_FALSE(op.x >= 729 && op.x2 <= 985 && op.y >= 140 && op.y2 <= 227);
        }

    // With KISODATA blocked, the ERROR box is shown. The bar count and the box ticks in memory
    // still take the clicked choice.
    blockFile("KISODATA");
    click(box("CHECK36"));
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
    EXPECT_EQ(q.histogram.HISTOGRAM_CLASSES, "8");
    EXPECT_EQ(box("CHECK36").check(), 1);
    EXPECT_EQ(box("CHECK37").check(), 0);
}

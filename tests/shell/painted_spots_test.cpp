// Every painted spot of the main window from its one table entry: start-up paints the entry's
// face, a press strictly inside the entry's bounds shows the entry's pressed look (and raises it
// again), a press on a bound line shows nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "running_fixture.hpp"
#include "shell/hot_spots.hpp"

namespace {

using testing_support::Harness;
using testing_support::RunningProgram;

std::string where(const PaintedSpot& s) {
    return std::to_string(static_cast<int>(s.bounds.left)) + "," + std::to_string(static_cast<int>(s.bounds.top));
}

bool sameDrawing(const rt::DrawOp& a, const rt::DrawOp& b) {
    return a.kind == b.kind && a.text == b.text && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.colour == b.colour && a.fill == b.fill;
}

// Whether the pressed frame was drawn in `colour` (an outline, or a filled face in that colour).
bool frameDrawn(const rt::Canvas& c, const Box& f, int colour) {
    return std::any_of(c.log().begin(), c.log().end(), [&](const rt::DrawOp& op) {
        const bool atFrame = op.x == f.left && op.y == f.top && op.x2 == f.right && op.y2 == f.bottom;
        return atFrame && ((op.kind == rt::DrawOp::Kind::Box && op.colour == colour) ||
                           (op.kind == rt::DrawOp::Kind::FilledBox && op.colour == colour));
    });
}

TEST(PaintedSpots, StartUpPaintsEachSpotsFaceFromItsEntry) {
    Harness started;
    testing_support::copyTemplates(started.folder);
    ASSERT_TRUE(started.startUp());
    const auto& painted = started.rt->mainForm()->canvas().log();

    Harness scratch;
    rt::Canvas& c = scratch.createMainWindow().canvas();
    const std::vector<PaintedSpot> spots = shell::mainWindowSpots();
    ASSERT_EQ(spots.size(), 10u + 4u + 32u);
    for (const PaintedSpot& spot : spots) {
        c.clearLog();
        paintSpot(c, spot);
        ASSERT_FALSE(c.log().empty()) << where(spot);
        for (const rt::DrawOp& op : c.log())
            EXPECT_TRUE(
                std::any_of(painted.begin(), painted.end(), [&](const rt::DrawOp& p) { return sameDrawing(p, op); }))
                << where(spot) << ": a drawing of its face is missing at start-up";
        // The face covers the hit bounds: a press inside them is a press on the painted spot.
        EXPECT_LE(spot.panel.left, spot.bounds.left) << where(spot);
        EXPECT_GE(spot.panel.right, spot.bounds.right) << where(spot);
    }
}

TEST(PaintedSpots, APressStrictlyInsideTheBoundsShowsThePressedLookOnTheBoundsNothing) {
    for (const PaintedSpot& spot : shell::mainWindowSpots()) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        r.control("EDIT84").setText("Sato");      // the comment and image spots need a name
        r.h.q->counting.WAVE_FILE = "chime.wav";  // the play button plays only a chosen sound
        ASSERT_TRUE(r.h.runLoop());
        const Box& b = spot.bounds;
        const float midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
        const rt::Canvas& c = r.main().canvas();
        for (const auto& [x, y] : {std::pair{b.left, midY}, {b.right, midY}, {midX, b.top}, {midX, b.bottom}}) {
            r.main().canvas().clearLog();
            ASSERT_TRUE(r.press(x, y));
            EXPECT_FALSE(frameDrawn(c, spot.pressFrame, 1)) << where(spot) << " pressed at " << x << "," << y;
        }
        r.main().canvas().clearLog();
        for (int i = 0; i < 3; ++i) r.h.svc.dialogs.answer(rt::box::AnsNo);  // clear nothing
        r.h.svc.dialogs.answerInput(rt::kInputCancelled);                    // the target box asks for a count
        const long before = r.h.svc.clock.slept;
        ASSERT_TRUE(r.press(b.left + 0.5F, b.bottom - 0.5F));
        EXPECT_TRUE(frameDrawn(c, spot.pressFrame, 1)) << where(spot);
        EXPECT_TRUE(frameDrawn(c, spot.pressFrame, 15)) << where(spot) << ": raised again";
        EXPECT_GE(r.h.svc.clock.slept - before, 10L * spot.waitTicks) << where(spot);
    }
}

}  // namespace

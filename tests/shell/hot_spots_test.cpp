// The main window's painted hot spots: strict hit bounds, the pressed look and its length, what
// opens, and the pointer and click handling around them.
#include "running_fixture.hpp"

namespace {

using testing_support::RunningProgram;

// A spot and how its press is drawn and timed.
struct SpotCase {
    const char* name;
    // Strict bounds: a hit needs l < x < r and t < y < b, so a point on a bound line is no hit.
    float l, t, r, b;      // hit bounds (strict)
    // The frame is mostly one pixel inside the bounds, e.g. "S 1": bounds 317..333, frame
    // 318..332.
    float fl, ft, fr, fb;  // pressed-look frame
    // How long the pressed look stays, measured on the fake clock.
    long waitMs;
};

// "R.I." draws its frame on its own bounds; "keyboard" stays pressed 300 ms, every other spot 200.
const SpotCase kSpots[] = {
    {"S 1", 317, 623, 333, 644, 318, 624, 332, 643, 200},     {"S 2", 625, 623, 641, 644, 626, 624, 640, 643, 200},
    {"S 3", 933, 623, 949, 644, 934, 624, 948, 643, 200},     {"R.I.", 855, 653, 978, 671, 855, 653, 978, 671, 200},
    {"version", 633, 20, 760, 38, 634, 21, 759, 37, 200},     {"Comment", 605, 658, 720, 700, 606, 659, 719, 699, 200},
    {"Image", 725, 658, 825, 700, 726, 659, 824, 699, 200},   {"Add", 945, 43, 985, 64, 946, 44, 984, 63, 200},
    {"Data Folder", 833, 20, 985, 38, 834, 21, 984, 37, 200}, {"keyboard", 37, 679, 147, 701, 38, 680, 146, 700, 300},
};

TEST(HotSpots, APressStrictlyInsideShowsThePressedLookAndOnTheBoundsNothing) {
    for (const SpotCase& s : kSpots) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        // A name is set so the Comment and Image spots act instead of showing their "NO NAME" box.
        r.control("EDIT84").setText("Sato");  // the comment and image spots need a name
        ASSERT_TRUE(r.h.runLoop());
        // For "S 1", midX = (317 + 333) / 2 = 325 and midY = 633.5, so each bound is pressed at
        // its middle.
        const float midX = (s.l + s.r) / 2, midY = (s.t + s.b) / 2;
        // On each bound line: no spot, no pressed look.
        for (const auto& [x, y] : {std::pair{s.l, midY}, {s.r, midY}, {midX, s.t}, {midX, s.b}}) {
            r.main().canvas().clearLog();
            ASSERT_TRUE(r.press(x, y));
            EXPECT_FALSE(r.outlineDrawn(s.fl, s.ft, s.fr, s.fb, 1)) << s.name << " at " << x << "," << y;
        }
        // Just inside: pressed for its time, then raised again.
        r.main().canvas().clearLog();
        // For "S 1", (317.5, 623.5) is the nearest tested point inside the strict bounds.
        const long before = r.h.svc.clock.slept;
        ASSERT_TRUE(r.press(s.l + 0.5F, s.t + 0.5F));
        // Colour 1 is the pressed outline and colour 15 the raised one; the sleep between them
        // must be at least waitMs and less than waitMs + 100.
        EXPECT_TRUE(r.outlineDrawn(s.fl, s.ft, s.fr, s.fb, 1)) << s.name;
        EXPECT_TRUE(r.outlineDrawn(s.fl, s.ft, s.fr, s.fb, 15)) << s.name << ": raised again";
        EXPECT_GE(r.h.svc.clock.slept - before, s.waitMs) << s.name;
        EXPECT_LT(r.h.svc.clock.slept - before, s.waitMs + 100) << s.name;
    }
}

TEST(HotSpots, TheVersionWindowOpensOverTheHeldMainWindow) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    ShellState& s = r.h.q->shell;
    // (700, 30) is strictly inside the version spot (633..760 by 20..38).
    ASSERT_TRUE(r.press(700, 30));  // version
    ASSERT_NE(s.FORM12, nullptr);
    EXPECT_TRUE(s.FORM12->topmost());
    EXPECT_FALSE(r.main().enabled());
    EXPECT_FALSE(r.main().topmost());
}

TEST(HotSpots, CommentAndImageNeedAPatientName) {
    // An empty name and a name of blanks only both count as no name.
    for (const rt::Bytes& name : {rt::Bytes(), rt::sj(u8"　 ")}) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        r.control("EDIT84").setText(name);
        ASSERT_TRUE(r.h.runLoop());
        // (700, 680) is inside Comment (605..720 by 658..700).
        ASSERT_TRUE(r.press(700, 680));
        EXPECT_EQ(r.boxTitles(), std::vector<rt::Bytes>{"NO NAME"});
        EXPECT_EQ(r.h.svc.dialogs.boxes[0].text, rt::sj(u8"名前が入力されていません。       "));
        EXPECT_TRUE(r.main().enabled());
        EXPECT_TRUE(r.control("EDIT7").hasFocus());
    }
}

TEST(HotSpots, HandPointerOnlyStrictlyInsideCommentAndImage) {
    const struct {
        float x, y;
        int pointer;
    } cases[] = {{606, 659, 1}, {605, 680, 0}, {720, 680, 0}, {722, 680, 0}, {726, 699, 1},
                 {825, 680, 0}, {700, 658, 0}, {700, 700, 0}, {300, 300, 0}};
    RunningProgram r;
    ASSERT_TRUE(r.started);
    for (const auto& c : cases) {
        r.main().userMouseMove(c.x, c.y);
        ASSERT_TRUE(r.h.runLoop());
        EXPECT_EQ(r.main().pointer(), c.pointer) << c.x << "," << c.y;
    }
}

TEST(HotSpots, HelpClickOpensThePageAnyOtherClickRefocusesCounting) {
    const struct {
        float x, y;
        bool help;
    } cases[] = {{582, 21, true},  {618, 37, true},  {581, 30, false}, {619, 30, false},
                 {600, 20, false}, {600, 38, false}, {300, 200, false}};
    for (const auto& c : cases) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        // EDIT84 takes the focus first, so a click that puts it back on EDIT7 can be seen.
        r.control("EDIT84").setFocus();
        ASSERT_TRUE(r.h.runLoop());
        const int mode = r.h.q->counting.KEYBOARD_MODE;
        ASSERT_TRUE(r.press(c.x, c.y));
        if (c.help) {
            EXPECT_EQ(r.h.svc.shell.opened, std::vector<rt::Bytes>{"XR_SYSTEM\\INDEX.HTM"});
            EXPECT_TRUE(r.main().minimized());
            EXPECT_TRUE(r.outlineDrawn(581, 21, 619, 37, 1));
            // The right edge: light while pressed, then dark again once the page is handed over.
            std::vector<int> rightEdge;
            for (const rt::DrawOp& op : r.main().canvas().log())
                if (op.kind == rt::DrawOp::Kind::Line && op.x == 619 && op.y == 21 && op.x2 == 619 && op.y2 == 37)
                    rightEdge.push_back(op.colour);
            // The right edge 619, 21..37 is drawn light (15) while pressed, then dark (1).
            EXPECT_EQ(rightEdge, (std::vector<int>{15, 1}));
        } else {
            EXPECT_TRUE(r.h.svc.shell.opened.empty()) << c.x << "," << c.y;
            EXPECT_TRUE(r.control("EDIT7").hasFocus()) << c.x << "," << c.y;
            EXPECT_TRUE(r.outlineDrawn(854, 678, 980, 704, 0)) << "badge on look";
            // The keyboard mode read before the press must be unchanged after it.
            EXPECT_EQ(r.h.q->counting.KEYBOARD_MODE, mode) << "the click leaves the keyboard mode";
        }
    }
}

}  // namespace

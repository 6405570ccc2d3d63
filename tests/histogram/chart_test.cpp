// The chart drawn on the running main window: the draw log of one run in order, the early
// returns, label colours, the corner letter, and bar counts and counts no program writes.
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "chart_fixture.hpp"
#include "histogram/chart_area.hpp"
#include "program/kisodata_file.hpp"

using namespace histogram_test;

namespace {

using Strings = std::vector<std::string>;

const Strings kAxisAt80 = {
    "text (%) 692,138 c15 s12 i",  "text (%) 691,137 c1 s12 i",     "text   80 704,141 c15 s10 i",
    "text   80 703,140 c0 s10 i",  "text   40 704,181.5 c15 s10 i", "text   40 703,180.5 c0 s10 i",
    "text    0 704,217 c15 s10 i", "text    0 703,216 c0 s10 i",
};
const Strings kHead = {
    "blit 705,140",
    "blit 705,181",
    "blit 705,202",
    "text (%) 692,138 c15 s12 i",
    "text (%) 691,137 c1 s12 i",
    "fill 729,140-985,227 0/0",
};

Strings joined(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST_F(Chart, OneRunInOrder) {
    counts({{1, "1"}, {2, "3"}});
    key().setText("a");
    HISTOGRAM(q);
    EXPECT_EQ(drawn(), joined({kHead,
                               kAxisAt80,
                               {"fill 729,200-760,227 4/5", "text I1 730,199 c15 s14", "fill 761,146-792,227 4/5",
                                "text I2 762,143 c15 s14", "box 729,140-985,227 0", "text a 974,144 c15 s14"}}));
    // What a complete run hands back: size 14, italic on, and no drawing area.
    EXPECT_EQ(canvas().font().size, 14);
    EXPECT_TRUE(canvas().font().italic);
    canvas().filledBox(900, 300, 910, 310, 5, 5);
    EXPECT_EQ(canvas().pixel(905, 305), rt::paletteColour(5));
}

TEST_F(Chart, SwitchedOffOrEmpty) {
    counts({{1, "1"}});
    for (const char* off : {"", "0", "abc", " 0 "}) {
        q.histogram.HISTOGRAM_ON = off;
        HISTOGRAM(q);
        EXPECT_TRUE(canvas().log().empty()) << off;
    }
    // "2" draws, although start-up ticks the switch only for 1.
    q.histogram.HISTOGRAM_ON = "2";
    HISTOGRAM(q);
    EXPECT_EQ(canvas().log().back().kind, rt::DrawOp::Kind::Box);

    // No count: the axis background, the unit and a black plot without frame.
    q.histogram.HISTOGRAM_ON = "1";
    counts({{1, ""}, {2, "abc"}, {3, "2"}, {4, "-2"}});
    HISTOGRAM(q);
    EXPECT_EQ(drawn(), kHead);
    EXPECT_EQ(canvas().font().size, 12);
}

// The bars of the shown items only; items beyond the bar count still count in the total.
TEST_F(Chart, ItemsBeyondTheBarCount) {
    counts({{1, "1"}, {12, "4"}});  // 20 % and 80 %: 80 is not shown at 8 bars
    HISTOGRAM(q);
    const Strings d = drawn();
    EXPECT_EQ(d[8], "text   40 704,141 c15 s10 i");
    EXPECT_EQ(d[14], "fill 729,184-760,227 4/5");  // 87 x 20 / 40 = 43.5
    EXPECT_EQ(d[16], "box 729,140-985,227 0");

    q.histogram.HISTOGRAM_CLASSES = "16";
    canvas().clearLog();
    HISTOGRAM(q);
    const Strings d16 = drawn();
    EXPECT_EQ(d16[8], "text  100 704,141 c15 s10 i");
    EXPECT_EQ(d16[16], "fill 905,158-920,227 10/11");  // item 12, 87 x 80 / 100 = 69.6
    EXPECT_EQ(d16[17], "text I12 906,155 c15 s12");
}

// Labels at 32 bars, and each item's label colour by its own row of the reference table.
TEST_F(Chart, LabelColoursAtThirtyTwoBars) {
    q.histogram.HISTOGRAM_CLASSES = "32";
    counts({{1, "1"}, {2, "1"}, {3, "1"}, {31, "1"}});  // 25 % each
    ReferenceState& ref = q.reference;
    ref.REF_LOWER_MALE(1) = "30";  // below -> yellow
    ref.REF_UPPER_MALE(2) = "20";  // above -> red
    ref.REF_LOWER_FEMALE(3) = "10";
    ref.REF_UPPER_FEMALE(3) = "30";
    ref.REF_UPPER_MALE(3) = "20";    // a woman inside her own interval: white
    ref.REF_UPPER_MALE(31) = "abc";  // reads 0: red
    q.program.SUBJECT_SEX = 2;
    HISTOGRAM(q);
    Strings labels;
    for (const std::string& s : drawn())
        if (s.rfind("text I", 0) == 0) labels.push_back(s);
    EXPECT_EQ(labels, (Strings{"text I1 728,170 c13 s9", "text I2 736,170 c5 s9", "text I3 744,170 c15 s9",
                               "text I31 968,170 c5 s9"}));
    q.program.SUBJECT_SEX = 1;  // a man: the male upper bound 20 -> red
    canvas().clearLog();
    HISTOGRAM(q);
    const Strings again = drawn();
    EXPECT_NE(std::find(again.begin(), again.end(), "text I3 744,170 c5 s9"), again.end());
}

TEST_F(Chart, CornerLetterIsTheFirstWholeCharacter) {
    counts({{1, "1"}});
    const struct {
        const char* key;
        const char* letter;  // nullptr: none
    } cases[] = {{"a", "a"},        {" b", "b"},   {"\x82\xa0", "\x82\xa0"}, {"\x81\x40\x82\xa2", "\x82\xa2"},
                 {"\x82", nullptr}, {"", nullptr}, {"   ", nullptr}};
    for (const auto& c : cases) {
        key().setText(c.key);
        canvas().clearLog();
        HISTOGRAM(q);
        const rt::DrawOp& last = canvas().log().back();
        if (c.letter) {
            EXPECT_EQ(last.kind, rt::DrawOp::Kind::Text) << c.key;
            EXPECT_EQ(last.text, c.letter);
            EXPECT_EQ(std::tuple(last.x, last.y), std::tuple(974.f, 144.f));
        } else {
            EXPECT_EQ(last.kind, rt::DrawOp::Kind::Box) << c.key;
        }
    }
}

// A counted key draws the chart twice (the refresh, then the total's change); the letter is
// drawn by the first run only.
TEST_F(Chart, ACountedKeyDrawsTwice) {
    typeKeys("a");
    int frames = 0, letters = 0;
    for (const rt::DrawOp& op : canvas().log()) {
        frames += op.kind == rt::DrawOp::Kind::Box && op.x == 729 && op.x2 == 985;
        letters += op.kind == rt::DrawOp::Kind::Text && op.text == "a" && op.x == 974;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(letters, 1);
    EXPECT_EQ(canvas().pixel(740, 180), rt::paletteColour(5));  // item 1 holds every count
    EXPECT_EQ(canvas().pixel(780, 180), rt::paletteColour(0));
}

// Bar counts and counts that no program writes: nothing outside the plot changes, the stored
// settings stay as they were, and drawing afterwards is not clipped.
TEST_F(Chart, BadBarCountsAndCountsDrawInsideThePlotOnly) {
    const char* const barCounts[] = {"12", "40", "-8", "0.00001", "8.00000001", "abc", "1e39", "", "16.5", "1e-40"};
    const std::vector<std::pair<int, std::string>> countSets[] = {
        {},                                        // every item counted k times (set below)
        {{1, "5"}, {2, "-4"}},                     // shares of 500 % and -400 %
        {{1, "1e38"}, {2, "1e38"}, {3, "-1e38"}},  // a total beyond single precision
        {{1, std::string(60, '9')}, {2, "1"}},     // a digit run beyond single precision counts 0
    };
    for (size_t set = 0; set < std::size(countSets); ++set) {
        std::vector<std::pair<int, std::string>> texts = countSets[set];
        if (set == 0)
            for (int k = 1; k <= 32; ++k) texts.push_back({k, std::to_string(k)});
        for (int k = 1; k <= 32; ++k) item(k).count->setText("");
        counts(texts);
        for (const char* bars : barCounts) {
            q.histogram.HISTOGRAM_CLASSES = bars;
            kisodata::barCount(q.program) = "16";
            // Everything right of the axis numbers around the plot, before and after.
            std::vector<rt::Rgb> before;
            const auto around = [&](auto visit) {
                for (int y = 100; y <= 260; ++y)
                    for (int x = 729; x <= 1017; ++x)
                        if (x > 985 || y < 140 || y > 227) visit(x, y);
            };
            around([&](int x, int y) { before.push_back(canvas().pixel(x, y)); });
            HISTOGRAM(q);
            size_t i = 0, changed = 0;
            around([&](int x, int y) { changed += !(canvas().pixel(x, y) == before[i++]); });
            EXPECT_EQ(changed, 0u) << "bars " << bars << ", set " << set;
            EXPECT_EQ(q.histogram.HISTOGRAM_CLASSES, bars);
            EXPECT_EQ(kisodata::barCount(q.program), "16");
            EXPECT_TRUE(canvas().font().italic) << bars;
            canvas().filledBox(900, 300, 910, 310, 5, 5);
            EXPECT_EQ(canvas().pixel(905, 305), rt::paletteColour(5)) << bars;
            canvas().filledBox(900, 300, 910, 310, 0, 0);
        }
    }
}

// A 12-bar chart still draws its first bars where the formulas put them, without labels.
TEST_F(Chart, TwelveBarsDrawBarsWithoutLabels) {
    q.histogram.HISTOGRAM_CLASSES = "12";
    counts({{1, "1"}, {13, "1"}});
    HISTOGRAM(q);
    const Strings d = drawn();
    EXPECT_EQ(d[14], "fill 729,155-749,227 4/5");    // 256 / 12 = 21.33
    EXPECT_EQ(d[15], "fill 985,155-986,227 10/11");  // item 13 from 985 on: brought to the plot's edge
    EXPECT_EQ(d[16], "box 729,140-985,227 0");
    EXPECT_EQ(canvas().textsDrawn().back(), "   0");
}

// One reading of the bar count for the scale, the bars, the labels and the stop.
TEST_F(Chart, OneBarCountForScaleBarsLabelsAndStops) {
    q.histogram.HISTOGRAM_CLASSES = "8.00000001";  // single precision: 8
    counts({{1, "1"}, {9, "3"}});
    HISTOGRAM(q);
    const Strings d = drawn();
    EXPECT_EQ(d[8], "text   40 704,141 c15 s10 i");  // item 9 is not shown: 25 % decides
    EXPECT_EQ(d[14], "fill 729,173-760,227 4/5");
    EXPECT_EQ(d[15], "text I1 730,172 c15 s14");
    EXPECT_EQ(d[16], "box 729,140-985,227 0");  // stopped after item 8
}

// A digit run typed into a count field without Enter, then F2: that field counts 0.
TEST_F(Chart, FunctionKeyTwoWithACountBeyondSinglePrecision) {
    q.histogram.HISTOGRAM_ON = "0";
    counts({{1, std::string(60, '9')}, {2, "1"}});
    h.svc.keys.held = {113};
    ASSERT_TRUE(h.runLoop());
    h.svc.keys.held = {};
    EXPECT_EQ(q.histogram.HISTOGRAM_ON, "1");
    const Strings d = drawn();
    EXPECT_NE(std::find(d.begin(), d.end(), "fill 761,140-792,227 4/5"), d.end());  // item 2: 100 %
    for (const std::string& s : d)                                                  // no bar for item 1
        EXPECT_FALSE(s.rfind("fill 729,", 0) == 0 && s != "fill 729,140-985,227 0/0") << s;
}

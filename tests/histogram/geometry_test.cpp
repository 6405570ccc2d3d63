// The chart's arithmetic against the worked coordinates: bar corners, label places and sizes,
// the scale top, the label colours, and values no program-written setting gives.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "histogram/chart_geometry.hpp"

using namespace histogram;

namespace {

// A share as the chart stores it: the quotient in double, the product narrowed.
float share(double count, double total) { return single(count / total * 100); }

}  // namespace

// Height in pixels is 87 (the plot from 140 to 227) x percent / top with the fraction dropped, and
// y1 is 227 minus it: 54.375 gives 54, so y1 is 173. Columns are 256 / bars wide from x 729, so
// item 2 at 8 bars spans 761 to 792 and item 9 at 16 bars starts at 729 + 8 x 16 = 857.
TEST(ChartGeometry, BarCorners) {
    struct Case {
        int k;
        // top is the scale top the share is measured against, one of the steps scaleTop returns.
        float bars, percent, top;
        double x1, y1, x2;
        const char* what;
    };
    const Case cases[] = {
        {1, 8, 25, 40, 729, 173, 760, "item 1 at 8 bars; 87 x 25 / 40 = 54.375"},
        {2, 8, 25, 40, 761, 173, 792, "item 2 at 8 bars"},
        {1, 16, 50, 60, 729, 155, 744, "item 1 at 16 bars"},
        {1, 24, 50, 60, 729, 155, 738, "item 1 at 24 bars"},
        {2, 24, 50, 60, 739, 155, 749, "item 2 at 24 bars"},
        {1, 32, 50, 60, 729, 155, 736, "item 1 at 32 bars"},
        {31, 32, 10, 20, 969, 184, 976, "item 31, 10 % under 20"},
        {32, 32, 100, 100, 977, 140, 984, "item 32 holding every count"},
        {9, 16, 100, 100, 857, 140, 872, "item 9 at 16 bars"},
        {5, 8, share(1, 15), 20, 857, 199, 888, "1 of 15 under 20: height 28, not 29"},
        {13, 16, share(1, 87), 20, 921, 223, 936, "1 of 87 under 20: height 4, not 5"},
        {6, 32, share(10, 87), 20, 769, 177, 776, "10 of 87 under 20: height 50"},
        {3, 8, share(1, 3), 40, 793, 155, 824, "a third under 40"},
        {1, 32, share(1, 500), 20, 729, 227, 736, "a sub-pixel bar lies flat on the base line"},
        {1, 8, -20, 20, 729, 314, 760, "a negative share reaches below the base line"},
    };
    for (const Case& c : cases) {
        const Corners bar = barCorners(c.k, c.bars, c.percent, c.top);
        EXPECT_EQ(bar.x1, c.x1) << c.what;
        EXPECT_EQ(bar.y1, c.y1) << c.what;
        EXPECT_EQ(bar.x2, c.x2) << c.what;
        EXPECT_EQ(bar.y2, 227) << c.what;
    }
}

// The 24-bar columns tile the plot: widths 10, 11, 11 repeating, exact at every third slot.
TEST(ChartGeometry, TwentyFourBarColumnsTileThePlot) {
    // Each start is 729 + 256 / 24 x (k - 1) with the fraction dropped: k = 2 gives 739.67, so
    // 739, and k = 4 gives exactly 761.
    const double starts[] = {729, 739, 750, 761, 771, 782, 793, 803, 814, 825, 835, 846,
                             857, 867, 878, 889, 899, 910, 921, 931, 942, 953, 963, 974};
    for (int k = 1; k <= 24; ++k) {
        const Corners bar = barCorners(k, 24, 50, 60);
        EXPECT_EQ(bar.x1, starts[k - 1]) << k;
        // Each bar ends one pixel before the next one starts, and the last ends at 984, one pixel
        // inside the frame at 985.
        EXPECT_EQ(bar.x2, k < 24 ? starts[k] - 1 : 984) << k;
        EXPECT_EQ(bar.x2 - bar.x1 + 1, k % 3 == 1 ? 10 : 11) << k;
    }
    // At 8, 16 and 32 bars the width is whole, so each start equals the formula with nothing
    // dropped.
    for (float bars : {8.f, 16.f, 32.f})
        for (int k = 1; k <= static_cast<int>(bars); ++k)
            EXPECT_EQ(barCorners(k, bars, 50, 60).x1, 729 + 256 / bars * static_cast<float>(k - 1)) << bars;
}

// Labels sit one pixel right of the bar's x1 at 8 and 16 bars and one pixel left at 24 and 32.
// They sit three pixels above the bar top, in sizes 14, 12, 10 and 9. Worked example: item 31 at
// 32 bars has its bar top at 184, so the label is at y 181 and x 969 - 1 = 968.
TEST(ChartGeometry, LabelPlaceAndSize) {
    struct Case {
        int k;
        float bars, percent, top;
        double x, y;
        float size;
        const char* what;
    };
    const Case cases[] = {
        {1, 8, 25, 40, 730, 172, 14, "item 1 at 8 bars: one pixel above its bar (the one exception)"},
        {2, 8, 25, 40, 762, 170, 14, "item 2 at 8 bars: three above, one right"},
        {8, 8, 25, 40, 954, 170, 14, "item 8 at 8 bars"},
        {1, 16, 25, 40, 730, 170, 12, "item 1 at 16 bars: three above"},
        {16, 16, 25, 40, 970, 170, 12, "item 16 at 16 bars"},
        {1, 24, 25, 40, 728, 170, 10, "item 1 at 24 bars: one left"},
        {3, 24, 25, 40, 749, 170, 10, "item 3 at 24 bars"},
        {24, 24, 25, 40, 973, 170, 10, "item 24 at 24 bars"},
        {30, 32, 25, 40, 960, 170, 9, "item 30 at 32 bars"},
        {31, 32, 10, 20, 968, 181, 9, "item 31, 10 % under 20"},
        {32, 32, 100, 100, 976, 137, 9, "item 32 holding every count"},
        {5, 8, share(1, 15), 20, 858, 196, 14, "1 of 15 under 20"},
        {1, 32, share(1, 500), 20, 728, 224, 9, "a flat bar's label at y 224"},
        {1, 8, share(1, 500), 20, 730, 226, 14, "item 1's flat bar at 8 bars"},
    };
    for (const Case& c : cases) {
        const auto place = labelPlace(c.k, c.bars, c.percent, c.top);
        // ASSERT ends this case before an absent place is dereferenced.
        ASSERT_TRUE(place) << c.what;
        EXPECT_EQ(place->x, c.x) << c.what;
        EXPECT_EQ(place->y, c.y) << c.what;
        EXPECT_EQ(place->size, c.size) << c.what;
    }
    // Other bar counts draw bars without labels.
    for (float bars : {12.f, 40.f, -8.f, 0.00001f, 8.001f}) EXPECT_FALSE(labelPlace(1, bars, 25, 40)) << bars;
}

// The top is the smallest of 20, 40, 60, 80 and 100 strictly above the largest share among the
// shown items, capped at 100. Exactly 20 lifts it to 40, 19.99 stays at 20, and a largest share of
// 0 gives 20. Negative or tiny bar counts consider item 1 alone, while huge ones stop at item 32.
TEST(ChartGeometry, ScaleTopFromTheShownBarsOnly) {
    struct Case {
        std::vector<std::pair<int, float>> percents;  // item, share
        float bars, top;
        const char* what;
    };
    const Case cases[] = {
        {{{1, 20}, {2, 80}}, 8, 100, "80 takes the step above it"},
        {{{1, 20}, {12, 80}}, 8, 40, "item 12 is not shown at 8 bars"},
        {{{1, 20}}, 8, 40, "exactly 20 -> 40"},
        {{{1, 40}}, 8, 60, "exactly 40 -> 60"},
        {{{1, 60}}, 8, 80, "exactly 60 -> 80"},
        {{{1, 19.99f}}, 8, 20, "below 20 -> 20"},
        {{{20, 100}}, 16, 20, "only items beyond the bars counted"},
        {{{1, 150}}, 32, 100, "above 100 -> 100"},
        {{{1, -50}, {2, 10}}, 32, 20, "negative shares never lift the maximum"},
        {{{32, 90}}, 40, 100, "40 bars: the search stops at item 32"},
        {{{32, 90}}, 1e30f, 100, "a huge bar count: the search stops at item 32"},
        {{{1, 30}, {2, 90}}, -8, 40, "a negative bar count: item 1 alone"},
        {{{1, 30}, {2, 90}}, 0.00001f, 40, "a tiny bar count: item 1 alone"},
        {{{24, 90}}, 24, 100, "item 24 is shown at 24 bars"},
        {{{25, 90}}, 24, 20, "item 25 is not"},
    };
    for (const Case& c : cases) {
        // Value-initialised, so unlisted items hold 0. Shares are indexed by item number itself.
        Percents p{};
        for (const auto& [k, v] : c.percents) p[static_cast<size_t>(k)] = v;
        EXPECT_EQ(scaleTop(p, c.bars), c.top) << c.what;
    }
}

// Only 8, 16, 24 and 32 stop at their own count; 12, 40, 8.001 and -8 all stop at 32. Colours go
// by blocks of eight items, with edge and fill 4/5, 10/11, 12/13 and 6/7.
TEST(ChartGeometry, LastItemAndBlockColours) {
    const std::pair<float, int> stops[] = {{8, 8},   {16, 16}, {24, 24},     {32, 32},
                                           {12, 32}, {40, 32}, {8.001f, 32}, {-8, 32}};
    for (const auto& [bars, last] : stops) EXPECT_EQ(lastItem(bars), last) << bars;
    const std::tuple<int, int, int> colours[] = {{1, 4, 5},    {8, 4, 5},    {9, 10, 11}, {16, 10, 11},
                                                 {17, 12, 13}, {24, 12, 13}, {25, 6, 7},  {32, 6, 7}};
    for (const auto& [k, edge, fill] : colours) {
        EXPECT_EQ(barColours(k).edge, edge) << k;
        EXPECT_EQ(barColours(k).fill, fill) << k;
    }
}

// Colour 13 marks a share below the lower bound, 5 a share above the upper one, and 15 anything
// else. Both bounds are inclusive, and the unrounded share decides, so 20.0000019 counts as above
// 20. For sex 2, either female bound being set selects the female pair alone; otherwise the male
// pair applies. A bound that is no number reads 0, while blank bounds set none.
TEST(ChartGeometry, LabelColourByTheReferenceInterval) {
    struct Case {
        const char *lm, *um, *lf, *uf;
        int sex;
        float percent;
        int colour;
        const char* what;
    };
    const Case cases[] = {
        {"", "", "", "", 0, 50, 15, "no bounds"},
        {"10", "20", "", "", 0, 5, 13, "below"},
        {"10", "20", "", "", 0, 25, 5, "above"},
        {"10", "20", "", "", 0, 10, 15, "on the lower bound: inside"},
        {"10", "20", "", "", 0, 20, 15, "on the upper bound: inside"},
        {"10", "20", "", "", 0, 20.0000019f, 5, "the unrounded share decides"},
        {"10", "20", "12", "18", 1, 11, 15, "a man: the male pair only"},
        {"10", "20", "12", "18", 2, 11, 13, "a woman below her own interval"},
        {"10", "20", "5", "25", 2, 22, 15, "a woman inside her own interval, above the male one"},
        {"", "12", "10", "20", 2, 15, 15, "female bounds set: the male upper bound is not used"},
        {"10", "20", "", "", 2, 25, 5, "a woman without female bounds: the male pair"},
        {"", "abc", "", "", 0, 0.5f, 5, "an upper bound that is no number reads 0"},
        {"  ", "  ", "", "", 0, 50, 15, "blank bounds are no bounds"},
        {"\x81\x40"
         "10",
         "", "", "", 0, 5, 13, "a leading full-width blank is skipped"},
    };
    for (const Case& c : cases) {
        // The four bounds go in as bytes, in the order lower male, upper male, lower female, upper
        // female.
        const rt::Bytes lm = c.lm, um = c.um, lf = c.lf, uf = c.uf;
        EXPECT_EQ(labelColour(c.percent, {lm, um, lf, uf}, c.sex), c.colour) << c.what;
    }
}

// countValue reads 0 for empty text, letters, and any value beyond single precision in either
// sign, such as 1e39 or a 60-digit run. single narrows a double and overflows to infinity of the
// same sign.
TEST(ChartGeometry, ValuesBeyondSinglePrecision) {
    EXPECT_EQ(countValue("12"), 12);
    EXPECT_EQ(countValue(" 7"), 7);
    EXPECT_EQ(countValue(""), 0);
    EXPECT_EQ(countValue("abc"), 0);
    EXPECT_EQ(countValue("1e39"), 0);
    EXPECT_EQ(countValue(std::string(60, '9')), 0);  // a long digit run typed without Enter
    EXPECT_EQ(countValue("-1e39"), 0);
    EXPECT_EQ(single(1e300), INFINITY);
    EXPECT_EQ(single(-1e300), -INFINITY);
    EXPECT_EQ(single(0.1), 0.1f);

    // A corner that is not finite draws nothing; far corners come to one pixel outside the plot.
    EXPECT_FALSE(insidePlot({729, -INFINITY, 760, 227}));
    // insidePlot rejects a box with any non-finite corner, or one lying wholly right or left of
    // the plot. Otherwise it clamps far corners to one pixel outside the plot: y1 -1e30 becomes
    // 139 and x2 2.6e7 becomes 986.
    EXPECT_FALSE(insidePlot({NAN, 140, 760, 227}));
    EXPECT_FALSE(insidePlot({1000, 140, 1100, 227}));  // right of the plot
    EXPECT_FALSE(insidePlot({600, 140, 700, 227}));    // left of it
    const auto tall = insidePlot({729, -1e30, 760, 227});
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y1, 139);
    const auto wide = insidePlot({729, 200, 2.6e7, 227});
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->x2, 986);
    // A box running leftwards keeps x1 at 729 and gets x2 clamped to 728, one pixel left of the
    // plot, instead of being swapped.
    const auto reversed = insidePlot({729, 200, 696, 227});  // a negative bar count's first bar
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->x1, 729);
    EXPECT_EQ(reversed->x2, 728);
    // A box already inside the plot comes back unchanged.
    const auto same = insidePlot({729, 173, 760, 227});
    ASSERT_TRUE(same);
    EXPECT_EQ(std::tuple(same->x1, same->y1, same->x2, same->y2), std::tuple(729.0, 173.0, 760.0, 227.0));

    // labelMayShow accepts 728, 137, the leftmost x and the highest y the worked labels reach. It
    // refuses x 986 right of the frame, y 228 below the base line, and non-finite or far-off
    // places.
    EXPECT_TRUE(labelMayShow({728, 137, 9}));
    EXPECT_FALSE(labelMayShow({986, 170, 9}));
    EXPECT_FALSE(labelMayShow({730, 228, 9}));
    EXPECT_FALSE(labelMayShow({730, -INFINITY, 9}));
    EXPECT_FALSE(labelMayShow({-1e30, 170, 9}));
}

// Numbers as text: the numeric value of a text, a number as text, the digit masks, and the
// conversions to whole numbers.
#include "rt/num.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rt/text.hpp"
#include "rt_test_util.hpp"

namespace rt {
namespace {

using test::errorOf;

TEST(Num, Val) {
    const std::pair<Bytes, double> cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"12.5 L", 12.5},
        {"  1  ", 1},
        {"1" + Bytes(29, ' '), 1},  // a slot of a settings record
        {"-3.25", -3.25},
        {"+7", 7},
        {".5", 0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2e", 2},  // an exponent without digits is not read
        {"2e+x", 2},
        {"1,234", 1},
        {"- 5", 0},
        {"\x82\x4F\x82\x50", 0},  // full-width digits are no digits
        {"\x81\x40"
         "12",
         12},  // a full-width blank in front is skipped
        {"\x81\x40 \x81\x40-4.5 H", -4.5},
        {"007", 7},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(val(text), value) << text;
}

TEST(Num, Str) {
    const std::pair<double, Bytes> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {5, "5"},
        {-12, "-12"},
        {319968, "319968"},
        {0.5, "0.5"},
        {12.25, "12.25"},
        {1.0 / 3, "0.3333333"},
        {static_cast<double>(100.0f / 3), "33.33333"},  // a single-precision percentage
        {1e20, "1E+20"},
        {2.5e-5, "2.5E-05"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(str(value), text) << value;
    for (double v : {0.0, 7.0, -42.0, 2147483647.0, 0.125}) EXPECT_EQ(val(str(v)), v);
}

TEST(Num, FormatMasks) {
    struct Case {
        Bytes mask;
        double value;
        Bytes text;
    };
    const Case cases[] = {
        {"###.#", 0, "  0.0"},
        {"###.#", 0.5, "  0.5"},
        {"###.#", 12.25, " 12.3"},  // half away from zero
        {"###.#", 100, "100.0"},
        {"###.#", 100.0f / 3, " 33.3"},
        {"###.#", 12.35f, " 12.4"},
        {"###.#", 0.04, "  0.0"},
        {"###.#", -0.04, "  0.0"},    // no "-0.0"
        {"###.#", 99.96, "100.0"},    // carry into a new digit
        {"###.#", 1234.5, "1234.5"},  // too wide: the field widens
        {"#.##", 2.675, "2.68"},      // rounds the decimal value it stands for
        {"######", 319968, "319968"},
        {"######", 7, "     7"},
        {"######", 0, "     0"},
        {"####", 100, " 100"},
        {"####", 50, "  50"},
        {"########", 123, "     123"},
        {"######.#", 3.71, "     3.7"},
        {"#,###", 1234, "1,234"},
        {"#,###", 12, "   12"},
        {"#,###", 1234567, "1,234,567"},
        {"#,###", -1234, "-1,234"},
        {"##", 2.5, " 3"},
        {"##", -2.5, "-3"},
        {"Ver.##", 3, "Ver. 3"},  // literal text around the field
        {"(###) pcs", 42, "( 42) pcs"},
        {"no digits", 5, "no digits"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.value, c.mask), c.text) << c.mask << " " << c.value;

    const Bytes platform = sj(u8"プラットホームID     ");
    EXPECT_EQ(format(2, platform + "########"), platform + "       2");
    const Bytes version = sj(u8"バージョン           ");
    EXPECT_EQ(format(6.2, version + "######.#"), version + "     6.2");
}

// The fields are read back with val: the value of the trimmed text is the value shown.
TEST(Num, FormatReadsBackAsShown) {
    for (int k = 0; k <= 1000; ++k) {
        const double tenth = k / 10.0;
        EXPECT_EQ(val(trim(format(tenth, "###.#"))), tenth) << k;
        // Halfway values round up, whatever binary neighbour holds them.
        EXPECT_EQ(val(trim(format(tenth + 0.05, "###.#"))), (k + 1) / 10.0) << k;
    }
}

TEST(Num, WholeNumbers) {
    const std::pair<double, int> to16[] = {
        {2.5, 3}, {-2.5, -3}, {2.4999, 2}, {0.5, 1}, {-0.4, 0}, {32767.4, 32767}, {-32768.4, -32768},
    };
    for (const auto& [value, whole] : to16) EXPECT_EQ(toInt16(value), whole) << value;
    for (double bad : {32767.5, -32768.5, 1e10, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(errorOf([&] { toInt16(bad); }), err::Overflow) << bad;
    }
    EXPECT_EQ(toInt32(2147483647.4), 2147483647);
    EXPECT_EQ(toInt32(-319968.5), -319969);
    EXPECT_EQ(errorOf([] { toInt32(2147483647.5); }), err::Overflow);

    EXPECT_EQ(floorInt(-0.13), -1);
    EXPECT_EQ(floorInt(2.9), 2);
    for (double v : {0.3, 5.0, -7.25}) EXPECT_EQ(floorInt(v - 1), floorInt(v) - 1) << v;
}

}  // namespace
}  // namespace rt

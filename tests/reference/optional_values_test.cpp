// The twelve optional values: the verdict, the mark drawn beside the field on Enter, the focus
// ring, KESU, and the names on their buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "program/kisodata_file.hpp"
#include "reference/optional_values.hpp"
#include "reference/reference_fixture.hpp"
#include "rt/text.hpp"

namespace {

using testing_support::RunningProgram;

struct OptionalValues : ::testing::Test {
    RunningProgram r;
    Quorvex& q = *r.h.q;

    void SetUp() override { ASSERT_TRUE(r.started); }
    rt::Control& field(int k) { return *q.program.OPTIONAL_VALUE_FIELD(k); }
    void bounds(int k, const rt::Bytes& lm, const rt::Bytes& um, const rt::Bytes& lf, const rt::Bytes& uf) {
        ReferenceState& s = q.reference;
        s.REF_LOWER_MALE(35 + k) = lm;
        s.REF_UPPER_MALE(35 + k) = um;
        s.REF_LOWER_FEMALE(35 + k) = lf;
        s.REF_UPPER_FEMALE(35 + k) = uf;
    }
    // Keys typed into value k's field, one change each, as the view delivers them.
    void type(int k, const std::string& keys) {
        field(k).setFocus();
        r.h.runLoop();
        for (size_t i = 0; i < keys.size(); ++i) {
            const size_t n = keys.compare(i, 2, "\r\n") == 0 ? 2 : 1;
            const rt::Bytes keystroke = keys.substr(i, n);
            i += n - 1;
            r.h.rt->postInput([this, k, keystroke] { field(k).userSetText(field(k).text() + keystroke); });
        }
        r.h.runLoop();
    }
    std::vector<rt::DrawOp> textsAt(float x, float y) {
        std::vector<rt::DrawOp> found;
        for (const rt::DrawOp& op : r.main().canvas().log())
            if (op.kind == rt::DrawOp::Kind::Text && op.x == x && op.y == y) found.push_back(op);
        return found;
    }
    bool wipedAt(float x, float y, float sx, float sy) {
        const auto& log = r.main().canvas().log();
        return std::any_of(log.begin(), log.end(), [&](const rt::DrawOp& op) {
            return op.kind == rt::DrawOp::Kind::Blit && op.text == "pnel3" && op.x == x && op.y == y &&
                   op.x2 - op.x == 18 && op.y2 - op.y == 20 && op.sx == sx && op.sy == sy;
        });
    }
};

TEST_F(OptionalValues, TheVerdictBySexBoundsAndValue) {
    const struct {
        int sex;
        rt::Bytes lm, um, lf, uf, value, verdict;
    } cases[] = {
        {1, "15", "40", "", "", "12", " L"},
        {1, "15", "40", "", "", "40", ""},  // a bound itself is inside
        {1, "15", "40", "", "", "40.5", " H"},
        {0, "15", "40", "", "", "41", " H"},  // unset sex: the male pair
        {1, "15", "40", "", "", "0", ""},     // 0 and no number get no mark
        {1, "15", "40", "", "", "abc", ""},
        {1, "15", "40", "", "", "", ""},
        {2, "15", "40", "", "", "3", ""},  // a woman is never judged by the male pair
        {2, "15", "40", "20", "30", "18", " L"},
        {2, "15", "40", "20", "30", "35", " H"},
        {2, "15", "40", "20", "30", "12", " L"},
        {1, "50", "10", "", "", "30", " L"},  // crossed bounds: the lower test comes first
        {1, "50", "10", "", "", "60", " H"},
        {1, rt::sj(u8" 　"), "", "", "", "5", ""},      // blanks only: no bound
        {1, rt::sj(u8"　15"), "", "", "", "12", " L"},  // a full-width blank before a bound
        {1, "", "abc", "", "", "1", " H"},              // a bound that is no number counts as 0
    };
    for (const auto& c : cases) {
        q.program.SUBJECT_SEX = c.sex;
        bounds(3, c.lm, c.um, c.lf, c.uf);
        EXPECT_EQ(reference::optionalValueVerdict(q, 3, c.value), c.verdict)
            << c.sex << " " << c.value << " " << rt::toUtf8(c.lm);
    }
}

TEST_F(OptionalValues, EnterJudgesDrawsTheMarkAndMovesOn) {
    q.program.SUBJECT_SEX = 1;
    bounds(6, "15", "40", "", "");
    q.program.CHANGE_COUNTER = 0;
    r.main().canvas().clearLog();
    type(6, "12\r\n");
    EXPECT_EQ(q.program.CHANGE_COUNTER, 3);  // "1", "2", Enter
    EXPECT_EQ(q.reference.OPTIONAL_VALUE_MARK(6), " L");
    EXPECT_EQ(field(6).text(), "12");
    EXPECT_TRUE(field(7).hasFocus());
    // Value 6 stands in column 1, row 1: spot (337, 168), patched from (296, 137) of "pnel3".
    EXPECT_TRUE(wipedAt(337, 168, 296, 137));
    const auto shadow = textsAt(340, 171), letter = textsAt(339, 170);
    ASSERT_EQ(shadow.size(), 1u);
    ASSERT_EQ(letter.size(), 1u);
    EXPECT_EQ(shadow[0].text, "L");
    EXPECT_EQ(shadow[0].colour, rt::colourIndex(7, 4));
    EXPECT_EQ(letter[0].text, "L");
    EXPECT_EQ(letter[0].colour, rt::colourIndex(2, 4));
    EXPECT_EQ(letter[0].font.size, 18);
    // The red letter is on the window.
    const rt::Rgb red{255, 0, 0};
    bool seen = false;
    for (int y = 170; y < 188 && !seen; ++y)
        for (int x = 339; x < 355 && !seen; ++x) seen = r.main().canvas().pixel(x, y) == red;
    EXPECT_TRUE(seen);

    // Enter straight after the focus arrived replaces the selected value: the field is emptied,
    // the old letter wiped, and the focus moves on.
    bounds(7, "1", "", "", "");
    type(7, "0.5\r\n");
    EXPECT_EQ(q.reference.OPTIONAL_VALUE_MARK(7), " L");
    field(6).setFocus();
    r.h.runLoop();
    field(6).userSetText("\r\n");  // the selected "12" replaced by the break
    r.h.runLoop();
    EXPECT_EQ(field(6).text(), "");
    EXPECT_EQ(q.reference.OPTIONAL_VALUE_MARK(6), "");
    EXPECT_TRUE(field(7).hasFocus());
}

TEST_F(OptionalValues, TheFocusRingWrapsFromTwelveToOne) {
    for (int k = 1; k <= 12; ++k) {
        type(k, "1\r\n");
        EXPECT_TRUE(field(k % 12 + 1).hasFocus()) << k;
    }
}

TEST_F(OptionalValues, TypingWithoutEnterChangesNoMark) {
    q.program.SUBJECT_SEX = 1;
    bounds(1, "15", "", "", "");
    type(1, "3\r\n");
    ASSERT_EQ(q.reference.OPTIONAL_VALUE_MARK(1), " L");
    r.main().canvas().clearLog();
    type(1, "50");
    EXPECT_EQ(q.reference.OPTIONAL_VALUE_MARK(1), " L");
    EXPECT_TRUE(r.main().canvas().log().empty());
    // The report's recomputation reads the field as it stands.
    EXPECT_EQ(reference::optionalValueMark(q, 1), "");
}

TEST_F(OptionalValues, KesuWipesEveryMarkAndKeepsTheVerdicts) {
    q.program.SUBJECT_SEX = 1;
    bounds(12, "", "1", "", "");
    type(12, "5\r\n");
    ASSERT_EQ(q.reference.OPTIONAL_VALUE_MARK(12), " H");
    r.main().canvas().clearLog();
    KESU(q);
    const auto& log = r.main().canvas().log();
    EXPECT_EQ(log.size(), 12u);
    const float px[] = {154, 296, 438, 579}, py[] = {114, 137, 160};
    for (int k = 1; k <= 12; ++k) {
        const int c = (k - 1) % 4, row = (k - 1) / 4;
        EXPECT_TRUE(
            wipedAt(176.0f + 161.0f * static_cast<float>(c), 140.0f + 28.0f * static_cast<float>(row), px[c], py[row]))
            << k;
    }
    EXPECT_EQ(q.reference.OPTIONAL_VALUE_MARK(12), " H");
}

TEST_F(OptionalValues, NineOrTenCharactersCanBeConfirmed) {
    type(2, "1234567890\r\n");
    EXPECT_EQ(field(2).text(), "1234567890");
    EXPECT_TRUE(field(3).hasFocus());
}

TEST_F(OptionalValues, ANameOnItsButtonAndInItsSlot) {
    rt::Control& button = r.control("BUTTON141");  // value 3, slot 40
    const rt::Bytes longest(24, 'n');
    r.h.svc.dialogs.answerInput(rt::sj(u8"  CRP　"));
    button.userClick();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(button.text(), "CRP");
    EXPECT_EQ(kisodata::optionalValueName(q.program, 3), "CRP");
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/KISODATA").substr(1200, 30), "CRP" + std::string(27, ' '));
    EXPECT_EQ(r.main().imeMode(), 2);

    // 25 bytes: "BAD NAME", then the question again with the old name; cancelling keeps it.
    r.h.svc.dialogs.answerInput(longest + "x");
    r.h.svc.dialogs.answerInput(rt::kInputCancelled);
    button.userClick();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.boxTitles(), std::vector<rt::Bytes>{"BAD NAME"});
    ASSERT_EQ(r.h.svc.dialogs.inputBoxes.size(), 3u);
    EXPECT_EQ(r.h.svc.dialogs.inputBoxes[2].offered, "CRP");
    EXPECT_EQ(button.text(), "CRP");

    // 24 bytes are taken; the label of row 38 in the reference window follows.
    r.h.svc.dialogs.answerInput(longest);
    button.userClick();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(button.text(), longest);
    EXPECT_EQ(kisodata::optionalValueName(q.program, 3), longest);
    EXPECT_TRUE(q.counting.bound.key->hasFocus());
}

}  // namespace

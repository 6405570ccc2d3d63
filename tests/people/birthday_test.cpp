// The one birthday reader under its three policies, against the tables of the main window's
// birthday field, the patient master's field and the take-over.
#include <gtest/gtest.h>

#include "people/birthday.hpp"
#include "rt/text.hpp"

namespace {

using people::BirthdayPolicy;
using people::BirthdayVerdict;
using people::readBirthday;

// One typed birthday with its expected verdict; each test compares text and age only for the
// verdicts, and under the policy, where that test checks them.
struct Case {
    const char8_t* typed;
    BirthdayVerdict verdict;
    const char* text;  // the normalised birthday when one was built
    // Age in whole years on the test's day, -1 where the birthday lies after it.
    int age;
};

// Under the Header policy the era letter may be upper or lower case or a half-width kana, and "."
// or "/" may separate the parts; each number is padded to two digits, so "S029.001.008" becomes
// "S29/01/08". A birthday on the day itself, R6/7/15, gives age 0, while the next day, R6/7/16,
// gives Future with age -1. Only the ranges are checked: S29/2/31 passes, but month 13, day 32, a
// three-digit year, a full-width era letter or only two parts fail.
TEST(Birthday, HeaderFieldOnTheFifteenthOfJuly2024) {
    const rt::Date today{2024, 7, 15};
    const Case cases[] = {
        {u8"S29.1.8", BirthdayVerdict::Accepted, "S29/01/08", 70},
        {u8"s29/1/8", BirthdayVerdict::Accepted, "S29/01/08", 70},
        {u8"ﾄ29.1.8", BirthdayVerdict::Accepted, "S29/01/08", 70},
        {u8"S029.001.008", BirthdayVerdict::Accepted, "S29/01/08", 70},
        {u8"h1/1/8", BirthdayVerdict::Accepted, "H01/01/08", 35},
        {u8"r1.5.1", BirthdayVerdict::Accepted, "R01/05/01", 5},
        {u8"m45/7/29", BirthdayVerdict::Accepted, "M45/07/29", 111},
        {u8"T15.12.25", BirthdayVerdict::Accepted, "T15/12/25", 97},
        {u8"ｽ5/12/31", BirthdayVerdict::Accepted, "R05/12/31", 0},
        {u8"R6/7/15", BirthdayVerdict::Accepted, "R06/07/15", 0},
        {u8"R6/7/16", BirthdayVerdict::Future, "R06/07/16", -1},
        {u8"ｸ5.1.1", BirthdayVerdict::Accepted, "H05/01/01", 31},
        {u8"ｶ1.1.1", BirthdayVerdict::Accepted, "T01/01/01", 112},
        {u8"ﾓ1.1.1", BirthdayVerdict::Accepted, "M01/01/01", 156},
        {u8"29/1/8", BirthdayVerdict::BadEra, "", 0},
        {u8"290108", BirthdayVerdict::BadEra, "", 0},
        {u8"", BirthdayVerdict::BadEra, "", 0},
        {u8"Ｓ29/1/8", BirthdayVerdict::BadEra, "", 0},
        {u8"S29/13/1", BirthdayVerdict::BadFormat, "", 0},
        {u8"S29/1/32", BirthdayVerdict::BadFormat, "", 0},
        {u8"S29/2/31", BirthdayVerdict::Accepted, "S29/02/31", 70},
        {u8"S129/1/8", BirthdayVerdict::BadFormat, "", 0},
        {u8"S29/1", BirthdayVerdict::BadFormat, "", 0},
        {u8"S29/0/8", BirthdayVerdict::BadFormat, "", 0},
        {u8"S29年1月8日", BirthdayVerdict::BadFormat, "", 0},
    };
    // Text and age are compared only when a birthday was built, either Accepted or Future; for the
    // other verdicts only the verdict itself is checked.
    for (const Case& c : cases) {
        const people::Birthday b = readBirthday(rt::sj(c.typed), BirthdayPolicy::Header, today);
        // The input is turned back into UTF-8 only to label a failure.
        const std::string typed = rt::toUtf8(rt::sj(c.typed));
        EXPECT_EQ(b.verdict, c.verdict) << typed;
        if (c.verdict == BirthdayVerdict::Accepted || c.verdict == BirthdayVerdict::Future) {
            EXPECT_EQ(b.text, c.text) << typed;
            EXPECT_EQ(b.age, c.age) << typed;
        }
    }
}

// Under MasterField a fourth part is dropped ("S29/1/8/5" gives "S29/01/08"), and the half-width
// kana that Header takes as S gives BadEra here while the one for R is accepted. Year 100 and
// full-width digits give BadFormat.
TEST(Birthday, MasterFieldChecksMonthDayEraThenLength) {
    const rt::Date today{2024, 7, 15};
    const Case cases[] = {
        {u8"S29.1.8", BirthdayVerdict::Accepted, "S29/01/08", 0},
        {u8"s29/1/8", BirthdayVerdict::Accepted, "S29/01/08", 0},
        {u8"h5-12-3", BirthdayVerdict::Accepted, "H05/12/03", 0},
        {u8"m45.7.30", BirthdayVerdict::Accepted, "M45/07/30", 0},
        {u8"S29/2/31", BirthdayVerdict::Accepted, "S29/02/31", 0},
        {u8"S29/1/8/5", BirthdayVerdict::Accepted, "S29/01/08", 0},
        {u8"S290108", BirthdayVerdict::Accepted, "S290108//", 0},
        {u8"T1/13/1", BirthdayVerdict::BadFormat, "", 0},
        {u8"S29/0/8", BirthdayVerdict::BadFormat, "", 0},
        {u8"S100/1/1", BirthdayVerdict::BadFormat, "", 0},
        // Reiwa is taken here too (stored "R"), else no patient born since 2019 could be entered.
        {u8"R1/5/1", BirthdayVerdict::Accepted, "R01/05/01", 0},
        {u8"r1/5/1", BirthdayVerdict::Accepted, "R01/05/01", 0},
        {u8"ｽ1/5/1", BirthdayVerdict::Accepted, "R01/05/01", 0},
        {u8"ﾄ29/1/8", BirthdayVerdict::BadEra, "", 0},
        {u8"X29/13/8", BirthdayVerdict::BadFormat, "", 0},  // the month is checked before the era
        {u8"X29/1/8", BirthdayVerdict::BadEra, "", 0},
        {u8"", BirthdayVerdict::BadEra, "", 0},
        {u8"S２９/1/8", BirthdayVerdict::BadFormat, "", 0},
    };
    for (const Case& c : cases) {
        const people::Birthday b = readBirthday(rt::sj(c.typed), BirthdayPolicy::MasterField, today);
        const std::string typed = rt::toUtf8(rt::sj(c.typed));
        EXPECT_EQ(b.verdict, c.verdict) << typed;
        // Age is never compared under this policy, so the table's zeros are not checked.
        if (c.verdict == BirthdayVerdict::Accepted) {
            EXPECT_EQ(b.text, c.text) << typed;
        }
    }
}

// TakeOver takes only the stored nine-byte padded form, so unpadded "H1/2/3" or "S29/1/8" gives
// BadFormat, while "." separators pass. On 2025-04-24, S29/04/24 counts as 71 and the next day,
// S29/04/25, as 70. Month 13 falls after April, so its age is 70, and day 00 falls before the
// 24th, so its age is 71. R07/04/25 and H37/12/31 lie in the future and give -1.
TEST(Birthday, TakeOverReadsStoredBytesOnThe24thOfApril2025) {
    const rt::Date today{2025, 4, 24};
    const Case cases[] = {
        {u8"S29/01/08", BirthdayVerdict::Accepted, "", 71},
        {u8"S29/04/24", BirthdayVerdict::Accepted, "", 71},
        {u8"S29/04/25", BirthdayVerdict::Accepted, "", 70},
        {u8"s29/01/08", BirthdayVerdict::Accepted, "", 71},
        {u8"ﾄ29/01/08", BirthdayVerdict::Accepted, "", 71},
        {u8"S29.01.08", BirthdayVerdict::Accepted, "", 71},
        {u8"R07/04/25", BirthdayVerdict::Accepted, "", -1},
        {u8"H37/12/31", BirthdayVerdict::Accepted, "", -1},
        {u8"S29/13/08", BirthdayVerdict::Accepted, "", 70},  // month 13 lies after every month
        {u8"S29/04/00", BirthdayVerdict::Accepted, "", 71},
        {u8"H1/2/3", BirthdayVerdict::BadFormat, "", 0},
        {u8"S29/1/8", BirthdayVerdict::BadFormat, "", 0},
        {u8"929/01/08", BirthdayVerdict::BadFormat, "", 0},  // 9 bytes, no era character
    };
    for (const Case& c : cases) {
        const people::Birthday b = readBirthday(rt::sj(c.typed), BirthdayPolicy::TakeOver, today);
        const std::string typed = rt::toUtf8(rt::sj(c.typed));
        EXPECT_EQ(b.verdict, c.verdict) << typed;
        if (c.verdict == BirthdayVerdict::Accepted) {
            EXPECT_EQ(b.age, c.age) << typed;
            // The text is the stored bytes, not a normalised form, so a lower-case era or "."
            // separators come back unchanged.
            EXPECT_EQ(b.text, rt::sj(c.typed)) << typed;  // shown as stored
        }
    }
}

}  // namespace

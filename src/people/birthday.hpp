#pragma once
// Birthdays in era notation ("S29.1.8" -> "S29/01/08") and the age they give on a day. One
// reader serves the three places that read a birthday, each with its own rules (a policy): the
// main window's birthday field, the patient master's birthday field and the take-over of a
// patient from the master.
#include "rt/bytes.hpp"
#include "rt/services.hpp"

namespace people {

enum class BirthdayPolicy {
    Header,       // 15 era characters; era, length, month, day, then the age must not be negative
    MasterField,  // M T S H R (any case) and "ｽ"; month, day, era, length
    TakeOver,     // a stored birthday: 9 bytes with a known era character; month 13, negative ages pass
};

enum class BirthdayVerdict {
    Accepted,
    BadEra,     // no accepted era character
    BadFormat,  // wrong length, month above 12, day above 31
    Future,     // the age is below 0 (the header only)
};

struct Birthday {
    BirthdayVerdict verdict = BirthdayVerdict::Accepted;
    rt::Bytes text;  // the normalised birthday (as stored, for the take-over); "" when refused early
    int age = 0;     // valid when a text was built
};

// Reads a trimmed birthday text under a policy, with today's date.
Birthday readBirthday(const rt::Bytes& typed, BirthdayPolicy policy, const rt::Date& today);

// The stored era letter ("M", "T", "S", "H", "R") of a birthday's first byte under the 15-character
// table, or 0 when it is none of them.
char eraLetter(unsigned char first);

// Whole years from a birthday (era letter, year of the era, month, day) to today; the birthday
// itself counts as reached.
int ageOn(char era, int year, int month, int day, const rt::Date& today);

}  // namespace people

// The one birthday reader: the parts after each separator, the era letter, the checks in the
// order the policy gives, and the age.
#include "people/birthday.hpp"

#include <cmath>

#include "rt/num.hpp"

namespace people {

namespace {

struct Era {
    char letter;
    int base;            // the Gregorian year before the era's year 1
    unsigned char kana;  // the half-width katakana the same key types in kana mode
};
constexpr Era kEras[] = {
    {'M', 1867, 0xD3},  // ﾓ
    {'T', 1911, 0xB6},  // ｶ
    {'S', 1925, 0xC4},  // ﾄ
    {'H', 1988, 0xB8},  // ｸ
    {'R', 2018, 0xBD},  // ｽ
};

const Era* eraOf(char letter) {
    for (const Era& e : kEras)
        if (e.letter == letter) return &e;
    return nullptr;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A part: the whole number at the start of the rest, as decimal text, "0" in front of 1..9.
rt::Bytes partText(double value) {
    const double whole = rt::floorInt(value);
    rt::Bytes text = rt::str(whole);
    if (whole >= 1 && whole <= 9) text = "0" + text;
    return text;
}

struct Parts {
    rt::Bytes year, month, day;
};

// Every byte but a digit is a separator; the first three give the year, month and day parts.
Parts readParts(const rt::Bytes& s) {
    Parts p;
    rt::Bytes* slots[] = {&p.year, &p.month, &p.day};
    int separators = 0;
    for (size_t i = 0; i < s.size() && separators < 3; ++i) {
        if (isDigit(s[i])) continue;
        *slots[separators++] = partText(rt::val(s.substr(i + 1)));
    }
    return p;
}

int number(const rt::Bytes& b, size_t from, size_t length) {
    return static_cast<int>(rt::floorInt(rt::val(b.substr(std::min(from, b.size()), length))));
}

// The master field's era letters: the Latin letters of the five eras in either case, and the
// Reiwa kana, which the main window and the take-over accept too.
char masterEraLetter(unsigned char first) {
    const char upper = static_cast<char>(first >= 'a' && first <= 'z' ? first - 32 : first);
    if (first == 0xBD) return 'R';
    return eraOf(upper) ? upper : 0;
}

}  // namespace

char eraLetter(unsigned char first) {
    for (const Era& e : kEras) {
        if (first == static_cast<unsigned char>(e.letter) || first == static_cast<unsigned char>(e.letter + 32) ||
            first == e.kana)
            return e.letter;
    }
    return 0;
}

int ageOn(char era, int year, int month, int day, const rt::Date& today) {
    const Era* e = eraOf(era);
    const int age = today.year - year - (e ? e->base : 0);
    const bool toCome = month > today.month || (month == today.month && day > today.day);
    return toCome ? age - 1 : age;
}

Birthday readBirthday(const rt::Bytes& typed, BirthdayPolicy policy, const rt::Date& today) {
    Birthday b;
    const unsigned char first = typed.empty() ? 0 : static_cast<unsigned char>(typed[0]);
    if (policy == BirthdayPolicy::TakeOver) {
        // A stored birthday is read by its byte positions only.
        const char era = eraLetter(first);
        b.text = typed;
        if (typed.size() != 9 || era == 0) {
            b.verdict = BirthdayVerdict::BadFormat;
            return b;
        }
        b.age = ageOn(era, number(typed, 1, 2), number(typed, 4, 2), number(typed, 7, 2), today);
        return b;
    }

    const Parts p = readParts(typed);
    const char era = policy == BirthdayPolicy::Header ? eraLetter(first) : masterEraLetter(first);
    const rt::Bytes joined = rt::Bytes(1, era) + p.year + "/" + p.month + "/" + p.day;
    const auto monthOrDayBad = [&] { return rt::val(p.month) > 12 || rt::val(p.day) > 31; };

    if (policy == BirthdayPolicy::MasterField) {
        if (monthOrDayBad()) b.verdict = BirthdayVerdict::BadFormat;
        else if (era == 0) b.verdict = BirthdayVerdict::BadEra;
        else if (joined.size() != 9) b.verdict = BirthdayVerdict::BadFormat;
        if (b.verdict == BirthdayVerdict::Accepted) b.text = joined;
        return b;
    }

    if (era == 0) {
        b.verdict = BirthdayVerdict::BadEra;
        return b;
    }
    if (joined.size() != 9 || number(joined, 4, 2) > 12 || number(joined, 7, 2) > 31) {
        b.verdict = BirthdayVerdict::BadFormat;
        return b;
    }
    b.text = joined;
    b.age = ageOn(era, number(joined, 1, 2), number(joined, 4, 2), number(joined, 7, 2), today);
    if (b.age < 0) b.verdict = BirthdayVerdict::Future;
    return b;
}

}  // namespace people

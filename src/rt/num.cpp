/*
 * Converts between doubles and cp932 number text. val scans the text by hand into a plain string
 * of digits, point and exponent, then hands it to from_chars, so no locale affects the result; str
 * writes with to_chars. format finds the first run of '#', ',' and '.' in a mask and passes the
 * field's decimal count and separator flag to numberText. numberText rounds through roundedDigits,
 * which works on decimal digits rather than binary, and format then right-aligns the result in the
 * field's width. roundToInt backs the integer conversions and raises Overflow outside the type's
 * range.
 */
#include "rt/num.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "rt/error.hpp"

namespace rt {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last place of a string of decimal digits ("199" -> "200", "99" -> "100").
void incrementDigits(std::string& digits) {
    // Walks from the last digit: each 9 becomes 0 and carries left, and if every digit was 9 a
    // leading 1 is added, so the string grows by one.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

void groupThousands(std::string& intPart) {
    // Inserting from the right keeps the earlier positions valid: "1234567" gets a comma before
    // index 4, then before index 1, giving "1,234,567".
    for (size_t i = intPart.size(); i > 3; i -= 3) intPart.insert(i - 3, 1, ',');
}

// |value| rounded half away from zero to `decimals` places, as integer and fraction digits.
// The value is first taken to 15 significant digits, so 12.35 held in binary as 12.3499999...
// rounds as the 12.35 it stands for.
void roundedDigits(double magnitude, int decimals, std::string& intPart, std::string& frac) {
    char buf[64];
    // Scientific form with precision 14 gives one digit before the point and 14 after, 15
    // significant in all; 12.35 becomes "1.23500000000000e+01".
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);  // d.dddddddddddddde[+-]xx
    const size_t e = sci.find('e');
    const std::string mantissa = sci.substr(0, 1) + sci.substr(2, e - 2);  // 15 digits
    int exponent = 0;
    const char* expBegin = sci.c_str() + e + 1;
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, sci.c_str() + sci.size(), exponent);

    // Exponent e means e+1 integer digits: for 12.35 the mantissa "123500000000000" splits into
    // intPart "12" and frac "3500000000000".
    if (exponent >= 0) {
        const auto intDigits = static_cast<size_t>(exponent) + 1;
        if (intDigits >= mantissa.size()) {
            intPart = mantissa + std::string(intDigits - mantissa.size(), '0');
            frac.clear();
        } else {
            intPart = mantissa.substr(0, intDigits);
            frac = mantissa.substr(intDigits);
        }
    } else {
        intPart = "0";
        // A negative exponent puts -exponent-1 zeros before the mantissa: 0.05 (exponent -2) gives
        // frac "0" followed by the 15 digits.
        frac = std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    }
    const auto places = static_cast<size_t>(decimals);
    // Only the first dropped digit decides, and since the magnitude is rounded this is half away
    // from zero. Incrementing integer and fraction as one string lets a carry cross the point:
    // 9.96 to one place gives "99", then "100", then "10" and "0".
    const bool roundUp = frac.size() > places && frac[places] >= '5';
    frac.resize(places, '0');
    if (roundUp) {
        std::string all = intPart + frac;
        incrementDigits(all);
        intPart = all.substr(0, all.size() - places);
        frac = all.substr(all.size() - places);
    }
    const size_t firstNonZero = intPart.find_first_not_of('0');
    // An integer part of only zeros becomes "0"; otherwise no leading zero is kept.
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
}

std::string numberText(double value, int decimals, bool thousands) {
    // Infinity and NaN skip rounding and take str's text.
    if (!std::isfinite(value)) return str(value);
    std::string intPart, frac;
    roundedDigits(std::fabs(value), decimals, intPart, frac);
    // A value that rounds to zero, such as -0.04 at one place, prints as "0.0" with no minus sign.
    const bool zero = intPart == "0" && frac.find_first_not_of('0') == std::string::npos;
    if (thousands) groupThousands(intPart);
    std::string text = (value < 0 && !zero) ? "-" : "";
    text += intPart;
    if (decimals > 0) text += "." + frac;
    return text;
}

template <class Int>
Int roundToInt(double value) {
    const double r = std::round(value);  // halves away from zero
    // The negated range test also catches NaN, whose comparisons are all false, so NaN raises
    // Overflow as well.
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        raise(err::Overflow);
    }
    return static_cast<Int>(r);
}

}  // namespace

double val(const Bytes& text) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        if (text[i] == ' ') {
            ++i;
        } else if (static_cast<unsigned char>(text[i]) == 0x81 && i + 1 < n && text[i + 1] == 0x40) {
            i += 2;
        } else {
            break;
        }
    }
    bool negative = false;
    // At most one sign is read: "--1" stops at the second minus with no digit and gives 0.
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    std::string number;  // digits and point only, for a locale-free conversion
    bool point = false;
    bool digit = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += text[i];
    }
    // A lone "." or a sign with no digits after it reads as 0.
    if (!digit) return 0.0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const size_t firstDigit = j;
        while (j < n && isDigit(text[j])) exponent += text[j++];
        // An 'e' with no digits after it is not part of the number, so "12e" and "12e+" both read
        // as 12.
        if (j > firstDigit) number += exponent;
    }
    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves value unset when out of range; a negative exponent means underflow,
        // taken as 0, and anything else is taken as infinity.
        value = number.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

Bytes str(double value) {
    if (value == 0.0) return "0";
    char buf[400];
    // Whole numbers below 1e15 print in fixed form without decimals (3.0 gives "3"). Other values
    // take the general form with 7 significant digits, which switches to an exponent for very
    // large or very small values; the loop below writes that exponent with an upper-case E.
    const bool whole = std::fabs(value) < 1e15 && value == std::trunc(value);
    const auto res = whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0)
                           : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    Bytes text(buf, res.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

Bytes format(double value, const Bytes& mask) {
    const size_t start = mask.find('#');
    // A mask without '#' has no field and is returned unchanged.
    if (start == Bytes::npos) return mask;
    size_t end = start;
    int decimals = 0;
    bool point = false;
    bool thousands = false;
    for (; end < mask.size(); ++end) {
        const char c = mask[end];
        if (c == '#') {
            if (point) ++decimals;
        } else if (c == ',' && !point) {
            thousands = true;
        } else if (c == '.' && !point && end + 1 < mask.size() && mask[end + 1] == '#') {
            point = true;
        } else {
            break;
        }
    }
    const std::string number = numberText(value, decimals, thousands);
    const size_t width = end - start;
    // The width counts every field byte, ',' and '.' included: "###.#" is 5 wide, so 3.14 becomes
    // "  3.1", and a longer number gets no padding.
    const std::string padding(number.size() < width ? width - number.size() : 0, ' ');
    return mask.substr(0, start) + padding + number + mask.substr(end);
}

int16_t toInt16(double value) { return roundToInt<int16_t>(value); }
int32_t toInt32(double value) { return roundToInt<int32_t>(value); }
double floorInt(double value) { return std::floor(value); }

}  // namespace rt

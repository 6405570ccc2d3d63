#pragma once
// Numbers read from and written as cp932 text: the numeric value of a text, a number as text, and
// the number formatter for the program's digit masks ("###.#", "######", "#,###" ...).
#include <cstdint>

#include "rt/bytes.hpp"

namespace rt {

// Numeric value of a text: leading half-width and full-width blanks skipped, then an optional
// sign, digits with at most one '.', an optional exponent; reading stops at the first byte that
// does not continue the number. No number -> 0. Never raises.
double val(const Bytes& text);

// A number as decimal text without a leading blank: whole numbers without a decimal point, other
// values in their shortest form of at most 7 significant digits.
Bytes str(double value);

// `value` through a mask: '#' is a digit place, '.' the decimal point and ',' a thousands
// separator inside the field; every other byte is copied as it stands. The number is right-aligned
// in the field with leading blanks, rounded half away from zero to the field's decimals; a number
// wider than the field widens it. The numeric value of the trimmed field is the value shown.
Bytes format(double value, const Bytes& mask);

// Nearest whole number, halves away from zero; outside the type's range -> error 6.
int16_t toInt16(double value);
int32_t toInt32(double value);
// Largest whole number not above value (-0.13 -> -1).
double floorInt(double value);

}  // namespace rt

/*
 * Marks a value against one row of the reference table: rowBounds borrows the row's four texts,
 * referenceMark picks the pair by sex, and markAgainst compares the value with each set bound.
 */
#include "reference/interval_mark.hpp"

#include "rt/num.hpp"
#include "rt/text.hpp"

namespace reference {
namespace {

bool isSet(const rt::Bytes& bound) { return !rt::trim(bound).empty(); }

const char* markAgainst(double value, const rt::Bytes& lower, const rt::Bytes& upper) {
    if (isSet(lower) && value < rt::val(lower)) return " L";
    if (isSet(upper) && value > rt::val(upper)) return " H";
    return "";
}

}  // namespace

Bounds rowBounds(const ReferenceState& table, int row) {
    return {table.REF_LOWER_MALE(row), table.REF_UPPER_MALE(row), table.REF_LOWER_FEMALE(row),
            table.REF_UPPER_FEMALE(row)};
}

const char* referenceMark(double value, const Bounds& b, int sex, WomanWithoutBounds without) {
    // For sex 2 with both female bounds blank, MalePair falls to the male pair, while NoMark
    // compares against the blank pair and gives "".
    if (sex == 2 && (without == WomanWithoutBounds::NoMark || isSet(b.lowerFemale) || isSet(b.upperFemale)))
        return markAgainst(value, b.lowerFemale, b.upperFemale);
    return markAgainst(value, b.lowerMale, b.upperMale);
}

}  // namespace reference

#include "counting/marks.hpp"

#include "rt/num.hpp"
#include "rt/text.hpp"

namespace counting {
namespace {

bool isSet(const rt::Bytes& bound) { return !rt::trim(bound).empty(); }

const char* markAgainst(double percent, const rt::Bytes& lower, const rt::Bytes& upper) {
    if (isSet(lower) && percent < rt::val(lower)) return " L";
    if (isSet(upper) && percent > rt::val(upper)) return " H";
    return "";
}

}  // namespace

const char* referenceMark(double percent, const Bounds& b, int sex, WomanWithoutBounds without) {
    if (sex == 2 && (without == WomanWithoutBounds::NoMark || isSet(b.lowerFemale) || isSet(b.upperFemale)))
        return markAgainst(percent, b.lowerFemale, b.upperFemale);
    return markAgainst(percent, b.lowerMale, b.upperMale);
}

rt::Bytes percentFieldText(float percent, bool named, const Bounds& bounds, int sex) {
    const rt::Bytes text = rt::format(percent, "###.#");
    const double shown = rt::val(text);
    if (!named && shown == 0) return {};
    return rt::trim(text) + referenceMark(shown, bounds, sex);
}

}  // namespace counting

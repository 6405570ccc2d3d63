/*
 * Builds a percentage field's text, judging the mark on the value as formatted, so 12.34 is marked
 * as 12.3.
 */
#include "counting/marks.hpp"

#include "rt/num.hpp"
#include "rt/text.hpp"

namespace counting {

rt::Bytes percentFieldText(float percent, bool named, const reference::Bounds& bounds, int sex) {
    const rt::Bytes text = rt::format(percent, "###.#");
    const double shown = rt::val(text);
    if (!named && shown == 0) return {};
    return rt::trim(text) + reference::referenceMark(shown, bounds, sex);
}

}  // namespace counting

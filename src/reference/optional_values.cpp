#include "reference/optional_values.hpp"

#include <array>

#include "program/unsaved_changes.hpp"
#include "reference/interval_mark.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

// Where value k's mark spot lies, and the block of "pnel3" that wipes it. The block's source is
// taken from a table (the spot's position scaled by 0.88 across and 0.82 down, as the background
// was laid out); it is copied unscaled.
constexpr int kSpotWidth = 18, kSpotHeight = 20;
constexpr std::array<float, 4> kPatchX = {154, 296, 438, 579};
constexpr std::array<float, 3> kPatchY = {114, 137, 160};

struct Spot {
    float x, y;    // the spot's top-left corner on the main window
    float sx, sy;  // the wiping block's top-left corner in "pnel3"
};

Spot spot(int k) {
    const int c = (k - 1) % 4, r = (k - 1) / 4;
    return {176.0f + 161.0f * static_cast<float>(c), 140.0f + 28.0f * static_cast<float>(r),
            kPatchX[static_cast<size_t>(c)], kPatchY[static_cast<size_t>(r)]};
}

rt::Control& valueField(Quorvex& q, int k) { return *q.program.OPTIONAL_VALUE_FIELD(k); }

// The background picture, loaded once: it never changes while the program runs.
const rt::Picture& background() {
    static const rt::Picture picture = [] {
        rt::Picture p;
        p.loadResource("pnel3");
        return p;
    }();
    return picture;
}

void wipe(rt::Canvas& c, int k) {
    const Spot s = spot(k);
    c.bitBlt(s.x, s.y, kSpotWidth, kSpotHeight, background(), s.sx, s.sy);
}

}  // namespace

void KESU(Quorvex& q) {
    rt::Canvas& c = q.program.MAINFORM->canvas();
    for (int k = 1; k <= 12; ++k) wipe(c, k);
}

namespace reference {

rt::Bytes optionalValueVerdict(const Quorvex& q, int k, const rt::Bytes& value) {
    const double v = rt::val(value);
    if (v == 0) return {};
    return optionalValueVerdictOn(q, k, v);
}

rt::Bytes optionalValueVerdictOn(const Quorvex& q, int k, double value) {
    return referenceMark(value, rowBounds(q.reference, 35 + k), q.program.SUBJECT_SEX, WomanWithoutBounds::NoMark);
}

rt::Bytes optionalValueMark(Quorvex& q, int k) { return optionalValueVerdict(q, k, rt::trim(valueField(q, k).text())); }

void drawOptionalValueMark(Quorvex& q, int k) {
    rt::Canvas& c = q.program.MAINFORM->canvas();
    wipe(c, k);
    // Only the size is set: face, italic and bold stay the main window's.
    c.setFontSize(18);
    const rt::Bytes letter = rt::trim(q.reference.OPTIONAL_VALUE_MARK(k));
    const Spot s = spot(k);
    c.setColor(7, 4);
    c.setPosition(s.x + 3, s.y + 3);
    c.print(letter);
    c.setColor(2, 4);
    c.setPosition(s.x + 2, s.y + 2);
    c.print(letter);
}

void optionalValueChange(Quorvex& q, int k) {
    // Every change counts as unsaved work: "12" and Enter are three changes.
    countChange(q);
    rt::Control& field = valueField(q, k);
    const rt::Bytes& text = field.text();
    const size_t breakAt = text.find("\r\n");
    if (breakAt == rt::Bytes::npos) return;
    // Enter: the first line break goes, the rest is the value.
    const rt::Bytes value = rt::trim(text.substr(0, breakAt) + text.substr(breakAt + 2));
    q.reference.OPTIONAL_VALUE_MARK(k) = optionalValueVerdict(q, k, value);
    drawOptionalValueMark(q, k);
    field.setText(value);
    valueField(q, k % 12 + 1).setFocus();
}

}  // namespace reference

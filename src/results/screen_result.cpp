#include "results/screen_result.hpp"

#include <string>

#include "rt/text.hpp"

namespace results {
namespace {

rt::Bytes trimmed(const rt::Control* c) { return rt::trim(c->text()); }

}  // namespace

StoredResult currentResult(Quorvex& q) {
    StoredResult r;
    const CountingState::Bound& b = q.counting.bound;
    for (int k = 1; k <= kOptionalValues; ++k) r.a.value(k) = trimmed(q.program.OPTIONAL_VALUE_FIELD(k));
    for (int i = 1; i <= kItems; ++i) {
        r.a.value(countSlot(i)) = trimmed(b.items[static_cast<size_t>(i)].count);
        r.a.value(percentSlot(i)) = trimmed(b.items[static_cast<size_t>(i)].percent);
    }
    for (int g = 1; g <= kGroups; ++g) r.a.value(groupSlot(g)) = trimmed(b.groupFields[static_cast<size_t>(g)]);
    r.a.value(kTotalSlot) = trimmed(b.total);
    PeopleState& p = q.people;
    r.a.date = trimmed(q.program.EDIT156);
    // The staff are stored as positions in their lists, -1 for none.
    r.a.doctor = std::to_string(p.COMBO1->selection());
    r.a.technician = std::to_string(p.COMBO2->selection());
    r.a.name = trimmed(p.EDIT84);
    r.a.birthday = trimmed(p.EDIT85);
    r.a.age = trimmed(p.EDIT86);
    r.a.sex = trimmed(p.EDIT87);
    r.a.id = trimmed(p.EDIT88);

    ImagesState& im = q.images;
    for (int s = 1; s <= 35; ++s) r.b.text(s) = im.IMAGE_SHEET_TEXT(s);
    for (int n = 1; n <= 4; ++n) r.b.path(n) = rt::trim(im.IMAGE_PATH(n));
    for (int s = 1; s <= 30; ++s) r.c.line(s) = im.COMMENT_LINE(s);
    return r;
}

int optionalValueTooLong(Quorvex& q) {
    for (int k = 1; k <= kOptionalValues; ++k)
        if (trimmed(q.program.OPTIONAL_VALUE_FIELD(k)).size() > static_cast<size_t>(kValueWidth)) return k;
    return 0;
}

}  // namespace results

/*
 * Changes one item's count and rewrites that item's count field. None of these steps refreshes the
 * percentages, group sums or total, so the counting actions do that themselves afterwards. The
 * file also holds the count sound's play sequence and the target-reached text.
 */
#include "counting/count_steps.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "rt/num.hpp"
#include "rt/text.hpp"

namespace counting {

rt::Bytes countText(std::int32_t count) { return std::to_string(count); }

void readCountField(Quorvex& q, int item) {
    rt::Control& field = *q.counting.bound.items[static_cast<size_t>(item)].count;
    // Rounding comes first. For example, 32767.4 rounds to 32767 and is kept, while 32767.6 rounds
    // to 32768, falls outside the range, and the old count is written back.
    const double value = std::round(rt::val(field.text()));
    std::int32_t& count = q.counting.ITEM_COUNT(item);
    if (value >= kLowestCount && value <= kHighestCount) {
        count = static_cast<std::int32_t>(value);
        return;
    }
    field.setText(count == 0 ? rt::Bytes() : countText(count));
}

void addOne(Quorvex& q, int item) {
    std::int32_t& count = q.counting.ITEM_COUNT(item);
    // At 9999 an add leaves the count at 9999, but the field is still rewritten.
    count = std::min(count + 1, kMaxCount);
    q.counting.bound.items[static_cast<size_t>(item)].count->setText(countText(count));
}

void takeOne(Quorvex& q, int item) {
    std::int32_t& count = q.counting.ITEM_COUNT(item);
    rt::Control& field = *q.counting.bound.items[static_cast<size_t>(item)].count;
    // The field first shows the lowered count. Then a result of 0 or below, such as 0 going to -1,
    // resets the count to 0 and empties the field.
    count -= 1;
    field.setText(countText(count));
    if (count < 1) {
        count = 0;
        field.setText("");
    }
}

void emptyCountingDisplay(Quorvex& q) {
    CountingState::Bound& b = q.counting.bound;
    auto item = [&b](int i) -> ItemControlRefs& { return b.items[static_cast<size_t>(i)]; };
    for (int i = 1; i <= 2; ++i) item(i).count->setText("");
    for (int i = 1; i <= 2; ++i) item(i).percent->setText("");
    b.key->setText("");
    for (int i = 3; i <= 32; ++i) item(i).count->setText("");
    for (int i = 3; i <= 32; ++i) item(i).percent->setText("");
    for (int g = 1; g <= 3; ++g) b.groupFields[static_cast<size_t>(g)]->setText("");
    b.total->setText("");
}

void playCountSound(Quorvex& q, int pointerBeforePlay) {
    rt::Media& media = q.rt.media();
    // The device is closed and opened again on every play, so a changed WAVE_FILE takes effect at
    // the next play.
    media.command("close wave1");
    media.command("open \"" + rt::trim(q.counting.WAVE_FILE) + "\" alias wave1");
    if (pointerBeforePlay >= 0 && q.program.MAINFORM) q.program.MAINFORM->setPointer(pointerBeforePlay);
    media.command("play wave1 notify");
}

rt::Bytes targetReachedText(const rt::Bytes& targetCount) {
    return rt::sj(u8"総カウント数が、") + rt::trim(targetCount) + rt::sj(u8" カウントになりました!!        ");
}

}  // namespace counting

/*
 * Rewrites the captions of the 32 items' add and subtract buttons: KEYDISP_ON adds each item's
 * trimmed key in brackets to its arrow, KEYDISP_OFF puts the bare arrows back.
 */
#include "shell/key_display.hpp"

#include "rt/text.hpp"

void KEYDISP_ON(Quorvex& q) {
    auto& items = q.counting.bound.items;
    const rt::Bytes add = rt::sj(u8"△"), subtract = rt::sj(u8"▽");
    // Items run from 1 to 32; an item whose key is A shows △(A).
    for (int i = 1; i <= 32; ++i)
        items[static_cast<size_t>(i)].add->setText(add + "(" + rt::trim(q.keys.ADD_KEY(i)) + ")");
    for (int i = 1; i <= 32; ++i)
        items[static_cast<size_t>(i)].subtract->setText(subtract + "(" + rt::trim(q.keys.SUBTRACT_KEY(i)) + ")");
}

void KEYDISP_OFF(Quorvex& q) {
    auto& items = q.counting.bound.items;
    const rt::Bytes add = rt::sj(u8"△"), subtract = rt::sj(u8"▽");
    for (int i = 1; i <= 32; ++i) items[static_cast<size_t>(i)].add->setText(add);
    for (int i = 1; i <= 32; ++i) items[static_cast<size_t>(i)].subtract->setText(subtract);
}

#include "counting/clear_counts.hpp"

namespace counting {

void clearCounts(Quorvex& q) {
    CountingState& c = q.counting;
    CountingState::Bound& b = c.bound;
    // Items run from 1 to 32, so element 0 of the bound items is never touched. The fields are
    // emptied, but the total shows "0".
    for (int i = 1; i <= 32; ++i) {
        c.ITEM_COUNT(i) = 0;
        b.items[static_cast<size_t>(i)].count->setText("");
        b.items[static_cast<size_t>(i)].percent->setText("");
    }
    for (int g = 1; g <= 3; ++g) b.groupFields[static_cast<size_t>(g)]->setText("");
    b.total->setText("0");
}

}  // namespace counting

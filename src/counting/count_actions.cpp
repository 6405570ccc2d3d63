// Counting by mouse and by typed count: the add and subtract buttons, the count fields, and the
// total field's change.

#include "counting/count_steps.hpp"
#include "counting/counting_procedures.hpp"
#include "counting/refresh.hpp"
#include "histogram/histogram.hpp"
#include "program/key_focus.hpp"
#include "program/unsaved_changes.hpp"
#include "rt/text.hpp"

namespace counting {

void addButton(Quorvex& q, int item) {
    addOne(q, item);
    DAUN(q);
    EDI7_FOCUSIDOU(q);
}

// The subtract button ends like the add button, with the focus back on the key-capture field.
void subtractButton(Quorvex& q, int item) {
    takeOne(q, item);
    DAUN(q);
    EDI7_FOCUSIDOU(q);
}

// A count typed into the field counts once Enter (CR LF) confirms it. The field is digits-only:
// the edit itself refuses a paste that holds anything else, so only what the operator typed
// ever reaches a count.
void countFieldChange(Quorvex& q, int item) {
    rt::Control& field = *q.counting.bound.items[static_cast<size_t>(item)].count;
    rt::Bytes text = field.text();
    const size_t lineBreak = text.find("\r\n");
    if (lineBreak == rt::Bytes::npos) return;
    text.erase(lineBreak, 2);
    field.setText(rt::trim(text));

    readCountField(q, item);
    DAUN(q);
    if (q.counting.ITEM_COUNT(item) == 0) field.setText("");
}

}  // namespace counting

// Every change of the total: the chart again, one more unsaved change, and "0" shown as empty.
void EDIT71_CHANGE(Quorvex& q) {
    rt::Control& total = *q.counting.bound.total;
    HISTOGRAM(q);
    countChange(q);
    if (rt::trim(total.text()) == "0") total.setText("");
}

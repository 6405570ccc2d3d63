// The key-capture field EDIT7. The run-time hands every key press to it as its own one-character
// change, so each key counts once however fast it is typed; text that arrives as one unit of
// two or more bytes (a paste, an input method's result) counts nothing.
#include "counting/count_steps.hpp"
#include "counting/counting_procedures.hpp"
#include "counting/refresh.hpp"
#include "forms/item_controls.hpp"
#include "rt/text.hpp"

using namespace counting;
using namespace forms;

void EDIT7_CHANGE(Quorvex& q) {
    rt::Control& key = *q.counting.bound.key;
    q.rt.waitTicks(1);
    const rt::Bytes typed = rt::trim(key.text());
    if (typed.empty()) return;  // a blank typed alone stays and joins the next key
    if (typed.size() > 1) {
        key.setText("");
        key.setFocus();
        return;
    }
    const KeysState& keys = q.keys;
    if (keys.ASSIGNED_KEYS.find(typed) == rt::Bytes::npos) {
        key.setText("");
        key.setFocus();
    }
    // Item order, the add key before the subtract key; the first match acts.
    for (int i = 1; i <= kItems; ++i) {
        const bool add = rt::trim(keys.ADD_KEY(i)) == typed;
        if (!add && rt::trim(keys.SUBTRACT_KEY(i)) != typed) continue;
        if (add) {
            addOne(q, i);
        } else {
            takeOne(q, i);
        }
        DAUN(q);
        key.setText("");
        return;
    }
    if (typed == "\t") key.setText("");
}

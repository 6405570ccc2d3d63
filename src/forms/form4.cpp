// FORM4: the key window, where each item's add key and subtract key are assigned.
#include <string>

#include "forms/faces.hpp"
#include "forms/forms.hpp"
#include "forms/key_window.hpp"

namespace forms {

namespace {

rt::ControlDef pushButton(const char* name, int x) {
    rt::ControlDef d = button(name, x, 315, 119, 35, "");
    d.font = {mincho(), 18, false, true, false};
    return d;
}

// A key field: multi-line, so Enter puts a line break into it (the Enter ring takes it out
// again); no scroll bars.
rt::ControlDef keyField(int n) {
    rt::ControlDef d = edit(("EDIT" + std::to_string(n)).c_str(), keyFieldX(n), keyFieldY(n), kKeyFieldSize,
                            kKeyFieldSize);
    d.multiLine = true;
    d.font = {mincho(), 14};
    return d;
}

}  // namespace

const rt::FormDef& form4() {
    static const rt::FormDef def = [] {
        rt::FormDef d = window("FORM4", "Quorvex_keyboard", 727, 394, {mincho(), 18});
        d.systemMenu = false;  // a caption bar without a close box: RECORD and CANCEL are the way out
        d.topmost = true;
        // Creation order is the Tab order: CANCEL, RECORD, then the key fields by number.
        d.controls.push_back(pushButton(kKeyCancelButton, 581));
        d.controls.push_back(pushButton(kKeyRecordButton, 434));
        for (int n = kFirstKeyField; n <= kLastKeyField; ++n) d.controls.push_back(keyField(n));
        return d;
    }();
    return def;
}

}  // namespace forms

// Renaming an item, a SUM OF ITEM group or an optional value through its name button. The name goes to the button's
// caption and to its slot of the settings record "KISODATA", and the settings record is rewritten at once.
#include "counting/counting_procedures.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "rt/text.hpp"

namespace counting {
namespace {

constexpr size_t kLongestName = 24;        // bytes
constexpr size_t kGroupCaptionBytes = 12;  // a longer group name shows 12 bytes and "･･･"

// Asks for the new name until it is short enough; returns false when the operator cancels.
// The question offers the whole stored name, so OK without a change keeps it whole.
bool askName(Quorvex& q, const rt::Bytes& stored, rt::Bytes& name) {
    rt::Form* main = q.program.MAINFORM;
    main->setImeMode(2);
    for (;;) {
        name = rt::trim(
            q.rt.inputBox(main, rt::sj(u8"項目名の入力"), rt::sj(u8"項目名を入力して下さい。"), rt::trim(stored)));
        if (name == rt::kInputCancelled) return false;
        if (name.size() <= kLongestName) return true;
        q.rt.messageBox(main, "BAD NAME", rt::sj(u8"項目名が長すぎます。       "), rt::box::Ok,
                        rt::box::IconInformation);
    }
}

void rename(Quorvex& q, rt::Control& button, rt::Bytes& stored, bool group) {
    rt::Bytes name;
    if (askName(q, stored, name)) {
        button.setText(group ? rt::shortenCaption(name, kGroupCaptionBytes) : name);
        stored = name;
        KISODATA_SAVE(q);
    }
    EDI7_FOCUSIDOU(q);
}

}  // namespace

void renameItem(Quorvex& q, int item) {
    rename(q, *q.counting.bound.items[static_cast<size_t>(item)].name, kisodata::itemName(q.program, item), false);
}

void renameOptionalValue(Quorvex& q, int k) {
    rename(q, *q.counting.OPTIONAL_NAME_BUTTON(k), kisodata::optionalValueName(q.program, k), false);
}

void renameGroup(Quorvex& q, int group) {
    rename(q, *q.groups.GROUP_NAME_BUTTON(group), kisodata::groupName(q.program, group), true);
}

}  // namespace counting

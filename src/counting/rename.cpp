// Renaming an item, a SUM OF ITEM group or an optional value through its name button. The name goes
// to the button's caption and to its slot of the settings record "KISODATA", and the record is
// rewritten at once; a name the record cannot store goes back off the button.
#include "counting/counting_procedures.hpp"
#include "program/ask_name.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "rt/text.hpp"

namespace counting {
namespace {

constexpr size_t kLongestName = 24;        // bytes
constexpr size_t kGroupCaptionBytes = 12;  // a longer group name shows 12 bytes and "･･･"

// Asks for the new name until it is short enough, offering the whole stored name, so OK without
// a change keeps it whole; a blank answer clears the name.
void rename(Quorvex& q, rt::Control& button, rt::Bytes& stored, size_t captionLimit) {
    const NameQuestion question{.title = rt::sj(u8"項目名の入力"),
                                .prompt = rt::sj(u8"項目名を入力して下さい。"),
                                .tooLong = rt::sj(u8"項目名が長すぎます。       "),
                                .longest = kLongestName,
                                .imeMode = 2};
    askAndStoreName(q, *q.program.MAINFORM, question, {kisodataFile(), stored, button, captionLimit});
    EDI7_FOCUSIDOU(q);
}

}  // namespace

void renameItem(Quorvex& q, int item) {
    rename(q, *q.counting.bound.items[static_cast<size_t>(item)].name, kisodata::itemName(q.program, item),
           kLongestName);
}

void renameOptionalValue(Quorvex& q, int k) {
    rename(q, *q.counting.OPTIONAL_NAME_BUTTON(k), kisodata::optionalValueName(q.program, k), kLongestName);
}

void renameGroup(Quorvex& q, int group) {
    rename(q, *q.groups.GROUP_NAME_BUTTON(group), kisodata::groupName(q.program, group), kGroupCaptionBytes);
}

}  // namespace counting

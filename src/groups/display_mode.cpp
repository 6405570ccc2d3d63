#include "groups/display_mode.hpp"

#include "counting/refresh.hpp"
#include "program/key_focus.hpp"
#include "rt/files.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

const settings::SettingsFile& displayModeFile() {
    static const settings::SettingsFile file(
        "XR_SYSTEM\\SUMOI_HYOU", 256,
        {{0, 3, [](Quorvex& q) -> rt::Bytes& { return q.groups.GROUP_DISPLAY_MODE; }, settings::Reading::Trimmed}},
        [](Quorvex& q) -> bool& { return q.groups.DISPLAY_MODE_LOADED; }, settings::MissingFile::Leave);
    return file;
}

namespace {

// The pair shows the mode: CHECK45 set before CHECK46.
void showMode(Quorvex& q, bool percentages) {
    q.shell.CHECK45->setCheck(percentages ? 1 : 0);
    q.shell.CHECK46->setCheck(percentages ? 0 : 1);
}

void refreshWithoutSound(Quorvex& q) {
    q.counting.SKIP_WAVE_ONCE = 1;
    DAUN(q);
}

// One click on either box: `percentages` is the mode the click chose.
void switchMode(Quorvex& q, bool percentages) {
    q.counting.SKIP_WAVE_ONCE = 1;
    q.groups.GROUP_DISPLAY_MODE = percentages ? "1" : "0";
    showMode(q, percentages);
    const rt::Bytes text = percentages ? rt::sj(u8"SUM_OF_ITEMをパーセント表示にします。 ")
                                       : rt::sj(u8"SUM_OF_ITEMをカウント表示にします。 ");
    q.rt.messageBox(q.shell.MAINFORM, "SUM_OF_ITEM", text, rt::box::Ok, rt::box::IconInformation);
    displayModeFile().write(q);
    DAUN(q);
    EDI7_FOCUSIDOU(q);
}

}  // namespace

void readGroupDisplayMode(Quorvex& q) {
    GroupsState& g = q.groups;
    g.GROUP_DISPLAY_MODE = "1";
    if (rt::fileExists(displayModeFile().name())) displayModeFile().read(q);
    const bool percentages = rt::val(g.GROUP_DISPLAY_MODE) == 1;
    if (!percentages) g.GROUP_DISPLAY_MODE = "0";
    showMode(q, percentages);
}

void CHECK45_ON(Quorvex& q) { switchMode(q, q.shell.CHECK45->check() == 1); }
void CHECK46_ON(Quorvex& q) { switchMode(q, q.shell.CHECK46->check() != 1); }

void forceGroupPercentages(Quorvex& q) {
    showMode(q, true);
    q.groups.GROUP_DISPLAY_MODE = "1";
    refreshWithoutSound(q);
}

void restoreGroupDisplayMode(Quorvex& q) {
    readGroupDisplayMode(q);
    refreshWithoutSound(q);
}

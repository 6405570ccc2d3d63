/*
 * Reads the group sums' display mode from its flag file and shows it on the main window's two
 * boxes. The mode is first set to "1", then the file is read. Any value that does not read as 1 is
 * rewritten to "0" before the boxes are ticked.
 */
#include "groups/display_mode.hpp"

#include "rt/num.hpp"

namespace groups {

const settings::SettingsFile& displayModeFile() {
    static const settings::SettingsFile file = settings::flagFile(
        "XR_SYSTEM\\SUMOI_HYOU", 256, 3, [](Quorvex& q) -> rt::Bytes& { return q.groups.GROUP_DISPLAY_MODE; },
        [](Quorvex& q) -> bool& { return q.groups.DISPLAY_MODE_LOADED; }, settings::MissingFile::Leave);
    return file;
}

void showGroupDisplayMode(Quorvex& q, bool percentages) {
    q.groups.CHECK45->setCheck(percentages ? 1 : 0);
    q.groups.CHECK46->setCheck(percentages ? 0 : 1);
}

}  // namespace groups

void readGroupDisplayMode(Quorvex& q) {
    GroupsState& g = q.groups;
    // The default is set before the read, which replaces it only where a file stands, so a missing
    // file leaves percentages.
    g.GROUP_DISPLAY_MODE = "1";
    groups::displayModeFile().readWhereAFileStands(q);
    const bool percentages = rt::val(g.GROUP_DISPLAY_MODE) == 1;
    if (!percentages) g.GROUP_DISPLAY_MODE = "0";
    groups::showGroupDisplayMode(q, percentages);
}

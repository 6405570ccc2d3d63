/*
 * Binds each group's count-message flag to its own 256-byte file, then reads, writes and
 * interprets the three flags. The files are built once in a static array. Reads reset the flag to
 * "0" first, and a failed write puts the old value back.
 */
#include "groups/message_flags.hpp"

#include <string>

#include "rt/error.hpp"
#include "rt/num.hpp"

namespace {

constexpr int kRecordLength = 256, kFlagWidth = 20;

// There is one function per group because the file takes a plain function pointer for its loaded
// flag, and that cannot capture n.
template <int N>
bool& flagLoaded(Quorvex& q) {
    return q.groups.COUNT_MESSAGE_FLAG_LOADED(N);
}

settings::SettingsFile countMessageFile(int n, bool& (*loaded)(Quorvex&)) {
    return settings::flagFile(
        "XR_SYSTEM\\SOI_COU_" + std::to_string(n), kRecordLength, kFlagWidth,
        [n](Quorvex& q) -> rt::Bytes& { return q.groups.COUNT_MESSAGE_FLAG(n); }, loaded, settings::MissingFile::Leave);
}

}  // namespace

namespace groups {

const settings::SettingsFile& countMessageFlagFile(int group) {
    static const settings::SettingsFile files[] = {
        countMessageFile(1, flagLoaded<1>), countMessageFile(2, flagLoaded<2>), countMessageFile(3, flagLoaded<3>)};
    // Group 0 or 4 raises a subscript error here instead of indexing outside the array.
    if (group < 1 || group > 3) rt::raise(rt::err::Subscript);
    return files[group - 1];
}

void readCountMessageFlag(Quorvex& q, int group, rt::Form* owner) {
    q.groups.COUNT_MESSAGE_FLAG(group) = "0";
    countMessageFlagFile(group).readWhereAFileStands(q, owner);
}

bool writeCountMessageFlag(Quorvex& q, int group, const rt::Bytes& flag, rt::Form* owner) {
    rt::Bytes& inMemory = q.groups.COUNT_MESSAGE_FLAG(group);
    // The write stores the bound value in memory, so the old value is kept and restored on failure
    // to keep memory matching the file.
    const rt::Bytes stored = inMemory;
    inMemory = flag;
    const bool written = countMessageFlagFile(group).write(q, owner);
    if (!written) inMemory = stored;
    q.rt.waitTicks(2);
    return written;
}

int firstFlaggedGroup(const Quorvex& q) {
    for (int g = 1; g <= 3; ++g)
        if (rt::val(q.groups.COUNT_MESSAGE_FLAG(g)) > 0) return g;
    return 0;
}

void showExcludedGroup(Quorvex& q) {
    const double excluded = rt::val(q.groups.TARGET_EXCLUDED_GROUP);
    for (int g = 1; g <= 3; ++g) q.groups.GROUP_NAME_BUTTON(g)->setFontBold(excluded == g);
}

}  // namespace groups

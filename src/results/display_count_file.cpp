/*
 * Gives the one settings-file description for "KENSU", tied to the result list's display count and
 * its loaded flag in the program state.
 */
#include "results/display_count_file.hpp"

namespace results {

const settings::SettingsFile& displayCountFile() {
    // Made on the first call and reused afterwards; a missing file is created rather than treated
    // as a failure.
    static const settings::SettingsFile file = settings::flagFile(
        "XR_SYSTEM\\KENSU", 256, 3, [](Quorvex& q) -> rt::Bytes& { return q.results.DISPLAY_COUNT; },
        [](Quorvex& q) -> bool& { return q.results.DISPLAY_COUNT_LOADED; }, settings::MissingFile::Create);
    return file;
}

}  // namespace results

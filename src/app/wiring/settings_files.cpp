/*
 * Collects the settings-file descriptor of every subsystem into one list, built on the first call
 * and kept for the rest of the run.
 */
#include "app/wiring/settings_files.hpp"

#include "counting/sound_switch.hpp"
#include "groups/display_mode.hpp"
#include "groups/member_file.hpp"
#include "groups/message_flags.hpp"
#include "histogram/chart_switch.hpp"
#include "keys/key_assignment.hpp"
#include "keys/key_display.hpp"
#include "program/facility_record.hpp"
#include "program/kisodata_file.hpp"
#include "report/print_option.hpp"
#include "results/data_folder_file.hpp"
#include "results/display_count_file.hpp"

const std::vector<const settings::SettingsFile*>& settingsFiles() {
    // A function-local static, so the list is built on the first call only. Each entry points at
    // the descriptor its owner's accessor returns. The count-message flags are three separate
    // files, numbered 1 to 3.
    static const std::vector<const settings::SettingsFile*> files = {
        &kisodataFile(),
        &counting::soundSwitchFile(),
        &groups::displayModeFile(),
        &groups::groupMemberFile(),
        &groups::countMessageFlagFile(1),
        &groups::countMessageFlagFile(2),
        &groups::countMessageFlagFile(3),
        &histogram::histogramSwitchFile(),
        &keys::keyAssignmentFile(),
        &keys::keyDisplayFile(),
        &facilityFile(),
        &report::printOptionFile(),
        &results::dataFolderFile(),
        &results::displayCountFile(),
    };
    return files;
}

/*
 * Keeps the data folder in the "DISCRIPT" settings record. Reading it fills DATA_FOLDER, while
 * recordedResultFolder takes its folder from the stored record alone, without a Quorvex.
 */
#include "results/data_folder_file.hpp"

#include "results/result_files.hpp"

namespace results {

const settings::SettingsFile& dataFolderFile() {
    static const settings::SettingsFile file = settings::flagFile(
        "XR_SYSTEM\\DISCRIPT", 2000, 1900, [](Quorvex& q) -> rt::Bytes& { return q.results.DATA_FOLDER; },
        [](Quorvex& q) -> bool& { return q.results.DATA_FOLDER_LOADED; });
    return file;
}

void readDataFolderRecord(Quorvex& q, rt::Form* owner) {
    const rt::Bytes before = q.results.DATA_FOLDER;
    q.results.DATA_FOLDER.clear();
    // A NotRead result puts the previous folder back, so a failed read never leaves the folder
    // blank.
    if (dataFolderFile().read(q, owner) == settings::ReadResult::NotRead) q.results.DATA_FOLDER = before;
}

std::optional<rt::Bytes> recordedResultFolder() {
    const settings::SettingsFile& file = dataFolderFile();
    const std::optional<rt::Bytes> record = file.storedRecord();
    if (!record) return std::nullopt;
    return resultFolderOf(record->empty() ? rt::Bytes() : file.fieldText(*record, 0));
}

}  // namespace results

#pragma once
// The data folder: the folder that holds the result folder "Zornak_F", recorded in "DISCRIPT"
// (record 1, a 1900-byte prefix: "" for the current folder, else a folder ending in "\").
#include <optional>

#include "program/settings_file.hpp"

namespace results {

const settings::SettingsFile& dataFolderFile();

// "DISCRIPT" into DATA_FOLDER. A record that cannot be read is told in a box belonging to `owner`
// and leaves DATA_FOLDER as it is.
void readDataFolderRecord(Quorvex& q, rt::Form* owner = nullptr);

// The result folder of the data folder "DISCRIPT" records, read without the program's state (for
// the deleter); nothing when the record cannot be read.
std::optional<rt::Bytes> recordedResultFolder();

}  // namespace results

/*
 * Reads record 1 of a settings file at start-up without writing it: a missing path or a file with
 * no full record gives nothing to read, and an open or read error is reported and marked
 * unreadable.
 */
#include "shell/settings_record.hpp"

#include "rt/files.hpp"
#include "shell/file_error.hpp"

StartupRecord readStartupRecord(Quorvex& q, const rt::Bytes& name, int recordLength, MissingFile missing,
                                rt::Form* owner) {
    // A folder of that name passes this test, and its failed open is reported below.
    if (!rt::fileExists(name) && !rt::folderExists(name)) {
        if (missing == MissingFile::Create) {
            try {
                rt::RecordFile created(name, recordLength, rt::RecordFile::OpenMode::CreateIfMissing);
            } catch (const rt::Error&) {
                // Nothing was stored, so nothing is at stake: the first write reports the folder.
            }
        }
        return {};
    }
    try {
        const rt::RecordFile file(name, recordLength, rt::RecordFile::OpenMode::ReadOnly);
        // A file shorter than one record counts as empty.
        if (file.count() == 0) return {};
        return {true, false, file.read(1)};
    } catch (const rt::Error&) {
        reportFileError(q, name, owner);
        return {false, true, {}};
    }
}

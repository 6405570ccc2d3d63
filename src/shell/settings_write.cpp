/*
 * Overwrites a settings file's leading bytes with a record and keeps what follows;
 * rewriteSettingsRecord turns a thrown error into a report and false.
 */
#include "shell/settings_write.hpp"

#include "rt/files.hpp"
#include "shell/file_error.hpp"

void replaceFirstRecord(const rt::Bytes& name, const rt::Bytes& record) {
    rt::Bytes content = rt::fileExists(name) ? rt::readWholeFile(name) : rt::Bytes();
    // A 5-byte file and a 50-byte record give 50 bytes, zero-padded before the copy.
    if (content.size() < record.size()) content.resize(record.size(), '\0');
    content.replace(0, record.size(), record);
    rt::writeFileAtomic(name, content);
}

bool rewriteSettingsRecord(Quorvex& q, const rt::Bytes& name, const rt::Bytes& record) {
    try {
        replaceFirstRecord(name, record);
        return true;
    } catch (const rt::Error&) {
        reportFileError(q, name);
        return false;
    }
}

#include "results/result_files.hpp"

#include "program/file_error.hpp"
#include "results/data_folder_file.hpp"
#include "results/journal/folder_lock.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_records.hpp"
#include "results/result_store.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

namespace results {

rt::Bytes resultFolderOf(const rt::Bytes& dataFolder) { return dataFolder + "Zornak_F"; }

rt::Bytes resultFile(Quorvex& q, const char* name) { return resultFolderOf(q.results.DATA_FOLDER) + "\\" + name; }

namespace {

// A missing comment file gets one blank comment record per stored result, written whole or not at
// all, under the data folder's lock: a save of another program meanwhile would otherwise have its
// comment record written over. While another program holds the lock, the file is left: its save
// pads the comment file itself, and the next start makes it. Returns the file that could not be
// made, empty otherwise.
rt::Bytes makeMissingCommentFile(Quorvex& q, const rt::FileLock&) {
    const rt::Bytes comments = resultFile(q, "DATA_C.QV");
    try {
        if (rt::fileExists(comments)) return {};
        // Counted again under the lock: another program's save may have added a result.
        const long stored =
            rt::RecordFile(resultFile(q, kResultFiles[0]), kRecordLength, rt::RecordFile::OpenMode::ReadOnly).count();
        if (stored <= 0) return {};
        const rt::Bytes record = encode(RecordC{});
        rt::Bytes content;
        content.reserve(record.size() * static_cast<size_t>(stored));
        for (long n = 1; n <= stored; ++n) content += record;
        rt::writeFileAtomic(comments, content);
    } catch (const rt::Error&) {
        return comments;
    }
    return {};
}

}  // namespace

}  // namespace results

void prepareResultFiles(Quorvex& q) {
    ResultsState& r = q.results;
    results::readDataFolderRecord(q);
    // A result folder that is missing (a detached drive) raises here: nothing is created, the
    // count stays 0 and start-up goes on.
    r.STORED_RESULT_COUNT = 0;
    // The files are read whatever is found; a missing one is made only while no change may be
    // under way that this program could not take back or could not see.
    const bool mayWrite = results::takeBackUnfinishedChange(q);
    const rt::Bytes valuesName = results::resultFile(q, "DATA_A.QV");
    try {
        // Made when it is not there, only while no change may be under way; a name that cannot be
        // looked at (a link into a share not mounted) is never made anew.
        if (!rt::lookAtFile(valuesName) && !mayWrite) return;
        const rt::RecordFile values(valuesName, results::kRecordLength);
        r.STORED_RESULT_COUNT = values.count();
    } catch (const rt::Error& e) {
        // A values file that is there but cannot be opened (a failing disk, no access) is named;
        // nothing is counted and nothing made.
        if (e.number == rt::err::FileNotFound) throw;
        reportFileError(q, valuesName);
        return;
    }
    const rt::Bytes comments = results::resultFile(q, "DATA_C.QV");
    if (!mayWrite || r.STORED_RESULT_COUNT <= 0) return;
    try {
        if (rt::fileExists(comments)) return;
    } catch (const rt::Error&) {
        // Looked at again under the lock, which names it.
    }
    results::Notices said;
    if (const std::optional<rt::FileLock> lock = results::tryLockResultFolder(q, said, comments)) {
        const rt::Bytes failed = results::makeMissingCommentFile(q, *lock);
        if (!failed.empty()) said.push_back({results::Notice::Kind::FileError, failed, {}, {}});
    }
    results::tell(q, said);
}

#include "results/result_files.hpp"

#include "program/file_error.hpp"
#include "results/data_folder_file.hpp"
#include "results/result_journal.hpp"
#include "results/result_records.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

namespace results {

rt::Bytes resultFolderOf(const rt::Bytes& dataFolder) { return dataFolder + "Zornak_F"; }

rt::Bytes resultFile(Quorvex& q, const char* name) { return resultFolderOf(q.results.DATA_FOLDER) + "\\" + name; }

}  // namespace results

void prepareResultFiles(Quorvex& q) {
    ResultsState& r = q.results;
    results::readDataFolderRecord(q);
    // A result folder that is missing (a detached drive) raises here: nothing is created, the
    // count stays 0 and start-up goes on.
    r.STORED_RESULT_COUNT = 0;
    results::takeBackUnfinishedChange(q);
    const rt::Bytes valuesName = results::resultFile(q, "DATA_A.QV");
    try {
        const rt::RecordFile values(valuesName, results::kRecordLength);
        r.STORED_RESULT_COUNT = values.count();
    } catch (const rt::Error& e) {
        // A values file that is there but cannot be opened (a failing disk, no access) is named;
        // nothing is counted and nothing made.
        if (e.number == rt::err::FileNotFound) throw;
        reportFileError(q, valuesName);
        return;
    }
    // A missing comment file gets one blank comment record per stored result, written whole or
    // not at all; a file that cannot be written is reported.
    const rt::Bytes comments = results::resultFile(q, "DATA_C.QV");
    if (r.STORED_RESULT_COUNT <= 0 || rt::fileExists(comments)) return;
    const rt::Bytes record = results::encode(results::RecordC{});
    rt::Bytes content;
    content.reserve(record.size() * static_cast<size_t>(r.STORED_RESULT_COUNT));
    for (long n = 1; n <= r.STORED_RESULT_COUNT; ++n) content += record;
    try {
        rt::writeFileAtomic(comments, content);
    } catch (const rt::Error&) {
        reportFileError(q, comments);
    }
}

#include "results/journal/cut_short_delete.hpp"

#include "results/result_files.hpp"
#include "results/result_records.hpp"
#include "results/result_store.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

namespace results {
namespace {

// The records a result file holds; 0 when it is not there.
long storedRecords(const rt::Bytes& name) {
    if (!rt::fileExists(name)) return 0;
    return rt::RecordFile(name, kRecordLength, rt::RecordFile::OpenMode::ReadOnly).count();
}

}  // namespace

FinishedDelete finishCutShortDelete(Quorvex& q) {
    FinishedDelete out;
    std::vector<rt::Bytes> leftovers;
    try {
        if (storedRecords(resultFile(q, kResultFiles[0])) > 0) return out;
        for (size_t f : {size_t{1}, size_t{2}}) {
            const rt::Bytes name = resultFile(q, kResultFiles[f]);
            if (storedRecords(name) > 0) leftovers.push_back(name);
        }
    } catch (const rt::Error&) {
        return out;  // a file that cannot be read is told by the save that opens it
    }
    for (const rt::Bytes& name : leftovers) {
        try {
            rt::deleteFileDurably(name);
        } catch (const rt::Error&) {
            out.failedFile = name;
            return out;
        }
        out.removed.push_back(name);
    }
    return out;
}

}  // namespace results

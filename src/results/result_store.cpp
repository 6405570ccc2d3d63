#include "results/result_store.hpp"

#include <vector>

#include "results/journal/cut_short_delete.hpp"
#include "results/result_files.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/text.hpp"

namespace results {
namespace {

rt::Bytes blankRecord(size_t file) {
    if (file == 1) return encode(RecordB{});
    return encode(RecordC{});
}

// Writes the examination's records under their journal (storeResult), once the leftovers of a
// delete cut short are settled; `settling`: the settling's journal, standing at the journal's name.
StoreOutcome storeRecords(Quorvex& q, const rt::FileLock& held, const StoredResult& result, const SaveTarget& target,
                          const MadeJournal* settling) {
    StoreOutcome out;
    ResultFileSet files;
    for (size_t f = 0; f < files.size(); ++f) {
        const rt::Bytes name = resultFile(q, kResultFiles[f]);
        try {
            files[f].emplace(name, kRecordLength, rt::RecordFile::OpenMode::MustExist);
        } catch (const rt::Error& e) {
            // A file not there in the result folder is made after the journal, so that taking
            // the change back removes it; any other failure is named, a name that cannot be
            // looked at (a link into a share not mounted) among them.
            try {
                if (e.number == rt::err::FileNotFound && !rt::lookAtFile(name) &&
                    rt::folderExists(resultFolderOf(q.results.DATA_FOLDER)))
                    continue;
            } catch (const rt::Error&) {
            }
            out.failedFile = name;
            return out;
        }
    }
    std::vector<RecordWrite> writes;
    LengthsAsRead lengths{};
    long k = 0;
    try {
        // The lengths before the count: the writes are planned from these, and a change of
        // another program that ends before this one's journal is made is found by them.
        for (size_t f = 0; f < files.size(); ++f) lengths[f] = files[f] ? files[f]->size() : 0;
        const long countA = files[0] ? files[0]->count() : 0;
        const bool firstBlank = countA > 0 && storedName(files[0]->read(1)).empty();
        k = recordForSave(target, countA, firstBlank);
        // A number the list could not show is no result file's (a damaged or foreign values
        // file): refused before anything is padded or written.
        if (k > kLargestListedRecord) {
            out.failedFile = resultFile(q, kResultFiles[0]);
            return out;
        }
        // The images and comments come first, a shorter file brought up to the number with blank
        // records (one write), and the values last: DATA_A.QV's count decides which results
        // exist, so no result is ever listed before its other two records are there.
        for (size_t f : {size_t{1}, size_t{2}}) {
            const long first = (files[f] ? files[f]->count() : 0) + 1;
            if (first < k) writes.push_back({f, first, blankRecord(f), k - first});
        }
        writes.push_back({1, k, encode(result.b)});
        writes.push_back({2, k, encode(result.c)});
        writes.push_back({0, k, encode(result.a)});
    } catch (const rt::Error&) {
        out.failedFile = resultFile(q, kResultFiles[0]);
        return out;
    }
    const JournalledChange written = writeUnderJournal(q, held, files, writes, rt::trim(result.a.name),
                                                       rt::trim(result.a.id), lengths, settling);
    out.failedFile = written.failedFile;
    out.overtaken = written.overtaken;
    if (out.failedFile.empty() && !out.overtaken) out.record = k;
    return out;
}

}  // namespace

long recordForSave(const SaveTarget& target, long countA, bool firstRecordBlank) {
    if (target.firstRecordRule && (countA == 0 || firstRecordBlank)) return 1;
    if (target.overwrite && target.openedRecord >= 1 && target.openedRecord <= countA) return target.openedRecord;
    return countA + 1;
}

StoreOutcome storeResult(Quorvex& q, const StoredResult& result, const SaveTarget& target) {
    StoreOutcome out;
    Notices said;
    const auto store = [&](const rt::FileLock& held) {
        out = storeResult(q, held, result, target);
        return out.overtaken ? Readiness::Wait : Readiness::Go;
    };
    if (lockResultFolder(q, said, resultFile(q, kResultFiles[0]), store)) return out;
    out = {};
    out.busy = said.front().kind == Notice::Kind::FolderBusy;
    out.failedFile = said.front().file;
    return out;
}

StoreOutcome storeResult(Quorvex& q, const rt::FileLock& held, const StoredResult& result, const SaveTarget& target) {
    const SettledLeftovers settled = settleCutShortDelete(q, held, rt::trim(result.a.name), rt::trim(result.a.id));
    StoreOutcome out;
    if (settled.failedFile.empty() && !settled.overtaken) {
        out = storeRecords(q, held, result, target, settled.standing ? &*settled.standing : nullptr);
    } else {
        out.failedFile = settled.failedFile;
        out.overtaken = settled.overtaken;
    }
    // The settling's journal goes once the save is done with it: its own journal took its place,
    // or the save made none.
    if (settled.standing) dropStepJournal(q, *settled.standing);
    out.finishedDelete = settled.removed;
    out.keptLeftovers = settled.keptUnder;
    return out;
}

}  // namespace results

#pragma once
// Writing one examination into the three result files: all three records or none.
#include "program/quorvex.hpp"
#include "results/result_records.hpp"
#include "rt/file_lock.hpp"

#include <utility>
#include <vector>

namespace results {

struct StoredResult {
    RecordA a;
    RecordB b;
    RecordC c;
};

// Where a save puts the examination.
struct SaveTarget {
    bool overwrite = false;        // over the opened record, when it is still in the file
    long openedRecord = 0;         // the opened record's number
    bool firstRecordRule = false;  // SAVE: an empty file, or a record 1 without a name, takes record 1
};

struct StoreOutcome {
    long record = 0;                        // where it was stored; 0 when nothing was stored
    rt::Bytes failedFile;                   // the result file that could not be opened or written
    bool busy = false;                      // another program held the data folder's lock all the while
    bool overtaken = false;                 // another program's change began before this one's journal: nothing written
    std::vector<rt::Bytes> finishedDelete;  // leftovers of a delete of all results cut short, removed first
    std::vector<std::pair<rt::Bytes, rt::Bytes>> keptLeftovers;  // or set aside first: each and its new name
};

// The three files of the data folder, in the order they are written.
inline constexpr std::array<const char*, 3> kResultFiles{"DATA_A.QV", "DATA_B.QV", "DATA_C.QV"};

// The record number a save takes, given DATA_A.QV's record count and whether its record 1 holds
// no name.
long recordForSave(const SaveTarget& target, long countA, bool firstRecordBlank);

// Writes the examination as one record number in all three files, under the rollback journal
// (result_journal.hpp): the files hold the old or the new examination, never a mix, across a
// failure, a kill or a power cut. The number comes from DATA_A.QV; a shorter DATA_B.QV or
// DATA_C.QV is first padded with blank records up to it, and DATA_A.QV is written last. When the
// journal or any file cannot be opened or written, every write of this save is taken back and
// the failing file is named in the outcome. A journal left by an unfinished change is never written
// over: the caller takes it back first (takeBackUnfinishedChange), else the save fails naming it.
// `held` is the data folder's lock (lockResultFolder), held from before the count is read until
// the change stands or is taken back. The leftovers of a delete of all results cut short are
// settled before the count is read, under a journal of their own (cut_short_delete.hpp); a file
// that cannot be looked at, removed or set aside then fails the save, naming it. Overtaken when another program's
// change began between the reading of the count and the making of the journal: nothing was written, and the save is to
// be made again.
StoreOutcome storeResult(Quorvex& q, const rt::FileLock& held, const StoredResult& result, const SaveTarget& target);
// The same, taking the data folder's lock first and made again while overtaken (busy when the lock
// could not be had, or the save was overtaken all through the wait).
StoreOutcome storeResult(Quorvex& q, const StoredResult& result, const SaveTarget& target);

}  // namespace results

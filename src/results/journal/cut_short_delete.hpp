#pragma once
// A delete of all results cut short: Zivedo deletes DATA_A.QV first, so when it was stopped
// between its deletes (killed, the machine off) the result folder holds no stored result in
// DATA_A.QV while DATA_B.QV or DATA_C.QV still hold records. A save into such files would write
// its record 1 over theirs and leave the three files disagreeing. The same state is also what a
// values file lost to a person, a sync tool or a partial copy leaves, and then those records are
// every earlier result's images and comments. So the save settles them first, and only on proof:
// when the deletion list and its check are still in the working folder and name them as they
// still are, they are what the operator confirmed for deletion, and the delete is finished (the
// files removed, then the list and its check); otherwise they are kept, set aside whole in one
// rename under a name that says so ("DATA_B.QV.KEPT1"), and the save goes on into new files. Both
// run as a step under a journal of the save's own (stepUnderJournal) that says, before the step
// begins, what it does to each leftover; the save's own journal takes its place and carries that
// on, so a stop anywhere up to the save's end leaves a journal whose take-back tells what was done.
#include <utility>
#include <vector>

#include "program/quorvex.hpp"
#include "results/journal/result_journal.hpp"
#include "rt/file_lock.hpp"

namespace results {

// The mark of a result file set aside, followed by a number from 1 up: the first name not taken.
inline constexpr const char* kKeptMark = ".KEPT";

struct SettledLeftovers {
    std::vector<rt::Bytes> removed;                          // the leftovers removed, for good on the disk
    std::vector<std::pair<rt::Bytes, rt::Bytes>> keptUnder;  // a leftover and the name it was set aside under
    rt::Bytes failedFile;    // the file that could not be looked at, removed or set aside: nothing may be saved
    bool overtaken = false;  // another program's change was under way: nothing done, to be made again
    // The settling's journal, standing until the save's own takes its place or the save drops it.
    // None where a failed step's outcome could not be looked at: the journal then stays for the
    // next take-back to tell.
    std::optional<MadeJournal> standing;
};

// With the data folder's lock held, before a save of the examination `name`, `id` reads the files:
// settles the leftovers of a delete of all results cut short, if the result folder holds any.
// Nothing done when DATA_A.QV holds a record or no other file holds one. A DATA_A.QV (or a
// leftover, or a kept name) that cannot be looked at is never taken for one not there: it is the
// file that failed, and nothing is touched.
SettledLeftovers settleCutShortDelete(Quorvex& q, const rt::FileLock& held, const rt::Bytes& name, const rt::Bytes& id);

// Each file set aside and its earlier name, "DATA_B.QV -> DATA_B.QV.KEPT1", one a line, for a box.
rt::Bytes keptLines(const std::vector<std::pair<rt::Bytes, rt::Bytes>>& keptUnder);

// What a step did to the leftover `name` that its journal removes (`keptAs` 0) or sets aside under
// the kept number `keptAs`, by what now stands, added to `done`: a removal once nothing stands at
// its name, a set-aside once its kept name stands. Raises when a name cannot be looked at.
void addWhatStands(const rt::Bytes& name, long long keptAs, SettledLeftovers& done);

}  // namespace results

#pragma once
// The rollback journal of the three result files. Before a change writes records in place, the
// journal "Zornak_F\JOURNAL.QV" is written and flushed: each file's length before and after the
// change, the old bytes of every stretch the change will write and the new bytes it writes there.
// The records are written next, and removing the journal is what makes the change stand. A
// journal found later belongs to a change that never ended: once every file is seen to hold
// only what that change could have left, its old bytes are put back and each file cut to its old
// length, so the files hold exactly what they held before. A journal that is itself incomplete
// (its end or check sum wrong) was cut before any result file was touched, and is only removed.
// The journal also names its owner (the process that made it, and when), so that where the lock
// keeps nothing apart (a share whose locks do not reach the other workstation) a change still
// under way is told from one that never ended; it is made whole under a name of its maker's own
// before it takes the journal's name, and claimed under a name of its taker's own before it is
// taken back. The rules are numbered in README.md beside this header.
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "program/quorvex.hpp"
#include "results/journal/folder_lock.hpp"
#include "results/journal/journal_bytes.hpp"
#include "results/journal/journal_names.hpp"
#include "rt/records.hpp"
#include "rt/services.hpp"

namespace results {

// Records to write: the file (0 DATA_A.QV, 1 DATA_B.QV, 2 DATA_C.QV), the first number, its bytes,
// and how many records in a row take those bytes (the blank records that pad a shorter file,
// written at once).
struct RecordWrite {
    size_t file = 0;
    long record = 0;
    rt::Bytes bytes;
    long count = 1;
};

// The result files of a change: each one open, or nothing for one not there (a file a write goes
// to is then made after the journal, and the journal says the change made it).
using ResultFileSet = std::array<std::optional<rt::RecordFile>, 3>;

// The journal of a change's own step, standing at the journal's name for the change to take its
// place: its bytes (which name its maker and the moment: no other journal has them), and the
// leftovers the change's own journal carries on.
struct MadeJournal {
    rt::Bytes encoded;
    std::vector<Leftover> leftovers;
};
// What became of a change written under a journal: `failedFile` names the file that could not be
// written (the journal itself, or a result file), empty once the change stands; `overtaken` says
// another program's change began between the reading of the files and the making of the journal
// (its journal there first, or the files no longer as read): nothing was written, the change is
// to be made again from the files as they now are.
struct JournalledChange {
    rt::Bytes failedFile;
    bool overtaken = false;
    // A step's journal, left standing at its name for the change that follows it to take its place.
    std::optional<MadeJournal> standing;
};

// The lengths of the result files when the change read them (0 for one not there).
using LengthsAsRead = std::array<long long, 3>;

// Writes `writes` in their order under a journal. On a failure every write is taken back; when
// even that fails, the journal stays (or is put back) for the next start to finish. With
// `lengthsAsRead`, the writes were planned from the files at those lengths (the record count):
// a file of another length once the journal is made means another change ended in between, and
// the change is overtaken; without, the lengths are those the files have as the journal is made.
// With `replacing`, the journal of this change's own step (stepUnderJournal) stands at its name, and
// this change's journal, carrying on the step's leftovers, takes its place in one step while it is
// still that one.
JournalledChange writeUnderJournal(Quorvex& q, const rt::FileLock& held, ResultFileSet& files,
                                   const std::vector<RecordWrite>& writes, const rt::Bytes& name, const rt::Bytes& id,
                                   const std::optional<LengthsAsRead>& lengthsAsRead = std::nullopt,
                                   const MadeJournal* replacing = nullptr);

// Whether the files are still as a change read them; `looking` follows the name looked at, for a
// look that fails to be named.
using AsReadCheck = std::function<bool(rt::Bytes& looking)>;

// A step of a change that writes no record before the change writes its records (the leftovers of
// a delete of all results cut short, removed or set aside), made under a journal of its own: the
// journal `step`, naming the examination and what the step does to each leftover and changing no
// byte of a result file, is made; the step runs once no other change is under way and `asRead`
// says the files are still as the change read them. The journal then stands (`standing`) until the
// change's own journal takes its place (writeUnderJournal's `replacing`), or the change drops it
// (dropStepJournal): a stop anywhere from the step to the change's end leaves a journal, whose
// take-back says what the step did. Overtaken, or the file that failed named, as for
// writeUnderJournal; the step tells its own failures.
JournalledChange stepUnderJournal(Quorvex& q, const rt::FileLock& held, const Journal& step, const AsReadCheck& asRead,
                                  const std::function<void()>& doStep);
// Removes a step's journal while it is still that one, by its bytes (the change that followed made
// no journal of its own to take its place, or its own is gone). One that cannot be removed stays for
// the next change to take back.
void dropStepJournal(Quorvex& q, const MadeJournal& standing);

// Takes back a change that never ended, when a journal is there and no other program holds the
// data folder's lock nor may still be at work on the journal's change: one box says so and names
// the examination. Otherwise the files are read as they are and nothing is taken back. A journal
// that cannot be taken back (not a regular file, unreadable, of another change or layout, or a
// file that cannot be put back) gets one box, saying a previous save could not be undone and
// naming JOURNAL.QV when no result file was changed, or the "ERROR" box naming the file that could
// not be put back; it stays. Runs at start and before every read of the result files; its box
// comes once the lock is let go. False while a journal stays: no new change may then be made, as
// its journal would replace the one still needed. A result folder that cannot even be searched
// shows nothing here and answers true: the reader that goes on to read it tells it by its rule.
// A journal another program claimed for its take-back counts as one there; claims that cannot be
// known (an index of claims that cannot be read) get the "ERROR" box naming the index, and false;
// so does a journal that cannot be looked at in a folder that can be searched, the box naming it.
bool takeBackUnfinishedChange(Quorvex& q, rt::Form* owner = nullptr);

// The data folder's lock for a change, had once no other change is under way: the wait of
// lockResultFolder, in which a journal whose owner may still be at work counts as a lock held by
// another. A journal that never ended is taken back first (its box told in `said`), and then
// `change` runs with the lock held; when it answers false (another program's change overtook it),
// it runs again after a pause, within the same wait. Nothing when the change could not run: why is
// in `said` (DATA FOLDER IN USE after the whole wait, a journal that stays, a lock file refused).
std::optional<rt::FileLock> lockForChange(Quorvex& q, Notices& said, const rt::Bytes& refusedAs,
                                          const std::function<bool(const rt::FileLock&)>& change = {});

}  // namespace results

#pragma once
// The rollback journal of the three result files. Before a change writes records in place, the
// journal "Zornak_F\JOURNAL.QV" is written and flushed: each file's length before and after the
// change, the old bytes of every stretch the change will write and the new bytes it writes there.
// The records are written next, and removing the journal is what makes the change stand. A
// journal found later belongs to a change that never ended: once every file is seen to hold
// only what that change could have left, its old bytes are put back and each file cut to its old
// length, so the files hold exactly what they held before. A journal that is itself incomplete
// (its end or check sum wrong) was cut before any result file was touched, and is only removed.
// The rules are numbered at the head of result_journal.cpp.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "program/quorvex.hpp"
#include "results/folder_lock.hpp"
#include "rt/records.hpp"

namespace results {

inline constexpr const char* kJournalFile = "JOURNAL.QV";

// One stretch of a result file the change writes: from `offset`, `record` repeated `count` times
// (the blank records that pad a file are one stretch), and the old bytes it covered (only what
// lay inside the file's old length: nothing for an append).
struct Stretch {
    long long offset = 0;
    rt::Bytes old;
    rt::Bytes record;
    long long count = 1;
};
// One result file in the change: whether the change writes it at all, whether the change made it
// (it was not there), its length before and after, and the stretches the change writes.
struct FileChange {
    bool changed = false;
    bool created = false;
    long long oldSize = 0, newSize = 0;
    std::vector<Stretch> stretches;
};
struct Journal {
    // The examination the change was about (trimmed), told when it is taken back.
    rt::Bytes name, id;
    // DATA_A.QV, DATA_B.QV, DATA_C.QV in that order.
    std::array<FileChange, 3> files;
};

rt::Bytes encodeJournal(const Journal& journal);
// Nothing when the bytes are not one whole journal of this layout (cut short, damaged, of an
// older layout, or not a journal).
std::optional<Journal> decodeJournal(std::string_view bytes);
// Whether the bytes are one whole journal whose check sum holds, of whatever layout: such a file
// is never only removed, whether or not it can be read.
bool wholeJournal(std::string_view bytes);
// Whether the journal describes a change this program could have made: sizes and stretches that
// fit each other (the old bytes inside the old length, the new ones inside the new length, the
// stretches covering every byte between the two lengths, a made file with no old length).
bool consistent(const Journal& journal);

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

// Writes `writes` in their order under a journal. Returns the name of the file that could not be
// written (the journal itself, or a result file), empty once the change stands. On a failure
// every write is taken back; when even that fails, the journal stays (or is put back) for the
// next start to finish.
rt::Bytes writeUnderJournal(Quorvex& q, const rt::FileLock& held, ResultFileSet& files,
                            const std::vector<RecordWrite>& writes, const rt::Bytes& name, const rt::Bytes& id);

// Takes back a change that never ended, when a journal is there and no other program holds the
// data folder's lock (whose change would still be under way): one box says so and names the
// examination. While another holds the lock, the files are read as they are and nothing is taken
// back. A journal that cannot be taken back (not a regular file, unreadable, of another
// change or layout, or a file that cannot be put back) changes nothing and gets one box saying a
// previous save could not be undone, naming JOURNAL.QV; it stays. Runs at start and before every
// read of the result files; its box comes once the lock is let go. False while a journal stays:
// no new change may then be made, as its journal would replace the one still needed.
bool takeBackUnfinishedChange(Quorvex& q, rt::Form* owner = nullptr);
// The same for the holder of the data folder's lock, before its own change: what it has to tell
// is added to `said`, for the holder to tell once it has let the lock go.
bool takeBackUnfinishedChange(Quorvex& q, const rt::FileLock& held, Notices& said);

}  // namespace results

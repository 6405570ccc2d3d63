#pragma once
// The rollback journal of the three result files. Before a change writes records in place, the
// journal "Zornak_F\JOURNAL.QV" is written and flushed: each file's length and the old bytes of
// every record the change will write. The records are written next, and removing the journal is
// what makes the change stand. A journal found later belongs to a change that never ended: its
// old bytes are put back and each file cut to its old length, so the files hold exactly what
// they held before. A journal that is itself incomplete (its end or check sum wrong) was cut
// before any result file was touched, and is only removed.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "program/quorvex.hpp"
#include "rt/records.hpp"

namespace results {

inline constexpr const char* kJournalFile = "JOURNAL.QV";

// The old bytes of one stretch of a result file.
struct OldBytes {
    long long offset = 0;
    rt::Bytes bytes;
};
// One result file before the change: whether the change writes it at all, its length, and the
// stretches the change writes over.
struct FileBefore {
    bool changed = false;
    long long size = 0;
    std::vector<OldBytes> stretches;
};
struct Journal {
    // The examination the change was about (trimmed), told when it is taken back.
    rt::Bytes name, id;
    // DATA_A.QV, DATA_B.QV, DATA_C.QV in that order.
    std::array<FileBefore, 3> files;
};

rt::Bytes encodeJournal(const Journal& journal);
// Nothing when the bytes are not one whole journal (cut short, damaged, or not a journal).
std::optional<Journal> decodeJournal(std::string_view bytes);

// Records to write: the file (0 DATA_A.QV, 1 DATA_B.QV, 2 DATA_C.QV), the first number, its bytes,
// and how many records in a row take those bytes (the blank records that pad a shorter file,
// written at once).
struct RecordWrite {
    size_t file = 0;
    long record = 0;
    rt::Bytes bytes;
    long count = 1;
};

// Writes `writes` in their order under a journal. `files` holds the opened result files (null for
// one the change does not touch). Returns the name of the file that could not be written (the
// journal itself, or a result file), empty once the change stands. On a failure every write is
// taken back; when even that fails, the journal stays for the next start to finish.
rt::Bytes writeUnderJournal(Quorvex& q, const std::array<rt::RecordFile*, 3>& files,
                            const std::vector<RecordWrite>& writes, const rt::Bytes& name, const rt::Bytes& id);

// Takes back a change that never ended, when a journal is there: one box says so and names the
// examination. A file that cannot be put back gets the "ERROR" box and the journal stays. Runs
// at start and before every read of the result files. False while a journal stays: no new change
// may then be made, as its journal would replace the one still needed.
bool takeBackUnfinishedChange(Quorvex& q, rt::Form* owner = nullptr);

}  // namespace results

#pragma once
// The journal's bytes: what a change writes into "Zornak_F\JOURNAL.QV" before it touches a result
// file, and how those bytes are read back. The layout begins with a mark, then the owner (the
// process that made it, and when), then decimal numbers in fixed widths and the bytes they count,
// and last a check sum over everything before it: a journal cut short or damaged is told by its
// sum, and its owner can be read from its first bytes before the rest is written.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "rt/bytes.hpp"
#include "rt/services.hpp"

namespace results {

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
// What a save does to a leftover of a delete of all results cut short before it writes its records
// (cut_short_delete.hpp): sets the result file `file` (1 DATA_B.QV, 2 DATA_C.QV) aside under the kept
// name numbered `keptAs`, or removes it (0) as the delete the operator confirmed.
struct Leftover {
    long long file = 1;
    long long keptAs = 0;
    bool operator==(const Leftover&) const = default;
};
struct Journal {
    // The examination the change was about (trimmed), told when it is taken back.
    rt::Bytes name, id;
    // DATA_A.QV, DATA_B.QV, DATA_C.QV in that order.
    std::array<FileChange, 3> files;
    // What the change does to leftovers before its records, for its take-back to tell; none for a
    // change of records alone, whose bytes then end with the files.
    std::vector<Leftover> leftovers{};
};

// Who made a journal: the process, and when by its workstation's calendar clock (seconds since
// 1970). A journal of the layout before owners were recorded has none.
struct JournalOwner {
    rt::ProcessMark process;
    long long madeAt = 0;
};

// The journal's bytes; with an owner in the current layout, without one in the layout before
// owners were recorded.
rt::Bytes encodeJournal(const Journal& journal, const std::optional<JournalOwner>& owner = std::nullopt);
// The owner a whole journal names; nothing for the older layout or bytes that are no journal.
std::optional<JournalOwner> journalOwner(std::string_view bytes);
// The owner named by the first bytes of a journal, whole or not; nothing when they do not name
// one all through (a journal being written, of an older layout, or no journal).
std::optional<JournalOwner> ownerOfFirstBytes(std::string_view bytes);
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

// Where a stretch ends in its file.
long long stretchEnd(const Stretch& s);

}  // namespace results

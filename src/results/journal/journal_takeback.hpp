#pragma once
// Taking back a change that never ended: its journal claimed, every file it changed put back as it
// was, the journal removed (the rules in README.md beside this header).
#include <array>
#include <optional>

#include "program/quorvex.hpp"
#include "results/journal/folder_lock.hpp"
#include "results/journal/result_journal.hpp"

namespace results {

// The lengths of the result files a take-back found, for each cut to check right before it cuts
// (rule 11); nothing for a file it did not open.
using SeenLengths = std::array<std::optional<long long>, 3>;

// Puts every changed file back as it was: old bytes first, then the old length; a file the change
// made is removed (rule 6). A file that is missing and was empty (or made) has nothing to put
// back. A file is cut only while its length is still the one `seen` (or, with none seen, one the
// change could have left); otherwise another program has changed it since, and nothing is cut
// (raises 75). `failing` follows the file being put back, for the caller to name when one raises;
// `touched` turns true once a step has changed a file (a step the disk refuses changes nothing).
void putBack(Quorvex& q, ResultFileSet& files, const Journal& journal, const SeenLengths& seen, size_t& failing,
             bool& touched);

// The file a change failed at: result file `failing` (0 to 2), or the journal past them.
rt::Bytes changedFileName(Quorvex& q, size_t failing);

// What a holder of the lock finds at the journal's name.
enum class Finding {
    Clear,   // no journal (none there, or one taken back or removed)
    AtWork,  // the journal of a change that may still be under way (rules 10, 11)
    Stays,   // a journal that could not be taken back, told in `said`
};

// With the data folder's lock held: a journal that never ended is taken back (rules 5 to 8), one
// whose change may still be under way is left (rule 10). The journal at its name is looked at
// first, then any another program claimed (a take-back renames the one into the other): one whose
// taker may still be at work is a change under way, one whose taker is gone is taken over. With
// neither, the making files of makers that are gone are cleared away.
Finding settleJournal(Quorvex& q, Notices& said);

}  // namespace results

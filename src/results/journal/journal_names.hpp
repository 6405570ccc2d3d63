#pragma once
// The journal's names in the result folder and who may be at work on what stands there. A change
// makes its journal whole under a name of its own ("JOURNAL.QV.new.<token>") before it takes the
// journal's name; a take-back claims a journal under a name of its own ("JOURNAL.QV.taken.<token>")
// before it works from it. The token names the process: its process table (a check sum), its
// number and its start. A name of this workstation is judged by its process, one it left before
// its restart is over, any other by how long ago it last changed. Each claim's token is written
// first into the index of claims at a fixed name, so that a claim is found without a listing of
// the folder (one its user may search but not list).
#include <optional>
#include <string_view>
#include <vector>

#include "program/quorvex.hpp"
#include "results/journal/journal_bytes.hpp"
#include "rt/files.hpp"

namespace results {

inline constexpr const char* kJournalFile = "JOURNAL.QV";

// How long a journal made on another workstation is taken to belong to a change that may still be
// under way. A save holds its journal for well under a second, a few seconds on a slow share; the
// workstations' clocks of one laboratory agree within seconds. Five minutes leaves both far
// behind, and is as long as saves wait after another workstation stopped in the middle of one
// (starting the program again on that workstation takes its journal back at once).
inline constexpr long long kJournalAtWorkSeconds = 300;

// The marks of the names on their way: being made, and claimed for a take-back.
inline constexpr std::string_view kMakingMark = ".new.", kTakenMark = ".taken.";

// The index of claims: a line for each take-back that claimed the journal since the index was
// made (its token), on the disk before its claim is made.
inline constexpr const char* kClaimsFile = "JOURNAL.QV.claims";
// How many times a take-back adds its line to the index of claims before it gives up seeing it
// there (another workstation's appends keep writing over it).
inline constexpr int kClaimNotings = 3;

// This program's own name of the journal on its way with `mark`.
rt::Bytes ownName(Quorvex& q, std::string_view mark);
// Whether the index of claims names this program's token in a whole line, on the disk: the index
// is read back, and while the line is not there it is added ("\n" + token + "\n": a line cut
// short before it ends there, and never swallows the token) and read back again, kClaimNotings
// times at most. Another workstation's append, emulated by its share's client, may write its own
// line over this one: a take-back calls this before it claims a journal and again once it has.
// False when the line still is not there, or the index is not a regular file or cannot be read. A
// line that cannot be added (a full disk) raises.
bool noteOwnClaim(Quorvex& q);
// The journals claimed for a take-back that are there: each one the index of claims names, then
// each other one a listing of the folder shows (a claim made before there was an index, in a folder
// that can be listed). An index that is not a regular file or cannot be read raises (75), as does
// a look at a claim it names that fails: the claims are then not known, never none.
std::vector<rt::Bytes> claimedJournals(Quorvex& q);
// Removes the index of claims once none of the journals it names is there any more, while it is
// still the index looked at (a take-back that noted itself since keeps it).
void dropSpentClaimsIndex(Quorvex& q);
// The names on their way with `mark` in the result folder, by their full names. A folder that
// cannot be listed (its user may search it, not read it) shows none: a journal in the way there is
// still found at its own name.
std::vector<rt::Bytes> journalsOnTheirWay(Quorvex& q, std::string_view mark);
// Whether the process whose token ends `name` (a name on its way with `mark`) may still be at
// work on it: in this process table while it runs (this very program never: it does one thing at
// a time); of this workstation before its restart never; elsewhere while the entry changed lately.
bool namingProcessMayBeAtWork(Quorvex& q, const rt::Bytes& name, std::string_view mark);

// Whether the change of a journal made by `owner` may still be under way: its process still runs
// in this workstation's process table (this very program excepted: its own changes never
// overlap), or it was made on another workstation less than kJournalAtWorkSeconds ago (or later
// than now, by that clock). A workstation is told apart by its boot and process table, not by its
// name alone (rt::processPlace): one of the same name is another unless it is this one before
// its restart, whose changes have all ended.
bool ownerMayBeAtWork(Quorvex& q, const JournalOwner& owner);
// Whether the change of the journal `bytes`, read at `name`, may still be under way: its owner may
// be at work; for one not yet whole that names no owner (made at its name where the share gives no
// second name), the maker whose making file begins with those bytes may be, or, with no such
// maker to be seen, it changed lately.
bool changeMayBeUnderWay(Quorvex& q, const rt::Bytes& bytes, const rt::Bytes& name);

// The bytes of the journal at `name`; nothing when there is none. Anything there that is not a
// regular file raises (75), as does a journal that cannot be read.
std::optional<rt::Bytes> journalHere(const rt::Bytes& name);
// Whether the file at `name` is still the journal `bytes`, by its bytes, which name their owner and
// the moment: never by a file number, which a share may give anew at each look and a file system
// gives the next file made once this one is gone.
bool stillTheJournal(const rt::Bytes& name, const rt::Bytes& bytes);

// Removes the making files whose makers cannot be at work on them any more (left by a program
// stopped before it named its journal): each only while it is still the file judged.
void clearLeftMakingFiles(Quorvex& q);
// Removes those of the claimed journals `claims` that are a second name of the journal `bytes` at
// its name (a hand-back stopped between its two steps left both): the journal stays at its name.
void dropSecondNames(const std::vector<rt::Bytes>& claims, const rt::Bytes& bytes);

}  // namespace results

#include "results/result_journal.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "results/result_files.hpp"
#include "results/result_records.hpp"
#include "results/result_store.hpp"
#include "rt/error.hpp"
#include "rt/dirs.hpp"
#include "rt/files.hpp"
#include "rt/identity.hpp"

// The journal's rules; the tests name the rule they guard.
//  1. One lock per data folder (its lock file "Zornak_F\LOCK.QV"): a change holds it from reading
//     DATA_A.QV's count to its journal's removal, and a take-back holds it throughout. A journal
//     is taken back only by the lock's holder; whoever finds the lock held reads the files as
//     they are and takes nothing back. No box waits for a person while the lock is held.
//  2. The journal is made new at exactly "Zornak_F\JOURNAL.QV": never through a link, never over
//     any entry already there. Anything at that name that is not a regular file is refused.
//  3. The journal and its folder are on the disk before the first result file is written; a file
//     the change makes is made only after that.
//  4. The journal says each changed file's old and new length, the old bytes of every stretch the
//     change writes inside the old length, and the new bytes of every stretch.
//  5. A take-back changes nothing unless the journal fits itself (rule 4's sizes and stretches
//     agree) and every changed file lies between its old and new length and holds, in every
//     sector a stretch covers, the old or the new bytes (a sector of an append: new or zero).
//  6. A take-back only writes old bytes back, cuts a file to its old length and removes a file
//     the change made; it never grows a file.
//  7. A journal that cannot be taken back (rule 2 or 5, an older layout, a file that cannot be
//     read or put back) stays, and one box tells it: "SAVE NOT UNDONE" naming JOURNAL.QV while no
//     result file was changed, the "ERROR" box naming the file once one was.
//  8. A journal that is not whole was cut before any result file was touched: it is only removed,
//     and only once its maker cannot be at work on it (rule 10: by the owner its first bytes name,
//     else by how long ago it last changed), for its maker may still be writing it.
//  9. Until a change is known undone or known to stand, its journal is on the disk: a failed
//     change whose journal's removal went wrong puts the journal back before it undoes anything.
// 10. The lock may keep nothing apart (a share that carries no lock, or whose locks stay on each
//     workstation): the journal does. It names its owner, and one whose owner may still be at
//     work (ownerMayBeAtWork) is never taken back: a change waits for it as for a held lock, a
//     reader reads the files as they are. A change whose journal cannot be made because another
//     one is there, or that finds the files changed once its journal is made, writes nothing and
//     is made again from the files as they now are. Workstations are told apart by their boot and
//     process table, not by their names alone (rt::processPlace).
// 11. A journal is removed or replaced only by the program that made it, or by the one program
//     that claimed it as one whose owner is gone. The maker writes it whole under a name of its own
//     and then gives it the journal's name (where the share gives a file a second name), and
//     checks that the file at the journal's name is still the one it made before it writes records
//     and before it removes the journal. A taker first renames the journal to a name of its own
//     (of two takers one succeeds), and a journal so claimed is a change under way for every other
//     program while its taker may be at work (by the same rule as an owner); each cut of a file
//     checks the length it expects right before it cuts.
namespace results {
namespace {

// The journal's layout: the mark, then decimal numbers in fixed widths and the bytes they count,
// and last a check sum over everything before it. Every layout begins with kMarkStem.
// kOwnedMark's layout is kMark's with the owner after the mark.
constexpr std::string_view kMarkStem = "QVJOURNAL", kMark = "QVJOURNAL2", kOwnedMark = "QVJOURNAL3";
constexpr size_t kSizeWidth = 20, kCountWidth = 8, kSumWidth = 16;
// Torn writes tear at sector boundaries: a sector holds all of one write or none of it.
constexpr long long kSector = 512;
// The journal on its way under a name of its process's own: being made ("JOURNAL.QV.new.<token>"),
// or claimed for its take-back ("JOURNAL.QV.taken.<token>"). The token names the process: its
// process table (a check sum), its number and its start.
constexpr std::string_view kMakingMark = ".new.", kTakenMark = ".taken.";

std::uint64_t checkSum(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

void putNumber(rt::Bytes& out, unsigned long long n, size_t width) {
    rt::Bytes digits = std::to_string(n);
    out += rt::Bytes(width - digits.size(), '0') + digits;
}

void putText(rt::Bytes& out, const rt::Bytes& text) {
    putNumber(out, text.size(), kCountWidth);
    out += text;
}

rt::Bytes sumText(std::uint64_t sum) {
    char text[kSumWidth + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum));
    return rt::Bytes(text, kSumWidth);
}

// Reads the fields back in order; any field that is not all there fails the whole journal.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<long long> number(size_t width) {
        if (bytes_.size() - at_ < width) return std::nullopt;
        long long n = 0;
        for (size_t i = 0; i < width; ++i) {
            const char c = bytes_[at_ + i];
            if (c < '0' || c > '9' || n > (INT64_MAX - 9) / 10) return std::nullopt;
            n = n * 10 + (c - '0');
        }
        at_ += width;
        return n;
    }
    std::optional<rt::Bytes> bytes(long long length) {
        if (length < 0 || static_cast<unsigned long long>(length) > bytes_.size() - at_) return std::nullopt;
        rt::Bytes out(bytes_.substr(at_, static_cast<size_t>(length)));
        at_ += static_cast<size_t>(length);
        return out;
    }
    std::optional<rt::Bytes> text() {
        const std::optional<long long> length = number(kCountWidth);
        return length ? bytes(*length) : std::nullopt;
    }
    size_t at() const { return at_; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// What tells the process table of a process apart, short enough for a file name.
rt::Bytes tableSumOf(const rt::ProcessMark& process) { return sumText(checkSum(rt::processTableOf(process))); }

// The token of a process in the names of its own (kMakingMark, kTakenMark).
rt::Bytes tokenOf(const rt::ProcessMark& process) {
    return tableSumOf(process) + "." + std::to_string(process.pid) + "." + rt::startTicksOf(process);
}

// This program's own name of the journal on its way.
rt::Bytes ownName(Quorvex& q, std::string_view mark) {
    return resultFile(q, kJournalFile) + rt::Bytes(mark) + tokenOf(q.rt.env().thisProcess());
}

// The journals on their way with `mark` in the result folder, by their full names.
std::vector<rt::Bytes> journalsOnTheirWay(Quorvex& q, std::string_view mark) {
    const rt::Bytes stem = rt::Bytes(kJournalFile) + rt::Bytes(mark);
    bool overflow = false;
    std::vector<rt::Bytes> found;
    for (const rt::Bytes& name : rt::fileNames(resultFolderOf(q.results.DATA_FOLDER), 100000, overflow)) {
        const size_t slash = name.rfind('\\');
        if (name.compare(slash == rt::Bytes::npos ? 0 : slash + 1, stem.size(), stem) == 0) found.push_back(name);
    }
    return found;
}

// Whether the entry at `name` changed less than kJournalAtWorkSeconds ago (or later than now) by
// this workstation's clock. Missing -> 63.
bool changedLately(Quorvex& q, const rt::Bytes& name) {
    return q.rt.clock().calendarSeconds() - rt::changedAtHere(name) < kJournalAtWorkSeconds;
}

// Whether the process whose token ends the name `name` of a journal on its way may still be at
// work on it (rule 11): in this process table while it runs (this very program never: it does
// one thing at a time); elsewhere while the entry changed lately.
bool namingProcessMayBeAtWork(Quorvex& q, const rt::Bytes& name, std::string_view mark) {
    const rt::ProcessMark self = q.rt.env().thisProcess();
    const rt::Bytes token = name.substr(name.rfind(mark) + mark.size());
    const size_t first = token.find('.'), second = token.find('.', first == rt::Bytes::npos ? 0 : first + 1);
    if (first != rt::Bytes::npos && second != rt::Bytes::npos && token.substr(0, first) == tableSumOf(self)) {
        const rt::Bytes pid = token.substr(first + 1, second - first - 1), ticks = token.substr(second + 1);
        if (pid.empty() || pid.size() > 10 || pid.find_first_not_of("0123456789") != rt::Bytes::npos)
            return changedLately(q, name);
        const rt::ProcessMark process = rt::processOfTable(self, std::stoll(pid), ticks);
        if (process.pid == self.pid && process.started == self.started) return false;
        return q.rt.env().running(process);
    }
    return changedLately(q, name);
}

// The file a change failed at: result file `failing` (0 to 2), or the journal past them.
rt::Bytes changedFileName(Quorvex& q, size_t failing) {
    return resultFile(q, failing < kResultFiles.size() ? kResultFiles[failing] : kJournalFile);
}

long long stretchEnd(const Stretch& s) { return s.offset + s.count * kRecordLength; }

// Whether the stretch's sectors that lie in the file hold its old or its new bytes (rule 5). The
// file is read in large chunks, each a whole number of sectors.
bool holdsOldOrNew(const rt::RecordFile& file, const Stretch& s, long long present) {
    constexpr long long kChunk = 1 << 20;
    const long long end = std::min(stretchEnd(s), present);
    for (long long at = s.offset; at < end;) {
        const long long chunkEnd = std::min(end, (at / kChunk + 1) * kChunk);
        const rt::Bytes bytes = file.readAt(at, static_cast<size_t>(chunkEnd - at));
        if (static_cast<long long>(bytes.size()) != chunkEnd - at) return false;
        for (long long p = at; p < chunkEnd;) {
            const long long sectorEnd = std::min(chunkEnd, (p / kSector + 1) * kSector);
            bool isNew = true, isOld = true;
            for (long long i = p; i < sectorEnd && (isNew || isOld); ++i) {
                const char c = bytes[static_cast<size_t>(i - at)];
                const auto inStretch = static_cast<size_t>(i - s.offset);
                isNew = isNew && c == s.record[inStretch % s.record.size()];
                isOld = isOld && c == (inStretch < s.old.size() ? s.old[inStretch] : '\0');
            }
            if (!isNew && !isOld) return false;
            p = sectorEnd;
        }
        at = chunkEnd;
    }
    return true;
}

// Whether an open result file holds only what the change could have left (rule 5).
bool holdsOnlyTheChange(const rt::RecordFile& file, const FileChange& change) {
    const long long present = file.size();
    if (present < change.oldSize || present > change.newSize) return false;
    return std::all_of(change.stretches.begin(), change.stretches.end(),
                       [&](const Stretch& s) { return holdsOldOrNew(file, s, present); });
}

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
             bool& touched) {
    for (failing = 0; failing < files.size(); ++failing) {
        const FileChange& change = journal.files[failing];
        if (!change.changed) continue;
        const rt::Bytes name = resultFile(q, kResultFiles[failing]);
        if (change.created) {
            files[failing].reset();
            if (rt::entryKindHere(name) == rt::EntryKind::None) continue;
            rt::deleteFile(name);
            touched = true;
            continue;
        }
        if (!files[failing]) {
            if (rt::entryKindHere(name) == rt::EntryKind::None && change.oldSize == 0) continue;
            files[failing].emplace(name, kRecordLength, rt::RecordFile::OpenMode::MustExist);
        }
        rt::RecordFile& file = *files[failing];
        for (const Stretch& s : change.stretches) {
            if (s.old.empty()) continue;
            file.writeAt(s.offset, s.old);
            touched = true;
        }
        const long long length = file.size();
        if (length <= change.oldSize) continue;
        const bool expected = seen[failing] ? length == *seen[failing] : length <= change.newSize;
        if (!expected) rt::raise(rt::err::AccessDenied, name + ": changed by another program meanwhile");
        file.truncate(change.oldSize);
        touched = true;
    }
}

// The result files a journal names, opened, when they hold only what its change could have left
// (their lengths kept in `seen`); false otherwise. A file that cannot be opened raises.
bool openWhatTheChangeLeft(Quorvex& q, const Journal& journal, ResultFileSet& files, SeenLengths& seen) {
    if (!consistent(journal)) return false;
    for (size_t f = 0; f < files.size(); ++f) {
        const FileChange& change = journal.files[f];
        if (!change.changed) continue;
        const rt::Bytes name = resultFile(q, kResultFiles[f]);
        const rt::EntryKind kind = rt::entryKindHere(name);
        if (kind == rt::EntryKind::None) {
            if (change.created || change.oldSize == 0) continue;
            return false;
        }
        if (kind != rt::EntryKind::File) return false;
        files[f].emplace(name, kRecordLength, rt::RecordFile::OpenMode::MustExist);
        seen[f] = files[f]->size();
        if (!holdsOnlyTheChange(*files[f], change)) return false;
    }
    return true;
}

// Whether every result file is still as the change read it (rule 10): an opened file of its old
// length and old bytes under every stretch, a file the change makes still not there.
bool stillAsRead(Quorvex& q, const ResultFileSet& files, const Journal& journal) {
    for (size_t f = 0; f < files.size(); ++f) {
        const FileChange& change = journal.files[f];
        if (change.created) {
            if (rt::entryKindHere(resultFile(q, kResultFiles[f])) != rt::EntryKind::None) return false;
            continue;
        }
        if (!files[f]) continue;
        if (files[f]->size() != change.oldSize) return false;
        for (const Stretch& s : change.stretches)
            if (!s.old.empty() && files[f]->readAt(s.offset, s.old.size()) != s.old) return false;
    }
    return true;
}

// The bytes of the journal at `name`; nothing when there is none. Anything there that is not a
// regular file raises (75), as does a journal that cannot be read.
std::optional<rt::Bytes> journalHere(const rt::Bytes& name) {
    const rt::EntryKind kind = rt::entryKindHere(name);
    if (kind == rt::EntryKind::None) return std::nullopt;
    // Only a regular file is a journal: a link, a folder or a pipe of that name is refused.
    if (kind != rt::EntryKind::File) rt::raise(rt::err::AccessDenied, name);
    try {
        return rt::readRegularFileHere(name);
    } catch (const rt::Error& e) {
        if (e.number == rt::err::FileNotFound) return std::nullopt;  // its change ended meanwhile
        throw;
    }
}

std::optional<JournalOwner> readOwner(Reader& in) {
    const std::optional<rt::Bytes> host = in.text();
    const std::optional<long long> pid = in.number(kSizeWidth);
    const std::optional<rt::Bytes> started = in.text();
    const std::optional<long long> madeAt = in.number(kSizeWidth);
    if (!host || !pid || !started || !madeAt) return std::nullopt;
    return JournalOwner{{*host, *pid, *started}, *madeAt};
}

// The owner named by the first bytes of a journal, whole or not; nothing when they do not name
// one all through (a journal being written, of an older layout, or no journal).
std::optional<JournalOwner> ownerOfFirstBytes(std::string_view bytes) {
    if (bytes.substr(0, kOwnedMark.size()) != kOwnedMark) return std::nullopt;
    Reader in(bytes.substr(kOwnedMark.size()));
    return readOwner(in);
}

// Whether the change of the journal `bytes` read at `name` may still be under way (rules 8, 10):
// its owner may be at work; for one not yet whole that names no owner, it changed lately.
bool changeMayBeUnderWay(Quorvex& q, const rt::Bytes& bytes, const rt::Bytes& name) {
    const std::optional<JournalOwner> owner = ownerOfFirstBytes(bytes);
    if (owner) return ownerMayBeAtWork(q, *owner);
    return !wholeJournal(bytes) && changedLately(q, name);
}

// What a holder of the lock finds at the journal's name.
enum class Finding {
    Clear,   // no journal (none there, or one taken back or removed)
    AtWork,  // the journal of a change that may still be under way (rules 10, 11)
    Stays,   // a journal that could not be taken back, told in `said`
};

// A journal this program claimed and could not take back goes back to the journal's name, never
// over a journal made there meanwhile.
void handBack(Quorvex& q, const rt::Bytes& claimed) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    try {
        if (rt::addNameDurably(claimed, journalName)) {
            rt::deleteFile(claimed);
            return;
        }
        if (rt::entryKindHere(journalName) == rt::EntryKind::None) rt::renameEntry(claimed, journalName);
    } catch (const rt::Error&) {
        // It stays under this program's name, which the next take-back looks at first.
    }
}

// Takes back the journal `bytes`, judged one whose change has ended, found at `at` as the file
// `judged` (rules 5 to 8, 11): claimed first under this program's own name, so that no other
// program takes it back too, then carried out or, when it is not whole, only removed. A journal
// that stays goes back to its name.
Finding takeBack(Quorvex& q, Notices& said, const rt::Bytes& at, const rt::EntryId& judged, const rt::Bytes& bytes) {
    const Notice notUndone{Notice::Kind::SaveNotUndone, resultFile(q, kJournalFile), {}, {}};
    // A whole journal this program cannot read (an older layout) is kept, not guessed at.
    std::optional<Journal> journal;
    if (wholeJournal(bytes)) {
        journal = decodeJournal(bytes);
        if (!journal) {
            said.push_back(notUndone);
            return Finding::Stays;
        }
    }
    const rt::Bytes claimed = ownName(q, kTakenMark);
    try {
        if (at != claimed) rt::renameEntry(at, claimed);
        if (rt::fileIdHere(claimed) != judged) {  // another journal took its name meanwhile
            handBack(q, claimed);
            return Finding::AtWork;
        }
    } catch (const rt::Error& e) {
        // Another program claimed it first: its take-back is a change under way.
        if (e.number == rt::err::FileNotFound) return Finding::AtWork;
        said.push_back(notUndone);
        return Finding::Stays;
    }
    if (!journal) {
        try {
            rt::deleteFileDurably(claimed);
            return Finding::Clear;
        } catch (const rt::Error&) {
            handBack(q, claimed);
            said.push_back(notUndone);
            return Finding::Stays;
        }
    }
    ResultFileSet files;
    SeenLengths seen;
    size_t failing = 0;
    bool touched = false;
    try {
        if (!openWhatTheChangeLeft(q, *journal, files, seen)) {
            handBack(q, claimed);
            said.push_back(notUndone);
            return Finding::Stays;
        }
        putBack(q, files, *journal, seen, failing, touched);
        failing = files.size();
        rt::deleteFileDurably(claimed);
    } catch (const rt::Error&) {
        // Rule 7: "not changed" only while it is so; a file already put back in part is named.
        try {
            if (rt::entryKindHere(claimed) != rt::EntryKind::None) handBack(q, claimed);
        } catch (const rt::Error&) {
        }
        if (touched) said.push_back({Notice::Kind::FileError, changedFileName(q, failing), {}, {}});
        else said.push_back(notUndone);
        return Finding::Stays;
    }
    said.push_back({Notice::Kind::ChangeTakenBack, {}, journal->name, journal->id});
    return Finding::Clear;
}

// The journal at `name` as one file: its identity and bytes, read twice over nothing else; nothing
// when there is none. Raises as journalHere; one replaced while it was read counts as at work.
struct FoundJournal {
    rt::EntryId id;
    rt::Bytes bytes;
};
std::optional<FoundJournal> journalFound(const rt::Bytes& name, bool& replaced) {
    const rt::EntryId id = rt::fileIdHere(name);
    std::optional<rt::Bytes> bytes = journalHere(name);
    replaced = bytes && rt::fileIdHere(name) != id;
    if (!bytes || replaced) return std::nullopt;
    return FoundJournal{id, std::move(*bytes)};
}

// With the data folder's lock held: a journal that never ended is taken back (rules 5 to 8), one
// whose change may still be under way is left (rule 10). The journal at its name is looked at
// first, then any another program claimed (a take-back renames the one into the other): one whose
// taker may still be at work is a change under way, one whose taker is gone is taken over.
Finding settleJournal(Quorvex& q, Notices& said) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    // A journal gone while it was judged ended meanwhile: looked at again. Any other failure
    // leaves it, told.
    const auto failed = [&](const rt::Error& e) {
        if (e.number == rt::err::FileNotFound) return Finding::AtWork;
        said.push_back({Notice::Kind::SaveNotUndone, journalName, {}, {}});
        return Finding::Stays;
    };
    try {
        bool replaced = false;
        if (const std::optional<FoundJournal> found = journalFound(journalName, replaced)) {
            if (changeMayBeUnderWay(q, found->bytes, journalName)) return Finding::AtWork;
            return takeBack(q, said, journalName, found->id, found->bytes);
        }
        if (replaced) return Finding::AtWork;
    } catch (const rt::Error& e) {
        return failed(e);
    }
    for (const rt::Bytes& claimed : journalsOnTheirWay(q, kTakenMark)) {
        try {
            if (namingProcessMayBeAtWork(q, claimed, kTakenMark)) return Finding::AtWork;
            bool replaced = false;
            const std::optional<FoundJournal> found = journalFound(claimed, replaced);
            if (!found) return Finding::AtWork;  // its taker ended it meanwhile: looked at again
            return takeBack(q, said, claimed, found->id, found->bytes);
        } catch (const rt::Error& e) {
            return failed(e);
        }
    }
    return Finding::Clear;
}

// Whether the journal at `name`, found where none was expected, belongs to a change that may be
// under way (rule 10): one not yet whole, or one whose owner may still be at work.
bool journalAtWork(Quorvex& q, const rt::Bytes& name) {
    try {
        const std::optional<rt::Bytes> bytes = journalHere(name);
        if (!bytes || !wholeJournal(*bytes)) return true;
        const std::optional<JournalOwner> owner = journalOwner(*bytes);
        return owner && ownerMayBeAtWork(q, *owner);
    } catch (const rt::Error&) {
        return false;
    }
}

// Makes the journal `encoded` at `name` (rules 2, 3, 11): whole under this program's own name
// first, then given the journal's name in one step, never over an entry there (-> 64); where the
// share gives no file a second name, made new at the name and written there. The file made; a
// journal that could not be made is not left behind (the disk removes one it could not write).
rt::EntryId makeJournal(Quorvex& q, const rt::Bytes& name, const rt::Bytes& encoded) {
    const rt::Bytes making = ownName(q, kMakingMark);
    // A file of this program's own that is in the way (one left when it was stopped, or one the
    // share would not name): removed where the disk lets it. One that stays is never read as a
    // journal, and the next save removes it first.
    const auto removeMaking = [&] {
        try {
            rt::deleteFile(making);
        } catch (const rt::Error&) {
        }
    };
    removeMaking();
    bool named = false;
    rt::EntryId made;
    try {
        made = rt::writeNewFileData(making, encoded);
        named = rt::addNameDurably(making, name);
    } catch (const rt::Error&) {
        // Named, but the name is not certain on the disk: the name goes too while it is still
        // this file's.
        try {
            if (made != rt::EntryId{} && rt::fileIdHere(name) == made) rt::deleteFile(name);
        } catch (const rt::Error&) {
        }
        removeMaking();
        throw;
    }
    removeMaking();
    if (named) return made;
    try {
        return rt::writeNewFileDurably(name, encoded);
    } catch (const rt::Error& e) {
        // Written whole, its folder not flushed: no change is made under a journal not certain on
        // the disk, and this one is removed while the bytes at its name are still these (they
        // name this program and the moment). Another program's journal is never touched.
        try {
            if (e.number != rt::err::FileExists && journalHere(name) == encoded) rt::deleteFile(name);
        } catch (const rt::Error&) {
        }
        throw;
    }
}

}  // namespace

rt::Bytes encodeJournal(const Journal& journal, const std::optional<JournalOwner>& owner) {
    rt::Bytes out(owner ? kOwnedMark : kMark);
    if (owner) {
        putText(out, owner->process.host);
        putNumber(out, static_cast<unsigned long long>(std::max(0LL, owner->process.pid)), kSizeWidth);
        putText(out, owner->process.started);
        putNumber(out, static_cast<unsigned long long>(std::max(0LL, owner->madeAt)), kSizeWidth);
    }
    putText(out, journal.name);
    putText(out, journal.id);
    for (const FileChange& file : journal.files) {
        putNumber(out, file.changed ? 1 : 0, 1);
        putNumber(out, file.created ? 1 : 0, 1);
        putNumber(out, static_cast<unsigned long long>(file.oldSize), kSizeWidth);
        putNumber(out, static_cast<unsigned long long>(file.newSize), kSizeWidth);
        putNumber(out, file.stretches.size(), kCountWidth);
        for (const Stretch& s : file.stretches) {
            putNumber(out, static_cast<unsigned long long>(s.offset), kSizeWidth);
            putText(out, s.old);
            putNumber(out, static_cast<unsigned long long>(s.count), kSizeWidth);
            putText(out, s.record);
        }
    }
    out += sumText(checkSum(out));
    return out;
}

bool wholeJournal(std::string_view bytes) {
    if (bytes.size() < kMarkStem.size() + kSumWidth || bytes.substr(0, kMarkStem.size()) != kMarkStem) return false;
    const std::string_view body = bytes.substr(0, bytes.size() - kSumWidth);
    return sumText(checkSum(body)) == bytes.substr(body.size());
}

std::optional<JournalOwner> journalOwner(std::string_view bytes) {
    if (!wholeJournal(bytes) || bytes.substr(0, kOwnedMark.size()) != kOwnedMark) return std::nullopt;
    Reader in(bytes.substr(kOwnedMark.size(), bytes.size() - kSumWidth - kOwnedMark.size()));
    return readOwner(in);
}

bool ownerMayBeAtWork(Quorvex& q, const JournalOwner& owner) {
    const rt::ProcessMark self = q.rt.env().thisProcess();
    const rt::ProcessMark& maker = owner.process;
    switch (rt::processPlace(maker, owner.madeAt, self, q.rt.env().earlierBoots())) {
        case rt::ProcessPlace::ThisSystem:
            // This program makes one change at a time, and none is under way while it looks.
            if (maker.pid == self.pid && maker.started == self.started) return false;
            return q.rt.env().running(maker);
        case rt::ProcessPlace::BeforeRestart: return false;
        case rt::ProcessPlace::Elsewhere: break;
    }
    return q.rt.clock().calendarSeconds() - owner.madeAt < kJournalAtWorkSeconds;
}

std::optional<Journal> decodeJournal(std::string_view bytes) {
    if (!wholeJournal(bytes)) return std::nullopt;
    const bool owned = bytes.substr(0, kOwnedMark.size()) == kOwnedMark;
    if (!owned && bytes.substr(0, kMark.size()) != kMark) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kSumWidth);
    Reader in(body.substr(kMark.size()));
    if (owned && !readOwner(in)) return std::nullopt;
    Journal j;
    const std::optional<rt::Bytes> name = in.text(), id = in.text();
    if (!name || !id) return std::nullopt;
    j.name = *name;
    j.id = *id;
    for (FileChange& file : j.files) {
        const std::optional<long long> changed = in.number(1), created = in.number(1), oldSize = in.number(kSizeWidth),
                                       newSize = in.number(kSizeWidth), stretches = in.number(kCountWidth);
        if (!changed || *changed > 1 || !created || *created > 1 || !oldSize || !newSize || !stretches)
            return std::nullopt;
        file.changed = *changed == 1;
        file.created = *created == 1;
        file.oldSize = *oldSize;
        file.newSize = *newSize;
        for (long long p = 0; p < *stretches; ++p) {
            const std::optional<long long> offset = in.number(kSizeWidth);
            std::optional<rt::Bytes> old = in.text();
            const std::optional<long long> count = in.number(kSizeWidth);
            std::optional<rt::Bytes> record = in.text();
            if (!offset || !old || !count || !record) return std::nullopt;
            file.stretches.push_back({*offset, std::move(*old), std::move(*record), *count});
        }
    }
    if (in.at() != body.size() - kMark.size()) return std::nullopt;
    return j;
}

bool consistent(const Journal& journal) {
    for (const FileChange& file : journal.files) {
        if (!file.changed) {
            if (file.created || !file.stretches.empty()) return false;
            continue;
        }
        if (file.newSize < file.oldSize || (file.created && file.oldSize != 0)) return false;
        std::vector<const Stretch*> sorted;
        for (const Stretch& s : file.stretches) {
            if (s.offset < 0 || s.offset > file.newSize || s.count < 1 ||
                s.record.size() != static_cast<size_t>(kRecordLength) ||
                s.count > (file.newSize - s.offset) / kRecordLength)
                return false;
            const long long oldPart = std::max(0LL, std::min(stretchEnd(s), file.oldSize) - s.offset);
            if (static_cast<long long>(s.old.size()) != oldPart) return false;
            sorted.push_back(&s);
        }
        // Every byte between the old and the new length was written by a stretch.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Stretch* a, const Stretch* b) { return a->offset < b->offset; });
        long long covered = file.oldSize;
        for (const Stretch* s : sorted) {
            if (covered >= file.newSize) break;
            if (s->offset > covered) return false;
            covered = std::max(covered, stretchEnd(*s));
        }
        if (covered < file.newSize) return false;
    }
    return true;
}

JournalledChange writeUnderJournal(Quorvex& q, const rt::FileLock&, ResultFileSet& files,
                                   const std::vector<RecordWrite>& writes, const rt::Bytes& name, const rt::Bytes& id,
                                   const std::optional<LengthsAsRead>& lengthsAsRead) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    JournalledChange out;
    try {
        // A journal still there belongs to a change not yet taken back: never written over. Nor
        // is anything else of that name (a link would carry the old records out of the folder).
        // One of a change under way since this one looked overtakes it (rule 10).
        if (rt::entryKindHere(journalName) != rt::EntryKind::None) {
            out.overtaken = journalAtWork(q, journalName);
            if (!out.overtaken) out.failedFile = journalName;
            return out;
        }
    } catch (const rt::Error&) {
        out.failedFile = journalName;
        return out;
    }
    Journal journal{name, id, {}};
    const JournalOwner owner{q.rt.env().thisProcess(), q.rt.clock().calendarSeconds()};
    rt::Bytes encoded;
    rt::EntryId mine;
    try {
        // The lengths the writes were planned from: a change that ended since then has moved the
        // files, which the check once the journal is made finds (rule 10).
        for (size_t f = 0; f < files.size(); ++f)
            if (files[f])
                journal.files[f].oldSize = journal.files[f].newSize = lengthsAsRead ? (*lengthsAsRead)[f]
                                                                                    : files[f]->size();
        for (const RecordWrite& w : writes) {
            FileChange& change = journal.files[w.file];
            change.changed = true;
            change.created = !files[w.file];
            Stretch s{static_cast<long long>(w.record - 1) * kRecordLength, {}, w.bytes, w.count};
            s.record.resize(static_cast<size_t>(kRecordLength), '\0');
            // The old bytes inside the old length; an append has none: cutting the file back
            // takes it away.
            if (s.offset < change.oldSize)
                s.old = files[w.file]->readAt(s.offset,
                                              static_cast<size_t>(std::min(stretchEnd(s), change.oldSize) - s.offset));
            change.newSize = std::max(change.newSize, stretchEnd(s));
            change.stretches.push_back(std::move(s));
        }
        encoded = encodeJournal(journal, owner);
        mine = makeJournal(q, journalName, encoded);
    } catch (const rt::Error& e) {
        // Another change made its journal meanwhile: it is not ours to remove, and ours waits.
        out.overtaken = e.number == rt::err::FileExists;
        if (!out.overtaken) out.failedFile = journalName;
        return out;
    }
    // Whether the journal at its name is still the one this change made (rule 11).
    const auto stillMine = [&] { return rt::fileIdHere(journalName) == mine; };
    // Rules 10 and 11: a change that ended between this one's reading and its journal has moved the
    // files, and a journal another program claimed is a take-back under way: nothing is written,
    // and the change is made again from the files as they now are.
    bool asRead = false;
    try {
        asRead = journalsOnTheirWay(q, kTakenMark).empty() && stillAsRead(q, files, journal) && stillMine();
        out.overtaken = !asRead;
    } catch (const rt::Error&) {
        out.failedFile = resultFile(q, kResultFiles[0]);
    }
    if (!asRead) {
        try {
            if (stillMine()) rt::deleteFileDurably(journalName);
        } catch (const rt::Error&) {
        }
        return out;
    }
    size_t failing = 0;
    try {
        for (failing = 0; failing < files.size(); ++failing) {
            if (journal.files[failing].created)
                files[failing].emplace(resultFile(q, kResultFiles[failing]), kRecordLength);
        }
        for (const RecordWrite& w : writes) {
            failing = w.file;
            if (w.count == 1) files[w.file]->write(w.record, w.bytes);
            else files[w.file]->writeRepeated(w.record, w.bytes, w.count);
        }
        failing = files.size();
        if (!stillMine()) rt::raise(rt::err::AccessDenied, journalName + ": no longer this change's journal");
        rt::deleteFileDurably(journalName);
        return out;
    } catch (const rt::Error&) {
    }
    out.failedFile = changedFileName(q, failing);
    // The journal's removal may have happened without being certain on the disk: the journal is
    // put back before anything is undone, so a stop in between leaves it for the next start.
    try {
        if (rt::entryKindHere(journalName) == rt::EntryKind::None) mine = rt::writeNewFileDurably(journalName, encoded);
    } catch (const rt::Error&) {
    }
    try {
        size_t puttingBack = 0;
        bool touched = false;
        putBack(q, files, journal, {}, puttingBack, touched);
        if (stillMine()) rt::deleteFileDurably(journalName);
    } catch (const rt::Error&) {
        // The journal stays: the next start, or the next read of the files, takes the change back.
    }
    return out;
}

bool takeBackUnfinishedChange(Quorvex& q, rt::Form* owner) {
    Notices said;
    bool goOn = true;
    try {
        // A result folder that cannot even be searched is told by the reader that goes on to read
        // it, by the readers' one rule: no journal could be seen there, nor taken back.
        if (rt::entryKindHere(resultFile(q, kJournalFile)) == rt::EntryKind::None &&
            journalsOnTheirWay(q, kTakenMark).empty())
            return true;
    } catch (const rt::Error&) {
        return true;
    }
    try {
        // A journal while another program holds the lock is that program's change under way.
        const std::optional<rt::FileLock> lock = rt::FileLock::tryTake(resultFile(q, kLockFile));
        if (lock) goOn = settleJournal(q, said) != Finding::Stays;
    } catch (const rt::Error&) {
        said.push_back({Notice::Kind::SaveNotUndone, resultFile(q, kJournalFile), {}, {}});
        goOn = false;
    }
    tell(q, said, owner);
    return goOn;
}

std::optional<rt::FileLock> lockForChange(Quorvex& q, Notices& said, const rt::Bytes& refusedAs,
                                          const std::function<bool(const rt::FileLock&)>& change) {
    return lockResultFolder(q, said, refusedAs, [&](const rt::FileLock& held) {
        switch (settleJournal(q, said)) {
            case Finding::AtWork: return Readiness::Wait;
            case Finding::Stays: return Readiness::Stop;
            case Finding::Clear: break;
        }
        return !change || change(held) ? Readiness::Go : Readiness::Wait;
    });
}

}  // namespace results

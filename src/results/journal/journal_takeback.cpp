#include "results/journal/journal_takeback.hpp"

#include <algorithm>

#include "results/journal/cut_short_delete.hpp"
#include "results/journal/journal_names.hpp"
#include "results/result_files.hpp"
#include "results/result_records.hpp"
#include "results/result_store.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

namespace results {
namespace {

// Torn writes tear at sector boundaries: a sector holds all of one write or none of it.
constexpr long long kSector = 512;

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

// A journal this program claimed and could not take back goes back to the journal's name, never
// over a journal made there meanwhile: in one step where the file system can, else as a second
// name and then without the claim's (a stop in between leaves both names, which the next
// settling takes for one journal).
void handBack(Quorvex& q, const rt::Bytes& claimed) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    try {
        if (rt::moveNameAnyWay(claimed, journalName)) return;
        if (rt::entryKindHere(journalName) == rt::EntryKind::None) rt::renameEntry(claimed, journalName);
    } catch (const rt::Error&) {
        // It stays under this program's name, which the next take-back looks at first.
    }
}

// The box for an index of claims that cannot be read, or that does not keep this program's line:
// the claims are not known, and a change under a claim not found would write over it (rule 11).
Notice claimsIndexFailed(Quorvex& q) { return {Notice::Kind::FileError, resultFile(q, kClaimsFile), {}, {}}; }

// Whether the index of claims names this program's claim (noteOwnClaim). Otherwise told: by the
// index when it cannot be read or does not keep the line, by the journal that stays when the line
// cannot be added (rule 7).
bool ownClaimNoted(Quorvex& q, Notices& said) {
    try {
        if (noteOwnClaim(q)) return true;
        said.push_back(claimsIndexFailed(q));
    } catch (const rt::Error&) {
        said.push_back({Notice::Kind::SaveNotUndone, resultFile(q, kJournalFile), {}, {}});
    }
    return false;
}

// What a take-back of `journal` tells: a change that did something to leftovers before it was
// stopped says what, by its journal's own word (the leftovers removed, which are no longer there, or
// those set aside, whose kept names now stand), never of an earlier copy; otherwise, and for every
// change of records alone, that the change was taken back. Raises when a name cannot be looked at.
Notice toldAfterTakeBack(Quorvex& q, const Journal& journal) {
    SettledLeftovers done;
    for (const Leftover& left : journal.leftovers)
        addWhatStands(resultFile(q, kResultFiles[static_cast<size_t>(left.file)]), left.keptAs, done);
    // A box of what was done opens with the examination that was not saved.
    const auto afterStop = [&](Notice::Kind kind, const rt::Bytes& files) {
        Notice told{kind, files, journal.name, journal.id};
        told.stopped = true;
        return told;
    };
    if (!done.removed.empty()) return afterStop(Notice::Kind::DeleteFinished, oneALine(done.removed));
    if (!done.keptUnder.empty()) return afterStop(Notice::Kind::LeftoversKept, keptLines(done.keptUnder));
    return {Notice::Kind::ChangeTakenBack, {}, journal.name, journal.id};
}

// Takes back the journal `bytes`, judged one whose change has ended, found at `at` (rules 5 to 8,
// 11): claimed first under this program's own name, so that no other program takes it back too,
// then carried out or, when it is not whole, only removed. A journal that stays goes back to its
// name. The claimed file must still hold the bytes judged (a maker may have written on since).
Finding takeBack(Quorvex& q, Notices& said, const rt::Bytes& at, const rt::Bytes& bytes) {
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
    // The index names the claim before it is made: it is found without a listing.
    if (!ownClaimNoted(q, said)) return Finding::Stays;
    try {
        if (at != claimed) rt::renameEntry(at, claimed);
        if (!stillTheJournal(claimed, bytes)) {  // another journal took its name meanwhile, or this one was written on
            handBack(q, claimed);
            return Finding::AtWork;
        }
    } catch (const rt::Error& e) {
        // Another program claimed it first: its take-back is a change under way.
        if (e.number == rt::err::FileNotFound) return Finding::AtWork;
        said.push_back(notUndone);
        return Finding::Stays;
    }
    // Read back once claimed: another workstation's append may have written over the line since.
    if (!ownClaimNoted(q, said)) {
        handBack(q, claimed);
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
    Notice told;
    try {
        if (!openWhatTheChangeLeft(q, *journal, files, seen)) {
            handBack(q, claimed);
            said.push_back(notUndone);
            return Finding::Stays;
        }
        putBack(q, files, *journal, seen, failing, touched);
        failing = files.size();
        // What the change did before its records stays, and is told: the folder is not as before.
        told = toldAfterTakeBack(q, *journal);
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
    said.push_back(told);
    return Finding::Clear;
}

}  // namespace

rt::Bytes changedFileName(Quorvex& q, size_t failing) {
    return resultFile(q, failing < kResultFiles.size() ? kResultFiles[failing] : kJournalFile);
}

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

namespace {

Finding settleJournalAndClaims(Quorvex& q, Notices& said) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    // A journal gone while it was judged ended meanwhile: looked at again. Any other failure
    // leaves it, told.
    const auto failed = [&](const rt::Error& e) {
        if (e.number == rt::err::FileNotFound) return Finding::AtWork;
        said.push_back({Notice::Kind::SaveNotUndone, journalName, {}, {}});
        return Finding::Stays;
    };
    std::vector<rt::Bytes> claims;
    try {
        claims = claimedJournals(q);
    } catch (const rt::Error&) {
        said.push_back(claimsIndexFailed(q));
        return Finding::Stays;
    }
    try {
        if (const std::optional<rt::Bytes> found = journalHere(journalName)) {
            dropSecondNames(claims, *found);
            if (changeMayBeUnderWay(q, *found, journalName)) return Finding::AtWork;
            return takeBack(q, said, journalName, *found);
        }
    } catch (const rt::Error& e) {
        return failed(e);
    }
    for (const rt::Bytes& claimed : claims) {
        try {
            if (namingProcessMayBeAtWork(q, claimed, kTakenMark)) return Finding::AtWork;
            const std::optional<rt::Bytes> found = journalHere(claimed);
            if (!found) return Finding::AtWork;  // its taker ended it meanwhile: looked at again
            return takeBack(q, said, claimed, *found);
        } catch (const rt::Error& e) {
            return failed(e);
        }
    }
    return Finding::Clear;
}

}  // namespace

Finding settleJournal(Quorvex& q, Notices& said) {
    const Finding found = settleJournalAndClaims(q, said);
    if (found == Finding::Clear) {
        clearLeftMakingFiles(q);
        dropSpentClaimsIndex(q);
    }
    return found;
}

bool takeBackUnfinishedChange(Quorvex& q, rt::Form* owner) {
    Notices said;
    bool goOn = true;
    bool journalThere = false;
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    try {
        journalThere = rt::entryKindHere(journalName) != rt::EntryKind::None;
    } catch (const rt::Error&) {
        // A result folder that cannot even be searched is told by the reader that goes on to read
        // it, by the readers' one rule: no journal could be seen there, nor taken back. A journal
        // that alone cannot be looked at in a folder that can be searched (a share that cannot
        // answer for one entry) is never none: told, and nothing written, as unknown claims are.
        if (!rt::folderSearchable(resultFolderOf(q.results.DATA_FOLDER))) return true;
        tell(q, {{Notice::Kind::FileError, journalName, {}, {}}}, owner);
        return false;
    }
    try {
        if (!journalThere && claimedJournals(q).empty()) return true;
    } catch (const rt::Error&) {
        // Claims that cannot be known are never none: the files are read as they are, not written.
        tell(q, {claimsIndexFailed(q)}, owner);
        return false;
    }
    try {
        // A journal while another program holds the lock is that program's change under way.
        const std::optional<rt::FileLock> lock = rt::FileLock::tryTake(resultFile(q, kLockFile));
        if (lock) goOn = settleJournal(q, said) != Finding::Stays;
    } catch (const rt::Error&) {
        said.push_back({Notice::Kind::SaveNotUndone, journalName, {}, {}});
        goOn = false;
    }
    tell(q, said, owner);
    return goOn;
}

}  // namespace results

#include "results/journal/result_journal.hpp"

#include "results/journal/journal_names.hpp"
#include "results/journal/journal_takeback.hpp"
#include "results/result_files.hpp"
#include "results/result_records.hpp"
#include "results/result_store.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

// The journal's rules are numbered in README.md beside this file; the tests name the rule they guard.
namespace results {
namespace {

// Whether every result file is still as the change read it (rule 10): an opened file of its old
// length and old bytes under every stretch, a file the change makes still not there.
bool recordsStillAsRead(Quorvex& q, const ResultFileSet& files, const Journal& journal, rt::Bytes& looking) {
    for (size_t f = 0; f < files.size(); ++f) {
        const FileChange& change = journal.files[f];
        looking = resultFile(q, kResultFiles[f]);
        if (change.created) {
            if (rt::entryKindHere(looking) != rt::EntryKind::None) return false;
            continue;
        }
        if (!files[f]) continue;
        if (files[f]->size() != change.oldSize) return false;
        for (const Stretch& s : change.stretches)
            if (!s.old.empty() && files[f]->readAt(s.offset, s.old.size()) != s.old) return false;
    }
    return true;
}

// Whether the journal at `name`, found where none was expected, belongs to a change that may be
// under way (rule 10): one not yet whole (the next settling judges it), or one whose change may be
// under way by the settling's own rule.
bool journalAtWork(Quorvex& q, const rt::Bytes& name) {
    try {
        const std::optional<rt::Bytes> bytes = journalHere(name);
        return !bytes || !wholeJournal(*bytes) || changeMayBeUnderWay(q, *bytes, name);
    } catch (const rt::Error&) {
        return false;
    }
}

// Makes the journal `encoded` at `name` (rules 2, 3, 11): whole under this program's own name
// first, then given the journal's name in one step, never over an entry there (-> 64); where the
// share gives no file a second name, made new at the name and written there, the making file kept
// until the journal at its name is whole on the disk (it tells whose the journal is while its
// bytes do not yet name their owner). With `replacing`, the journal of this change's own step at
// the name is replaced in one step while it is still that one (else -> 64). A journal that could
// not be made is not left behind under either name (the disk removes one it could not write).
void makeJournal(Quorvex& q, const rt::Bytes& name, const rt::Bytes& encoded, const MadeJournal* replacing) {
    const rt::Bytes making = ownName(q, kMakingMark);
    // A file of this program's own that is in the way (one left when it was stopped, or one the
    // share would not name): removed where the disk lets it. One that stays is never read as a
    // journal, and the next change clears it away.
    const auto removeMaking = [&] {
        try {
            rt::removeFileHere(making);
        } catch (const rt::Error&) {
        }
    };
    // The journal at its name goes while it is still this one (its bytes name this program and
    // the moment): another program's journal is never touched.
    const auto removeNamed = [&] {
        try {
            if (stillTheJournal(name, encoded)) rt::removeFileHere(name);
        } catch (const rt::Error&) {
        }
    };
    removeMaking();
    bool written = false, named = false;
    try {
        rt::writeNewFileData(making, encoded);
        written = true;
        if (replacing) {
            if (!stillTheJournal(name, replacing->encoded))
                rt::raise(rt::err::FileExists, name + ": no longer this change's own");
            rt::replaceDurably(making, name);
            return;
        }
        named = rt::addNameDurably(making, name);
    } catch (const rt::Error&) {
        // Named, but the name is not certain on the disk: the name goes too.
        if (written) removeNamed();
        removeMaking();
        throw;
    }
    try {
        if (!named) rt::writeNewFileDurably(name, encoded);
    } catch (const rt::Error& e) {
        // Written whole, its folder not flushed: no change is made under a journal not certain on
        // the disk.
        if (e.number != rt::err::FileExists) removeNamed();
        removeMaking();
        throw;
    }
    removeMaking();
}

// Makes the journal `plan` gives, for a change of this program (rules 2, 3, 10, 11). Nothing when
// the change cannot go on, `out` saying why: a journal in the way whose change may be under way,
// or one made by another program meanwhile, overtakes it; any other journal in the way, or one that
// cannot be made, is the file that failed.
std::optional<rt::Bytes> beginJournal(Quorvex& q, const rt::Bytes& journalName, const std::function<Journal()>& plan,
                                      JournalledChange& out, const MadeJournal* replacing = nullptr) {
    try {
        // A journal still there belongs to a change not yet taken back: never written over. Nor
        // is anything else of that name (a link would carry the old records out of the folder).
        // One of a change under way since this one looked overtakes it (rule 10). Only this
        // change's own step's journal is taken the place of (makeJournal checks it is still there).
        if (!replacing && rt::entryKindHere(journalName) != rt::EntryKind::None) {
            out.overtaken = journalAtWork(q, journalName);
            if (!out.overtaken) out.failedFile = journalName;
            return std::nullopt;
        }
    } catch (const rt::Error&) {
        out.failedFile = journalName;
        return std::nullopt;
    }
    const JournalOwner owner{q.rt.env().thisProcess(), q.rt.clock().calendarSeconds()};
    try {
        rt::Bytes encoded = encodeJournal(plan(), owner);
        makeJournal(q, journalName, encoded, replacing);
        return encoded;
    } catch (const rt::Error& e) {
        // Another change made its journal meanwhile: it is not ours to remove, and ours waits.
        out.overtaken = e.number == rt::err::FileExists;
        if (!out.overtaken) out.failedFile = journalName;
        return std::nullopt;
    }
}

// Whether a change whose journal is made may go on (rules 10 and 11): no take-back claimed a
// journal meanwhile, the files are still as the change read them (`asRead`: a change that ended
// between this one's reading and its journal has moved them), and the journal at its name is still
// this change's. Otherwise nothing is written: the journal goes while it is still this change's,
// and the change is overtaken (made again from the files as they now are), or names the file that
// could not be looked at.
bool mayGoOn(Quorvex& q, const rt::Bytes& journalName, const rt::Bytes& made, const AsReadCheck& asRead,
             JournalledChange& out) {
    const auto stillMine = [&] { return stillTheJournal(journalName, made); };
    bool goOn = false;
    rt::Bytes looking = resultFile(q, kClaimsFile);
    try {
        goOn = claimedJournals(q).empty() && asRead(looking);
        looking = journalName;
        goOn = goOn && stillMine();
        out.overtaken = !goOn;
    } catch (const rt::Error&) {
        out.failedFile = looking;
    }
    if (!goOn) {
        try {
            if (stillMine()) rt::deleteFileDurably(journalName);
        } catch (const rt::Error&) {
        }
    }
    return goOn;
}

}  // namespace

JournalledChange writeUnderJournal(Quorvex& q, const rt::FileLock&, ResultFileSet& files,
                                   const std::vector<RecordWrite>& writes, const rt::Bytes& name, const rt::Bytes& id,
                                   const std::optional<LengthsAsRead>& lengthsAsRead, const MadeJournal* replacing) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    JournalledChange out;
    Journal journal{name, id, {}, replacing ? replacing->leftovers : std::vector<Leftover>{}};
    const auto plan = [&] {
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
        return journal;
    };
    const std::optional<rt::Bytes> made = beginJournal(q, journalName, plan, out, replacing);
    if (!made || !mayGoOn(
                     q, journalName, *made,
                     [&](rt::Bytes& looking) { return recordsStillAsRead(q, files, journal, looking); }, out))
        return out;
    const rt::Bytes& encoded = *made;
    // Whether the journal at its name is still the one this change made (rule 11).
    const auto stillMine = [&] { return stillTheJournal(journalName, encoded); };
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
        if (rt::entryKindHere(journalName) == rt::EntryKind::None) rt::writeNewFileDurably(journalName, encoded);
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

JournalledChange stepUnderJournal(Quorvex& q, const rt::FileLock&, const Journal& step, const AsReadCheck& asRead,
                                  const std::function<void()>& doStep) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    JournalledChange out;
    const std::optional<rt::Bytes> made = beginJournal(
        q, journalName, [&] { return step; }, out);
    if (!made || !mayGoOn(q, journalName, *made, asRead, out)) return out;
    doStep();
    out.standing = MadeJournal{*made, step.leftovers};
    return out;
}

void dropStepJournal(Quorvex& q, const MadeJournal& standing) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    try {
        if (stillTheJournal(journalName, standing.encoded)) rt::deleteFileDurably(journalName);
    } catch (const rt::Error&) {
        // It stays, and puts nothing back: the next change takes it back, and says what the step did.
    }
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

#include "results/journal/cut_short_delete.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "deleter/handover.hpp"
#include "results/result_files.hpp"
#include "results/result_records.hpp"
#include "results/result_store.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

namespace results {
namespace {

// The most set-aside copies of one file the folder keeps apart; past it the save is refused.
constexpr int kMostKept = 99;

// The result folder as a save read it: DATA_A.QV's length (nothing: not there) and each other file
// that holds a record, as it was (its length and check sum).
struct FolderAsRead {
    std::optional<long long> values;
    std::vector<deleter::ListedFile> leftovers;
};

// The length of a result file; nothing only when it is not there. One that cannot be looked at,
// or that is no regular file, raises.
std::optional<long long> lengthIfThere(const rt::Bytes& name) {
    const std::optional<rt::FileLook> look = rt::lookAtFile(name);
    if (!look) return std::nullopt;
    if (!look->regular) rt::raise(rt::err::AccessDenied, name + ": not a regular file");
    return look->length;
}

bool holdsARecord(const std::optional<long long>& length) { return length && *length >= kRecordLength; }

// Whether the files are still as read: the step under the journal goes on only then.
bool stillAsRead(Quorvex& q, const FolderAsRead& read) {
    if (lengthIfThere(resultFile(q, kResultFiles[0])) != read.values) return false;
    return std::all_of(read.leftovers.begin(), read.leftovers.end(), [](const deleter::ListedFile& file) {
        return lengthIfThere(file.path) && deleter::listedAsNow(file.path) == file;
    });
}

// Whether the leftovers are what the operator confirmed for deletion: the deletion list and its
// check, left in the working folder by the hand-over whose Zivedo stopped, name each of them, and
// the list stands as checked (deleter::standingOf: each listed result file still there, and not
// made anew empty, is as it was listed).
bool confirmedForDeletion(const std::vector<deleter::ListedFile>& leftovers, const rt::Bytes& resultFolder) {
    const std::optional<std::vector<rt::Bytes>> listed = deleter::readDeletionList(deleter::kDeletionList);
    if (!listed) return false;
    for (const deleter::ListedFile& file : leftovers)
        if (std::find(listed->begin(), listed->end(), file.path) == listed->end()) return false;
    return deleter::standingOf(deleter::kDeletionList, *listed, resultFolder) == deleter::ListStanding::AsChecked;
}

// The `n`th name a result file is set aside under.
rt::Bytes keptName(const rt::Bytes& name, int n) { return name + kKeptMark + std::to_string(n); }

// Sets `name` aside whole under the first free name of its own kept mark, never over another
// entry; the name it now has.
rt::Bytes setAside(const rt::Bytes& name) {
    for (int n = 1; n <= kMostKept; ++n) {
        const rt::Bytes kept = keptName(name, n);
        try {
            if (rt::moveNameAnyWay(name, kept)) return kept;
            rt::raise(rt::err::AccessDenied, name + ": the share gives it no other name");
        } catch (const rt::Error& e) {
            if (e.number != rt::err::FileExists) throw;
        }
    }
    rt::raise(rt::err::FileExists, name + ": set aside too often");
}

}  // namespace

SettledLeftovers settleCutShortDelete(Quorvex& q, const rt::FileLock& held, const rt::Bytes& name,
                                      const rt::Bytes& id) {
    SettledLeftovers out;
    FolderAsRead read;
    rt::Bytes looking = resultFile(q, kResultFiles[0]);
    try {
        read.values = lengthIfThere(looking);
        if (holdsARecord(read.values)) return out;
        for (size_t f : {size_t{1}, size_t{2}}) {
            looking = resultFile(q, kResultFiles[f]);
            if (holdsARecord(lengthIfThere(looking))) read.leftovers.push_back(deleter::listedAsNow(looking));
        }
    } catch (const rt::Error&) {
        out.failedFile = looking;
        return out;
    }
    if (read.leftovers.empty()) return out;
    const bool confirmed = confirmedForDeletion(read.leftovers, resultFolderOf(q.results.DATA_FOLDER));
    const auto settle = [&] {
        for (const deleter::ListedFile& file : read.leftovers) {
            try {
                if (confirmed) {
                    rt::deleteFileDurably(file.path);
                    out.removed.push_back(file.path);
                } else {
                    out.keptUnder.emplace_back(file.path, setAside(file.path));
                }
            } catch (const rt::Error&) {
                out.failedFile = file.path;
                return;
            }
        }
    };
    const JournalledChange stepped = stepUnderJournal(
        q, held, name, id, [&] { return stillAsRead(q, read); }, settle);
    out.overtaken = stepped.overtaken;
    out.standing = stepped.standing;
    if (out.failedFile.empty()) out.failedFile = stepped.failedFile;
    // The delete is whole: its list has done its work.
    if (confirmed && out.failedFile.empty() && !out.overtaken) {
        for (const rt::Bytes& done :
             {rt::Bytes(deleter::kDeletionList), deleter::listCheckOf(deleter::kDeletionList)}) {
            try {
                rt::deleteFile(done);
            } catch (const rt::Error&) {
            }
        }
    }
    return out;
}

rt::Bytes keptLines(const std::vector<std::pair<rt::Bytes, rt::Bytes>>& keptUnder) {
    std::vector<rt::Bytes> lines;
    for (const auto& [name, kept] : keptUnder) {
        rt::Bytes line = name;
        lines.push_back(line.append(" -> ").append(kept));
    }
    return oneALine(lines);
}

std::vector<std::pair<rt::Bytes, rt::Bytes>> settleStoppedSetAside(Quorvex& q) {
    std::vector<std::pair<rt::Bytes, rt::Bytes>> keptUnder;
    for (size_t f : {size_t{1}, size_t{2}}) {
        const rt::Bytes name = resultFile(q, kResultFiles[f]);
        rt::EntryId live = rt::fileIdHere(name);
        for (int n = 1; n <= kMostKept; ++n) {
            const rt::Bytes kept = keptName(name, n);
            const rt::EntryId id = rt::fileIdHere(kept);
            if (id == rt::EntryId{}) continue;
            // Both names of one file: the set-aside was stopped between its two steps.
            if (id == live) {
                rt::deleteFileDurably(name);
                live = {};
            }
            keptUnder.emplace_back(name, kept);
        }
    }
    return keptUnder;
}

}  // namespace results

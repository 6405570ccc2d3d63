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
// that holds a record, as it was (its length and check sum), in the order of the step's leftovers.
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

// The name a result file is set aside under with the number `n`.
rt::Bytes keptName(const rt::Bytes& name, long long n) { return name + kKeptMark + std::to_string(n); }

bool nothingAt(const rt::Bytes& name) { return rt::entryKindHere(name) == rt::EntryKind::None; }

// The number of the first kept name of `name` at which nothing stands; `looking` follows the name
// looked at, and is `name` again when every kept name is taken.
long long firstFreeKept(const rt::Bytes& name, rt::Bytes& looking) {
    for (int n = 1; n <= kMostKept; ++n)
        if (nothingAt(looking = keptName(name, n))) return n;
    looking = name;
    rt::raise(rt::err::FileExists, name + ": set aside too often");
}

// Whether the files are still as read and every kept name the step takes still free: the step goes
// on only then. `looking` follows the name looked at.
bool leftoversStillAsRead(Quorvex& q, const FolderAsRead& read, const Journal& step, rt::Bytes& looking) {
    looking = resultFile(q, kResultFiles[0]);
    if (lengthIfThere(looking) != read.values) return false;
    for (size_t i = 0; i < read.leftovers.size(); ++i) {
        const deleter::ListedFile& file = read.leftovers[i];
        looking = file.path;
        if (!lengthIfThere(looking) || deleter::listedAsNow(looking) != file) return false;
        if (step.leftovers[i].keptAs == 0) continue;
        looking = keptName(file.path, step.leftovers[i].keptAs);
        if (!nothingAt(looking)) return false;
    }
    return true;
}

// Whether the leftovers are what the operator confirmed for deletion: the deletion list and its
// check, left in the working folder by the hand-over whose Zivedo stopped, stand as checked (each
// listed result file that still holds bytes is as it was listed), and each leftover is on its own
// proof: listed, and its bytes as read are those of its check line. A listed file that cannot be
// looked at, or whose folder cannot be told, leaves the list unjudged: nothing is proven.
bool confirmedForDeletion(const std::vector<deleter::ListedFile>& leftovers, const rt::Bytes& resultFolder) {
    const std::optional<std::vector<rt::Bytes>> listed = deleter::readDeletionList(deleter::kDeletionList);
    if (!listed) return false;
    const deleter::ListJudgement judged(deleter::kDeletionList, *listed, resultFolder);
    if (judged.standing != deleter::ListStanding::AsChecked) return false;
    return std::ranges::all_of(leftovers, [&](const deleter::ListedFile& file) {
        return std::ranges::count(*listed, file.path) > 0 && std::ranges::count(*judged.check, file) > 0;
    });
}

// Sets `name` aside whole as `kept` in one rename, so that no stop leaves it under two names: one
// that never replaces where the file system has it, else a plain one (nothing stood at `kept`, and
// while the step's journal stands no other program sets a file aside).
void setAside(const rt::Bytes& name, const rt::Bytes& kept) {
    if (!rt::moveNameDurably(name, kept)) rt::replaceDurably(name, kept);
}

}  // namespace

SettledLeftovers settleCutShortDelete(Quorvex& q, const rt::FileLock& held, const rt::Bytes& name,
                                      const rt::Bytes& id) {
    SettledLeftovers out;
    bool untold = false;  // what a failed step did could not be looked at
    FolderAsRead read;
    Journal step{name, id, {}, {}};
    rt::Bytes looking = resultFile(q, kResultFiles[0]);
    try {
        read.values = lengthIfThere(looking);
        if (holdsARecord(read.values)) return out;
        for (long long f : {1, 2}) {
            looking = resultFile(q, kResultFiles[static_cast<size_t>(f)]);
            if (!holdsARecord(lengthIfThere(looking))) continue;
            read.leftovers.push_back(deleter::listedAsNow(looking));
            step.leftovers.push_back({f, 0});
        }
        if (read.leftovers.empty()) return out;
        if (!confirmedForDeletion(read.leftovers, resultFolderOf(q.results.DATA_FOLDER))) {
            for (size_t i = 0; i < read.leftovers.size(); ++i)
                step.leftovers[i].keptAs = firstFreeKept(read.leftovers[i].path, looking);
        }
    } catch (const rt::Error&) {
        out.failedFile = looking;
        return out;
    }
    const auto settle = [&] {
        for (size_t i = 0; i < read.leftovers.size(); ++i) {
            const rt::Bytes& path = read.leftovers[i].path;
            try {
                if (step.leftovers[i].keptAs == 0) {
                    rt::deleteFileDurably(path);
                    out.removed.push_back(path);
                } else {
                    const rt::Bytes kept = keptName(path, step.leftovers[i].keptAs);
                    setAside(path, kept);
                    out.keptUnder.emplace_back(path, kept);
                }
            } catch (const rt::Error&) {
                // The rename or removal may stand even so (the folder's flush after it failed): what
                // stands is told, as a stop there would be.
                out.failedFile = path;
                try {
                    addWhatStands(path, step.leftovers[i].keptAs, out);
                } catch (const rt::Error&) {
                    untold = true;
                }
                return;
            }
        }
    };
    const JournalledChange stepped = stepUnderJournal(
        q, held, step, [&](rt::Bytes& at) { return leftoversStillAsRead(q, read, step, at); }, settle);
    out.overtaken = stepped.overtaken;
    out.standing = stepped.standing;
    // Untold, the step's journal stays: the next take-back tells what stands once it can be looked at.
    if (untold) out.standing.reset();
    if (out.failedFile.empty()) out.failedFile = stepped.failedFile;
    // The delete is whole: its list has done its work.
    if (!out.removed.empty() && out.failedFile.empty()) deleter::dropList(deleter::kDeletionList);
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

void addWhatStands(const rt::Bytes& name, long long keptAs, SettledLeftovers& done) {
    if (keptAs == 0) {
        if (nothingAt(name)) done.removed.push_back(name);
    } else if (const rt::Bytes kept = keptName(name, keptAs); !nothingAt(kept)) {
        done.keptUnder.emplace_back(name, kept);
    }
}

}  // namespace results

#pragma once
// Zivedo, the result-file deleter that Quorvex starts when the whole result database is deleted.
// It goes on only when the clipboard holds Quorvex's start token; it then deletes the result files
// that the deletion lists name, each only while it is still as listed, and the lists. A listed
// file is deleted only when it is a result file that lies, once links and ".." are resolved, in
// the result folder Quorvex lists from (deletableFile, ListJudgement, handover.hpp); any other
// path is left standing, for Quorvex to report like a file that could not be deleted.
#include <optional>
#include <vector>

#include "deleter/handover.hpp"
#include "rt/bytes.hpp"
#include "rt/file_lock.hpp"
#include "rt/runtime.hpp"

namespace deleter {

// Exit codes: a deletion run, and a refusal (no token: nothing touched).
inline constexpr int kDeletionRun = 0;
inline constexpr int kNothingDeleted = 2;

// How long Zivedo waits for another program's change to let the result folder's lock go, by the
// monotonic clock; it deletes nothing when the lock stays held that long.
inline constexpr int kLockWaitMs = 5000;

// Whether the clipboard text starts Zivedo: its first 11 bytes, after trimming, are the token.
bool startsWithToken(const rt::Bytes& clipboardText);

class Zivedo {
public:
    // `resultFolder`: the result folder of the data folder Quorvex has recorded; a listed file is
    // deleted only inside it. Nothing: the record could not be read, and no file is deleted.
    Zivedo(rt::Runtime& rt, std::optional<rt::Bytes> resultFolder) : rt_(rt), resultFolder_(std::move(resultFolder)) {}
    // The three deletion lists: the current folder's kDeletionList, then the two per-user copies of
    // the install folder.
    std::vector<rt::Bytes> deletionLists() const;
    // The whole run (the hidden window's start): the result folder's lock (kLockFile, shared),
    // the token test, then each list worked off under the lock, which goes when the run ends.
    // Nothing is deleted without the lock (or on a share that carries no lock at all), nor when
    // the starter named in its environment no longer runs once the lock is taken (handover.hpp):
    // the lists then stay, as without the token. Returns the exit code.
    int run();

private:
    std::optional<rt::FileLock> lockResultFolder();
    // Whether the start was by hand, or by a starter that runs on this workstation.
    bool starterSeen(const Starter& starter);
    // A list is worked off (each listed file that stood AsListed deleted, then the list and its
    // check) only when it stands as checked or as dated (ListJudgement); otherwise nothing listed
    // is deleted. A file that held nothing counts as done; one no longer as listed right before its
    // delete, or still there after it, keeps the list and its check.
    void workOff(const rt::Bytes& list);
    // Deletes `path` only while `judged.standingOf` still finds it AsListed, judged on the file
    // found through the folder held for the removal (rt::deleteFileInFolder); whether none of it is
    // left (false for a file no longer as listed, still there, that can no longer be looked at, or
    // whose folder is no longer the result folder).
    bool deleteListed(const rt::Bytes& path, const ListJudgement& judged);
    rt::Runtime& rt_;
    std::optional<rt::Bytes> resultFolder_;
};

}  // namespace deleter

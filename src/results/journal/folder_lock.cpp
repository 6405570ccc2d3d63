#include "results/journal/folder_lock.hpp"

#include "program/file_error.hpp"
#include "results/messages.hpp"
#include "results/result_files.hpp"
#include "rt/deadline.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

namespace results {
namespace {

// The lock file could not be made or opened: named by `refusedAs` when the folder's rights refused
// it (a lock file that is itself a link, a folder or a pipe is named as it is).
Notice refused(Quorvex& q, const rt::Error& e, const rt::Bytes& refusedAs) {
    const rt::Bytes lockName = resultFile(q, kLockFile);
    bool byRights = e.number == rt::err::WriteProtected;
    if (e.number == rt::err::AccessDenied) {
        try {
            const rt::EntryKind kind = rt::entryKindHere(lockName);
            byRights = kind == rt::EntryKind::None || kind == rt::EntryKind::File;
        } catch (const rt::Error&) {
            byRights = true;  // the folder cannot even be looked into
        }
    }
    return {Notice::Kind::FileError, byRights ? refusedAs : lockName, {}, {}};
}

// One try of `request`: a lock file that cannot be made or opened is told in `said`.
std::optional<rt::FileLock> tryLockResultFolder(Quorvex& q, rt::FileLock::Request& request, Notices& said,
                                                const rt::Bytes& refusedAs) {
    try {
        return request.tryTake();
    } catch (const rt::Error& e) {
        said.push_back(refused(q, e, refusedAs));
        return std::nullopt;
    }
}

// The lines a box opens with: those of a save a stop cut short, for a take-back's box.
rt::Bytes opening(const Notice& n) { return n.stopped ? stoppedSaveLines(n.name, n.id) : rt::Bytes(); }

}  // namespace

void tell(Quorvex& q, const Notices& notices, rt::Form* owner) {
    for (const Notice& n : notices) {
        switch (n.kind) {
            case Notice::Kind::ChangeTakenBack: showChangeTakenBack(q, n.name, n.id, owner); break;
            case Notice::Kind::SaveNotUndone: showSaveNotUndone(q, n.file, owner); break;
            case Notice::Kind::FileError: reportFileError(q, n.file, owner); break;
            case Notice::Kind::Unreadable: reportUnreadable(q, rt::Error(n.error), n.file, owner); break;
            case Notice::Kind::FolderBusy: showFolderBusy(q, owner); break;
            case Notice::Kind::DeleteFinished: showDeleteFinished(q, n.file, opening(n), owner); break;
            case Notice::Kind::LeftoversKept: showLeftoversKept(q, n.file, n.saved, opening(n), owner); break;
        }
    }
}

rt::Bytes oneALine(const std::vector<rt::Bytes>& names) {
    rt::Bytes lines;
    for (const rt::Bytes& name : names) {
        if (!lines.empty()) lines += "\r\n";
        lines += name;
    }
    return lines;
}

std::optional<rt::FileLock> lockResultFolder(Quorvex& q, Notices& said, const rt::Bytes& refusedAs,
                                             const ReadinessCheck& ready) {
    constexpr int kPauseMs = 50;
    rt::FileLock::Request request(resultFile(q, kLockFile));
    rt::Deadline wait(q.rt.clock(), kLockWaitMs);
    for (;;) {
        const size_t before = said.size();
        if (std::optional<rt::FileLock> lock = tryLockResultFolder(q, request, said, refusedAs)) {
            const Readiness found = ready ? ready(*lock) : Readiness::Go;
            if (found == Readiness::Go) return lock;
            if (found == Readiness::Stop) return std::nullopt;
        } else if (said.size() > before) {
            return std::nullopt;
        }
        if (!wait.pauseServingWindows(kPauseMs)) {
            said.push_back({Notice::Kind::FolderBusy, {}, {}, {}});
            return std::nullopt;
        }
    }
}

std::optional<rt::FileLock> tryLockResultFolder(Quorvex& q, Notices& said, const rt::Bytes& refusedAs) {
    rt::FileLock::Request request(resultFile(q, kLockFile));
    return tryLockResultFolder(q, request, said, refusedAs);
}

}  // namespace results

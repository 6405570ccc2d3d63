/*
 * Puts itself in the place of the run-time's disk for its lifetime and checks every open, rename,
 * removal, link, look, lock, write, cut and flush against the state the arming methods set, before
 * or after forwarding to the disk it replaced. A refusal sets errno and returns -1 (or raises, for
 * writes, cuts and flushes); otherwise the call goes through to `replaced_`. Entries are matched
 * by the end of their path. Countdowns move only on calls that match, and fire when they reach
 * zero. Hooks are cleared before they run, so each runs once.
 */
#include "support/scripted_disk.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "rt/files.hpp"
#include "rt/posix_file.hpp"

namespace testing_support {
namespace {

// Plain suffix test on characters, not on path parts: "/d/xlock" ends in "lock" as "/d/lock" does,
// and an empty name matches every path.
bool endsWith(const std::string& path, const std::string& name) {
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

}  // namespace

// `useDisk` hands back the disk in use; `replaced_` is the first member, so it is set before
// anything else.
ScriptedDisk::ScriptedDisk() : replaced_(rt::posix::useDisk(*this)) {}

// Gives the run-time back the disk taken over in the constructor.
ScriptedDisk::~ScriptedDisk() { rt::posix::useDisk(replaced_); }

// The countdown moves only while above zero, so `nth` 0 never fires; each call replaces the
// earlier arming.
void ScriptedDisk::beforeNthWrite(int nth, std::function<void()> action, size_t keep) {
    writesToHook_ = nth;
    writeHook_ = std::move(action);
    writeHookKeeps_ = keep;
}

void ScriptedDisk::failNthWrite(int nth, int error) {
    // A write hook with `keep` 0, so no byte of the failing write reaches the file before it
    // raises.
    beforeNthWrite(nth, [error] { rt::raiseErrno(error, true, "injected"); });
}

// Clearing `lastingFailure_` also ends a failure already reached. Example: (3, ENOSPC) lets writes
// 1 and 2 through; the third and every later write or cut raise ENOSPC.
void ScriptedDisk::failFromNthWrite(int nth, int error) {
    writesToLastingFailure_ = nth;
    armedLastingFailure_ = error;
    lastingFailure_ = 0;
}

// The countdown is shared with `flushFileSystem`, which stands in for a folder flush.
void ScriptedDisk::failNthFolderFlush(int nth, int error) {
    folderFlushesToFailure_ = nth;
    folderFlushError_ = error;
}

void ScriptedDisk::failNthOpenOf(const std::string& name, int nth, int error) {
    openFailingName_ = name;
    opensToFailure_ = nth;
    openFailure_ = error;
}

void ScriptedDisk::readOnlyFolder(const std::string& folder, int error) {
    readOnlyFolder_ = folder;
    readOnlyError_ = error;
}

// The parent folder is tested, not the path: "/t/ro/f" (parent "/t/ro") is refused for "ro", but
// "/t/ro/sub/f" is not.
bool ScriptedDisk::refusedChange(const std::string& path) const {
    if (readOnlyFolder_.empty() || !endsWith(std::filesystem::path(path).parent_path().string(), readOnlyFolder_))
        return false;
    errno = readOnlyError_;
    return true;
}

void ScriptedDisk::recordDiskSteps(
    std::function<void()> flushed,
    std::function<void(const std::string& path, off_t offset, const rt::Bytes& bytes)> writing) {
    stepFlushed_ = std::move(flushed);
    stepWriting_ = std::move(writing);
}

void ScriptedDisk::watchWrites(std::function<void(off_t offset, size_t length)> watch) {
    writeWatch_ = std::move(watch);
}

void ScriptedDisk::refuseLocks(int openFileError, int processError) {
    openFileLockError_ = openFileError;
    processLockError_ = processError;
}

void ScriptedDisk::refuseNextLocks(int count, int error) {
    locksToRefuse_ = count;
    passingLockError_ = error;
}

void ScriptedDisk::beforeOpenOf(const std::string& name, std::function<void()> action) {
    openHookName_ = name;
    openHook_ = std::move(action);
}

void ScriptedDisk::beforeRemoveOf(const std::string& name, std::function<void()> action) {
    removeRunName_ = name;
    removeRun_ = std::move(action);
}

void ScriptedDisk::refuseFolderOpens(const std::string& folder, int error) {
    refusedFolder_ = folder;
    folderOpenError_ = error;
}

// The folder refusal is tested first; the open hook then runs even when the open is refused below.
bool ScriptedDisk::refusedOpen(const std::string& path, int flags) {
    // Files only: a folder opened for its flush is not counted.
    const bool file = (flags & O_DIRECTORY) == 0;
    if (!file && !refusedFolder_.empty() && endsWith(path, refusedFolder_)) {
        errno = folderOpenError_;
        return true;
    }
    if (file && openHook_ && endsWith(path, openHookName_)) std::exchange(openHook_, nullptr)();
    // Short-circuiting decrements the countdown only for matching paths; reads count as well as
    // writes.
    if (file && opensToFailure_ > 0 && endsWith(path, openFailingName_) && --opensToFailure_ == 0) {
        errno = openFailure_;
        return true;
    }
    // O_RDONLY is zero, so an open for reading alone never counts as a change and is let through.
    const bool changing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    return file && changing && refusedChange(path);
}

// Refused when either the old or the new name lies in the read-only folder.
bool ScriptedDisk::refusedRename(const std::string& from, const std::string& to) const {
    return refusedChange(from) || refusedChange(to);
}

bool ScriptedDisk::refusedRemove(const std::string& path) {
    // The hook runs before the check, so it also runs for a removal that is then refused.
    if (removeRun_ && endsWith(path, removeRunName_)) std::exchange(removeRun_, nullptr)();
    return refusedChange(path);
}

int ScriptedDisk::open(const std::string& path, int flags, mode_t mode) {
    return refusedOpen(path, flags) ? -1 : replaced_.open(path, flags, mode);
}

int ScriptedDisk::rename(const std::string& from, const std::string& to) {
    return refusedRename(from, to) ? -1 : replaced_.rename(from, to);
}

int ScriptedDisk::remove(const std::string& path) { return refusedRemove(path) ? -1 : replaced_.remove(path); }

// The path is rebuilt from the folder's path so the same suffix rules apply to entries named in a
// held folder.
int ScriptedDisk::openIn(const rt::posix::Fd& folder, const std::string& name, int flags, mode_t mode) {
    return refusedOpen(folder.path() + "/" + name, flags) ? -1 : replaced_.openIn(folder, name, flags, mode);
}

int ScriptedDisk::renameIn(const rt::posix::Fd& folder, const std::string& from, const std::string& to) {
    return refusedRename(folder.path() + "/" + from, folder.path() + "/" + to) ? -1
                                                                               : replaced_.renameIn(folder, from, to);
}

int ScriptedDisk::removeIn(const rt::posix::Fd& folder, const std::string& name) {
    return refusedRemove(folder.path() + "/" + name) ? -1 : replaced_.removeIn(folder, name);
}

void ScriptedDisk::refuseLinks(int error) { linkError_ = error; }

// Only the new name is tested against the read-only folder; that refusal comes before
// `linkError_`, so its errno wins.
int ScriptedDisk::link(const std::string& from, const std::string& to) {
    if (refusedChange(to)) return -1;
    if (linkError_ != 0) {
        errno = linkError_;
        return -1;
    }
    return replaced_.link(from, to);
}

int ScriptedDisk::renameNoReplace(const std::string& from, const std::string& to) {
    if (refusedRename(from, to)) return -1;
    if (oneStepRenameError_ != 0) {
        errno = oneStepRenameError_;
        return -1;
    }
    return replaced_.renameNoReplace(from, to);
}

void ScriptedDisk::afterLookAt(const std::string& name, int nth, std::function<void()> action) {
    lookHookName_ = name;
    looksToHook_ = nth;
    lookHook_ = std::move(action);
}

void ScriptedDisk::failLooksAt(const std::string& name, int error) {
    lookFailingName_ = name;
    lookFailure_ = error;
}

// A scripted failure returns before the real disk is asked.
int ScriptedDisk::lookAt(const std::string& path, struct stat& st) {
    if (lookFailure_ != 0 && endsWith(path, lookFailingName_)) {
        errno = lookFailure_;
        return -1;
    }
    const int answer = replaced_.lookAt(path, st);
    // The hook runs after the look, whether or not it succeeded; only looks at matching paths
    // count down.
    if (lookHook_ && endsWith(path, lookHookName_) && --looksToHook_ == 0) std::exchange(lookHook_, nullptr)();
    // A share that numbers files on the client gives one file another number at each look.
    if (answer == 0 && numbersAnew_) st.st_ino += ++looks_ * 7919;
    // Applied last, so a given number overrides the changing numbering.
    if (answer == 0 && givenNumber_ != 0 && endsWith(path, givenNumberName_)) st.st_ino = givenNumber_;
    return answer;
}

// Passing refusals hit any command, lock or not, before the per-kind refusals are consulted.
int ScriptedDisk::setLock(const rt::posix::Fd& fd, int command, struct flock& lock) {
    if (locksToRefuse_ > 0) {
        --locksToRefuse_;
        errno = passingLockError_;
        return -1;
    }
    // Only the two non-waiting set commands are refused by kind; other commands go through.
    const int refusal = command == F_OFD_SETLK ? openFileLockError_ : command == F_SETLK ? processLockError_ : 0;
    if (refusal != 0) {
        errno = refusal;
        return -1;
    }
    return replaced_.setLock(fd, command, lock);
}

void ScriptedDisk::failWhileLasting(const rt::posix::Fd& fd) const {
    if (lastingFailure_ != 0) rt::raiseErrno(lastingFailure_, true, fd.path() + " (injected)");
}

// The watcher and the step recorder see every write, including one that then fails.
void ScriptedDisk::write(const rt::posix::Fd& fd, std::string_view bytes, off_t offset) {
    if (writeWatch_) writeWatch_(offset, bytes.size());
    if (stepWriting_) stepWriting_(fd.path(), offset, rt::Bytes(bytes));
    // The countdown is moved before the check, so the `nth` write itself fails. While the failure
    // lasts, the raise stops the write-hook countdown from moving.
    if (writesToLastingFailure_ > 0 && --writesToLastingFailure_ == 0) lastingFailure_ = armedLastingFailure_;
    failWhileLasting(fd);
    if (writesToHook_ > 0 && --writesToHook_ == 0) {
        // The hook is moved out and cleared before it runs, so the action may arm a new one.
        const std::function<void()> action = std::move(writeHook_);
        writeHook_ = nullptr;
        const size_t kept = std::min(writeHookKeeps_, bytes.size());
        replaced_.write(fd, bytes.substr(0, kept), offset);
        action();
        // Example: `keep` 10 on 25 bytes at offset 100 writes 10 at 100, runs the action, then 15
        // at 110; a negative offset stays negative. If the action raises, the rest is never
        // written.
        replaced_.write(fd, bytes.substr(kept), offset < 0 ? offset : offset + static_cast<off_t>(kept));
        return;
    }
    replaced_.write(fd, bytes, offset);
}

// A lasting failure fails cuts as well as writes.
void ScriptedDisk::truncate(const rt::posix::Fd& fd, off_t length) {
    failWhileLasting(fd);
    replaced_.truncate(fd, length);
}

void ScriptedDisk::flushData(const rt::posix::Fd& fd) {
    // The recorder runs only after the flush returned, so everything before it counts as on the
    // disk.
    replaced_.flushData(fd);
    if (stepFlushed_) stepFlushed_();
}

void ScriptedDisk::flushFile(const rt::posix::Fd& fd) {
    replaced_.flushFile(fd);
    if (stepFlushed_) stepFlushed_();
}

void ScriptedDisk::flushFolder(const rt::posix::Fd& folder) {
    // A failing flush raises before it is forwarded or counted.
    if (folderFlushesToFailure_ > 0 && --folderFlushesToFailure_ == 0)
        rt::raiseErrno(folderFlushError_, true, folder.path() + " (injected)");
    replaced_.flushFolder(folder);
    ++folderFlushes_;
    if (stepFlushed_) stepFlushed_();
}

// A flush of the whole file system stands for the folder flush it replaces.
void ScriptedDisk::flushFileSystem(const rt::posix::Fd& file) {
    // Shares the folder-flush countdown, so the `nth` failure falls on whichever of the two comes.
    if (folderFlushesToFailure_ > 0 && --folderFlushesToFailure_ == 0)
        rt::raiseErrno(folderFlushError_, true, file.path() + " (injected)");
    replaced_.flushFileSystem(file);
    ++fileSystemFlushes_;
    if (stepFlushed_) stepFlushed_();
}

}  // namespace testing_support

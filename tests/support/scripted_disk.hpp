#pragma once
// The run-time's disk with a failure, a stop or a watcher scripted at the n-th call, for as long
// as the object lives: the kill and power-cut tests and every test of a failing disk stand on it.
// Whatever is not scripted goes on to the disk it replaced (the platform's).
#include <sys/types.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include "rt/bytes.hpp"
#include "rt/disk.hpp"

namespace testing_support {

// The two kinds of the data folder's lock a test runs on: the open file's, and the process's on a
// share that refuses the former (ScriptedDisk::refuseLocks, or the deleter's preload).
struct LockKind {
    const char* kind;
    int openFileRefusal;  // of the open file's lock (F_OFD_SETLK); 0: granted
};
inline constexpr LockKind kLockKinds[] = {
    {"the open file's lock", 0},
    {"the process's lock (a share refusing the open file's)", EINVAL},
};

class ScriptedDisk final : public rt::posix::Disk {
public:
    ScriptedDisk();            // puts itself in the place of the disk in use
    ~ScriptedDisk() override;  // and that disk back
    ScriptedDisk(const ScriptedDisk&) = delete;
    ScriptedDisk& operator=(const ScriptedDisk&) = delete;

    // `action` runs once, at the `nth` write from now on (1 = the next), before anything is
    // written; a test makes it raise or end the process. 0 disarms. With `keep`, the first `keep`
    // bytes of that write reach the file first, as when the power fails part-way.
    void beforeNthWrite(int nth, std::function<void()> action, size_t keep = 0);
    // The `nth` write fails with the platform error `error` (ENOSPC, EACCES, EIO ...).
    void failNthWrite(int nth, int error);
    // From the `nth` write on, every write and every cut of a file fails with `error` (a disk that
    // stays full). 0 disarms.
    void failFromNthWrite(int nth, int error);
    // The `nth` folder flush from now on (1 = the next) fails with `error`. 0 disarms.
    void failNthFolderFlush(int nth, int error);
    // The `nth` open (1 = the next) of a file whose path ends in `name` fails with the platform
    // error `error` (EIO, EACCES ...), as a disk that cannot be read. 0 disarms.
    void failNthOpenOf(const std::string& name, int nth, int error);
    // Every open for writing, renaming and removal of a file in a folder whose path ends in
    // `folder` fails with `error` (EACCES, EROFS), as in a folder the operator may only read; its
    // files still open for reading. An empty name lifts it.
    void readOnlyFolder(const std::string& folder, int error);
    // What reaches the disk, step by step, for a power cut to be built at any step: `flushed`
    // runs after every flush of a file or a folder (everything before it is on the disk);
    // `writing` runs before every write with the file's path, the offset (< 0: at the file
    // position) and the bytes. Empty functions: none.
    void recordDiskSteps(std::function<void()> flushed,
                         std::function<void(const std::string& path, off_t offset, const rt::Bytes& bytes)> writing);
    // Every write reports its offset and length to `watch` first (empty: none).
    void watchWrites(std::function<void(off_t offset, size_t length)> watch);
    // Every lock of an open file (F_OFD_SETLK) is refused with `openFileError`, every lock of the
    // process (F_SETLK) with `processError`, as on a share that carries one kind or neither
    // (EINVAL, ENOLCK ...); 0 lets that kind through to the disk.
    void refuseLocks(int openFileError, int processError);
    // The next `count` locks asked for, of either kind, are refused with `error`, as by a lock
    // service briefly out of resources (ENOLCK); then they go through as before.
    void refuseNextLocks(int count, int error);
    // `action` runs once, before the next open of a file whose path ends in `name` (a test stalls
    // a program there). An empty function disarms.
    void beforeOpenOf(const std::string& name, std::function<void()> action);
    // `action` runs once, right after the `nth` look from now on (1 = the next) at an entry whose
    // path ends in `name` (a test holds a program just after it looked). An empty function disarms.
    void afterLookAt(const std::string& name, int nth, std::function<void()> action);
    // Every look at an entry whose path ends in `name` fails with `error` (EIO, ESTALE), as a
    // share that cannot answer for it; 0 lifts it.
    void failLooksAt(const std::string& name, int error);
    // `action` runs once, before the next removal of a file whose path ends in `name` (a test
    // looks at what is open then). An empty function disarms.
    void beforeRemoveOf(const std::string& name, std::function<void()> action);
    // Every open of a folder whose path ends in `folder` fails with `error` (EACCES), as a folder
    // its user may search but not read (mode 0300) answers, whoever runs the test. Its files still
    // open. An empty name lifts it.
    void refuseFolderOpens(const std::string& folder, int error);
    // The flushes of folders, and of whole file systems for a folder that could not be opened,
    // that went through so far.
    int folderFlushes() const { return folderFlushes_; }
    int fileSystemFlushes() const { return fileSystemFlushes_; }
    // Every second name asked for a file (a hard link) is refused with `error` (EPERM), as on a
    // share that keeps one name per file; 0 lets them through.
    void refuseLinks(int error);
    // Every renaming that must not replace an entry is refused with `error` (EINVAL), as on a
    // share that renames only over what is there; 0 lets them through.
    void refuseOneStepRenames(int error) { oneStepRenameError_ = error; }
    // Every look at a file's number answers another one, as a share that numbers files on the
    // client does between a file's names and between looks.
    void numberFilesAnewAtEachLook() { numbersAnew_ = true; }
    // Every look at an entry whose path ends in `name` answers the file number `number`, as a file
    // system that gave the number of a file removed a moment ago to the next file made there (ext4
    // does). 0 lifts it.
    void giveNumber(const std::string& name, ino_t number) {
        givenNumberName_ = name;
        givenNumber_ = number;
    }

    int open(const std::string& path, int flags, mode_t mode) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    // An entry named in a folder held open is scripted as the entry at the folder's path is.
    int openIn(const rt::posix::Fd& folder, const std::string& name, int flags, mode_t mode) override;
    int renameIn(const rt::posix::Fd& folder, const std::string& from, const std::string& to) override;
    int removeIn(const rt::posix::Fd& folder, const std::string& name) override;
    int link(const std::string& from, const std::string& to) override;
    int lookAt(const std::string& path, struct stat& st) override;
    int renameNoReplace(const std::string& from, const std::string& to) override;
    int setLock(const rt::posix::Fd& fd, int command, struct flock& lock) override;
    void write(const rt::posix::Fd& fd, std::string_view bytes, off_t offset) override;
    void truncate(const rt::posix::Fd& fd, off_t length) override;
    void flushData(const rt::posix::Fd& fd) override;
    void flushFile(const rt::posix::Fd& fd) override;
    void flushFolder(const rt::posix::Fd& folder) override;
    void flushFileSystem(const rt::posix::Fd& file) override;

private:
    // What is scripted for an open, a rename or a removal of the entry at `path` (hooks run); true,
    // errno set, where it is refused.
    bool refusedOpen(const std::string& path, int flags);
    bool refusedRename(const std::string& from, const std::string& to) const;
    bool refusedRemove(const std::string& path);
    void failWhileLasting(const rt::posix::Fd& fd) const;
    // Whether `path` lies in the read-only folder; errno is then set to its error.
    bool refusedChange(const std::string& path) const;

    rt::posix::Disk& replaced_;
    int writesToHook_ = 0;             // the countdown to the scripted write
    std::function<void()> writeHook_;  // what it does
    size_t writeHookKeeps_ = 0;        // the bytes written before it acts
    int writesToLastingFailure_ = 0;   // the countdown to a disk that stays full
    int armedLastingFailure_ = 0;      // its error
    int lastingFailure_ = 0;           // that error, once reached
    int folderFlushesToFailure_ = 0;   // the countdown to a folder flush that fails
    int folderFlushError_ = 0;         // its error
    std::string openFailingName_;      // the file whose open fails,
    int opensToFailure_ = 0;           // the countdown to it
    int openFailure_ = 0;              // and its error
    std::string readOnlyFolder_;       // the folder that takes no changes,
    int readOnlyError_ = 0;            // and the error it answers them with
    int openFileLockError_ = 0;        // the refusal of a lock of an open file
    int processLockError_ = 0;         // and of a lock of the process
    int locksToRefuse_ = 0;            // the locks still to refuse in passing,
    int passingLockError_ = 0;         // and with which error
    int linkError_ = 0;                // the refusal of a second name
    int oneStepRenameError_ = 0;       // the refusal of a renaming that replaces nothing
    bool numbersAnew_ = false;         // a file's number changes at every look,
    long looks_ = 0;                   // counted
    std::string givenNumberName_;      // the entry whose looks answer
    ino_t givenNumber_ = 0;            // this number
    std::string lookHookName_;         // the entry after whose look
    int looksToHook_ = 0;              // counted down
    std::function<void()> lookHook_;   // this runs
    std::string lookFailingName_;      // the entry whose looks fail,
    int lookFailure_ = 0;              // and with which error
    std::string openHookName_;         // the file before whose open
    std::function<void()> openHook_;   // this runs
    std::string removeRunName_;        // the file before whose removal
    std::function<void()> removeRun_;  // this runs
    std::string refusedFolder_;        // the folder that cannot be opened,
    int folderOpenError_ = 0;          // and its error
    int folderFlushes_ = 0;            // the folder flushes that went through
    int fileSystemFlushes_ = 0;        // and those of whole file systems
    std::function<void(off_t, size_t)> writeWatch_;
    std::function<void()> stepFlushed_;
    std::function<void(const std::string&, off_t, const rt::Bytes&)> stepWriting_;
};

}  // namespace testing_support

#include "rt/file_lock.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <vector>

#include "rt/disk.hpp"
#include "rt/files.hpp"
#include "rt/posix_file.hpp"

namespace rt {
namespace {

// The lock files held in this process. A second take of a file held here is refused without
// asking the disk (a process's lock would be granted to it again at once, and on a file system
// that carries no lock nothing else keeps two takes in one program apart). Each is noted with the
// process that took it: a forked child holds none of its parent's locks and asks the disk as any
// other program does. Takes and releases go one at a time under `heldLock`.
struct HeldFile {
    EntryId id;
    pid_t holder = 0;
    bool operator==(const HeldFile&) const = default;
};

std::mutex heldLock;

std::vector<HeldFile>& heldFiles() {
    static auto* files = new std::vector<HeldFile>;  // never destroyed: a lock may outlive the statics
    return *files;
}

bool held(const EntryId& id) { return std::ranges::find(heldFiles(), HeldFile{id, ::getpid()}) != heldFiles().end(); }

// How often a lock service out of resources (ENOLCK) is asked again, and the pause before each:
// a passing shortage is over by then, a share without a lock service answers the same each time.
constexpr int kPassingRefusals = 3;
constexpr long kPassingPauseNs = 10'000'000;

// Asks the disk for a lock of `type` (F_WRLCK, F_RDLCK) of the kind `command` names (F_OFD_SETLK:
// the open file's, F_SETLK: the process's) on the whole file, without waiting. 0 when granted,
// else the refusal's errno. Only calls a forked keeper may make (no memory taken, nothing raised).
int lockCall(const posix::Fd& fd, int command, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // the whole file, however long
    for (int refusals = 0;;) {
        if (posix::disk().setLock(fd, command, lock) == 0) return 0;
        const int e = errno;
        if (e == EINTR) continue;
        if (e != ENOLCK || ++refusals > kPassingRefusals) return e;
        const timespec pause{0, kPassingPauseNs};
        nanosleep(&pause, nullptr);
    }
}

enum class Asked { Taken, HeldByAnother, NotCarried };

// What a lock call's answer means. A file system that does not carry that kind refuses it with
// EINVAL (some SMB mounts), ENOLCK (NFS without its lock service) or EOPNOTSUPP; any other refusal
// is a failure of the disk.
Asked asked(int e, const posix::Fd& fd) {
    if (e == 0) return Asked::Taken;
    if (e == EAGAIN || e == EACCES) return Asked::HeldByAnother;
    if (e == EINVAL || e == ENOLCK || e == EOPNOTSUPP) return Asked::NotCarried;
    raiseErrno(e, true, fd.path());
}

// ---- the keeper of a process's lock ------------------------------------------------------------

// What a keeper is told through its orders pipe: take the lock (of the kind it was started for),
// or make the lock it holds shared. The pipe's end (we let go, or ended) ends it.
constexpr char kTakeOrder = 'T';
constexpr char kShareOrder = 'S';

bool readWhole(int fd, void* into, size_t length) {
    for (;;) {
        const ssize_t n = ::read(fd, into, length);
        if (n >= 0) return static_cast<size_t>(n) == length;
        if (errno != EINTR) return false;
    }
}

void writeWhole(int fd, const void* from, size_t length) {
    while (::write(fd, from, length) < 0 && errno == EINTR) {
    }
}

// The keeper's whole life, in the forked child: only calls that are safe after a fork of a program
// with threads. It keeps no descriptor but the lock file's and its two pipes (no other lock's open
// file stays open through it, no other keeper's orders pipe), ignores the signals a terminal or a
// session sends the whole group, and answers each order with the lock call's answer. Refused, it
// waits for the next try's order; granted, it holds the lock until its orders end.
[[noreturn]] void keep(const posix::Fd& fd, short type, int orders, int answers) {
    int kept[] = {fd.get(), orders, answers};
    std::sort(std::begin(kept), std::end(kept));
    unsigned from = 0;
    for (const int k : kept) {
        if (static_cast<unsigned>(k) > from) ::close_range(from, static_cast<unsigned>(k) - 1, 0);
        from = static_cast<unsigned>(k) + 1;
    }
    ::close_range(from, ~0U, 0);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) ::signal(sig, SIG_IGN);
    char order = 0;
    while (readWhole(orders, &order, 1)) {
        const int answer = lockCall(fd, F_SETLK, order == kShareOrder ? short{F_RDLCK} : type);
        writeWhole(answers, &answer, sizeof answer);
    }
    ::_exit(0);  // the process's end lets the lock go
}

struct Keeper {
    pid_t pid = -1;
    int orders = -1;   // our end of its orders
    int answers = -1;  // and of its answers
};

void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Ends a keeper and waits for its end, so the lock is free when this returns.
void endKeeper(Keeper& k) {
    closeIfOpen(k.orders);
    closeIfOpen(k.answers);
    if (k.pid > 0)
        while (::waitpid(k.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    k.pid = -1;
}

// Starts a keeper of the lock file `fd` for a lock of `type`, kept in `k`.
void startKeeper(const posix::Fd& fd, short type, Keeper& k) {
    int orders[2], answers[2];
    if (::pipe2(orders, O_CLOEXEC) != 0) raiseErrno(errno, true, fd.path());
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        const int e = errno;
        ::close(orders[0]);
        ::close(orders[1]);
        raiseErrno(e, true, fd.path());
    }
    const pid_t pid = ::fork();
    if (pid == 0) keep(fd, type, orders[0], answers[1]);
    const int forkError = errno;
    ::close(orders[0]);
    ::close(answers[1]);
    k = {pid, orders[1], answers[0]};
    if (pid < 0) {
        k.pid = -1;
        endKeeper(k);
        raiseErrno(forkError, true, fd.path());
    }
}

// Gives `order` to the keeper and returns its answer (EIO when it ended without one).
int orderKeeper(Keeper& k, char order) {
    writeWhole(k.orders, &order, 1);
    int answer = EIO;
    readWhole(k.answers, &answer, sizeof answer);
    return answer;
}

// Asks for the process's lock of `type` through the keeper in `k`, started by the first try. A
// keeper refused because another holds the lock stays for the next try; on any other answer but
// the lock it ends.
int askThroughKeeper(const posix::Fd& fd, short type, Keeper& k) {
    if (k.pid > 0 && ::waitpid(k.pid, nullptr, WNOHANG) == k.pid) {  // ended meanwhile: started anew
        k.pid = -1;
        endKeeper(k);
    }
    if (k.pid < 0) startKeeper(fd, type, k);
    const int answer = orderKeeper(k, kTakeOrder);
    if (answer != 0 && answer != EAGAIN && answer != EACCES) endKeeper(k);
    return answer;
}

}  // namespace

struct FileLock::Handle {
    posix::Fd fd;
    EntryId id;       // the lock file, the same under any name
    int command = 0;  // F_OFD_SETLK: the open file's lock on `fd`; F_SETLK: the keeper's; 0: none
    Keeper keeper;
    bool listed = false;  // in heldFiles: the lock was taken

    // Lets go, one take or release at a time (its owner holds `heldLock`): the keeper ends, or the
    // lock's descriptor is closed, which drops the lock.
    ~Handle() {
        endKeeper(keeper);
        fd.reset();
        if (listed) std::erase(heldFiles(), HeldFile{id, ::getpid()});
    }
};

FileLock::FileLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

FileLock::~FileLock() {
    if (!handle_) return;
    const std::lock_guard<std::mutex> guard(heldLock);
    handle_.reset();
}

FileLock::FileLock(FileLock&&) noexcept = default;

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        const FileLock released(std::move(*this));  // let go when it ends, after the move
        handle_ = std::move(other.handle_);
    }
    return *this;
}

std::optional<FileLock> FileLock::tryTake(const Bytes& name, Sharing sharing) {
    return Request(name, sharing).tryTake();
}

FileLock::Request::Request(Bytes name, Sharing sharing) : name_(std::move(name)), sharing_(sharing) {}

FileLock::Request::~Request() {
    if (!pending_) return;
    const std::lock_guard<std::mutex> guard(heldLock);
    pending_.reset();
}

std::optional<FileLock> FileLock::Request::tryTake() {
    checkFileName(name_);
    const std::string path = nativePath(name_);
    const short type = sharing_ == Sharing::Shared ? F_RDLCK : F_WRLCK;
    const std::lock_guard<std::mutex> guard(heldLock);
    // A file held here is refused before a descriptor of it is opened: a save waiting on a lock
    // kept in its own program asks again and again.
    struct stat st {};
    const bool named = ::lstat(path.c_str(), &st) == 0;
    if (named && held(posix::entryIdOf(st))) {
        pending_.reset();
        return std::nullopt;
    }
    if (pending_ && (!named || pending_->id != posix::entryIdOf(st)))
        pending_.reset();  // the name was given to another file meanwhile
    if (!pending_) {
        auto handle = std::make_unique<Handle>();
        handle->fd = posix::openFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
        handle->id = posix::entryIdOf(handle->fd);
        if (held(handle->id)) return std::nullopt;  // the name was given to a held file meanwhile
        pending_ = std::move(handle);
    }
    Handle& h = *pending_;
    // The open file's lock where the file system carries it, else the process's through a keeper;
    // where it carries neither, a lock that holds nothing. A try after one the keeper answered
    // asks the keeper again.
    Asked answer = Asked::NotCarried;
    if (h.keeper.pid < 0) {
        answer = asked(lockCall(h.fd, F_OFD_SETLK, type), h.fd);
        if (answer == Asked::Taken) h.command = F_OFD_SETLK;
    }
    if (answer == Asked::NotCarried) {
        answer = asked(askThroughKeeper(h.fd, type, h.keeper), h.fd);
        if (answer == Asked::Taken) h.command = F_SETLK;
    }
    if (answer == Asked::HeldByAnother) return std::nullopt;
    h.listed = true;
    heldFiles().push_back({h.id, ::getpid()});
    return FileLock(std::move(pending_));
}

void FileLock::share() {
    const std::lock_guard<std::mutex> guard(heldLock);
    Handle& h = *handle_;
    int answer = 0;
    if (h.command == F_OFD_SETLK) {
        answer = lockCall(h.fd, F_OFD_SETLK, F_RDLCK);
    } else if (h.command == F_SETLK) {
        answer = orderKeeper(h.keeper, kShareOrder);
    }
    if (answer != 0) raiseErrno(answer, true, h.fd.path());
}

}  // namespace rt

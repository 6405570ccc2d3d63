/*
 * Gives each test a fresh current folder and a Quorvex program built on scripted services in it.
 * It also gives helpers that test file locks from other processes. Harness builds the run-time on
 * svc's services and the program on that run-time, then prepareQuorvex readies it. startUp and
 * runLoop turn the run-time's ProgramEnded into false and keep its exit code. OtherHolder and
 * lockProbe fork, so that a lock is held or tested by a process other than the test's own.
 */
#include "support/fixture.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "app/wiring/startup.hpp"
#include "rt/file_lock.hpp"

namespace fs = std::filesystem;

namespace testing_support {

TempFolder::TempFolder() : previous_(fs::current_path()) {
    std::random_device rd;
    // Two random draws joined make a name unlikely to clash with another test run's folder.
    path_ = fs::temp_directory_path() / ("quorvex-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
    // From here on, relative paths in the program act inside this folder.
    fs::current_path(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    // Owner rights are added back first, so remove_all can go into folders a test made unreadable
    // or unwritable.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempFolder::write(const std::string& relative, const std::string& bytes) const {
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// held_ and release_ are declared before child_, so both pipes exist before the fork and each side
// inherits all four ends.
OtherHolder::OtherHolder(const rt::Bytes& lockName) : child_(::fork()) {
    if (child_.inChild()) {
        held_.writeOnly();
        release_.readOnly();
        std::optional<rt::FileLock> lock = rt::FileLock::tryTake(lockName);
        // The child tells the parent through held_ whether the lock was taken.
        if (!held_.send(lock ? "1" : "0")) ::_exit(1);
        // The child waits with no bound for "g", or for the parent's write end to close (for
        // example when the test dies), and either one releases it.
        release_.receive();
        lock.reset();  // free when this process has ended (a keeper's end is waited for)
        ::_exit(0);
    }
    held_.readOnly();
    release_.writeOnly();
    // If the fork failed, holds_ stays false and receive is never reached.
    holds_ = child_.pid() > 0 && held_.receive() == "1";
}

bool OtherHolder::letGo() {
    // If the child cannot be told, it is killed instead, and then exitCode gives -1.
    if (!release_.send("g")) child_.kill();
    return child_.exitCode() == 0;
}

bool makeHugeSparseCopy(const fs::path& from, const fs::path& to) {
    std::error_code failed;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, failed);
    // 64 << 30 is 68719476736 bytes. Resizing only moves the end of the file, so the gap takes no
    // disk blocks on file systems that allow sparse files.
    if (!failed) fs::resize_file(to, std::uintmax_t{64} << 30, failed);
    return !failed;
}

std::string TempFolder::read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempFolder::exists(const std::string& relative) const { return fs::exists(path_ / relative); }

void copyTemplates(const TempFolder& folder) {
    for (const auto& entry : fs::directory_iterator(fs::path(QV_RESOURCES) / "templates"))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(), fs::copy_options::overwrite_existing);
}

Harness::Harness() {
    rt = std::make_unique<rt::Runtime>(svc.services(), "Quorvex");
    q = std::make_unique<Quorvex>(*rt);
    prepareQuorvex(*q);
}

// q was built on *rt, so it goes first. Both go before the folder is removed and before the
// services they point into.
Harness::~Harness() {
    q.reset();
    rt.reset();
}

rt::Form& Harness::createMainWindow() {
    rt::Form& main = rt->createWindow("MAINFORM");
    rt->setMainForm(main);
    return main;
}

bool Harness::startUp() {
    try {
        // A main window is made only if none exists, so a test that made its own keeps it.
        if (!rt->mainForm()) createMainWindow();
        runStartup(*q);
        return true;
    } catch (const rt::ProgramEnded& e) {
        endedFlag = true;
        exitCode = e.exitCode;
        return false;
    }
}

bool Harness::runLoop(int passes) {
    try {
        for (int i = 0; i < passes; ++i) rt->loopPass();
        return true;
    } catch (const rt::ProgramEnded& e) {
        endedFlag = true;
        exitCode = e.exitCode;
        return false;
    }
}

// The child opens the file anew and asks F_OFD_SETLK for a write lock. The zeroed l_start and
// l_len cover the whole file. That lock ends when the child exits and its descriptor closes, so
// the probe leaves nothing held.
char lockProbe(const std::string& path) {
    int answer[2];
    if (::pipe(answer) != 0) return 'E';
    const pid_t child = ::fork();
    if (child == 0) {
        char got = 'E';
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fd >= 0) {
            if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) got = '1';
            else if (errno == EAGAIN || errno == EACCES) got = '0';
        }
        if (::write(answer[1], &got, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    char got = 'E';
    // 'E' stands if the fork failed or no byte came back.
    if (child < 0 || ::read(answer[0], &got, 1) != 1) got = 'E';
    // The child is reaped so it does not linger as a zombie.
    if (child > 0) ::waitpid(child, nullptr, 0);
    ::close(answer[0]);
    ::close(answer[1]);
    return got;
}

}  // namespace testing_support

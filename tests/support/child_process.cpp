/*
 * Builds the pipe, the child guard and the load processes that the tests use around fork. Pipe
 * owns both descriptors and closes whichever are still open. ForkedChild clears its pid once the
 * child is reaped, so the kill in its destructor then does nothing. BusyMachine keeps spinning
 * children inside such guards until it is destroyed.
 */
#include "support/child_process.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace testing_support {

Pipe::Pipe() { EXPECT_EQ(::pipe(ends_), 0); }

Pipe::~Pipe() {
    // closeEnd leaves -1 behind, so an end already closed is skipped here.
    for (const int fd : ends_)
        if (fd >= 0) ::close(fd);
}

void Pipe::closeEnd(int k) {
    if (ends_[k] >= 0) ::close(ends_[k]);
    ends_[k] = -1;
}

bool Pipe::send(const std::string& bytes) const {
    return ::write(writeEnd(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string Pipe::receive(size_t n, int boundMs) const {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so every partial read shares one bound and does not get a fresh
    // one.
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(boundMs);
    std::string out(n, '\0');
    for (size_t got = 0; got < n;) {
        if (boundMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd readable{readEnd(), POLLIN, 0};
            // When no time is left, or poll times out or fails, the whole receive gives up and
            // returns empty, dropping any bytes already read.
            if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) != 1) return {};
        }
        const ssize_t r = ::read(readEnd(), out.data() + got, n - got);
        // A read of 0 means every write end is closed, which is the reader's "writer gone" signal.
        if (r <= 0) return {};
        got += static_cast<size_t>(r);
    }
    return out;
}

void becomeOrdinaryOwnerOfHere() {
    if (::geteuid() != 0) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        if (::lchown(entry.path().c_str(), 65534, 65534) != 0) ::_exit(91);
    if (::lchown(".", 65534, 65534) != 0) ::_exit(91);
    // The group must change first, because once the user is no longer root, setgid would be
    // refused.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
}

int exitCode(pid_t child) {
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int ForkedChild::exitCode() {
    const int code = testing_support::exitCode(pid_);
    // The child is reaped or unknown now, so the destructor's kill must not wait on the pid again.
    pid_ = -1;
    return code;
}

bool ForkedChild::kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    const bool reaped = ::waitpid(pid_, nullptr, 0) == pid_;
    pid_ = -1;
    return reaped;
}

BusyMachine::BusyMachine() {
    // hardware_concurrency may report 0; the max keeps at least one processor, giving 2 processes.
    const unsigned processors = std::max(1U, std::thread::hardware_concurrency());
    for (unsigned k = 0; k < 2 * processors; ++k) {
        auto child = std::make_unique<ForkedChild>(::fork());
        // The child spins here for good and never goes back to this loop, so only the parent forks
        // more.
        if (child->inChild()) {
            volatile unsigned long spin = 0;
            for (;;) spin = spin + 1;
        }
        // A failed fork (-1) gets no guard, and the machine is simply less busy.
        if (child->pid() > 0) busy_.push_back(std::move(child));
    }
}

BusyMachine::~BusyMachine() = default;

}  // namespace testing_support

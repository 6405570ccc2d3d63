#pragma once
// A test and the processes it forks: a one-way pipe between them, a child ended with the test, and
// a child's exit code. A wait on another process is bounded where that process may be stuck alive.
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// One way of a pipe between the test and a process it forked.
class Pipe {
public:
    Pipe();
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // This process only writes to it, or only reads from it: the other end is closed here, so a
    // reader sees the end once every writer has gone.
    void writeOnly() { closeEnd(1 - kWrite); }
    void readOnly() { closeEnd(kWrite); }
    int readEnd() const { return ends_[1 - kWrite]; }
    int writeEnd() const { return ends_[kWrite]; }

    // Writes `bytes`; false when they could not all be written.
    [[nodiscard]] bool send(const std::string& bytes) const;
    // The next `n` bytes; empty when every writer closed first, or when they have not all come
    // within `boundMs` (negative: no bound, for a writer that ends when it is stuck).
    std::string receive(size_t n = 1, int boundMs = -1) const;

private:
    static constexpr int kWrite = 1;
    void closeEnd(int k);
    int ends_[2] = {-1, -1};
};

// The exit code of a process that ended; -1 when it was killed or is not this process's child.
int exitCode(pid_t child);

// A forked process that ends with the test: killed and reaped when the guard goes, unless it was
// reaped before. In the child itself (pid 0) the guard does nothing.
class ForkedChild {
public:
    explicit ForkedChild(pid_t pid) : pid_(pid) {}
    ~ForkedChild() { kill(); }
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    pid_t pid() const { return pid_; }
    bool inChild() const { return pid_ == 0; }
    // Waits for its end: its exit code, as exitCode.
    int exitCode();
    // Kills it and reaps it; true when it was reaped here.
    bool kill();

private:
    pid_t pid_;
};

// In a forked child run as root: gives the current folder and all in it to the unprivileged user
// 65534 and becomes that user, so folders' rights hold as for an operator (root reads past them);
// any other user is held by them already. Ends the child (91, 90) when it cannot.
void becomeOrdinaryOwnerOfHere();

// A busy machine for as long as it lives: twice as many processes as there are processors, each
// computing without a pause, ended with it (a load of 16 on 8 processors, on top of any other).
class BusyMachine {
public:
    BusyMachine();
    ~BusyMachine();
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::vector<std::unique_ptr<ForkedChild>> busy_;
};

}  // namespace testing_support

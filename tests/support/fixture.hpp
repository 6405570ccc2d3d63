#pragma once
// A temporary current folder per test, and Quorvex wired to scripted services in it.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "rt/runtime.hpp"
#include "app/wiring/quorvex_program.hpp"
#include "rt/bytes.hpp"
#include "support/child_process.hpp"
#include "support/scripted.hpp"

namespace testing_support {

// Makes a fresh folder and makes it the process's current folder for the test's lifetime.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file (creating folders on the way), relative to the folder.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Copies the shipped spare templates (DUM_*) into the current folder.
void copyTemplates(const TempFolder& folder);

// Whether another program finds the lock file at `path` (a platform path) locked: a process of
// its own asks the disk directly for the open file's exclusive lock, which any lock held there, of
// either kind, refuses. '1': it got the lock, '0': refused, 'E': the probe failed.
char lockProbe(const std::string& path);

// Another program holding the lock on `lockName` (an rt::FileLock, taken in a process forked for
// it) until it is told to let go; killed with the test otherwise.
class OtherHolder {
public:
    explicit OtherHolder(const rt::Bytes& lockName);
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;
    // Whether it took the lock (it holds it from the constructor's end until letGo).
    bool holds() const { return holds_; }
    // Tells it to let go; true once it has ended by itself, the lock free.
    bool letGo();

private:
    Pipe held_, release_;
    ForkedChild child_;
    bool holds_ = false;
};

// A copy of `from` at `to` grown to 64 GB without taking the disk (a sparse file): a file no
// machine can hold at once. False when the file system cannot make one.
bool makeHugeSparseCopy(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether `holds` comes true within `boundMs`, asked again every 10 ms: a wait for another process,
// whose bound only keeps a broken run from hanging.
template <typename Condition>
bool eventually(Condition holds, int boundMs = 30000) {
    for (int waited = 0;; waited += 10) {
        if (holds()) return true;
        if (waited >= boundMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Quorvex on scripted services in a temporary folder.
class Harness {
public:
    Harness();
    ~Harness();
    ScriptedServices svc;
    TempFolder folder;
    std::unique_ptr<rt::Runtime> rt;
    std::unique_ptr<Quorvex> q;

    // Creates the main window as the run-time does before start-up.
    rt::Form& createMainWindow();
    // Runs start-up; returns false when the program ended during it.
    bool startUp();
    // Runs the event loop until nothing is pending (no waiting); false when the program ended.
    bool runLoop(int passes = 1);
    bool ended() const { return endedFlag; }
    int exitCode = 0;
    bool endedFlag = false;
};

}  // namespace testing_support

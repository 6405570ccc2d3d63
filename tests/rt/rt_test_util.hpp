#pragma once
// Helpers of the run-time layer's tests: a fresh current folder per test, raw file bytes, and
// the number of the error an action raises.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "rt/bytes.hpp"
#include "rt/error.hpp"
#include "support/fixture.hpp"

namespace rt::test {

// Runs each test in a new empty folder made its current folder, and removes it afterwards.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override { folder_ = std::make_unique<testing_support::TempFolder>(); }
    void TearDown() override { folder_.reset(); }
    std::string folder() const { return folder_->path().string(); }

private:
    std::unique_ptr<testing_support::TempFolder> folder_;
};

inline void putBytes(const std::string& path, const Bytes& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline Bytes getBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline std::string fixture(const std::string& name) { return std::string(QV_FIXTURES) + "/textlist/" + name; }

// A named pipe at `path` (nobody ever writes to it: opening it for reading the usual way waits
// for ever).
inline void makeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << path; }

// While it lives, no file of this process may grow beyond `bytes`: a write past that fails as on
// a full disk (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = SIG_DFL;
};

// The detail text of the rt::Error the action raises; "" when it raises none.
template <class Action>
std::string detailOf(Action&& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.detail;
    }
    return {};
}

// Number of the rt::Error the action raises; 0 when it raises none.
template <class Action>
int errorOf(Action&& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace rt::test

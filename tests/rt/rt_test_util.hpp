#pragma once
// Helpers of the run-time layer's tests: a fresh current folder per test, raw file bytes, and
// the number of the error an action raises.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "rt/bytes.hpp"
#include "rt/error.hpp"

namespace rt::test {

// Runs each test in a new empty folder made its current folder, and removes it afterwards.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previous_ = cwd;
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-rt-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ASSERT_EQ(chdir(folder_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous_.c_str()), 0);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& folder() const { return folder_; }

private:
    std::string previous_;
    std::string folder_;
};

inline void putBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline Bytes getBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline std::string fixture(const std::string& name) { return std::string(QV_FIXTURES) + "/textlist/" + name; }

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

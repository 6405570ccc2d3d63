#pragma once
// Inside rt only: an owned file descriptor and the checked open/read/write steps the file
// operations share. Every failure raises the mapped run-time error.
#include <sys/types.h>

#include <string>
#include <utility>

#include "rt/bytes.hpp"

namespace rt::posix {

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return fd_; }
    void reset();  // closes, ignoring errors
    void close();  // closes; a failure (a write the close reports lost) raises

private:
    int fd_ = -1;
};

// Opens an existing entry with `flags`; a folder -> 75 (the program cannot open folders as files).
Fd openFile(const std::string& path, int flags, mode_t mode = 0666);
// Size of an open file in bytes.
off_t fileSize(const Fd& fd);
// The whole content from the start.
Bytes readAll(const Fd& fd);
// Reads up to `length` bytes at `offset`; fewer at the end of the file.
Bytes readAt(const Fd& fd, off_t offset, size_t length);
// Writes every byte at `offset` (or at the file position when offset < 0).
void writeAll(const Fd& fd, const Bytes& data, off_t offset = -1);

}  // namespace rt::posix

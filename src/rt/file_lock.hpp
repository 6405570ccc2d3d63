#pragma once
// An advisory lock on a lock file, so that two programs (or two openings inside one program)
// changing the same files take turns. The lock belongs to the open file, not to the process, and
// is known across network shares that carry such locks. It is released when the FileLock goes
// (or the program ends, however it ends).
#include <memory>
#include <optional>

#include "rt/bytes.hpp"

namespace rt {

class FileLock {
public:
    // The lock on `name` (a regular file, made when missing, never through a link) when no one
    // holds it; nothing while another holds it. A lock file that cannot be made or opened raises
    // its error (75 for a link, a folder or a pipe of that name).
    static std::optional<FileLock> tryTake(const Bytes& name);

    ~FileLock();
    FileLock(FileLock&&) noexcept;
    FileLock& operator=(FileLock&&) noexcept;

private:
    struct Handle;
    explicit FileLock(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace rt

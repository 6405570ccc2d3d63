#include "rt/records.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/posix_file.hpp"
#include "rt/text.hpp"

namespace rt {
namespace {

constexpr int kMaxRecordLength = 32767;

int openFlags(RecordFile::OpenMode mode) {
    switch (mode) {
        case RecordFile::OpenMode::CreateIfMissing: return O_RDWR | O_CREAT;
        case RecordFile::OpenMode::MustExist: return O_RDWR;
        case RecordFile::OpenMode::ReadOnly: return O_RDONLY;
    }
    return O_RDONLY;
}

}  // namespace

struct RecordFile::Handle {
    posix::Fd fd;
};

RecordFile::RecordFile(const Bytes& name, int recordLength, OpenMode mode) : length_(recordLength), mode_(mode) {
    if (recordLength < 1 || recordLength > kMaxRecordLength) raise(err::InvalidCall);
    checkFileName(name);
    handle_ = std::make_unique<Handle>(Handle{posix::openFile(nativePath(name), openFlags(mode))});
}

RecordFile::~RecordFile() = default;
RecordFile::RecordFile(RecordFile&&) noexcept = default;
RecordFile& RecordFile::operator=(RecordFile&&) noexcept = default;

long RecordFile::count() const { return static_cast<long>(posix::fileSize(handle_->fd) / length_); }

Bytes RecordFile::read(long record1) const {
    if (record1 < 1) raise(err::InvalidCall);
    Bytes record = posix::readAt(handle_->fd, static_cast<off_t>(record1 - 1) * length_, static_cast<size_t>(length_));
    record.resize(static_cast<size_t>(length_), '\0');
    return record;
}

void RecordFile::write(long record1, const Bytes& record) {
    if (record1 < 1) raise(err::InvalidCall);
    Bytes whole = record;
    whole.resize(static_cast<size_t>(length_), '\0');
    writeAt(static_cast<long long>(record1 - 1) * length_, whole);
}

void RecordFile::writeRepeated(long record1, const Bytes& record, long count) {
    if (record1 < 1 || count < 0) raise(err::InvalidCall);
    if (mode_ == OpenMode::ReadOnly) raise(err::AccessDenied);
    constexpr long kRecordsPerWrite = 4096;  // bounds the memory one write takes
    Bytes whole = record;
    whole.resize(static_cast<size_t>(length_), '\0');
    Bytes chunk;
    for (long done = 0; done < count;) {
        const long n = std::min(kRecordsPerWrite, count - done);
        if (chunk.size() != static_cast<size_t>(n) * whole.size()) {
            chunk.clear();
            chunk.reserve(static_cast<size_t>(n) * whole.size());
            for (long i = 0; i < n; ++i) chunk += whole;
        }
        posix::writeAll(handle_->fd, chunk, static_cast<off_t>(record1 - 1 + done) * length_);
        done += n;
    }
    posix::flushData(handle_->fd);
}

void RecordFile::writeAt(long long offset, const Bytes& bytes) {
    if (offset < 0) raise(err::InvalidCall);
    if (mode_ == OpenMode::ReadOnly) raise(err::AccessDenied);
    posix::writeAll(handle_->fd, bytes, static_cast<off_t>(offset));
    posix::flushData(handle_->fd);
}

Bytes RecordFile::readAt(long long offset, size_t length) const {
    if (offset < 0) raise(err::InvalidCall);
    return posix::readAt(handle_->fd, static_cast<off_t>(offset), length);
}

size_t RecordFile::readInto(long long offset, std::span<char> into) const {
    if (offset < 0) raise(err::InvalidCall);
    return posix::readInto(handle_->fd, static_cast<off_t>(offset), into);
}

long long RecordFile::size() const { return static_cast<long long>(posix::fileSize(handle_->fd)); }

void RecordFile::truncate(long long bytes) {
    if (bytes < 0) raise(err::InvalidCall);
    if (mode_ == OpenMode::ReadOnly) raise(err::AccessDenied);
    posix::truncateTo(handle_->fd, static_cast<off_t>(bytes));
    posix::flushData(handle_->fd);
}

Bytes field(const Bytes& record, int offset, int width) {
    const auto at = static_cast<size_t>(offset);
    if (offset < 0 || width < 0 || at >= record.size()) return {};
    return record.substr(at, static_cast<size_t>(width));
}

void setField(Bytes& record, int offset, int width, const Bytes& text) {
    if (offset < 0 || width < 0) raise(err::InvalidCall);
    const auto at = static_cast<size_t>(offset);
    const auto w = static_cast<size_t>(width);
    if (record.size() < at + w) record.resize(at + w, '\0');
    Bytes value = cutAtCharBoundary(text, w);
    value.resize(w, ' ');
    record.replace(at, w, value);
}

}  // namespace rt

#pragma once
// Fixed-record files: the settings records and the result files. A file is a row of records of
// one length; record r (from 1) starts at byte (r - 1) * length. Text fields lie at fixed byte
// offsets inside a record, left-justified and padded with blanks.
#include <memory>
#include <span>

#include "rt/bytes.hpp"

namespace rt {

class RecordFile {
public:
    enum class OpenMode {
        CreateIfMissing,  // read and write; a missing file is created empty (its folder must exist)
        MustExist,        // read and write; a missing file -> 63
        ReadOnly,         // read only: never creates, never writes (start-up reads)
    };

    // Opens without ever truncating. Missing (MustExist, ReadOnly) or folder missing -> 63;
    // a folder, a named pipe or a device of that name, or no access -> 75; bad name -> 55; length outside 1..32767
    // -> 5.
    explicit RecordFile(const Bytes& name, int recordLength = 256, OpenMode mode = OpenMode::CreateIfMissing);
    ~RecordFile();
    RecordFile(RecordFile&&) noexcept;
    RecordFile& operator=(RecordFile&&) noexcept;

    int recordLength() const { return length_; }
    // Number of whole records (a short tail does not count).
    long count() const;
    // Record `record1` (from 1), whole; bytes beyond the end of the file read as zeros.
    Bytes read(long record1) const;
    // Writes record `record1` (from 1; count() + 1 appends): exactly recordLength bytes, `record`
    // cut or filled up with zero bytes, then flushed to the disk. Read-only file -> 75; any failure
    // raises its error, so a write that did not happen is never taken for one that did.
    void write(long record1, const Bytes& record);
    // Writes `record` (cut or filled up like write) `count` times from record `record1` on, in a
    // few large writes, then flushes to the disk once.
    void writeRepeated(long record1, const Bytes& record, long count);
    // Writes `bytes` at byte `offset` as they are, not padded to a record, then flushes to the disk.
    void writeAt(long long offset, const Bytes& bytes);
    // Bytes at `offset`, at most `length`: fewer at the end of the file.
    Bytes readAt(long long offset, size_t length) const;
    // The same into `into`, up to its size (a buffer kept for many reads); returns how many bytes
    // were read.
    size_t readInto(long long offset, std::span<char> into) const;
    // The file's length in bytes (a short tail included).
    long long size() const;
    // Cuts the file to `bytes` (or lengthens it with zero bytes), then flushes it to the disk.
    // Used to take back an append that could not be completed.
    void truncate(long long bytes);

private:
    struct Handle;  // the open platform file
    std::unique_ptr<Handle> handle_;
    int length_;
    OpenMode mode_;
};

// Text of the field at byte `offset`, `width` bytes wide (as stored: blanks included).
Bytes field(const Bytes& record, int offset, int width);
// Stores `text` in the field: left-justified, padded with blanks, cut to `width` bytes at a
// character boundary. The record grows (with zero bytes) when it is too short.
void setField(Bytes& record, int offset, int width, const Bytes& text);

// Slotted records: slot k of width w lies at byte w * k (the first w bytes stay unused).
inline Bytes slot(const Bytes& record, int k, int width) { return field(record, k * width, width); }
inline void setSlot(Bytes& record, int k, int width, const Bytes& text) { setField(record, k * width, width, text); }

}  // namespace rt

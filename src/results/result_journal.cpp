#include "results/result_journal.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "program/file_error.hpp"
#include "results/messages.hpp"
#include "results/result_files.hpp"
#include "results/result_records.hpp"
#include "results/result_store.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

// The journal's rules; the tests name the rule they guard.
//  1. The journal is made new at exactly "Zornak_F\JOURNAL.QV": never through a link, never over
//     any entry already there. Anything at that name that is not a regular file is refused.
//  2. The journal and its folder are on the disk before the first result file is written.
namespace results {
namespace {

// The journal's layout: the mark, then decimal numbers in fixed widths and the bytes they count,
// and last a check sum over everything before it.
constexpr std::string_view kMark = "QVJOURNAL1";
constexpr size_t kSizeWidth = 20, kCountWidth = 8, kSumWidth = 16;

std::uint64_t checkSum(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

void putNumber(rt::Bytes& out, unsigned long long n, size_t width) {
    rt::Bytes digits = std::to_string(n);
    out += rt::Bytes(width - digits.size(), '0') + digits;
}

void putText(rt::Bytes& out, const rt::Bytes& text) {
    putNumber(out, text.size(), kCountWidth);
    out += text;
}

rt::Bytes sumText(std::uint64_t sum) {
    char text[kSumWidth + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum));
    return rt::Bytes(text, kSumWidth);
}

// Reads the fields back in order; any field that is not all there fails the whole journal.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<long long> number(size_t width) {
        if (bytes_.size() - at_ < width) return std::nullopt;
        long long n = 0;
        for (size_t i = 0; i < width; ++i) {
            const char c = bytes_[at_ + i];
            if (c < '0' || c > '9' || n > (INT64_MAX - 9) / 10) return std::nullopt;
            n = n * 10 + (c - '0');
        }
        at_ += width;
        return n;
    }
    std::optional<rt::Bytes> bytes(long long length) {
        if (length < 0 || static_cast<unsigned long long>(length) > bytes_.size() - at_) return std::nullopt;
        rt::Bytes out(bytes_.substr(at_, static_cast<size_t>(length)));
        at_ += static_cast<size_t>(length);
        return out;
    }
    std::optional<rt::Bytes> text() {
        const std::optional<long long> length = number(kCountWidth);
        return length ? bytes(*length) : std::nullopt;
    }
    size_t at() const { return at_; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// The file a change failed at: result file `failing` (0 to 2), or the journal past them.
rt::Bytes changedFileName(Quorvex& q, size_t failing) {
    return resultFile(q, failing < kResultFiles.size() ? kResultFiles[failing] : kJournalFile);
}

// Puts every file of the journal back as it was: old bytes first, then the old length. `failing`
// follows the file being put back, for the caller to name when one raises.
void rollBack(const std::array<rt::RecordFile*, 3>& files, const Journal& journal, size_t& failing) {
    for (failing = 0; failing < files.size(); ++failing) {
        rt::RecordFile* file = files[failing];
        if (!file) continue;
        const FileBefore& before = journal.files[failing];
        if (!before.changed) continue;
        for (const OldBytes& stretch : before.stretches) file->writeAt(stretch.offset, stretch.bytes);
        if (file->size() != before.size) file->truncate(before.size);
    }
}

}  // namespace

rt::Bytes encodeJournal(const Journal& journal) {
    rt::Bytes out(kMark);
    putText(out, journal.name);
    putText(out, journal.id);
    for (const FileBefore& file : journal.files) {
        putNumber(out, file.changed ? 1 : 0, 1);
        putNumber(out, static_cast<unsigned long long>(file.size), kSizeWidth);
        putNumber(out, file.stretches.size(), kCountWidth);
        for (const OldBytes& stretch : file.stretches) {
            putNumber(out, static_cast<unsigned long long>(stretch.offset), kSizeWidth);
            putText(out, stretch.bytes);
        }
    }
    out += sumText(checkSum(out));
    return out;
}

std::optional<Journal> decodeJournal(std::string_view bytes) {
    if (bytes.size() < kMark.size() + kSumWidth || bytes.substr(0, kMark.size()) != kMark) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kSumWidth);
    if (sumText(checkSum(body)) != bytes.substr(body.size())) return std::nullopt;
    Reader in(body.substr(kMark.size()));
    Journal j;
    const std::optional<rt::Bytes> name = in.text(), id = in.text();
    if (!name || !id) return std::nullopt;
    j.name = *name;
    j.id = *id;
    for (FileBefore& file : j.files) {
        const std::optional<long long> changed = in.number(1), size = in.number(kSizeWidth),
                                       stretches = in.number(kCountWidth);
        if (!changed || *changed > 1 || !size || !stretches) return std::nullopt;
        file.changed = *changed == 1;
        file.size = *size;
        for (long long p = 0; p < *stretches; ++p) {
            const std::optional<long long> offset = in.number(kSizeWidth);
            std::optional<rt::Bytes> old = in.text();
            if (!offset || !old) return std::nullopt;
            file.stretches.push_back({*offset, std::move(*old)});
        }
    }
    if (in.at() != body.size() - kMark.size()) return std::nullopt;
    return j;
}

rt::Bytes writeUnderJournal(Quorvex& q, const std::array<rt::RecordFile*, 3>& files,
                            const std::vector<RecordWrite>& writes, const rt::Bytes& name, const rt::Bytes& id) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    Journal journal{name, id, {}};
    try {
        // A journal still there belongs to a change not yet taken back: never written over. Nor
        // is anything else of that name (a link would carry the old records out of the folder).
        if (rt::entryKindHere(journalName) != rt::EntryKind::None) return journalName;
    } catch (const rt::Error&) {
        return journalName;
    }
    try {
        for (size_t f = 0; f < files.size(); ++f)
            if (files[f]) journal.files[f].size = files[f]->size();
        for (const RecordWrite& w : writes) {
            journal.files[w.file].changed = true;
            const long long offset = static_cast<long long>(w.record - 1) * kRecordLength;
            const long long size = journal.files[w.file].size;
            if (offset >= size) continue;  // an append: cutting the file back takes it away
            const long long written = static_cast<long long>(w.count) * kRecordLength;
            const auto length = static_cast<size_t>(std::min<long long>(written, size - offset));
            journal.files[w.file].stretches.push_back({offset, files[w.file]->readAt(offset, length)});
        }
        rt::writeNewFileDurably(journalName, encodeJournal(journal));
    } catch (const rt::Error& e) {
        // Something else took the name meanwhile: it is not ours to remove.
        if (e.number == rt::err::FileExists) return journalName;
        // No result file was touched: a journal cut short is only in the way.
        try {
            rt::deleteFile(journalName);
        } catch (const rt::Error&) {
        }
        return journalName;
    }
    size_t failing = 0;
    try {
        for (const RecordWrite& w : writes) {
            failing = w.file;
            if (w.count == 1) files[w.file]->write(w.record, w.bytes);
            else files[w.file]->writeRepeated(w.record, w.bytes, w.count);
        }
        failing = files.size();
        rt::deleteFileDurably(journalName);
        return {};
    } catch (const rt::Error&) {
    }
    const rt::Bytes failed = changedFileName(q, failing);
    try {
        size_t puttingBack = 0;
        rollBack(files, journal, puttingBack);
        rt::deleteFileDurably(journalName);
    } catch (const rt::Error&) {
        // The journal may stay: the next start, or the next read of the files, takes the change back.
    }
    return failed;
}

bool takeBackUnfinishedChange(Quorvex& q, rt::Form* owner) {
    const rt::Bytes journalName = resultFile(q, kJournalFile);
    std::optional<Journal> journal;
    try {
        const rt::EntryKind kind = rt::entryKindHere(journalName);
        if (kind == rt::EntryKind::None) return true;
        // Only a regular file is a journal: a link, a folder or a pipe of that name is refused.
        if (kind != rt::EntryKind::File) rt::raise(rt::err::AccessDenied, journalName);
        journal = decodeJournal(rt::readRegularFileHere(journalName));
        if (!journal) {
            rt::deleteFileDurably(journalName);
            return true;
        }
    } catch (const rt::Error&) {
        reportFileError(q, journalName, owner);
        return false;
    }
    std::array<std::optional<rt::RecordFile>, 3> opened;
    std::array<rt::RecordFile*, 3> files{};
    size_t failing = 0;
    try {
        for (failing = 0; failing < files.size(); ++failing) {
            const rt::Bytes name = resultFile(q, kResultFiles[failing]);
            // A file the change did not write, or one deleted since, has nothing to put back.
            if (!journal->files[failing].changed || !rt::fileExists(name)) continue;
            opened[failing].emplace(name, kRecordLength, rt::RecordFile::OpenMode::MustExist);
            files[failing] = &*opened[failing];
        }
        rollBack(files, *journal, failing);
        failing = files.size();
        rt::deleteFileDurably(journalName);
    } catch (const rt::Error&) {
        reportFileError(q, changedFileName(q, failing), owner);
        return false;
    }
    showChangeTakenBack(q, journal->name, journal->id, owner);
    return true;
}

}  // namespace results

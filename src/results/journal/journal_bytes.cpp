/*
 * Turns a Journal, with or without its owner, into one string (a mark, zero-padded decimal fields,
 * length-counted texts, then a check sum) and reads such strings back. encodeJournal writes fields
 * in exactly the order decodeJournal's Reader takes them, so a change to one must be made to the
 * other. wholeJournal checks only the mark stem and the sum. decodeJournal then refuses layouts it
 * does not know, and consistent judges whether the decoded sizes and stretches fit each other.
 */
#include "results/journal/journal_bytes.hpp"

#include <algorithm>

#include "results/result_records.hpp"
#include "rt/check_sum.hpp"

namespace results {
namespace {

// The journal's layout: the mark, then decimal numbers in fixed widths and the bytes they count,
// and last a check sum over everything before it. Every layout begins with kMarkStem.
// kOwnedMark's layout is kMark's with the owner after the mark.
constexpr std::string_view kMarkStem = "QVJOURNAL", kMark = "QVJOURNAL2", kOwnedMark = "QVJOURNAL3";
// kMark and kOwnedMark have the same length, which lets decodeJournal skip either with
// kMark.size().
constexpr size_t kSizeWidth = 20, kCountWidth = 8, kSumWidth = 16;

// Pads with leading zeros to `width`, so 42 in a count field becomes "00000042".
void putNumber(rt::Bytes& out, unsigned long long n, size_t width) {
    rt::Bytes digits = std::to_string(n);
    out += rt::Bytes(width - digits.size(), '0') + digits;
}

void putText(rt::Bytes& out, const rt::Bytes& text) {
    putNumber(out, text.size(), kCountWidth);
    out += text;
}

// Reads the fields back in order; any field that is not all there fails the whole journal.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<long long> number(size_t width) {
        // at_ only ever moves within bytes_, so this subtraction cannot wrap.
        if (bytes_.size() - at_ < width) return std::nullopt;
        long long n = 0;
        for (size_t i = 0; i < width; ++i) {
            const char c = bytes_[at_ + i];
            // Checked before multiplying: a 20-digit field above the largest long long fails
            // instead of overflowing.
            if (c < '0' || c > '9' || n > (INT64_MAX - 9) / 10) return std::nullopt;
            n = n * 10 + (c - '0');
        }
        at_ += width;
        return n;
    }
    std::optional<rt::Bytes> bytes(long long length) {
        // A negative or too-long count fails here rather than reading past the end.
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

// Reads all four fields before judging them. A failed field leaves the Reader where it stopped,
// but every caller gives up on failure.
std::optional<JournalOwner> readOwner(Reader& in) {
    const std::optional<rt::Bytes> host = in.text();
    const std::optional<long long> pid = in.number(kSizeWidth);
    const std::optional<rt::Bytes> started = in.text();
    const std::optional<long long> madeAt = in.number(kSizeWidth);
    if (!host || !pid || !started || !madeAt) return std::nullopt;
    return JournalOwner{{*host, *pid, *started}, *madeAt};
}

}  // namespace

// Needs no sum, so it works on a journal still being written. The Reader is given all remaining
// bytes, and any owner field cut short yields nothing.
std::optional<JournalOwner> ownerOfFirstBytes(std::string_view bytes) {
    if (bytes.substr(0, kOwnedMark.size()) != kOwnedMark) return std::nullopt;
    Reader in(bytes.substr(kOwnedMark.size()));
    return readOwner(in);
}

rt::Bytes encodeJournal(const Journal& journal, const std::optional<JournalOwner>& owner) {
    rt::Bytes out(owner ? kOwnedMark : kMark);
    if (owner) {
        putText(out, owner->process.host);
        // A negative pid or time is written as 0, since the field holds only digits.
        putNumber(out, static_cast<unsigned long long>(std::max(0LL, owner->process.pid)), kSizeWidth);
        putText(out, owner->process.started);
        putNumber(out, static_cast<unsigned long long>(std::max(0LL, owner->madeAt)), kSizeWidth);
    }
    putText(out, journal.name);
    putText(out, journal.id);
    for (const FileChange& file : journal.files) {
        putNumber(out, file.changed ? 1 : 0, 1);
        putNumber(out, file.created ? 1 : 0, 1);
        putNumber(out, static_cast<unsigned long long>(file.oldSize), kSizeWidth);
        putNumber(out, static_cast<unsigned long long>(file.newSize), kSizeWidth);
        putNumber(out, file.stretches.size(), kCountWidth);
        for (const Stretch& s : file.stretches) {
            putNumber(out, static_cast<unsigned long long>(s.offset), kSizeWidth);
            putText(out, s.old);
            putNumber(out, static_cast<unsigned long long>(s.count), kSizeWidth);
            putText(out, s.record);
        }
    }
    // The leftover count is written only when there are leftovers. A journal of records alone
    // therefore ends with the files, and decodeJournal treats the absence of further bytes as no
    // leftovers.
    if (!journal.leftovers.empty()) putNumber(out, journal.leftovers.size(), kCountWidth);
    for (const Leftover& left : journal.leftovers) {
        putNumber(out, static_cast<unsigned long long>(left.file), 1);
        putNumber(out, static_cast<unsigned long long>(left.keptAs), kCountWidth);
    }
    // The sum covers the mark, the owner and every field before it.
    out += rt::checkSumText(out);
    return out;
}

// The size test keeps both substr calls inside the bytes. Any mark beginning with the stem passes,
// so older layouts still count as whole.
bool wholeJournal(std::string_view bytes) {
    if (bytes.size() < kMarkStem.size() + kSumWidth || bytes.substr(0, kMarkStem.size()) != kMarkStem) return false;
    const std::string_view body = bytes.substr(0, bytes.size() - kSumWidth);
    return rt::checkSumText(body) == bytes.substr(body.size());
}

std::optional<JournalOwner> journalOwner(std::string_view bytes) {
    if (!wholeJournal(bytes) || bytes.substr(0, kOwnedMark.size()) != kOwnedMark) return std::nullopt;
    // The Reader's view stops before the sum, so the sum's digits are never read as owner fields.
    Reader in(bytes.substr(kOwnedMark.size(), bytes.size() - kSumWidth - kOwnedMark.size()));
    return readOwner(in);
}

std::optional<Journal> decodeJournal(std::string_view bytes) {
    if (!wholeJournal(bytes)) return std::nullopt;
    const bool owned = bytes.substr(0, kOwnedMark.size()) == kOwnedMark;
    // A whole journal whose mark is neither known layout is refused here.
    if (!owned && bytes.substr(0, kMark.size()) != kMark) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kSumWidth);
    // The owner is read only to step past it; its value is not kept.
    Reader in(body.substr(kMark.size()));
    if (owned && !readOwner(in)) return std::nullopt;
    Journal j;
    const std::optional<rt::Bytes> name = in.text(), id = in.text();
    if (!name || !id) return std::nullopt;
    j.name = *name;
    j.id = *id;
    for (FileChange& file : j.files) {
        const std::optional<long long> changed = in.number(1), created = in.number(1), oldSize = in.number(kSizeWidth),
                                       newSize = in.number(kSizeWidth), stretches = in.number(kCountWidth);
        // Flags must be exactly 0 or 1; a digit such as 2 fails the journal.
        if (!changed || *changed > 1 || !created || *created > 1 || !oldSize || !newSize || !stretches)
            return std::nullopt;
        file.changed = *changed == 1;
        file.created = *created == 1;
        file.oldSize = *oldSize;
        file.newSize = *newSize;
        for (long long p = 0; p < *stretches; ++p) {
            const std::optional<long long> offset = in.number(kSizeWidth);
            std::optional<rt::Bytes> old = in.text();
            const std::optional<long long> count = in.number(kSizeWidth);
            std::optional<rt::Bytes> record = in.text();
            if (!offset || !old || !count || !record) return std::nullopt;
            file.stretches.push_back({*offset, std::move(*old), std::move(*record), *count});
        }
    }
    // A settling's journal ends with its leftovers: their count, then each file and kept number.
    const size_t end = body.size() - kMark.size();
    // If the count itself fails, the loop does not run, at() stays short of end, and the check
    // below refuses the journal.
    if (in.at() < end) {
        const std::optional<long long> count = in.number(kCountWidth);
        for (long long k = 0; count && k < *count; ++k) {
            const std::optional<long long> file = in.number(1), keptAs = in.number(kCountWidth);
            if (!file || !keptAs) return std::nullopt;
            j.leftovers.push_back({*file, *keptAs});
        }
    }
    // Bytes left over after the last field also fail, so a journal is accepted only when it is
    // read exactly to its end.
    if (in.at() != end) return std::nullopt;
    return j;
}

// Leftover files may only be 1 or 2; DATA_A.QV is never a leftover.
bool consistent(const Journal& journal) {
    for (const Leftover& left : journal.leftovers)
        if (left.file < 1 || left.file > 2) return false;
    for (const FileChange& file : journal.files) {
        // A file the change does not write may claim neither creation nor stretches.
        if (!file.changed) {
            if (file.created || !file.stretches.empty()) return false;
            continue;
        }
        if (file.newSize < file.oldSize || (file.created && file.oldSize != 0)) return false;
        std::vector<const Stretch*> sorted;
        for (const Stretch& s : file.stretches) {
            // Dividing instead of multiplying keeps the bound free of overflow and ensures the
            // stretch ends within newSize.
            if (s.offset < 0 || s.offset > file.newSize || s.count < 1 ||
                s.record.size() != static_cast<size_t>(kRecordLength) ||
                s.count > (file.newSize - s.offset) / kRecordLength)
                return false;
            // Worked in records: with an old length of 3 records, a stretch of 2 records starting
            // at record 2 ends at 4, so its old bytes must be exactly 1 record (3 − 2). An append
            // past the old length gives 0.
            const long long oldPart = std::max(0LL, std::min(stretchEnd(s), file.oldSize) - s.offset);
            if (static_cast<long long>(s.old.size()) != oldPart) return false;
            sorted.push_back(&s);
        }
        // Every byte between the old and the new length was written by a stretch.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Stretch* a, const Stretch* b) { return a->offset < b->offset; });
        // Starting at oldSize means stretches wholly inside the old length never break the run.
        long long covered = file.oldSize;
        for (const Stretch* s : sorted) {
            if (covered >= file.newSize) break;
            // A gap fails. For example, with 0 old records and 3 new ones, stretches at records 0
            // and 2 leave record 1 unwritten: 2 > 1.
            if (s->offset > covered) return false;
            covered = std::max(covered, stretchEnd(*s));
        }
        if (covered < file.newSize) return false;
    }
    return true;
}

// The end offset is in bytes; consistent bounds count beforehand so this product stays within
// newSize.
long long stretchEnd(const Stretch& s) { return s.offset + s.count * kRecordLength; }

}  // namespace results

#include "results/result_store.hpp"

#include <optional>
#include <vector>

#include "results/result_files.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

namespace results {
namespace {

// What one file looked like before this save touched it.
struct Before {
    long long size = 0;
    std::optional<rt::Bytes> record;  // the old bytes of the record written over, if it existed
};

// Takes back this save's writes, newest file last; a failure here leaves the rest to the count
// rule (a short tail is ignored and overwritten by the next append).
void undo(std::vector<rt::RecordFile>& files, const std::vector<Before>& before, long record) {
    for (size_t f = 0; f < before.size(); ++f) {
        try {
            if (before[f].record) files[f].write(record, *before[f].record);
            files[f].truncate(before[f].size);
        } catch (const rt::Error&) {
        }
    }
}

rt::Bytes blankRecord(size_t file) {
    if (file == 1) return encode(RecordB{});
    return encode(RecordC{});
}

}  // namespace

long recordForSave(const SaveTarget& target, long countA, bool firstRecordBlank) {
    if (target.firstRecordRule && (countA == 0 || firstRecordBlank)) return 1;
    if (target.overwrite && target.openedRecord >= 1 && target.openedRecord <= countA) return target.openedRecord;
    return countA + 1;
}

StoreOutcome storeResult(Quorvex& q, const StoredResult& result, const SaveTarget& target) {
    StoreOutcome out;
    std::vector<rt::RecordFile> files;
    size_t current = 0;  // the file being opened or written
    std::vector<Before> before;
    long k = 0;
    try {
        for (current = 0; current < kResultFiles.size(); ++current)
            files.emplace_back(resultFile(q, kResultFiles[current]), kRecordLength);
        const long countA = files[0].count();
        const bool firstBlank = countA > 0 && storedName(files[0].read(1)).empty();
        k = recordForSave(target, countA, firstBlank);
        for (rt::RecordFile& f : files) {
            Before b{f.size(), std::nullopt};
            if (k <= f.count()) b.record = f.read(k);
            before.push_back(std::move(b));
        }
        const std::array<rt::Bytes, 3> records{encode(result.a), encode(result.b), encode(result.c)};
        for (current = 0; current < files.size(); ++current) {
            rt::RecordFile& f = files[current];
            // A shorter images or comments file is brought up to the number first, so record k
            // of all three files is one examination.
            for (long n = f.count() + 1; n < k; ++n) f.write(n, blankRecord(current));
            f.write(k, records[current]);
        }
    } catch (const rt::Error&) {
        undo(files, before, k);
        out.failedFile = resultFile(q, kResultFiles[current]);
        return out;
    }
    out.record = k;
    return out;
}

}  // namespace results

// A power cut at every step of a save, a padded save, an overwrite and a delete, built from what
// the scripted disk saw reach the disk: after each flush (everything written before it is kept),
// and at each write with only its first sector kept (the rest of it, and whatever was not yet
// flushed, lost). The next start over each such disk holds the old or the new examination, byte
// for byte, and no journal. Each test names the journal's rules it guards (results/journal/README.md).
#include <array>
#include <filesystem>
#include <optional>

#include "changes_fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

constexpr size_t kSector = 512;
const char* const kNames[] = {"DATA_A.QV", "DATA_B.QV", "DATA_C.QV", "JOURNAL.QV"};

// The three result files and the journal, each with its bytes or not there.
using Disk = std::array<std::optional<std::string>, 4>;

Disk diskNow(Station& s) {
    Disk disk;
    for (size_t f = 0; f < disk.size(); ++f) {
        const std::string path = std::string("Zornak_F/") + kNames[f];
        if (fs::is_regular_file(path)) disk[f] = s.r.h.folder.read(path);
    }
    return disk;
}

void layDown(testing_support::Harness& h, const Disk& disk) {
    for (size_t f = 0; f < disk.size(); ++f) {
        const std::string path = std::string("Zornak_F/") + kNames[f];
        if (disk[f]) h.folder.write(path, *disk[f]);
        else fs::remove(h.folder.path() / path);
    }
}

bool sameResults(const Disk& a, const Disk& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Which of the four files a platform path names; -1 for any other file.
int fileOf(const std::string& path) {
    for (size_t f = 0; f < 4; ++f) {
        const std::string name = std::string("/") + kNames[f];
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
            return static_cast<int>(f);
    }
    return -1;
}

TEST(PowerCut, Rule3_Rule5_Rule8_Rule9_EveryCutLeavesTheOldOrTheNewExamination) {
    testing_support::ScriptedDisk scripted;
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        Station s;
        prepareChange(s, change, "cut");
        const Disk old = diskNow(s);
        std::vector<std::pair<std::string, Disk>> cuts;
        scripted.recordDiskSteps(
            [&] { cuts.emplace_back("after flush " + std::to_string(cuts.size()), diskNow(s)); },
            [&](const std::string& path, off_t offset, const rt::Bytes& bytes) {
                // The journal written under its maker's own name first: a cut there leaves that
                // file, which is never read, beside the files as they were.
                if (path.find("/JOURNAL.QV.new.") != std::string::npos) {
                    cuts.emplace_back("first sector of the journal under its own name", diskNow(s));
                    return;
                }
                const int f = fileOf(path);
                if (f < 0 || bytes.empty()) return;
                Disk disk = diskNow(s);
                std::string& file = disk[static_cast<size_t>(f)].emplace(disk[static_cast<size_t>(f)].value_or(""));
                const size_t at = offset < 0 ? file.size() : static_cast<size_t>(offset);
                const size_t kept = std::min(bytes.size(), (at / kSector + 1) * kSector - at);
                if (file.size() < at + kept) file.resize(at + kept, '\0');
                file.replace(at, kept, bytes.substr(0, kept));
                cuts.emplace_back(std::string("first sector of a write to ") + kNames[f], disk);
            });
        change.make(s);
        scripted.recordDiskSteps({}, {});
        const Disk changed = diskNow(s);
        ASSERT_FALSE(changed[3]);
        ASSERT_FALSE(sameResults(changed, old));
        EXPECT_GE(cuts.size(), 6u);
        for (const auto& entry : cuts) {
            // A named reference, not a structured binding: clang before 16 cannot capture one.
            const auto& disk = entry.second;
            SCOPED_TRACE(entry.first);
            Station next([&](testing_support::Harness& h) { layDown(h, disk); });
            const Disk after = diskNow(next);
            EXPECT_TRUE(sameResults(after, old) || sameResults(after, changed));
            EXPECT_FALSE(after[3]);
            for (const testing_support::ShownBox& box : next.r.startBoxes) EXPECT_NE(box.title, "SAVE NOT UNDONE");
        }
    }
}

}  // namespace

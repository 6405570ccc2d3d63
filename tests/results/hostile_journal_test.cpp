// Whatever stands at the journal's name that this program did not write there: a link, a folder,
// a pipe, a journal of another change. Nothing of the result files changes through it, nothing is
// written outside the data folder, and the box names JOURNAL.QV, the file whose removal unblocks
// the program. Each test names the journal's rule (results/journal/README.md) it guards.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "results/journal/result_journal.hpp"
#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "results_fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

bool boxNamesJournal(const testing_support::ShownBox& box) {
    return box.text.find("Zornak_F\\JOURNAL.QV") != std::string::npos;
}

// Rule 2: the journal is made new at exactly its name. A link there, dangling or to a file
// outside the data folder, is never written through: the save is refused with the box naming
// JOURNAL.QV, the link's target is not made or changed, the result files stay as they were.
TEST(JournalName, Rule2_ALinkNamedJournalIsNeverWrittenThrough) {
    const struct {
        const char* what;
        bool targetThere;
    } cases[] = {{"dangling", false}, {"to a file outside", true}};
    for (const auto& [what, targetThere] : cases) {
        SCOPED_TRACE(what);
        Station s;
        s.store({"first"});
        s.r.h.folder.write("outside/keep", "");
        if (targetThere) s.r.h.folder.write("outside/x", "kept");
        ASSERT_EQ(::symlink("../outside/x", "Zornak_F/JOURNAL.QV"), 0);
        s.typeExamination("Sato");
        const auto before = s.allFiles();
        s.click("BUTTON169", {AnsYes});
        EXPECT_TRUE(s.allFiles() == before);
        if (targetThere) EXPECT_EQ(s.r.h.folder.read("outside/x"), "kept");
        else EXPECT_FALSE(fs::exists("outside/x"));
        ASSERT_FALSE(s.r.h.svc.dialogs.boxes.empty());
        EXPECT_TRUE(boxNamesJournal(s.r.h.svc.dialogs.boxes.back()));
        EXPECT_TRUE(fs::is_symlink("Zornak_F/JOURNAL.QV"));
        EXPECT_EQ(s.control("EDIT84").text(), "Sato");
    }
}

}  // namespace

namespace {

// The result files and the journal's bytes as laid into a folder.
struct Laid {
    std::array<std::string, 3> files;
    std::optional<std::string> journal;
};

Laid laidBy(Station& s) {
    Laid laid{s.allFiles(), std::nullopt};
    if (fs::is_regular_file(fs::symlink_status("Zornak_F/JOURNAL.QV")))
        laid.journal = s.r.h.folder.read("Zornak_F/JOURNAL.QV");
    return laid;
}

// A save that a full disk stopped after its images record, over two stored results: its journal
// stays (nothing could be put back). An overwrite of record 2, or a new record 3.
Laid stoppedSave(bool overwrite, std::initializer_list<const char*> stored = {"first", "second"}) {
    testing_support::ScriptedDisk disk;
    Station s;
    s.store(stored);
    s.typeExamination("Sato");
    disk.failFromNthWrite(3, ENOSPC);
    results::storeResult(s.q, results::currentResult(s.q), {overwrite, overwrite ? 2 : 0, false});
    disk.failFromNthWrite(0, 0);
    Laid laid = laidBy(s);
    EXPECT_TRUE(laid.journal);
    return laid;
}

// The stopped save's journal with one thing changed, its check sum made right again.
Laid altered(bool overwrite, const std::function<void(results::Journal&)>& change) {
    Laid laid = stoppedSave(overwrite);
    std::optional<results::Journal> journal = results::decodeJournal(*laid.journal);
    EXPECT_TRUE(journal);
    if (!journal) return laid;
    change(*journal);
    laid.journal = results::encodeJournal(*journal);
    return laid;
}

// A journal of the older layout, whole (its check sum right): "QVJOURNAL1" and no new lengths.
std::string olderLayout() {
    std::string body = "QVJOURNAL1" + std::string("00000004Sato00000003999");
    for (int f = 0; f < 3; ++f) body += "0" + std::string(20, '0') + std::string(8, '0');
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : body) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(h));
    return body + sum;
}

void layDown(testing_support::Harness& h, const Laid& laid) {
    for (size_t f = 0; f < 3; ++f) h.folder.write(std::string("Zornak_F/") + kFiles[f], laid.files[f]);
    if (laid.journal) h.folder.write("Zornak_F/JOURNAL.QV", *laid.journal);
}

struct Hostile {
    const char* what;
    std::function<Laid()> laid;
    std::function<void()> entry;  // makes what stands at JOURNAL.QV when it is not a journal's bytes
    std::function<void()> arm;    // a failure the disk gives at the next take-back
};

// Rules 5 and 7: a journal this program did not write for these files, or one it cannot read or
// carry out, changes nothing. At start, and again at SAVE, one box says the previous save could
// not be undone and names JOURNAL.QV; the result files and the journal stay byte for byte.
TEST(HostileJournal, Rule5_Rule7_NothingChangesAndTheBoxNamesTheJournal) {
    testing_support::ScriptedDisk disk;
    const auto setA = [](const std::function<void(results::FileChange&)>& f) {
        return [f](results::Journal& j) { f(j.files[0]); };
    };
    const Hostile cases[] = {
        {"of another folder's change",
         [] {
             Laid other = stoppedSave(false);
             Station five;
             five.store({"a", "b", "c", "d", "e"});
             Laid laid = laidBy(five);
             laid.journal = other.journal;
             return laid;
         },
         {},
         {}},
        {"old length 0", [=] { return altered(false, setA([](results::FileChange& a) { a.oldSize = 0; })); }, {}, {}},
        {"old length not a record multiple",
         [=] { return altered(false, setA([](results::FileChange& a) { a.oldSize = 3000; })); },
         {},
         {}},
        {"huge length",
         [=] { return altered(false, setA([](results::FileChange& a) { a.oldSize = a.newSize = 1000000000000LL; })); },
         {},
         {}},
        {"huge offset",
         [=] { return altered(true, setA([](results::FileChange& a) { a.stretches[0].offset = 1000000000000LL; })); },
         {},
         {}},
        {"a record neither old nor new",
         [=] { return altered(true, setA([](results::FileChange& a) { a.stretches[0].old[786] ^= 1; })); },
         {},
         {}},
        {"of the older layout",
         [] {
             Laid laid = stoppedSave(false);
             laid.journal = olderLayout();
             return laid;
         },
         {},
         {}},
        {"a dangling link",
         [] {
             Laid laid = stoppedSave(false);
             laid.journal.reset();
             return laid;
         },
         [] { ASSERT_EQ(::symlink("../outside/x", "Zornak_F/JOURNAL.QV"), 0); },
         {}},
        {"a named pipe",
         [] {
             Laid laid = stoppedSave(false);
             laid.journal.reset();
             return laid;
         },
         [] { ASSERT_EQ(::mkfifo("Zornak_F/JOURNAL.QV", 0644), 0); },
         {}},
        {"a folder",
         [] {
             Laid laid = stoppedSave(false);
             laid.journal.reset();
             return laid;
         },
         [] { fs::create_directory("Zornak_F/JOURNAL.QV"); },
         {}},
        {"unreadable", [] { return stoppedSave(false); }, {}, [&disk] { disk.failNthOpenOf("JOURNAL.QV", 1, EACCES); }},
        {"a read-only values file",
         [] { return stoppedSave(true); },
         {},
         [&disk] { disk.failNthOpenOf("DATA_A.QV", 1, EACCES); }},
        {"old bytes past the file system's limit",
         [] { return stoppedSave(true); },
         {},
         [&disk] {
             // The first write of old bytes (record 2 of the values file) is refused as too large.
             disk.watchWrites([&disk](off_t offset, size_t length) {
                 if (offset == 2000 && length == 2000) disk.failNthWrite(1, EFBIG);
             });
         }},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        const Laid laid = c.laid();
        Station next([&](testing_support::Harness& h) {
            layDown(h, laid);
            if (c.entry) c.entry();
            if (c.arm) c.arm();
        });
        disk.failNthOpenOf("", 0, 0);
        disk.watchWrites(nullptr);
        const auto unchanged = [&] {
            EXPECT_TRUE(next.allFiles() == laid.files);
            if (laid.journal) EXPECT_EQ(next.r.h.folder.read("Zornak_F/JOURNAL.QV"), *laid.journal);
            else EXPECT_FALSE(fs::is_regular_file(fs::symlink_status("Zornak_F/JOURNAL.QV")));
        };
        unchanged();
        ASSERT_EQ(next.r.startBoxes.size(), 1u);
        EXPECT_EQ(next.r.startBoxes[0].title, "SAVE NOT UNDONE");
        EXPECT_TRUE(boxNamesJournal(next.r.startBoxes[0]));
        EXPECT_FALSE(fs::exists("outside/x"));
        next.typeExamination("Tanaka");
        if (c.arm) c.arm();
        next.click("BUTTON169", {AnsYes});
        disk.failNthOpenOf("", 0, 0);
        disk.watchWrites(nullptr);
        unchanged();
        ASSERT_FALSE(next.r.h.svc.dialogs.boxes.empty());
        EXPECT_EQ(next.r.h.svc.dialogs.boxes.back().title, "SAVE NOT UNDONE");
        EXPECT_TRUE(boxNamesJournal(next.r.h.svc.dialogs.boxes.back()));
        EXPECT_EQ(next.control("EDIT84").text(), "Tanaka");
    }
}

}  // namespace

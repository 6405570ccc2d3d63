// Whatever stands at the journal's name that this program did not write there: a link, a folder,
// a pipe, a journal of another change. Nothing of the result files changes through it, nothing is
// written outside the data folder, and the box names JOURNAL.QV, the file whose removal unblocks
// the program. Each test names the journal's rule (result_journal.cpp) it guards.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "results_fixture.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

bool boxNamesJournal(const testing_support::ShownBox& box) {
    return box.text.find("Zornak_F\\JOURNAL.QV") != std::string::npos;
}

// Rule 1: the journal is made new at exactly its name. A link there, dangling or to a file
// outside the data folder, is never written through: the save is refused with the box naming
// JOURNAL.QV, the link's target is not made or changed, the result files stay as they were.
TEST(JournalName, Rule1_ALinkNamedJournalIsNeverWrittenThrough) {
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

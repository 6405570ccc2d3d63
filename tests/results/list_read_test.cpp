// The result window's list read from the values file: when the window opens, after a delete, a
// Reset and a search; a file that is there but cannot be opened, a missing one, and a data folder
// the operator may only read.
#include <cerrno>
#include <filesystem>
#include <functional>

#include "results_fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;

struct Listing : Station {
    rt::Form& window() { return *q.results.FORM10; }
    rt::Control& list() { return window().control("LIST4"); }
    void press(const char* button, const std::vector<int>& answers = {}) {
        for (int a : answers) r.h.svc.dialogs.answer(a);
        window().control(button).userClick();
        settle();
    }
    void search(const char* text) {
        window().control("EDIT171").userSetText(text);
        press("BUTTON232");
    }
};

// A reading of the list: what starts it, which open of the values file from then on is the
// list's own (the delete and the search open the file first), and the boxes shown before it.
struct Reading {
    const char* what;
    std::function<void(Listing&)> act;
    int nth;
    std::vector<rt::Bytes> before;
};

// The values file is there but the list's open of it fails (a failing disk, no access, a full
// disk): the "ERROR" box names the file, not "File Not Found", which stays for a file that is not
// there. Nothing stored is lost: a delete stands, and Reset lists the results once the disk reads.
TEST(ResultList, AValuesFileThatCannotBeOpenedIsNamedWhereverTheListIsRead) {
    const Reading readings[] = {
        {"the window opens",
         [](Listing& s) {
             s.press("BUTTON229");
             s.click("BUTTON168");
         },
         1,
         {}},
        {"after a delete",
         [](Listing& s) {
             s.list().userSelect(1);  // record 2
             s.settle();
             s.press("BUTTON230", {AnsYes});
         },
         2,
         {"DELETE"}},
        {"after a Reset", [](Listing& s) { s.press("BUTTON233"); }, 1, {}},
        {"by a search", [](Listing& s) { s.search("b"); }, 1, {}},
        {"after a search that found nothing", [](Listing& s) { s.search("Nobody"); }, 2, {"No Data"}},
    };
    const struct {
        int error;
        const char* box;
    } failures[] = {{EIO, "ERROR"}, {EACCES, "ERROR"}, {ENOSPC, "ERROR"}, {ENOENT, "File Not Found"}};
    testing_support::ScriptedDisk disk;
    for (const Reading& reading : readings) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(reading.what) + ", errno " + std::to_string(failure.error));
            Listing s;
            s.store({"a", "b", "c"});
            s.click("BUTTON168");
            s.r.h.svc.dialogs.boxes.clear();
            disk.failNthOpenOf("DATA_A.QV", reading.nth, failure.error);
            reading.act(s);
            disk.failNthOpenOf("", 0, 0);
            std::vector<rt::Bytes> expected = reading.before;
            expected.push_back(failure.box);
            ASSERT_EQ(s.titles(), expected);
            if (failure.box == std::string("ERROR")) {
                EXPECT_NE(s.r.h.svc.dialogs.boxes.back().text.find("Zornak_F\\DATA_A.QV"), std::string::npos);
            }
            const bool deleted = reading.before == std::vector<rt::Bytes>{"DELETE"};
            EXPECT_EQ(s.storedName(2), deleted ? rt::Bytes(results::kDeletedMark) : rt::Bytes("b"));
            s.press("BUTTON233");
            EXPECT_EQ(s.list().itemCount(), deleted ? 2 : 3);
        }
    }
}

// A data folder the operator may only read (no access for writing, or a read-only disk) still
// lists its results, by the window's start, Reset and a search, and nothing in it changes. Once
// its values file is gone, which the list cannot make there, it is "File Not Found".
TEST(ResultList, AReadOnlyDataFolderListsItsResults) {
    testing_support::ScriptedDisk disk;
    for (const int error : {EACCES, EROFS}) {
        SCOPED_TRACE(error);
        Listing s;
        s.store({"a", "b", "c"});
        const auto stored = s.allFiles();
        disk.readOnlyFolder("Zornak_F", error);
        s.click("BUTTON168");
        EXPECT_EQ(s.list().itemCount(), 3);
        s.press("BUTTON233");
        EXPECT_EQ(s.list().itemCount(), 3);
        s.search("b");
        ASSERT_EQ(s.list().itemCount(), 1);
        EXPECT_EQ(s.list().item(0).substr(0, 21), "       1 |      2 | b");
        EXPECT_TRUE(s.titles().empty());
        EXPECT_TRUE(s.allFiles() == stored);

        std::filesystem::remove("Zornak_F/DATA_A.QV");
        s.press("BUTTON233");
        disk.readOnlyFolder("", 0);
        EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"File Not Found"});
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_A.QV"));
    }
}

}  // namespace

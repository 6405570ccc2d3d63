// Every reader of the result files tells a file that is there but cannot be opened or read (a
// failing disk, no access) by the "ERROR" box naming it, and "File Not Found" only for a file that
// is not there: the open of one result and the database export as the list does.
#include <cerrno>
#include <functional>

#include "results_fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;

TEST(UnreadableFile, TheOpenAndTheDatabaseExportNameAFileThatIsThere) {
    // Opens the newest stored result from the result window, as a double click on its line does.
    const auto openFirstResult = [](Station& s) {
        s.q.results.FORM10->control("LIST4").userSelect(0);
        s.settle();
        s.q.results.FORM10->control("LIST4").userDoubleClick();
        s.settle();
    };
    const struct {
        const char* what;
        // Fails the reader's open of `file` (from `disk`'s next opens on) and runs the reader.
        std::function<void(Station&)> read;
        const char* file;
        std::vector<rt::Bytes> before;  // the boxes before the reader's own
    } readers[] = {
        {"the database export", [](Station& s) { s.click("BUTTON250", {AnsYes}); }, "DATA_A.QV", {"EXPORT Database"}},
        {"the open, its values", openFirstResult, "DATA_A.QV", {}},
        {"the open, its comments", openFirstResult, "DATA_C.QV", {}},
    };
    const struct {
        int error;
        const char* box;
    } failures[] = {{EIO, "ERROR"}, {EACCES, "ERROR"}, {ENOENT, "File Not Found"}};
    testing_support::ScriptedDisk disk;
    for (const auto& reader : readers) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(reader.what) + ", errno " + std::to_string(failure.error));
            Station s;
            s.store({"a", "b"});
            if (reader.before.empty()) s.click("BUTTON168");
            s.r.h.svc.dialogs.boxes.clear();
            disk.failNthOpenOf(reader.file, 1, failure.error);
            reader.read(s);
            disk.failNthOpenOf("", 0, 0);
            std::vector<rt::Bytes> expected = reader.before;
            expected.push_back(failure.box);
            EXPECT_EQ(s.titles(), expected);
            if (failure.box == std::string("ERROR") && !s.titles().empty()) {
                EXPECT_NE(s.r.h.svc.dialogs.boxes.back().text.find(std::string("Zornak_F\\") + reader.file),
                          std::string::npos);
            }
            EXPECT_FALSE(s.r.h.folder.exists("B_DATABASE.CSV"));
            EXPECT_EQ(s.q.results.RESULT_LOADED, 0);
        }
    }
}

}  // namespace

// Every reader of the result files tells a file that is there but cannot be opened or read (a
// failing disk, no access) by the "ERROR" box naming it, and "File Not Found" only for a file that
// is not there: the open of one result and the database export as the list does. A folder that
// cannot be searched is told by the reader too, not as a save that could not be undone.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "results/result_files.hpp"
#include "results_fixture.hpp"
#include "support/child_process.hpp"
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

namespace {

using namespace results_test;

// A result folder that cannot be searched, as an operator without the right to look into it meets
// it (the test runs the readers in a child, as an unprivileged user when run as root: root reads
// past any folder's rights). No journal can be seen there, nor taken back: the reader that goes on to read the
// folder tells it by its own rule, one box, and never says a previous save could not be undone.
TEST(UnreadableFile, AFolderThatCannotBeSearchedIsNamedByTheReader) {
    const struct {
        const char* what;
        std::function<void(Station&)> read;
        std::vector<rt::Bytes> boxes;
        const char* named;  // in the last box; null: none
    } readers[] = {
        {"start-up's step",
         [](Station& s) { s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1); },
         {"ERROR"},
         "Zornak_F\\DATA_A.QV"},
        {"the database export",
         [](Station& s) { s.click("BUTTON250", {AnsYes}); },
         {"EXPORT Database", "File Not Found"},
         nullptr},
        {"the result window", [](Station& s) { s.click("BUTTON168"); }, {"File Not Found"}, nullptr},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.what);
        Station s;
        s.store({"a", "b"});
        s.r.h.svc.dialogs.boxes.clear();
        testing_support::ForkedChild child(fork());
        ASSERT_GE(child.pid(), 0);
        if (child.inChild()) {
            std::filesystem::permissions(".", std::filesystem::perms(0755));
            std::filesystem::permissions("Zornak_F", std::filesystem::perms(0600));
            // Root gives its rights away first; any other user is held by the folder's rights already.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
            reader.read(s);
            int code = s.titles() == reader.boxes ? 0 : 1;
            if (code != 0)
                for (const rt::Bytes& title : s.titles()) std::fprintf(stderr, "box: %s\n", title.c_str());
            if (code == 0 && reader.named &&
                s.r.h.svc.dialogs.boxes.back().text.find(reader.named) == std::string::npos)
                code = 2;
            ::_exit(code);
        }
        EXPECT_EQ(child.exitCode(), 0);
        std::filesystem::permissions("Zornak_F", std::filesystem::perms(0755));
    }
}

}  // namespace

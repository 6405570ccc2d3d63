// The hand-over's rule for a deletion list: how it stands against the files it names.
#include "deleter/handover.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>

#include "rt/textlist.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

namespace fs = std::filesystem;
using deleter::ListStanding;

// writeList gives each of these files 2000 bytes of its own letter. Index 14 is the letter after
// "DATA_", so DATA_A.QV holds 'A's.
const char* const kListed[] = {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/DATA_C.QV"};

// A list of the three result files and of paths where no file is to delete, which never count:
// one never there, a folder, a named pipe and a pattern. Written with its check or without;
// every listed file last written a minute before the list.
void writeList(testing_support::TempFolder& folder, bool checked) {
    for (const char* f : kListed) folder.write(f, std::string(2000, f[14]));
    fs::create_directories("Zornak_F/FOLDER.QV");
    ::mkfifo("Zornak_F/PIPE.QV", 0600);
    // Listed paths use backslashes. NEVER, FOLDER, PIPE and the pattern name nothing that can be
    // deleted, so they never count in the judgement.
    const std::vector<rt::Bytes> paths = {"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV",
                                          "Zornak_F\\NEVER.QV",  "Zornak_F\\FOLDER.QV", "Zornak_F\\PIPE.QV",
                                          "Zornak_F\\DATA_*.QV"};
    // The check is written before the list and records the files as they stand at that point.
    // Every later case change is measured against it.
    if (checked) deleter::writeListCheck("DELETE_1", paths);
    std::vector<std::vector<rt::Bytes>> rows;
    for (const rt::Bytes& path : paths) rows.push_back({path});
    rt::writeTextList("DELETE_1", rows);
    // Every listed file is backdated one minute before the list's own write time, so "nothing
    // written after the list" holds for the cases without a check. This must follow writeTextList,
    // because it reads that file's time.
    for (const char* f : kListed) fs::last_write_time(f, fs::last_write_time("DELETE_1") - std::chrono::minutes(1));
}

// `at` from the moment the list was written.
void lastWritten(const char* file, fs::file_time_type::duration at) {
    // lastWritten(f, {}) gives a file exactly the list's moment, which still counts as AsDated.
    fs::last_write_time(file, fs::last_write_time("DELETE_1") + at);
}

TEST(Handover, HowAListStandsAgainstItsFiles) {
    using Since = std::function<void(testing_support::TempFolder&, testing_support::ScriptedDisk&)>;
    // The link points at itself, so resolving it never ends. A look at the file fails, and the
    // judgement takes that as Changed, never as a file gone.
    const Since loopAtB = [](auto&, auto&) {
        fs::remove("Zornak_F/DATA_B.QV");
        fs::create_symlink("DATA_B.QV", "Zornak_F/DATA_B.QV");  // a look at it never ends
    };
    // This link dangles into an absolute path under a share that is not there. Like the loop, it
    // must judge as Changed rather than deleted.
    const Since unmountedB = [](auto&, auto&) {
        fs::remove("Zornak_F/DATA_B.QV");
        fs::create_symlink("/nonexistent-share/Zornak_F/DATA_B.QV", "Zornak_F/DATA_B.QV");
    };
    // DATA_A.QV made anew, empty, after the list: as a start does after a run stopped after its
    // first delete.
    const Since emptyA = [](auto& folder, auto&) {
        // The file is removed, written anew and empty, and dated one minute after the list. With a
        // check (AsChecked) or without one (AsDated), the empty file still stands as listed.
        fs::remove("Zornak_F/DATA_A.QV");
        folder.write("Zornak_F/DATA_A.QV", "");
        lastWritten("Zornak_F/DATA_A.QV", std::chrono::minutes(1));
    };
    const struct {
        const char* what;
        bool checked;
        Since since;
        ListStanding standing;
    } cases[] = {
        {"checked, nothing changed since", true, [](auto&, auto&) {}, ListStanding::AsChecked},
        {"checked, one deleted since (a run stopped after its first delete)", true,
         [](auto&, auto&) { fs::remove("Zornak_F/DATA_A.QV"); }, ListStanding::AsChecked},
        {"checked, all deleted since", true,
         [](auto&, auto&) {
             for (const char* f : kListed) fs::remove(f);
         },
         ListStanding::AsChecked},
        {"checked, DATA_A.QV made anew empty since", true, emptyA, ListStanding::AsChecked},
        {"checked, DATA_A.QV made anew empty, another changed since", true,
         [](auto& folder, auto&) {
             // Neither file is backdated. B keeps its 2000-byte length but its last byte differs,
             // so only the bytes give the change away.
             folder.write("Zornak_F/DATA_A.QV", "");
             folder.write("Zornak_F/DATA_B.QV", std::string(1999, 'B') + "x");
         },
         ListStanding::Changed},
        {"checked, one written again with its bytes as listed", true,
         [](auto& folder, auto&) {
             // These are the same bytes as listed, written one minute after the list. The check
             // goes by content, so the case stays AsChecked, while the same write without a check
             // (at 186) counts as Changed by its time.
             folder.write("Zornak_F/DATA_A.QV", std::string(2000, 'A'));
             lastWritten("Zornak_F/DATA_A.QV", std::chrono::minutes(1));
         },
         ListStanding::AsChecked},
        {"checked, one byte of one changed since", true,
         [](auto& folder, auto&) { folder.write("Zornak_F/DATA_B.QV", std::string(1999, 'B') + "x"); },
         ListStanding::Changed},
        {"checked, one there with no line in the check", true,
         [](auto&, auto&) {
             // This check has lines for A and B only, so C is still there with no line in the
             // check.
             deleter::writeListCheck("DELETE_1", {"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV"});
         },
         ListStanding::Changed},
        {"checked, one that cannot be read", true, [](auto&, auto& disk) { disk.failNthOpenOf("DATA_C.QV", 1, EIO); },
         ListStanding::Changed},
        {"checked, one that cannot be looked at", true, loopAtB, ListStanding::Changed},
        {"checked, one a link into a share not mounted", true, unmountedB, ListStanding::Changed},
        {"a check with a line that gives no length", true,
         [](auto&, auto&) {
             // The row's length field is "many", not a number.
             rt::writeTextList("DELETE_1.CHK", {{"Zornak_F\\DATA_A.QV", "many", "0"}});
         },
         ListStanding::Changed},
        {"a check that cannot be read", true, [](auto&, auto& disk) { disk.failNthOpenOf("DELETE_1.CHK", 1, EIO); },
         ListStanding::Changed},
        {"a check that is a folder", true,
         [](auto&, auto&) {
             fs::remove("DELETE_1.CHK");
             fs::create_directory("DELETE_1.CHK");
         },
         ListStanding::Changed},
        {"no check, nothing changed since", false, [](auto&, auto&) {}, ListStanding::AsDated},
        {"no check, one last written at the list's moment", false,
         [](auto&, auto&) { lastWritten("Zornak_F/DATA_A.QV", {}); }, ListStanding::AsDated},
        {"no check, one deleted since", false, [](auto&, auto&) { fs::remove("Zornak_F/DATA_C.QV"); },
         ListStanding::AsDated},
        {"no check, DATA_A.QV made anew empty after the list", false, emptyA, ListStanding::AsDated},
        {"no check, one written after the list", false,
         [](auto&, auto&) { lastWritten("Zornak_F/DATA_B.QV", std::chrono::seconds(1)); }, ListStanding::Changed},
        {"no check, one written after the list with its bytes as before", false,
         [](auto& folder, auto&) {
             folder.write("Zornak_F/DATA_A.QV", std::string(2000, 'A'));
             lastWritten("Zornak_F/DATA_A.QV", std::chrono::minutes(1));
         },
         ListStanding::Changed},
        {"no check, one that cannot be looked at", false, loopAtB, ListStanding::Changed},
        {"no check, one a link into a share not mounted", false, unmountedB, ListStanding::Changed},
    };
    // Each case gets a fresh TempFolder and ScriptedDisk, so no case sees another case's files or
    // scripted failures.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        testing_support::ScriptedDisk disk;
        writeList(folder, c.checked);
        c.since(folder, disk);
        const std::optional<std::vector<rt::Bytes>> paths = deleter::readDeletionList("DELETE_1");
        // The list itself must read back in every case; only its standing differs.
        ASSERT_TRUE(paths);
        // The list is judged against the result folder "Zornak_F".
        EXPECT_EQ(deleter::ListJudgement("DELETE_1", *paths, "Zornak_F").standing, c.standing);
    }
}

}  // namespace

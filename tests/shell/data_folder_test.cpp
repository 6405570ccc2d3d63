// The data folder: read at start with the result files prepared below it, and chosen in the
// data-folder window (FORM3): record, create, cancel, clear, refused and failed folders.
#include <filesystem>

#include "rt/paths.hpp"
#include "running_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::Harness;
using testing_support::RunningProgram;

// "DISCRIPT" as RECORD writes it: the folder blank-padded to 1900 bytes, 100 zero bytes.
std::string discript(const std::string& folder) {
    // The record is always 2000 bytes: "\gone\" is 6 bytes, so 1894 blanks follow it and then the
    // 100 zero bytes.
    return folder + std::string(1900 - folder.size(), ' ') + std::string(100, '\0');
}

// The program's name of a folder below the test folder, with its closing "\".
rt::Bytes folderName(Harness& h, const char* sub) {
    // The folder is made on disk first, so the program finds it there when it reads or checks the
    // name.
    fs::create_directories(h.folder.path() / sub);
    // The closing "\" matches what the window shows in EDIT89 and what the record holds: "lab"
    // becomes the program's name of the path, plus "\".
    return rt::programName((h.folder.path() / sub).string()) + "\\";
}

// The data-folder window opened from its hot spot and started.
rt::Form& openDataFolderWindow(RunningProgram& r) {
    // (900, 30) lies strictly inside the Data Folder spot (833..985 by 20..38). EXPECT is used
    // rather than ASSERT because gtest's fatal assertions need a void function.
    EXPECT_TRUE(r.press(900, 30));
    EXPECT_NE(r.h.q->shell.FORM3, nullptr);
    return *r.h.q->shell.FORM3;
}

// Quorvex started with the folder "old" recorded as its data folder.
struct RecordedFolder {
    // `old` is declared before `r`, so it is already constructed when r's constructor runs the
    // setup lambda that assigns it.
    rt::Bytes old;
    // The setup runs before start-up, so the program reads "old" from DISCRIPT as it starts.
    RunningProgram r{[this](Harness& h) {
        old = folderName(h, "old");
        h.folder.write("XR_SYSTEM/DISCRIPT", discript(old));
    }};
};

// The click only queues the button's event; runLoop dispatches it, and ASSERT stops the test if
// the loop ended.
void click(RunningProgram& r, const char* button) {
    r.h.q->shell.FORM3->control(button).userClick();
    ASSERT_TRUE(r.h.runLoop());
}

TEST(DataFolder, StartReadsTheRecordedFolderAndGivesMissingCommentsBlankRecords) {
    rt::Bytes lab;
    RunningProgram r([&](Harness& h) {
        lab = folderName(h, "lab");
        // Blanks of both widths around the folder; a second record makes no difference.
        std::string field = rt::sj(u8"　 ") + lab + "  ";
        field += std::string(1900 - field.size(), ' ');
        // The second record starts at byte 2000, after the first one's 100 zero bytes; only the
        // first one is taken.
        h.folder.write("XR_SYSTEM/DISCRIPT", field + std::string(100, '\0') + discript("\\second\\"));
        h.folder.write("lab/Zornak_F/DATA_A.QV", std::string(5 * 2000, 'a'));
    });
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.h.q->results.DATA_FOLDER, lab);
    EXPECT_EQ(r.h.q->results.STORED_RESULT_COUNT, 5);
    const std::string comments = r.h.folder.read("lab/Zornak_F/DATA_C.QV");
    ASSERT_EQ(comments.size(), 5u * 2000);
    // Each blank comment record is 60 + 1800 + 140 = 2000 bytes, one for each of the 5 results.
    const std::string blankRecord = std::string(60, '\0') + std::string(1800, ' ') + std::string(140, '\0');
    for (int n = 0; n < 5; ++n) EXPECT_EQ(comments.substr(n * 2000, 2000), blankRecord) << n;
}

TEST(DataFolder, AVanishedFolderStartsWithNothingCountedAndNothingMade) {
    // "\gone\" is never created on disk.
    RunningProgram r([](Harness& h) { h.folder.write("XR_SYSTEM/DISCRIPT", discript("\\gone\\")); });
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.h.q->results.DATA_FOLDER, "\\gone\\");
    EXPECT_EQ(r.h.q->results.STORED_RESULT_COUNT, 0);
    // No box is shown at start for the missing folder.
    EXPECT_TRUE(r.boxTitles().empty());
}

TEST(DataFolder, ACommentFileThatCannotBeMadeIsReportedAndLeftOut) {
    RunningProgram r([](Harness& h) {
        // No DISCRIPT is written, yet the 3 results are read from Zornak_F directly below the test
        // folder.
        h.folder.write("Zornak_F/DATA_A.QV", std::string(3 * 2000, 'a'));
        // A folder at the temporary name makes the comment file's write fail.
        fs::create_directories(h.folder.path() / "Zornak_F/DATA_C.QV.qvtmp");  // the write cannot go through
    });
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.h.q->results.STORED_RESULT_COUNT, 3);
    ASSERT_EQ(r.startBoxes.size(), 1u);
    EXPECT_EQ(r.startBoxes[0].title, "ERROR");
    // The box names the file by its path below the data folder: "Zornak_F\DATA_C.QV".
    EXPECT_EQ(r.startBoxes[0].text, rt::sj(u8"ファイルに関するエラーが発生しました。") + "\r\nZornak_F\\DATA_C.QV");
    EXPECT_FALSE(r.h.folder.exists("Zornak_F/DATA_C.QV")) << "no comment file with fewer records than results";
}

TEST(DataFolder, ARecordThatCannotBeReadLeavesTheFolderInForce) {
    RecordedFolder started;
    RunningProgram& r = started.r;
    const rt::Bytes& old = started.old;
    ASSERT_TRUE(r.started);
    // After start, DISCRIPT is replaced by a folder, so reading it when the window opens fails.
    fs::remove(r.h.folder.path() / "XR_SYSTEM/DISCRIPT");
    fs::create_directories(r.h.folder.path() / "XR_SYSTEM/DISCRIPT");
    rt::Form& form = openDataFolderWindow(r);
    EXPECT_EQ(r.boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(r.h.q->results.DATA_FOLDER, old);
    EXPECT_EQ(form.control("EDIT89").text(), old);
}

TEST(DataFolder, TheWindowShowsTheRecordedFolderAndRecordsTheChosenOne) {
    RecordedFolder started;
    RunningProgram& r = started.r;
    const rt::Bytes& old = started.old;
    ASSERT_TRUE(r.started);
    rt::Form& form = openDataFolderWindow(r);
    EXPECT_FALSE(r.main().enabled());
    EXPECT_TRUE(form.topmost());
    EXPECT_EQ(form.control("BUTTON159").text(), "RECORD");
    EXPECT_EQ(form.control("EDIT89").text(), old);

    const rt::Bytes lab = folderName(r.h, "lab");
    r.h.svc.dialogs.answerFolder(lab.substr(0, lab.size() - 1));
    click(r, "BUTTON160");
    EXPECT_EQ(form.control("EDIT89").text(), lab);
    EXPECT_EQ(r.h.q->results.DATA_FOLDER, old) << "in force only once recorded";
    click(r, "BUTTON159");
    EXPECT_EQ(r.h.q->results.DATA_FOLDER, lab);
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/DISCRIPT"), discript(lab));
    EXPECT_TRUE(fs::is_directory(r.h.folder.path() / "lab/Zornak_F"));
    EXPECT_EQ(r.h.q->shell.FORM3, nullptr);
    EXPECT_TRUE(r.main().enabled());
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
}

TEST(DataFolder, CreateThenCancelLeavesTheRecordedFolderInForce) {
    RecordedFolder started;
    RunningProgram& r = started.r;
    const rt::Bytes& old = started.old;
    ASSERT_TRUE(r.started);
    openDataFolderWindow(r);
    // This answer keeps its closing "\", and the choice is then cancelled with BUTTON158.
    r.h.svc.dialogs.answerFolder(folderName(r.h, "lab"));
    click(r, "BUTTON160");
    click(r, "BUTTON158");
    EXPECT_EQ(r.h.q->results.DATA_FOLDER, old);
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/DISCRIPT"), discript(old));
    // Cancel makes no result folder below the chosen one.
    EXPECT_FALSE(fs::exists(r.h.folder.path() / "lab/Zornak_F"));
    EXPECT_EQ(r.h.q->shell.FORM3, nullptr);
    EXPECT_TRUE(r.main().enabled());
}

TEST(DataFolder, AResultFolderThatCannotBeMadeKeepsTheWindowOpenAndNothingChanged) {
    rt::Bytes old, lab;
    RunningProgram r([&](Harness& h) {
        old = folderName(h, "old");
        lab = folderName(h, "lab");
        // A file where the result folder must go makes RECORD fail.
        h.folder.write("lab/Zornak_F", "a file in the result folder's place");
        h.folder.write("XR_SYSTEM/DISCRIPT", discript(old));
    });
    ASSERT_TRUE(r.started);
    rt::Form& form = openDataFolderWindow(r);
    r.h.svc.dialogs.answerFolder(lab);
    click(r, "BUTTON160");
    r.main().canvas().clearLog();
    click(r, "BUTTON159");
    EXPECT_EQ(r.boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(r.h.q->shell.FORM3, &form) << "the window stays open";
    EXPECT_FALSE(r.main().enabled());
    EXPECT_FALSE(r.outlineDrawn(854, 678, 980, 704, 0)) << "counting is not offered behind the window";
    EXPECT_EQ(r.h.q->results.DATA_FOLDER, old);
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/DISCRIPT"), discript(old));
}

TEST(DataFolder, ClearThenRecordMeansTheCurrentFolder) {
    RecordedFolder started;
    RunningProgram& r = started.r;
    ASSERT_TRUE(r.started);
    openDataFolderWindow(r);
    // BUTTON247 empties EDIT89; recording that stores an empty name, which is 1900 blanks and 100
    // zero bytes.
    click(r, "BUTTON247");
    click(r, "BUTTON159");
    EXPECT_EQ(r.h.q->results.DATA_FOLDER, "");
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/DISCRIPT"), discript(""));
}

TEST(DataFolder, RefusedAndAcceptedChoices) {
    const rt::Bytes so = rt::sj(u8"ソ");  // 0x83 0x5C: its second byte is no separator
    const struct {
        std::optional<rt::Bytes> chosen;  // nothing: cancelled
        const char* shown;                // EDIT89 afterwards; nullptr: unchanged after a "bad folder" box
    } cases[] = {
        {"C:\\Program Files (x86)\\Lab", nullptr},
        {"D:\\Data\\WindowsBackup", nullptr},
        {"C:\\Windows\\Temp", nullptr},
        {"C:\\WINDOWS", "C:\\WINDOWS\\"},  // the test is blind to nothing but its own spelling
        {"C:\\", "C:\\"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"D:\\Lab\\" + so, "D:\\Lab\\\x83\\\\"},
        {std::nullopt, ""},
    };
    // Each case starts a fresh program with no recorded folder, so EDIT89 and DATA_FOLDER both
    // start empty. BUTTON159 is never pressed, so DATA_FOLDER must stay "". The boxes are cleared
    // after the window opens, so only the choice's box is counted. A refused folder leaves EDIT89
    // empty with one box; a cancel leaves it empty with none. The "ソ" case still gets its closing
    // "\" because its 0x5C byte is the second half of a double-byte character.
    for (const auto& c : cases) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        rt::Form& form = openDataFolderWindow(r);
        r.h.svc.dialogs.boxes.clear();
        r.h.svc.dialogs.answerFolder(c.chosen);
        click(r, "BUTTON160");
        const std::string what = c.chosen ? rt::toUtf8(*c.chosen) : "(cancelled)";
        EXPECT_EQ(form.control("EDIT89").text(), c.shown ? c.shown : "") << what;
        EXPECT_EQ(r.boxTitles().size(), c.shown ? 0u : 1u) << what;
        EXPECT_EQ(r.h.q->results.DATA_FOLDER, "") << what;
    }
}

}  // namespace

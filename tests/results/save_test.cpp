// SAVE and the save on close: what each answer writes, what the screen and the unsaved-changes
// counter show after it, and that a failed save changes no file and clears nothing.
#include <cerrno>
#include <filesystem>

#include "results/result_list.hpp"
#include "results/results.hpp"
#include "results_fixture.hpp"
#include "support/scripted_disk.hpp"
#include "rt/records.hpp"

namespace {

using namespace results_test;

const rt::Bytes kSaveTitle = "SAVE FILE";

struct SaveCase {
    const char* what;
    bool opened;  // stored result 2 is on screen
    const char* patient;
    std::vector<int> answers;
    std::vector<rt::Bytes> titles;
    long recordsAfter;  // records of each file afterwards (2 stored before)
    long writtenAt;     // the record that holds the examination afterwards; 0: none
};

TEST(SaveButton, EachAnswerWritesOrKeepsAsItShould) {
    const SaveCase cases[] = {
        {"new, Yes", false, "Sato", {AnsYes}, {kSaveTitle}, 3, 3},
        {"new, No", false, "Sato", {AnsNo}, {kSaveTitle}, 2, 0},
        {"no name", false, "", {}, {"NO NAME"}, 2, 0},
        {"opened, overwrite", true, "Sato", {AnsYes, AnsYes}, {kSaveTitle, kSaveTitle}, 2, 2},
        {"opened, as new", true, "Sato", {AnsYes, AnsNo}, {kSaveTitle, kSaveTitle}, 3, 3},
        {"opened, Cancel", true, "Sato", {AnsYes, AnsCancel}, {kSaveTitle, kSaveTitle}, 2, 0},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Station s;
        s.store({"first", "second"});
        ASSERT_EQ(s.records("DATA_A.QV"), 2);
        s.q.results.RESULT_LOADED = c.opened ? 1 : 0;
        s.q.results.SELECTED_RECORD_NO = c.opened ? "      2 " : "";
        s.typeExamination(c.patient);
        const auto before = s.allFiles();
        const std::int32_t counter = s.q.program.CHANGE_COUNTER;
        ASSERT_GE(counter, 2);
        s.click("BUTTON169", c.answers);

        EXPECT_EQ(s.titles(), c.titles);
        for (const char* f : kFiles) EXPECT_EQ(s.records(f), c.recordsAfter) << f;
        if (c.writtenAt == 0) {
            EXPECT_TRUE(s.allFiles() == before);
            EXPECT_EQ(s.control("EDIT84").text(), rt::Bytes(c.patient));
            EXPECT_EQ(s.q.counting.ITEM_COUNT(1), 3);
            EXPECT_EQ(s.q.program.CHANGE_COUNTER, counter);
            continue;
        }
        EXPECT_EQ(s.storedName(c.writtenAt), rt::Bytes(c.patient));
        EXPECT_EQ(s.record("DATA_B.QV", c.writtenAt).substr(50, 10), rt::sj(u8"画像の説明"));
        EXPECT_EQ(s.record("DATA_C.QV", c.writtenAt).substr(120, 8), " comment");
        // The window is cleared for the next examination, which is a new one, and clean.
        EXPECT_EQ(s.control("EDIT84").text(), "");
        EXPECT_EQ(s.q.counting.ITEM_COUNT(1), 0);
        EXPECT_EQ(s.q.program.CHANGE_COUNTER, 1);
        EXPECT_EQ(s.q.program.SUBJECT_SEX, 0);
        EXPECT_EQ(s.q.results.RESULT_LOADED, 0);
        EXPECT_EQ(s.q.results.SELECTED_RECORD_NO, "");
        EXPECT_TRUE(s.q.images.COMMENT_LINE(2).empty());
    }
}

TEST(SaveButton, FirstRecordRuleAndMissingFolder) {
    Station s;
    // Record 1 without a name is taken again, even over an opened result.
    s.store({"first", "second"});
    {
        rt::RecordFile a("Zornak_F\\DATA_A.QV", 2000);
        results::RecordA blank = results::decodeA(a.read(1));
        blank.name = "";
        a.write(1, results::encode(blank));
    }
    s.typeExamination("again");
    s.click("BUTTON169", {AnsYes});
    EXPECT_EQ(s.storedName(1), "again");
    EXPECT_EQ(s.records("DATA_A.QV"), 2);

    // Without the result folder nothing is asked or written and the screen stays.
    std::filesystem::rename("Zornak_F", "Moved");
    s.typeExamination("kept");
    s.r.h.svc.dialogs.boxes.clear();
    s.click("BUTTON169");
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"File Not Found"});
    EXPECT_EQ(s.r.h.svc.dialogs.boxes[0].text,
              rt::sj(u8"ファイルがありません。Data Folder の設定を確認して下さい。") + rt::Bytes(12, ' '));
    EXPECT_EQ(s.control("EDIT84").text(), "kept");
    EXPECT_FALSE(std::filesystem::exists("Zornak_F"));
}

TEST(SaveButton, AValueLongerThanItsSlotIsRefusedNotCut) {
    Station s;
    s.typeExamination("Sato");
    s.control("EDIT73").userSetText("12345678");
    s.settle();
    s.click("BUTTON169");
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"BAD VALUE"});
    EXPECT_EQ(s.records("DATA_A.QV"), 0);
    EXPECT_EQ(s.control("EDIT73").text(), "12345678");
}

// A write that fails at the journal or at one of the three files (written images, comments,
// values), or a journal whose removal cannot be made certain on the disk (its folder's flush
// fails: after a power cut the journal could come back and take the save back), for a new
// record and an overwrite: every file as it was, no journal left, the "ERROR" box naming the
// file, the screen and the counter kept.
TEST(SaveButton, AFailedWriteTakesBackEveryWriteOfTheSave) {
    testing_support::ScriptedDisk disk;
    const int errors[] = {ENOSPC, EACCES, EIO};
    const char* const written[] = {"JOURNAL.QV", "DATA_B.QV", "DATA_C.QV", "DATA_A.QV", "JOURNAL.QV"};
    constexpr int kJournalRemoval = 5;
    for (const bool overwrite : {false, true}) {
        for (int failing = 1; failing <= kJournalRemoval; ++failing) {
            for (const int error : errors) {
                SCOPED_TRACE(std::to_string(failing) + (overwrite ? " overwrite " : " new ") + std::to_string(error));
                Station s;
                s.store({"first", "second"});
                s.q.results.RESULT_LOADED = overwrite ? 1 : 0;
                s.q.results.SELECTED_RECORD_NO = overwrite ? "      1 " : "";
                s.typeExamination("Sato");
                const auto before = s.allFiles();
                const std::int32_t counter = s.q.program.CHANGE_COUNTER;
                if (failing == kJournalRemoval) disk.failNthFolderFlush(2, error);  // the journal's own flush passes
                else disk.failNthWrite(failing, error);
                s.click("BUTTON169", overwrite ? std::vector<int>{AnsYes, AnsYes} : std::vector<int>{AnsYes});
                disk.failNthWrite(0, 0);
                disk.failNthFolderFlush(0, 0);
                EXPECT_TRUE(s.allFiles() == before);
                EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
                ASSERT_FALSE(s.r.h.svc.dialogs.boxes.empty());
                const testing_support::ShownBox& box = s.r.h.svc.dialogs.boxes.back();
                EXPECT_EQ(box.title, "ERROR");
                EXPECT_NE(box.text.find(std::string("Zornak_F\\") + written[failing - 1]), std::string::npos);
                EXPECT_EQ(s.control("EDIT84").text(), "Sato");
                EXPECT_EQ(s.q.counting.ITEM_COUNT(1), 3);
                EXPECT_EQ(s.q.program.CHANGE_COUNTER, counter);
                EXPECT_EQ(s.q.results.RESULT_LOADED, overwrite ? 1 : 0);
            }
        }
    }
}

// A journal that cannot be made whole and certain on the disk, made under its maker's own name
// and then named (a share that gives a file a second name) or made at its name (one that does
// not): the save writes nothing, says "ERROR" naming the journal, and leaves no journal behind
// under either name for a later take-back to stumble on.
TEST(SaveButton, AJournalThatCannotBeMadeLeavesNothing) {
    const struct {
        const char* what;
        int linkRefusal;
        int failingWrite, failingFlush;  // 0: none
    } cases[] = {
        {"its bytes, named after", 0, 1, 0},
        {"its naming's flush", 0, 0, 1},
        {"its bytes under its own name, no second names", EPERM, 1, 0},
        {"its bytes at its name, no second names", EPERM, 2, 0},
        {"its folder's flush at its name, no second names", EPERM, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedDisk disk;
        disk.refuseLinks(c.linkRefusal);
        Station s;
        s.store({"first"});
        s.typeExamination("Sato");
        const auto before = s.allFiles();
        if (c.failingWrite) disk.failNthWrite(c.failingWrite, EIO);
        if (c.failingFlush) disk.failNthFolderFlush(c.failingFlush, EIO);
        s.click("BUTTON169", {AnsYes});
        disk.failNthWrite(0, 0);
        disk.failNthFolderFlush(0, 0);
        EXPECT_TRUE(s.allFiles() == before);
        for (const auto& entry : std::filesystem::directory_iterator("Zornak_F"))
            EXPECT_EQ(entry.path().filename().string().find("JOURNAL"), std::string::npos) << entry.path();
        ASSERT_FALSE(s.r.h.svc.dialogs.boxes.empty());
        EXPECT_EQ(s.r.h.svc.dialogs.boxes.back().title, "ERROR");
        EXPECT_NE(s.r.h.svc.dialogs.boxes.back().text.find("Zornak_F\\JOURNAL.QV"), std::string::npos);
        EXPECT_EQ(s.control("EDIT84").text(), "Sato");
    }
}

// Uneven files (a shorter images or comments file): the new record takes DATA_A's count + 1 in
// all three, the shorter ones padded with blank records first.
TEST(SaveButton, UnevenFilesAreRealigned) {
    Station s;
    s.store({"first", "second", "third"});
    std::filesystem::resize_file("Zornak_F/DATA_B.QV", 2000);
    std::filesystem::resize_file("Zornak_F/DATA_C.QV", 2000 + 700);  // and a torn tail
    s.typeExamination("fourth");
    s.click("BUTTON169", {AnsYes});
    for (const char* f : kFiles) EXPECT_EQ(s.file(f).size(), 4u * 2000) << f;
    EXPECT_EQ(s.storedName(4), "fourth");
    EXPECT_EQ(s.record("DATA_B.QV", 4).substr(50, 10), rt::sj(u8"画像の説明"));
    EXPECT_EQ(s.record("DATA_B.QV", 2).substr(50, 50), rt::Bytes(50, ' '));
}

// A shorter images or comments file is padded with its blank records in one write: a save
// writes the journal, the padding and the record of each shorter file, and the values record.
TEST(SaveButton, PaddingIsOneWritePerFile) {
    testing_support::ScriptedDisk disk;
    Station s;
    s.store({"first"});
    std::string values = s.file("DATA_A.QV");
    for (int n = 0; n < 49; ++n) values += s.record("DATA_A.QV", 1);
    s.r.h.folder.write("Zornak_F/DATA_A.QV", values);  // 50 results, one image and comment record
    s.typeExamination("fifty-first");
    int writes = 0;
    disk.watchWrites([&](off_t, size_t) { ++writes; });
    s.click("BUTTON169", {AnsYes});
    disk.watchWrites(nullptr);
    EXPECT_EQ(writes, 6);
    for (const char* f : kFiles) EXPECT_EQ(s.file(f).size(), 51u * 2000) << f;
    EXPECT_EQ(s.storedName(51), "fifty-first");
    EXPECT_EQ(s.record("DATA_B.QV", 2), s.record("DATA_B.QV", 50));
    EXPECT_EQ(s.record("DATA_B.QV", 2).substr(50, 50), rt::Bytes(50, ' '));
    EXPECT_EQ(s.record("DATA_B.QV", 51).substr(50, 10), rt::sj(u8"画像の説明"));
}

// A values file holding as many records as the list can show (a damaged or foreign file, here
// sparse): the next number is refused before anything is padded or written, with the "ERROR"
// box naming the values file.
TEST(SaveButton, ARecordNumberBeyondTheListIsRefused) {
    Station s;
    s.store({"first"});
    for (const char* f : kFiles)
        std::filesystem::resize_file(std::string("Zornak_F/") + f,
                                     std::uintmax_t{results::kLargestListedRecord} * 2000);
    s.typeExamination("Sato");
    s.click("BUTTON169", {AnsYes});
    for (const char* f : kFiles)
        EXPECT_EQ(std::filesystem::file_size(std::string("Zornak_F/") + f),
                  std::uintmax_t{results::kLargestListedRecord} * 2000)
            << f;
    EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
    ASSERT_FALSE(s.titles().empty());
    EXPECT_EQ(s.titles().back(), "ERROR");
    EXPECT_NE(s.r.h.svc.dialogs.boxes.back().text.find("Zornak_F\\DATA_A.QV"), std::string::npos);
    EXPECT_EQ(s.control("EDIT84").text(), "Sato");
}

struct CloseCase {
    const char* what;
    bool opened;
    const char* patient;
    bool folderThere;
    std::vector<int> answers;         // after the exit question's Yes
    std::vector<const char*> titles;  // after the exit question's box
    bool ends;
    long writtenAt;
};

// The save on close: the same writer as SAVE; the window is not cleared, the program ends only
// when the examination is stored or given up.
TEST(SaveOnClose, EachPathEndsOrStays) {
    const rt::Bytes saveTitle = rt::sj(u8"ファイルの保存");
    const CloseCase cases[] = {
        {"do not save", false, "Sato", true, {AnsNo}, {"save?"}, true, 0},
        {"Cancel", false, "Sato", true, {AnsCancel}, {"save?"}, false, 0},
        {"save new", false, "Sato", true, {AnsYes}, {"save?"}, true, 3},
        {"overwrite", true, "Sato", true, {AnsYes, AnsYes}, {"save?", "SAVE FILE"}, true, 1},
        {"overwrite Cancel", true, "Sato", true, {AnsYes, AnsCancel}, {"save?", "SAVE FILE"}, false, 0},
        {"no name", false, "", true, {AnsYes}, {"save?", "NO NAME"}, false, 0},
        {"folder gone", false, "Sato", false, {AnsYes}, {"save?", "File Not Found"}, false, 0},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Station s;
        s.store({"first", "second"});
        s.q.results.RESULT_LOADED = c.opened ? 1 : 0;
        s.q.results.SELECTED_RECORD_NO = c.opened ? "      1 " : "";
        s.typeExamination(c.patient);
        if (!c.folderThere) std::filesystem::rename("Zornak_F", "Moved");
        const auto before = s.allFiles();
        s.r.h.svc.dialogs.answer(AnsYes);
        for (int a : c.answers) s.r.h.svc.dialogs.answer(a);
        bool ended = false;
        try {
            s.r.main().userRequestClose();
        } catch (const rt::ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends);
        std::vector<rt::Bytes> expected;
        for (const char* t : c.titles) expected.push_back(std::string(t) == "save?" ? saveTitle : rt::Bytes(t));
        std::vector<rt::Bytes> shown = s.titles();
        ASSERT_FALSE(shown.empty());
        shown.erase(shown.begin());  // the exit question
        EXPECT_EQ(shown, expected);
        if (c.writtenAt == 0) {
            if (c.folderThere) {
                EXPECT_TRUE(s.allFiles() == before);
            }
            continue;
        }
        EXPECT_EQ(s.storedName(c.writtenAt), "Sato");
        for (const char* f : kFiles) EXPECT_EQ(s.records(f), c.opened ? 2 : 3) << f;
    }
}

}  // namespace

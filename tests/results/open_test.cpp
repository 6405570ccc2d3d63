// OPEN, the result window's list and the open of a stored result, CANCEL, and the counter each
// leaves behind.
#include <cerrno>
#include <filesystem>
#include <functional>

#include "results/result_records.hpp"
#include "results_fixture.hpp"
#include "rt/records.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;

// Wraps a Station with the result window's helpers; window() dereferences FORM10 unchecked, so it
// and list() are only for use while the window is open. open() queues the reminder's answers
// before pressing OPEN.
struct Opened : Station {
    rt::Form& window() { return *q.results.FORM10; }
    rt::Control& list() { return window().control("LIST4"); }
    void open(const std::vector<int>& answers = {}) { click("BUTTON168", answers); }
    void press(const char* button) {
        window().control(button).userClick();
        settle();
    }
    // A negative line skips the selection, so the double click meets the list with nothing chosen.
    // The settle between the selection and the double click lets the selection's handling finish
    // first.
    void doubleClick(int line) {
        if (line >= 0) list().userSelect(line);
        settle();
        list().userDoubleClick();
        settle();
    }
    // Rewrites one field of a stored DATA_A record.
    void storeRaw(long k, const std::function<void(results::RecordA&)>& change) {
        rt::RecordFile a("Zornak_F\\DATA_A.QV", 2000);
        results::RecordA rec = results::decodeA(a.read(k));
        change(rec);
        a.write(k, results::encode(rec));
    }
};

TEST(ResultWindow, ListsNewestFirstAndOpensALineBackIntoTheMainWindow) {
    Opened s;
    s.store({"first", "second", "third"});
    s.control("EDIT7").setFocus();
    s.open();
    ASSERT_TRUE(s.q.rt.alive(s.q.results.FORM10));
    EXPECT_FALSE(s.r.main().enabled());
    ASSERT_EQ(s.list().itemCount(), 3);
    // Newest first: "third", stored last, is record 3 and is shown on the first line, numbered 1.
    EXPECT_EQ(s.list().item(0).substr(0, 38), "       1 |      3 | third             ");
    EXPECT_EQ(s.window().control("CHECK39").check(), 1);  // "100" when "KENSU" holds nothing
    EXPECT_EQ(s.window().control("BUTTON229").text(), "CANCEL");

    // A comment line set to something else beforehand, so the check below shows that the open
    // replaced it from the comments file.
    s.q.images.COMMENT_LINE(2) = "other";
    s.doubleClick(1);  // "second"
    EXPECT_FALSE(s.q.rt.alive(s.q.results.FORM10));
    EXPECT_TRUE(s.r.main().enabled());
    EXPECT_EQ(s.control("EDIT84").text(), "second");
    EXPECT_EQ(s.control("EDIT72").text(), "4.5");
    EXPECT_EQ(s.control("EDIT2").text(), "3");
    EXPECT_EQ(s.q.counting.ITEM_COUNT(1), 3);
    EXPECT_EQ(s.control("EDIT71").text(), "3");
    EXPECT_EQ(s.q.program.SUBJECT_SEX, 1);
    EXPECT_EQ(s.q.images.COMMENT_LINE(2).substr(0, 8), " comment");
    EXPECT_EQ(s.q.images.IMAGE_SHEET_TEXT(1).size(), 50u);
    EXPECT_EQ(s.q.results.RESULT_LOADED, 1);
    EXPECT_EQ(s.q.results.SELECTED_RECORD_NO, "      2 ");
    EXPECT_TRUE(s.q.counting.bound.key->hasFocus());
    // Clean after the open: one change by the operator makes closing ask.
    EXPECT_EQ(s.q.program.CHANGE_COUNTER, 1);
    s.control("EDIT156").userSetText("2026/12/13");
    s.settle();
    EXPECT_GE(s.q.program.CHANGE_COUNTER, 2);
}

// A way to spoil the stored files between the reading of the list and the open of a line.
struct BadOpen {
    const char* what;
    std::function<void(Opened&)> spoil;
};

// An open that cannot read the result whole changes nothing: not the screen, not the opened
// record's number.
TEST(ResultWindow, AFailedOpenChangesNothing) {
    const BadOpen cases[] = {
        {"record gone", [](Opened&) { std::filesystem::resize_file("Zornak_F/DATA_A.QV", 2000); }},
        {"count too large",
         [](Opened& s) { s.storeRaw(2, [](results::RecordA& a) { a.value(results::countSlot(5)) = "99999"; }); }},
        {"folder gone", [](Opened&) { std::filesystem::rename("Zornak_F", "Moved"); }},
        {"images file unreadable",
         [](Opened&) {
             std::filesystem::remove("Zornak_F/DATA_B.QV");
             std::filesystem::create_directory("Zornak_F/DATA_B.QV");
         }},
    };
    for (const BadOpen& c : cases) {
        SCOPED_TRACE(c.what);
        Opened s;
        s.store({"first", "second"});
        s.typeExamination("onscreen");
        // A record number that was not stored, so a failed open that still set the chosen number
        // would show here.
        s.q.results.SELECTED_RECORD_NO = "      9 ";
        // The typed name counts as unsaved, so OPEN reminds first. Cancel goes on to the list,
        // while OK would go back to SAVE, as TheReminderOkGoesBackToSave shows.
        s.open({AnsCancel});
        // Spoiled only after the list was read, so both lines are still listed and only the open
        // meets the damage.
        c.spoil(s);
        s.r.h.svc.dialogs.boxes.clear();
        s.doubleClick(0);
        EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"File Not Found"});
        EXPECT_TRUE(s.q.rt.alive(s.q.results.FORM10));
        EXPECT_EQ(s.control("EDIT84").text(), "onscreen");
        EXPECT_EQ(s.q.counting.ITEM_COUNT(1), 3);
        EXPECT_EQ(s.q.results.SELECTED_RECORD_NO, "      9 ");
        EXPECT_EQ(s.q.results.RESULT_LOADED, 0);
    }
}

// With line -1 the double click comes with no line chosen: one beep, the window stays, and the
// remembered record number is untouched.
TEST(ResultWindow, NoLineChosenBeepsAndKeepsTheWindow) {
    Opened s;
    s.store({"first"});
    s.q.results.SELECTED_RECORD_NO = "      4 ";
    s.open();
    s.doubleClick(-1);
    EXPECT_EQ(s.r.h.svc.media.beeps, 1);
    EXPECT_TRUE(s.q.rt.alive(s.q.results.FORM10));
    EXPECT_EQ(s.q.results.SELECTED_RECORD_NO, "      4 ");
}

TEST(ResultWindow, ShorterImageAndCommentFilesGiveBlankSheets) {
    Opened s;
    s.store({"first", "second"});
    // The images file is cut short and the comments file is gone, so record 2 has neither. The
    // values set below show that the open blanks the sheets rather than keeping what was on
    // screen.
    std::filesystem::resize_file("Zornak_F/DATA_B.QV", 2000);
    std::filesystem::remove("Zornak_F/DATA_C.QV");
    s.q.images.IMAGE_PATH(1) = "previous.jpg";
    s.q.images.COMMENT_LINE(1) = "previous";
    s.open();
    s.doubleClick(0);  // "second": record 2
    EXPECT_EQ(s.control("EDIT84").text(), "second");
    EXPECT_EQ(s.q.images.IMAGE_PATH(1), "");
    EXPECT_EQ(rt::trim(s.q.images.COMMENT_LINE(1)), "");
}

// The unsaved-changes counter: OPEN remembers it and CANCEL gives it back, so a change made
// before looking at the list still makes closing ask.
TEST(ResultWindow, CancelGivesTheCounterBack) {
    Opened s;
    s.typeExamination("unsaved");
    const std::int32_t counter = s.q.program.CHANGE_COUNTER;
    // Typing raised the counter to at least 2, so a counter given back can be told apart from the
    // 1 that an open leaves behind.
    ASSERT_GE(counter, 2);
    s.open({AnsCancel});
    s.press("BUTTON229");
    EXPECT_FALSE(s.q.rt.alive(s.q.results.FORM10));
    EXPECT_TRUE(s.r.main().enabled());
    EXPECT_EQ(s.q.program.CHANGE_COUNTER, counter);
    EXPECT_EQ(s.control("EDIT84").text(), "unsaved");
    EXPECT_TRUE(s.q.counting.bound.key->hasFocus());
}

// OK to the reminder goes back to SAVE: the window never opens and the unsaved count is kept.
TEST(ResultWindow, TheReminderOkGoesBackToSave) {
    Opened s;
    s.typeExamination("unsaved");
    s.open({AnsOk});
    EXPECT_FALSE(s.q.rt.alive(s.q.results.FORM10));
    EXPECT_GE(s.q.program.CHANGE_COUNTER, 2);
}

TEST(ResultWindow, DisplayCountIsStoredAndBoundsTheList) {
    Opened s;
    s.store({"a", "b", "c"});
    s.storeRaw(2, [](results::RecordA& a) { a.name = results::kDeletedMark; });
    // A stored display count of 1, so only the newest line, record 3, is listed.
    s.r.h.folder.write("XR_SYSTEM/KENSU", "1  " + std::string(253, '\0'));
    s.open();
    ASSERT_EQ(s.list().itemCount(), 1);
    EXPECT_EQ(s.list().item(0).substr(0, 20), "       1 |      3 | ");
    // CHECK38 stores "50 " in KENSU and relists with that bound. Records 3 and 1 are listed, and
    // the deleted record 2 is passed over.
    s.window().control("CHECK38").userClick();
    s.settle();
    EXPECT_EQ(s.r.h.folder.read("XR_SYSTEM/KENSU").substr(0, 3), "50 ");
    ASSERT_EQ(s.list().itemCount(), 2);  // the deleted record 2 is skipped
    EXPECT_EQ(s.list().item(1).substr(0, 20), "       2 |      1 | ");
}

// A choice that cannot be stored changes nothing the window shows: the count in force, the search
// text and the list stay; only the other boxes lose their tick. A settings folder that cannot be
// looked at is told as the window's start tells it.
TEST(ResultWindow, ADisplayCountThatCannotBeStoredLeavesTheListAsItWas) {
    // Declared before the cases because their lambdas hold it by reference.
    testing_support::ScriptedDisk disk;
    const struct {
        const char* what;
        std::function<void()> breakIt;
        const char* box;
    } cases[] = {
        {"no settings folder", [] { std::filesystem::rename("XR_SYSTEM", "XR_MOVED"); }, "File Not Found"},
        {"a settings folder on a share that cannot answer for it", [&] { disk.failLooksAt("XR_SYSTEM", EIO); },
         "File Not Found"},
        {"a settings folder that may not be looked at", [&] { disk.failLooksAt("XR_SYSTEM", EACCES); },
         "File Not Found"},
        {"\"KENSU\" not writable",
         [] {
             std::filesystem::remove("XR_SYSTEM/KENSU");
             std::filesystem::create_directory("XR_SYSTEM/KENSU");
         },
         "ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opened s;
        s.store({"a", "b"});
        s.open();
        ASSERT_EQ(s.list().itemCount(), 2);
        s.window().control("EDIT171").setText("b");
        c.breakIt();
        s.window().control("CHECK38").userClick();
        s.r.h.runLoop();  // tells whether the program ended
        // The looks fail no longer, so the checks below read the files as they are.
        disk.failLooksAt("", 0);
        EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{c.box});
        EXPECT_FALSE(s.r.h.ended());
        // The remaining checks read the window, so a case whose program ended, already reported
        // above, stops here.
        if (s.r.h.ended()) continue;
        // Still the count in force before the click, even though CHECK38 asked for another.
        EXPECT_EQ(s.q.results.DISPLAY_COUNT, "100");
        EXPECT_EQ(s.window().control("EDIT171").text(), "b");
        EXPECT_EQ(s.list().itemCount(), 2);
        EXPECT_EQ(s.window().control("CHECK39").check(), 0);  // the other boxes are unticked all the same
    }
}

// Without the settings folder the window still opens, but it lists nothing. CANCEL still gives the
// main window back.
TEST(ResultWindow, WithoutTheSettingsFolderTheListStaysEmpty) {
    Opened s;
    s.store({"a"});
    std::filesystem::rename("XR_SYSTEM", "XR_MOVED");
    s.open();
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"File Not Found"});
    EXPECT_EQ(s.list().itemCount(), 0);
    s.press("BUTTON229");
    EXPECT_TRUE(s.r.main().enabled());
}

// NEW: the reminder, then the clearing; the opened record is forgotten.
TEST(NewExamination, ClearsAndForgetsTheOpenedRecord) {
    // answers are queued for the reminder and then for the give-up question. cleared tells whether
    // the screen should be emptied.
    struct Case {
        const char* what;
        std::vector<int> answers;
        bool cleared;
        bool masterOpen;  // Yes: the patient master opens over the main window
    } cases[] = {
        {"reminder OK", {AnsOk}, false, false},
        {"give up, Cancel", {AnsCancel, AnsCancel}, false, false},
        {"give up, No", {AnsCancel, AnsNo}, true, false},
        {"give up, Yes (the patient master)", {AnsCancel, AnsYes}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Station s;
        s.typeExamination("Sato");
        // Set directly, as if a record had been opened, so the clearing is seen to forget it.
        s.q.results.RESULT_LOADED = 1;
        s.q.results.SELECTED_RECORD_NO = "      1 ";
        s.click("BUTTON157", c.answers);
        EXPECT_EQ(s.control("EDIT84").text(), c.cleared ? "" : "Sato");
        EXPECT_EQ(s.q.results.RESULT_LOADED, c.cleared ? 0 : 1);
        EXPECT_EQ(s.r.main().enabled(), !c.masterOpen);
        EXPECT_EQ(s.q.people.FORM9.get() != nullptr, c.masterOpen);
        // The cases left uncleared stop here. Only a clearing resets the fields checked below.
        if (!c.cleared) continue;
        EXPECT_EQ(s.q.results.SELECTED_RECORD_NO, "");
        EXPECT_EQ(s.q.program.SUBJECT_SEX, 0);
        EXPECT_EQ(s.q.program.CHANGE_COUNTER, 1);
        EXPECT_EQ(s.control("EDIT71").text(), "");
    }
}

}  // namespace

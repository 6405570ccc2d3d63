// The patient master window: opening, the row click, Add or Change, Delete, Insert, File All
// Delete, the kana index, the entry ring, the take-over and CANCEL; the files it writes compared
// byte for byte with fixtures from an independent encoder; failures of the file.
#include <filesystem>

#include "people_fixture.hpp"

namespace people_test {
namespace {

using Master = People;

// Each test starts with the window already open over the three-patient fixture master. Rows 1 to 3
// are its three lines, and each expected fixture is that master after one action.
struct MasterOf3 : People {
    void SetUp() override {
        People::SetUp();
        put(kMaster, fixture("master3.txt"));
        openMaster();
    }
    // Checks the state after a successful Add, Change or Insert: no row chosen, no list selection
    // (-1), focus back on the kana field, and all five entry fields emptied. The context string
    // names the action when a check fails.
    void expectAddMode(const char* context) {
        EXPECT_EQ(q.program.SELECTED_ROW, 0) << context;
        EXPECT_EQ(q.program.ROW_CHOSEN, 0) << context;
        EXPECT_EQ(f9("LIST3").selection(), -1) << context;
        EXPECT_TRUE(f9("EDIT165").hasFocus()) << context;
        for (const char* f : {"EDIT165", "EDIT166", "EDIT167", "EDIT169", "EDIT170"})
            EXPECT_EQ(f9(f).text(), "") << context << " " << f;
    }
};

// RECORD_COUNT is preset to 57 so the test shows that opening resets the count rather than keeping
// it. With no master file the list is empty and no box appears.
TEST_F(Master, OpensOverTheHeldMainWindowWithAnEmptyListWhenThereIsNoMaster) {
    q.people.RECORD_COUNT = 57;  // left by another list window
    openMaster();
    EXPECT_EQ(q.people.RECORD_COUNT, 0);
    EXPECT_EQ(f9("LIST3").itemCount(), 0);
    EXPECT_FALSE(r.main().enabled());
    EXPECT_FALSE(r.main().topmost());
    EXPECT_TRUE(form9().topmost());
    EXPECT_EQ(form9().caption(), "Quorvex_New");
    EXPECT_EQ(f9("BUTTON177").text(), "Add or Change");
    EXPECT_EQ(f9("BUTTON185").text(), rt::sj(u8"ア"));
    EXPECT_EQ(f9("BUTTON228").text(), rt::sj(u8"ワ"));
    // The expected x is 14 plus 43 steps of 21 pixels; 43 is also the distance from BUTTON185 to
    // BUTTON228 in the numbering.
    EXPECT_EQ(f9("BUTTON228").def().x, 14 + 21 * 43);
    EXPECT_TRUE(boxes.boxes.empty());
    // The first add creates the master; a quote or line break typed into an item cannot break
    // the line (the list's writer stores the full-width quote and a blank).
    typePatient(u8"ア", u8"\"Ando\"\r\nIchiro", u8"", u8"");
    // No master existed, so this first line gets ID 1. Every item is quoted, the line ends CR LF,
    // and one closing byte follows the last line.
    click(f9("BUTTON177"));
    EXPECT_EQ(file(kMaster),
              "\"" + rt::sj(u8"ア") + "\",\"\xfa\x57" + "Ando\xfa\x57  Ichiro\",\"\",\"\",\"\",\"1\"\r\n\x1a");
    EXPECT_EQ(f9("LIST3").itemCount(), 1);
}

// Three masters that must read without a box: an empty file, one line of empty items, and unquoted
// items with blanks around them. The line of empty items has no kana name, so it gives no row.
TEST_F(Master, EmptyUnquotedAndEmptiedMastersRead) {
    const struct {
        const char* content;
        int rows;
    } cases[] = {
        {"", 0},
        {"\"\",\"\",\"\",\"\",\"\",\"\"\r\n\x1a", 0},
        {"A,Ando,S29/01/08,,M,1\r\nB , Baba ,,,,x\r\n", 2},
    };
    for (const auto& c : cases) {
        put(kMaster, c.content);
        openMaster();
        EXPECT_EQ(f9("LIST3").itemCount(), c.rows) << c.content;
        EXPECT_EQ(q.people.RECORD_COUNT, c.rows);
        EXPECT_TRUE(boxes.boxes.empty()) << c.content;
        // BUTTON172 closes the window, so the next openMaster starts afresh.
        click(f9("BUTTON172"));
    }
    // The last case's master is still on disk. Adding C rewrites every line quoted, drops the
    // blanks around B and Baba, and gives ID 2: "x" is no number, so 1 is the highest ID listed.
    openMaster();
    typePatient(u8"C", u8"", u8"", u8"");
    click(f9("BUTTON177"));
    EXPECT_EQ(file(kMaster),
              "\"A\",\"Ando\",\"S29/01/08\",\"\",\"M\",\"1\"\r\n\"B\",\"Baba\",\"\",\"\",\"\",\"x\"\r\n"
              "\"C\",\"\",\"\",\"\",\"\",\"2\"\r\n\x1a");
}

TEST_F(MasterOf3, ListsEveryPatientAndAClickShowsItsLineAsStored) {
    ASSERT_EQ(f9("LIST3").itemCount(), 3);
    EXPECT_EQ(q.people.RECORD_COUNT, 3);
    // Row numbers sit right-aligned in five characters, followed by " | ". So row 2 starts with
    // four blanks.
    EXPECT_EQ(f9("LIST3").item(1).substr(0, 8), "    2 | ");
    // The first three bytes of the file are replaced after the list was built. The click therefore
    // has to reread the file rather than reuse the list text.
    put(kMaster, fixture("master3.txt").replace(0, 3, "\" \xb1"));  // the file changed meanwhile
    chooseRow(1);
    // The leading blank stays: a click shows the item untrimmed.
    EXPECT_EQ(f9("EDIT165").text(), " \xb1");  // as the file holds it now, not trimmed
    chooseRow(2);
    EXPECT_EQ(f9("EDIT166").text(), rt::sj(u8"加藤 花子"));
    EXPECT_EQ(f9("EDIT167").text(), "H05/12/03");
    EXPECT_EQ(f9("EDIT169").text(), rt::sj(u8"女"));
    EXPECT_EQ(f9("EDIT170").text(), "3");
    // SELECTED_ROW is one-based, so list index 1 is row 2. ROW_CHOSEN 1 puts Add or Change into
    // change mode.
    EXPECT_EQ(q.program.SELECTED_ROW, 2);
    EXPECT_EQ(q.program.ROW_CHOSEN, 1);
}

// The typed ID 999 is ignored. The new line takes the next ID computed from the master, and the
// names are stored as add_expected.txt holds them.
TEST_F(MasterOf3, AddAppendsWithTheNextIdAndTheTypedIdIgnored) {
    typePatient(u8" タナカ", u8"田中 三郎 ", u8"S40/02/03", u8"男", "999");
    click(f9("BUTTON177"));
    EXPECT_EQ(file(kMaster), fixture("add_expected.txt"));
    EXPECT_EQ(f9("LIST3").itemCount(), 4);
    EXPECT_EQ(q.people.RECORD_COUNT, 4);
    expectAddMode("add");
    EXPECT_TRUE(boxes.boxes.empty());
}

// Change rewrites row 2's line in place. The entry row has no field for the line's reserved fourth
// item, and that item is carried over unchanged.
TEST_F(MasterOf3, ChangeReplacesTheChosenRowKeepingItsReservedItem) {
    chooseRow(2);
    typePatient(u8"キムラ", u8"木村 花子", u8"H05/12/04", u8"女", "30");
    click(f9("BUTTON177"));
    EXPECT_EQ(file(kMaster), fixture("change_expected.txt"));
    expectAddMode("change");
}

TEST_F(MasterOf3, AnEmptyKanaNameStoresNothing) {
    // Add mode: the box, the kana field emptied, the others kept.
    typePatient(u8"　 ", u8"田中", u8"", u8"");
    // A kana name of only full-width and ASCII blanks counts as empty.
    click(f9("BUTTON177"));
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"NO DATA"});
    EXPECT_EQ(boxes.boxes[0].text, rt::sj(u8"未入力です !    "));
    EXPECT_EQ(f9("EDIT166").text(), rt::sj(u8"田中"));
    // Change mode: still on the chosen row afterwards.
    chooseRow(3);
    f9("EDIT165").setText("");
    click(f9("BUTTON177"));
    // In change mode the refusal keeps row 3 chosen, so the operator can retype, and the file is
    // left as it was.
    EXPECT_EQ(q.program.ROW_CHOSEN, 1);
    EXPECT_EQ(q.program.SELECTED_ROW, 3);
    EXPECT_EQ(file(kMaster), fixture("master3.txt"));
}

// Delete has three outcomes. With no row chosen it shows the "not select" box. Answering No leaves
// the file and clears the choice. Answering Yes writes the master without that line.
TEST_F(MasterOf3, DeleteAsksAndDropsTheRowsLine) {
    click(f9("BUTTON178"));
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"not select"});
    EXPECT_EQ(boxes.boxes[0].text, rt::sj(u8"削除する項目が選択されていません。　　　　　　　"));

    chooseRow(2);
    // boxes.answer queues the reply for the next question box.
    boxes.answer(rt::box::AnsNo);
    click(f9("BUTTON178"));
    EXPECT_EQ(file(kMaster), fixture("master3.txt"));
    EXPECT_EQ(f9("LIST3").selection(), -1);
    EXPECT_EQ(q.program.ROW_CHOSEN, 0);

    chooseRow(2);
    boxes.answer(rt::box::AnsYes);
    click(f9("BUTTON178"));
    EXPECT_EQ(boxes.boxes.back().title, "DELETE");
    EXPECT_EQ(file(kMaster), fixture("delete_middle_expected.txt"));
    EXPECT_EQ(f9("LIST3").itemCount(), 2);
    // The former row 3 now shows as row 2.
    EXPECT_EQ(f9("LIST3").item(1).substr(0, 5), "    2");  // numbered afresh
    EXPECT_EQ(form9().pointer(), 0);
    EXPECT_TRUE(f9("EDIT165").hasFocus());
}

// master1.txt holds one patient. After it is deleted the file matches emptied_expected.txt, and
// the next add starts IDs at 1 again.
TEST_F(Master, DeletingTheOnlyPatientLeavesTheEmptyLine) {
    put(kMaster, fixture("master1.txt"));
    openMaster();
    chooseRow(1);
    boxes.answer(rt::box::AnsYes);
    click(f9("BUTTON178"));
    EXPECT_EQ(file(kMaster), fixture("emptied_expected.txt"));
    EXPECT_EQ(f9("LIST3").itemCount(), 0);
    EXPECT_EQ(q.people.RECORD_COUNT, 0);
    // Adding to the emptied master makes it the one new line with ID 1.
    typePatient(u8"ア", u8"", u8"", u8"");
    click(f9("BUTTON177"));
    EXPECT_EQ(file(kMaster), "\"" + rt::sj(u8"ア") + "\",\"\",\"\",\"\",\"\",\"1\"\r\n\x1a");
}

TEST_F(MasterOf3, InsertPutsTheNewPatientBeforeTheChosenRow) {
    typePatient(u8"タナカ", u8"田中 三郎", u8"S40/02/03", u8"男");
    // Insert needs a chosen row. Without one it shows this box and writes nothing.
    click(f9("BUTTON179"));
    EXPECT_EQ(boxes.boxes.back().text, rt::sj(u8"挿入箇所が選択されていません。　　　　　　　"));
    chooseRow(2);
    typePatient(u8"タナカ", u8"田中 三郎", u8"S40/02/03", u8"男");
    boxes.answer(rt::box::AnsYes);
    // With row 2 chosen and Yes queued, the new line goes in before row 2's line.
    click(f9("BUTTON179"));
    EXPECT_EQ(boxes.boxes.back().title, "INSERT");
    EXPECT_EQ(file(kMaster), fixture("insert_expected.txt"));
    EXPECT_EQ(f9("LIST3").itemCount(), 4);
    expectAddMode("insert");
}

// File All Delete asks two questions, and a No to the second leaves the master untouched. Two Yes
// answers empty the master, beep once and clear the choice.
TEST_F(MasterOf3, FileAllDeleteAsksTwiceAndLeavesNoRowChosen) {
    chooseRow(2);
    boxes.answer(rt::box::AnsYes);
    boxes.answer(rt::box::AnsNo);
    click(f9("BUTTON184"));
    EXPECT_EQ(file(kMaster), fixture("master3.txt"));
    boxes.answer(rt::box::AnsYes);
    boxes.answer(rt::box::AnsYes);
    click(f9("BUTTON184"));
    EXPECT_EQ(file(kMaster), fixture("emptied_expected.txt"));
    EXPECT_EQ(f9("LIST3").itemCount(), 0);
    EXPECT_EQ(r.h.svc.media.beeps, 1);
    // The next Add or Change adds the typed patient, it does not change a row that is gone.
    EXPECT_EQ(q.program.ROW_CHOSEN, 0);
    EXPECT_EQ(q.program.SELECTED_ROW, 0);
    typePatient(u8"ア", u8"", u8"", u8"");
    click(f9("BUTTON177"));
    EXPECT_EQ(f9("LIST3").itemCount(), 1);
    boxes.boxes.clear();
    boxes.answer(rt::box::AnsYes);
    boxes.answer(rt::box::AnsYes);
    // Both Yes answers are used by the first click, which empties the master. The second click
    // finds it already empty and shows "File Already Delete" without asking.
    click(f9("BUTTON184"));
    click(f9("BUTTON184"));
    EXPECT_EQ(titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete", "File Already Delete"}));
}

TEST_F(MasterOf3, KanaIndexChoosesTheFirstMatchingPatient) {
    // BUTTON190 chooses the first matching patient: list index 1, so SELECTED_ROW is 2. The row's
    // fields load as a click would load them.
    click(f9("BUTTON190"));  // カ
    EXPECT_EQ(f9("LIST3").selection(), 1);
    EXPECT_EQ(f9("EDIT166").text(), rt::sj(u8"加藤 花子"));
    EXPECT_EQ(q.program.SELECTED_ROW, 2);
    EXPECT_EQ(q.program.ROW_CHOSEN, 1);
    EXPECT_EQ(q.people.CHOSEN_KANA, rt::sj(u8"カ"));
    // No match with no row selected: nothing chosen, so Add or Change adds.
    f9("LIST3").setSelection(-1);
    click(f9("BUTTON228"));  // ワ
    EXPECT_EQ(q.program.SELECTED_ROW, 0);
    EXPECT_EQ(q.program.ROW_CHOSEN, 0);
    EXPECT_EQ(f9("EDIT166").text(), rt::sj(u8"加藤 花子"));  // the fields as they were
}

// Enter moves focus round 165, 166, 167, 169 and back to 165, tidying the text and setting an IME
// mode for each field. Unlike the main window's header, it leaves SUBJECT_SEX and CHANGE_COUNTER
// alone.
TEST_F(MasterOf3, EntryRingNormalisesWithoutCountingAChange) {
    r.h.svc.clock.date = {2024, 7, 15};
    q.program.CHANGE_COUNTER = 0;
    q.program.SUBJECT_SEX = 2;
    enter(f9("EDIT165"), rt::sj(u8" タナカ "));
    EXPECT_EQ(f9("EDIT165").text(), rt::sj(u8"タナカ"));
    EXPECT_TRUE(f9("EDIT166").hasFocus());
    EXPECT_EQ(form9().imeMode(), 4);
    enter(f9("EDIT166"), rt::sj(u8"田中"));
    EXPECT_TRUE(f9("EDIT167").hasFocus());
    EXPECT_EQ(form9().imeMode(), 2);
    // "r1.5.1" becomes an upper-case era letter followed by a two-digit year, month and day.
    enter(f9("EDIT167"), "r1.5.1");
    EXPECT_EQ(f9("EDIT167").text(), "R01/05/01");
    EXPECT_TRUE(f9("EDIT169").hasFocus());
    enter(f9("EDIT169"), "1");
    EXPECT_EQ(f9("EDIT169").text(), rt::sj(u8"男"));
    EXPECT_TRUE(f9("EDIT165").hasFocus());
    EXPECT_EQ(form9().imeMode(), 5);
    EXPECT_EQ(q.program.SUBJECT_SEX, 2);
    EXPECT_EQ(q.program.CHANGE_COUNTER, 0);
    // Month 13 is refused with the "BAD NAME" box. The field is emptied and keeps focus for
    // retyping.
    enter(f9("EDIT167"), "T1/13/1");
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"BAD NAME"});
    EXPECT_EQ(f9("EDIT167").text(), "");
    EXPECT_TRUE(f9("EDIT167").hasFocus());
}

// The clock stands at 2025-04-24 and the birthday is H05/12/03, that is 1993-12-03. 2025 minus
// 1993 is 32, and December 3 has not come yet, so the age is 31.
TEST_F(MasterOf3, DoubleClickTakesThePatientIntoTheHeaderAndCloses) {
    r.h.svc.clock.date = {2025, 4, 24};
    r.control("EDIT2").setText("5");
    chooseRow(2);
    f9("LIST3").userDoubleClick();
    ASSERT_TRUE(loop());
    EXPECT_EQ(q.people.FORM9.get(), nullptr);
    EXPECT_EQ(r.control("EDIT84").text(), rt::sj(u8"加藤 花子"));
    EXPECT_EQ(r.control("EDIT85").text(), "H05/12/03");
    EXPECT_EQ(r.control("EDIT86").text(), "31");
    EXPECT_EQ(r.control("EDIT87").text(), rt::sj(u8"女"));
    EXPECT_EQ(r.control("EDIT88").text(), "3");
    EXPECT_EQ(q.program.SUBJECT_SEX, 2);
    EXPECT_TRUE(r.main().enabled());
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
    // CHANGE_COUNTER ends at 1, the clean value, once the events raised by filling the header have
    // run.
    EXPECT_EQ(q.program.CHANGE_COUNTER, 1);      // clean once the refresh's own events have run
    EXPECT_EQ(r.control("CHECK45").check(), 1);  // no "SUMOI_HYOU" stored: percentages
}

// "H5/12/3" is not in the stored two-digit form. The take-over refuses it with a box, leaves the
// header as it was, and keeps the window open.
TEST_F(Master, TakeOverRefusesABadBirthdayWithoutTouchingTheHeader) {
    put(kMaster, "\"A\",\"Kato\",\"H5/12/3\",\"\",\"F\",\"3\"\r\n\"B\",\"Sato\",\"S29/01/08\",\"\",\"2\",\"4\"\r\n");
    openMaster();
    r.control("EDIT84").setText("Before");
    q.program.SUBJECT_SEX = 1;
    chooseRow(1);
    f9("LIST3").userDoubleClick();
    ASSERT_TRUE(loop());
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"bad name"});
    EXPECT_EQ(boxes.boxes[0].text, rt::sj(u8"生年月日の書式が違います。    "));
    EXPECT_EQ(r.control("EDIT84").text(), "Before");
    EXPECT_NE(q.people.FORM9.get(), nullptr);
    // A sex that is no sex word: the field emptied and the subject's sex unset.
    chooseRow(2);
    f9("LIST3").userDoubleClick();
    ASSERT_TRUE(loop());
    EXPECT_EQ(r.control("EDIT84").text(), "Sato");
    EXPECT_EQ(r.control("EDIT87").text(), "");
    EXPECT_EQ(q.program.SUBJECT_SEX, 0);
}

// With no row chosen, a double-click only beeps, and the window stays open.
TEST_F(Master, DoubleClickWithoutARowBeeps) {
    openMaster();
    f9("LIST3").userDoubleClick();
    ASSERT_TRUE(loop());
    EXPECT_EQ(r.h.svc.media.beeps, 1);
    EXPECT_NE(q.people.FORM9.get(), nullptr);
}

TEST_F(Master, CancelRestoresTheDisplayModeAndCleanState) {
    // There are two runs. With no SUMOI_HYOU stored, CANCEL checks CHECK45. With a stored record
    // starting "0", padded to 256 bytes (3 + 253), it checks CHECK46.
    for (const char* stored : {"", "0  "}) {
        if (*stored) put("XR_SYSTEM/SUMOI_HYOU", std::string(stored) + std::string(253, ' '));
        r.control("EDIT84").setText("Kept");
        openMaster();
        click(f9("BUTTON172"));
        EXPECT_EQ(q.people.FORM9.get(), nullptr);
        EXPECT_EQ(r.control("CHECK45").check(), *stored ? 0 : 1) << stored;
        EXPECT_EQ(r.control("CHECK46").check(), *stored ? 1 : 0) << stored;
        EXPECT_EQ(q.program.CHANGE_COUNTER, 1);  // the clean value
        EXPECT_TRUE(r.control("EDIT7").hasFocus());
        EXPECT_TRUE(r.main().enabled());
        EXPECT_EQ(r.control("EDIT84").text(), "Kept");
    }
}

// Hand-edited masters: a row is the named line it shows, every action acts on that line, and a
// line without a kana name stays where it stands.
TEST_F(Master, RowsAreTheNamedLinesOfAHandEditedMaster) {
    put(kMaster, "\"\",\"note\",\"\",\"\",\"\",\"\"\r\n\"A\",\"Ando\",\"S29/01/08\",\"\",\"\",\"5\"\r\n\"B\",\"Baba\"");
    openMaster();
    ASSERT_EQ(f9("LIST3").itemCount(), 2);
    chooseRow(1);
    EXPECT_EQ(f9("EDIT166").text(), "Ando");
    chooseRow(2);
    EXPECT_EQ(f9("EDIT166").text(), "Baba");  // the short last line reads its missing items as empty
    chooseRow(1);
    boxes.answer(rt::box::AnsYes);
    click(f9("BUTTON178"));
    // The unnamed line stays first. Baba's short line is written out with all six items and the
    // closing byte.
    EXPECT_EQ(file(kMaster), "\"\",\"note\",\"\",\"\",\"\",\"\"\r\n\"B\",\"Baba\",\"\",\"\",\"\",\"\"\r\n\x1a");
}

TEST_F(Master, UnreadableOrUnwritableMasterIsReportedAndNothingIsLost) {
    // A directory standing at the master's path makes it unreadable. Opening shows an ERROR box
    // that names MEIBO_DOC, and Add then shows a second box.
    std::filesystem::create_directories(r.h.folder.path() / "XR_SYSTEM" / "MEIBO_DOC");
    openMaster();
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_NE(boxes.boxes[0].text.find("MEIBO_DOC"), rt::Bytes::npos);
    typePatient(u8"ア", u8"Ando", u8"", u8"");
    click(f9("BUTTON177"));
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(f9("EDIT166").text(), "Ando");  // what was typed stays
    click(f9("BUTTON172"));

    // Readable but not writable: the file stays as it was, the list shows it, the typing stays.
    std::filesystem::remove(r.h.folder.path() / "XR_SYSTEM" / "MEIBO_DOC");
    put(kMaster, fixture("master3.txt"));
    // A directory at the sibling MEIBO_DOC.qvtmp lets the read work but makes the write fail, so
    // the master stays byte for byte as it was.
    std::filesystem::create_directories(r.h.folder.path() / "XR_SYSTEM" / "MEIBO_DOC.qvtmp");
    boxes.boxes.clear();
    openMaster();
    typePatient(u8"タ", u8"Tanaka", u8"", u8"");
    click(f9("BUTTON177"));
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(file(kMaster), fixture("master3.txt"));
    EXPECT_EQ(f9("LIST3").itemCount(), 3);
    EXPECT_EQ(f9("EDIT166").text(), "Tanaka");
}

// 20000 lines stop the opening with FILE FULL after 19999 records are counted and 19998 are
// listed.
TEST_F(Master, AFullMasterRefusesAddAndInsertAndTheOpeningStops) {
    std::string lines;
    for (int i = 1; i <= 20000; ++i) lines += "\"A\",\"\",\"\",\"\",\"\",\"" + std::to_string(i) + "\"\r\n";
    put(kMaster, lines);
    openMaster();
    ASSERT_EQ(titles(), std::vector<rt::Bytes>{"FILE FULL"});
    EXPECT_EQ(boxes.boxes[0].text.substr(0, 26), rt::sj(u8"ファイルの容量が満杯です。"));
    EXPECT_EQ(f9("LIST3").itemCount(), 19998);
    EXPECT_EQ(q.people.RECORD_COUNT, 19999);
    typePatient(u8"イ", u8"Ito", u8"", u8"");
    // Add is refused with FILE FULL and no question. Insert asks INSERT first and is then refused.
    // The file stays the same.
    click(f9("BUTTON177"));
    EXPECT_EQ(f9("EDIT166").text(), "Ito");
    chooseRow(5);
    typePatient(u8"イ", u8"Ito", u8"", u8"");
    boxes.answer(rt::box::AnsYes);
    click(f9("BUTTON179"));
    EXPECT_EQ(titles(), (std::vector<rt::Bytes>{"FILE FULL", "FILE FULL", "INSERT", "FILE FULL"}));
    EXPECT_EQ(file(kMaster), lines);
    EXPECT_EQ(f9("EDIT166").text(), "Ito");
}

}  // namespace
}  // namespace people_test

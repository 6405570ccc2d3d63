// The staff lists window: opened by the "Add" spot; record, choose and delete on either list;
// CANCEL refills the main window's choosers; the captions of the two lists.
#include <filesystem>

#include "people_fixture.hpp"

namespace people_test {
namespace {

using Staff = People;

// The doctors' list holds the three names of staff3.txt, and there is no technicians' list.
struct StaffOf3 : People {
    void SetUp() override {
        People::SetUp();
        put(kDoctors, fixture("staff3.txt"));
        openStaff();
    }
};

// ROW_CHOSEN and RECORD_COUNT are preset to show that opening resets both. Focus lands on EDIT154
// with IME mode 4.
TEST_F(Staff, AddSpotOpensTheWindowOverTheHeldMainWindow) {
    q.program.ROW_CHOSEN = 1;
    q.people.RECORD_COUNT = 57;
    openStaff();
    EXPECT_EQ(form5().caption(), "Quorvex_Add");
    EXPECT_TRUE(form5().topmost());
    EXPECT_FALSE(r.main().enabled());
    EXPECT_EQ(f5("LIST1").itemCount(), 0);
    EXPECT_EQ(q.people.RECORD_COUNT, 0);
    EXPECT_EQ(q.program.ROW_CHOSEN, 0);
    EXPECT_EQ(f5("BUTTON164").text(), "Record (New/Change)");
    EXPECT_TRUE(f5("EDIT154").hasFocus());
    EXPECT_EQ(form5().imeMode(), 4);
}

// The captions over the two lists: whole up to 20 bytes, else 18 bytes (never half a character)
// and "･･･"; each drawn twice, its shadow one pixel right of and below it.
TEST_F(Staff, CaptionsOverTheListsAreCut) {
    // Caption 1 is 20 bytes and three blanks: the blanks go and it fits whole. Caption 2 is 17
    // digits and two double-byte characters, over 20 bytes, so it is cut to 18. The first
    // double-byte character would straddle byte 18, so 17 bytes stay and "･･･" follows.
    q.people.OPTION_LIST_CAPTION(1) = rt::Bytes(20, 'a') + "   ";
    q.people.OPTION_LIST_CAPTION(2) = rt::sj(u8"12345678901234567検査");
    openStaff();
    std::vector<rt::Bytes> captions;
    // The shadow is drawn one pixel lower than its caption, so keeping only the draws at one y
    // gives one entry per caption.
    for (const rt::DrawOp& op : form5().canvas().log())
        if (op.kind == rt::DrawOp::Kind::Text && op.y == 55) captions.push_back(op.text);
    EXPECT_EQ(captions, (std::vector<rt::Bytes>{rt::Bytes(20, 'a'), rt::sj(u8"12345678901234567･･･")}));
}

TEST_F(StaffOf3, ListsTheNamesWithTheirRowNumbers) {
    ASSERT_EQ(f5("LIST1").itemCount(), 3);
    // Each item is a blank, the row number left-aligned in four characters, the name, then 41
    // blanks. OPTION_LIST_LINE holds the same row text without that padding.
    EXPECT_EQ(f5("LIST1").item(1), " 2    " + rt::sj(u8"宮本 医師") + rt::Bytes(41, ' '));
    EXPECT_EQ(q.people.RECORD_COUNT, 3);
    EXPECT_EQ(q.people.OPTION_LIST_LINE(1)(3), " 3    Dr C");
}

// In add mode Record appends the trimmed EDIT154 name to the doctors' list. EDIT155's text is
// thrown away, and no technicians' file is created.
TEST_F(StaffOf3, RecordAddsAtTheEndAndEmptiesBothNameFields) {
    f5("EDIT155").setText("typed for list 2");
    f5("EDIT154").setText("  Dr D ");
    click(f5("BUTTON164"));
    EXPECT_EQ(file(kDoctors), fixture("staff_record_expected.txt"));
    EXPECT_EQ(f5("LIST1").itemCount(), 4);
    EXPECT_EQ(f5("EDIT154").text(), "");
    EXPECT_EQ(f5("EDIT155").text(), "");
    EXPECT_FALSE(r.h.folder.exists(kTechnicians));
}

// userSelect(1) chooses row 2. Record rewrites that line and sets ROW_CHOSEN back to 0.
TEST_F(StaffOf3, ClickChoosesARowAndRecordChangesIt) {
    f5("LIST1").userSelect(1);
    ASSERT_TRUE(loop());
    EXPECT_EQ(f5("EDIT154").text(), rt::sj(u8"宮本 医師"));
    EXPECT_EQ(q.program.ROW_CHOSEN, 1);
    f5("EDIT154").setText("Dr B");
    click(f5("BUTTON164"));
    EXPECT_EQ(file(kDoctors), "\"1\",\"Dr A\"\r\n\"2\",\"Dr B\"\r\n\"3\",\"Dr C\"\r\n\x1a");
    EXPECT_EQ(q.program.ROW_CHOSEN, 0);
    // An empty name in change mode: the box, and still on the chosen row.
    f5("LIST1").userSelect(2);
    ASSERT_TRUE(loop());
    // A blank name in change mode gives NO DATA. The row stays chosen, with SELECTED_ROW counted
    // from 1.
    f5("EDIT154").setText(" ");
    click(f5("BUTTON164"));
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"NO DATA"});
    EXPECT_EQ(q.program.ROW_CHOSEN, 1);
    EXPECT_EQ(q.program.SELECTED_ROW, 3);
}

TEST_F(StaffOf3, DoubleClickDeletesAfterTheQuestionAndRenumbers) {
    // A double-click first asks its question. No clears the choice and writes nothing. Yes deletes
    // and renumbers, so both attempts show a DELETE box.
    f5("LIST1").setSelection(1);
    boxes.answer(rt::box::AnsNo);
    f5("LIST1").userDoubleClick();
    ASSERT_TRUE(loop());
    EXPECT_EQ(file(kDoctors), fixture("staff3.txt"));
    EXPECT_EQ(q.program.ROW_CHOSEN, 0);
    boxes.answer(rt::box::AnsYes);
    f5("LIST1").userDoubleClick();
    ASSERT_TRUE(loop());
    EXPECT_EQ(titles(), (std::vector<rt::Bytes>{"DELETE", "DELETE"}));
    EXPECT_EQ(boxes.boxes[0].text, rt::sj(u8"選択した項目を削除してよろしいですか ?     "));
    EXPECT_EQ(file(kDoctors), fixture("staff_delete_expected.txt"));
    EXPECT_EQ(f5("LIST1").itemCount(), 2);
    EXPECT_EQ(f5("LIST1").item(1).substr(0, 10), " 2    Dr C");
    EXPECT_EQ(form5().pointer(), 0);
}

// With no doctors' file, Record creates a one-line file with ID 1 and shows no box.
TEST_F(Staff, RecordingIntoAMissingListCreatesIt) {
    q.people.RECORD_COUNT = 57;
    openStaff();
    f5("EDIT154").setText("Dr A");
    click(f5("BUTTON164"));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(file(kDoctors), "\"1\",\"Dr A\"\r\n\x1a");
    EXPECT_EQ(f5("LIST1").itemCount(), 1);
}

TEST_F(Staff, DeletingTheLastEntryLeavesTheEmptyLine) {
    // Deleting the only technician writes staff_emptied_expected.txt and sets OPTION_LIST2_COUNT
    // to 0.
    put(kTechnicians, "\"1\",\"Tech A\"\r\n");
    openStaff();
    f5("LIST2").setSelection(0);
    boxes.answer(rt::box::AnsYes);
    f5("LIST2").userDoubleClick();
    ASSERT_TRUE(loop());
    EXPECT_EQ(file(kTechnicians), fixture("staff_emptied_expected.txt"));
    EXPECT_EQ(f5("LIST2").itemCount(), 0);
    EXPECT_EQ(q.people.OPTION_LIST2_COUNT, 0);
}

TEST_F(StaffOf3, CancelRefillsTheChoosersWithALeadingBlankAndNoChoice) {
    // COMBO1 starts with an item chosen. After Dr D is recorded and CANCEL (BUTTON163) is pressed,
    // it holds a blank item, then each name with a leading blank, and no selection.
    q.people.COMBO1->setItems({" ", "Dr A"});
    q.people.COMBO1->setSelection(1);
    f5("EDIT154").setText("Dr D");
    click(f5("BUTTON164"));
    click(f5("BUTTON163"));
    EXPECT_EQ(q.people.FORM5.get(), nullptr);
    EXPECT_TRUE(r.main().enabled());
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
    const std::vector<rt::Bytes> expected = {" ", " Dr A", " " + rt::sj(u8"宮本 医師"), " Dr C", " Dr D"};
    EXPECT_EQ(q.people.COMBO1->items(), expected);
    EXPECT_EQ(q.people.COMBO1->selection(), -1);
    EXPECT_EQ(q.people.RECORD_COUNT, 0);
}

TEST_F(Staff, HandEditedListsKeepEveryNameBeyondTheListed) {
    // Two nameless lines come before 205 names. Nameless lines give no rows, and only the first
    // 200 names are listed.
    std::string lines = "\"\",\"\"\r\n\"x\",\"  \"\r\n";  // lines that carry no name
    for (int i = 1; i <= 205; ++i) lines += "\"" + std::to_string(i) + "\",\"N" + std::to_string(i) + "\"\r\n";
    put(kDoctors, lines);
    openStaff();
    EXPECT_EQ(f5("LIST1").itemCount(), 200);
    // A 201st name is refused, and nothing is written.
    f5("EDIT154").setText("One more");
    click(f5("BUTTON164"));
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"FILE FULL"});
    // The staff list's own advice: the patient master's (move the result folder, erase the
    // roster) does not apply here.
    EXPECT_EQ(boxes.boxes[0].text,
              rt::sj(u8"このリストに登録できる名前は200件までです。\r\n先に不要な名前を削除して下さい。     "));
    EXPECT_EQ(boxes.boxes[0].text.find("Zornak_F"), rt::Bytes::npos);
    EXPECT_EQ(file(kDoctors), lines);
    EXPECT_EQ(f5("EDIT154").text(), "One more");
    // A delete acts on the row's name and keeps the names beyond the 200 listed.
    f5("LIST1").setSelection(0);
    boxes.answer(rt::box::AnsYes);
    f5("LIST1").userDoubleClick();
    ASSERT_TRUE(loop());
    const std::string now = file(kDoctors);
    EXPECT_EQ(now.substr(0, 12), "\"1\",\"N2\"\r\n\"2");
    EXPECT_NE(now.find("\"204\",\"N205\""), std::string::npos);
}

TEST_F(Staff, UnwritableListIsReportedAndTheTypingKept) {
    put(kDoctors, fixture("staff3.txt"));
    // A directory at ADD_DOC.qvtmp makes the write fail, so the list file stays as it was.
    std::filesystem::create_directories(r.h.folder.path() / "XR_SYSTEM" / "ADD_DOC.qvtmp");
    openStaff();
    f5("EDIT154").setText("Dr D");
    click(f5("BUTTON164"));
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(file(kDoctors), fixture("staff3.txt"));
    EXPECT_EQ(f5("LIST1").itemCount(), 3);
    EXPECT_EQ(f5("EDIT154").text(), "Dr D");
}

TEST_F(Staff, CaptionButtonsAskAndStoreInTheFacilityRecord) {
    for (rt::Bytes* v : {&q.program.FACILITY_NAME, &q.program.MEASUREMENT_NAME, &q.program.IMAGE_FOLDER,
                         &q.people.OPTION_LIST_CAPTION(1), &q.people.OPTION_LIST_CAPTION(2)})
        v->clear();
    for (int i = 1; i <= 3; ++i) q.program.COMMENT_NAME(i).clear();
    for (int i = 9; i <= 11; ++i) q.program.FACILITY_SPARE_TEXT(i).clear();
    // Three input answers are queued. Blanks count as empty and the box asks again. 51 bytes is
    // too long, so BAD NAME shows and it asks again. The third answer is stored trimmed, and the
    // facility record matches sisetu_caption_expected.bin.
    boxes.answerInput("  ");                // empty: asked again
    boxes.answerInput(rt::Bytes(51, 'x'));  // too long: refused, asked again
    boxes.answerInput(rt::sj(u8"　担当医 "));
    click(*q.people.BUTTON166);
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"BAD NAME"});
    EXPECT_EQ(boxes.boxes[0].text, rt::sj(u8"項目名が長すぎます。       "));
    EXPECT_EQ(boxes.inputBoxes.size(), 3u);
    EXPECT_EQ(boxes.inputBoxes[0].title, rt::sj(u8"ｵﾌﾟｼｮﾝ項目の入力"));
    EXPECT_EQ(q.people.BUTTON166->text(), rt::sj(u8"担当医"));
    EXPECT_EQ(file("XR_SYSTEM/sisetu"), fixture("sisetu_caption_expected.bin"));
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
    EXPECT_EQ(r.main().imeMode(), 2);

    // The cut on the buttons: 8 bytes on BUTTON166, 16 on BUTTON167, never inside a character.
    const struct {
        rt::Control* button;
        const char8_t* answer;
        const char8_t* shown;
    } cases[] = {
        {q.people.BUTTON166, u8"12345678", u8"12345678"},
        {q.people.BUTTON166, u8"123456789", u8"12345678･･･"},
        {q.people.BUTTON166, u8"1234567検査", u8"1234567･･･"},
        {q.people.BUTTON167, u8"1234567890123456", u8"1234567890123456"},
        {q.people.BUTTON167, u8"12345678901234567", u8"1234567890123456･･･"},
    };
    for (const auto& c : cases) {
        boxes.answerInput(rt::sj(c.answer));
        click(*c.button);
        EXPECT_EQ(c.button->text(), rt::sj(c.shown)) << rt::toUtf8(rt::sj(c.answer));
    }
    // Escape changes nothing.
    boxes.answerInput(rt::kInputCancelled);
    click(*q.people.BUTTON167);
    EXPECT_EQ(q.people.OPTION_LIST_CAPTION(2), "12345678901234567");
}

TEST_F(Staff, ACaptionThatCouldNotBeStoredIsNeitherShownNorKept) {
    q.people.OPTION_LIST_CAPTION(2) = "Technician";
    q.people.BUTTON167->setText("Technician");
    // The facility record is not written, so the ERROR box appears and both the caption and the
    // button keep "Technician".
    q.program.FACILITY_LOADED = false;  // the record could not be read: it is never written over
    const rt::Bytes record = file("XR_SYSTEM/sisetu");
    boxes.answerInput("Nurse");
    click(*q.people.BUTTON167);
    EXPECT_EQ(titles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(q.people.BUTTON167->text(), "Technician");
    EXPECT_EQ(q.people.OPTION_LIST_CAPTION(2), "Technician");
    EXPECT_EQ(file("XR_SYSTEM/sisetu"), record);
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
}

}  // namespace
}  // namespace people_test

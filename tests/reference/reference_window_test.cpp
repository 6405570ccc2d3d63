// The reference-interval window, opened from the R.I. spot of the running main window: the list,
// a row chosen, the bound fields' Enter ring, RECORD and CANCEL, and what an unreadable or
// missing file does.
#include <gtest/gtest.h>

#include <filesystem>

#include "program/kisodata_file.hpp"
#include "reference/reference_fixture.hpp"
#include "rt/text.hpp"

namespace {

using reference_test::kijunRows;
using reference_test::ReferenceWindow;

const char* const kBounds[] = {"EDIT174", "EDIT175", "EDIT176", "EDIT177"};

TEST(ReferenceWindowOpening, TheRISpotOpensItOverTheHeldMainWindow) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(47)); });
    ASSERT_TRUE(w.started);
    kisodata::itemName(w.q().program, 1) = rt::sj(u8"　Neutro ");
    ASSERT_TRUE(w.open());
    rt::Form& f = w.form();
    EXPECT_EQ(f.caption(), "Quorvex_R.I.");
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(f.topmost());
    EXPECT_TRUE(f.active());
    EXPECT_EQ(f.pointer(), 0);
    EXPECT_EQ(f.imeMode(), 2);
    EXPECT_FALSE(w.main().enabled());
    EXPECT_FALSE(w.main().topmost());
    EXPECT_EQ(w.field("BUTTON242").text(), "CANCEL");
    EXPECT_EQ(w.field("BUTTON243").text(), "RECORD");
    EXPECT_TRUE(w.list().font().underline);
    EXPECT_EQ(w.list().font().size, 18);
    EXPECT_TRUE(w.field("EDIT174").hasFocus());
    ASSERT_EQ(w.list().itemCount(), 47);
    EXPECT_EQ(w.list().item(0).substr(0, 28), "Neutro               | 1    ");
    EXPECT_EQ(w.list().item(46).substr(0, 6), "OTH_12");
    EXPECT_EQ(w.q().people.RECORD_COUNT, 47);
    // The face: the title twice (its second print grey), five frames, five headings, the hint.
    const auto texts = f.canvas().textsDrawn();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), rt::Bytes(" R.I.(REFERENCE INTERVAL)")), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), rt::Bytes("UPPER(FEMALE)")), 2);
    const auto& log = f.canvas().log();
    const auto grey = std::find_if(log.begin(), log.end(), [](const rt::DrawOp& op) {
        return op.kind == rt::DrawOp::Kind::Text && op.x == 240 && op.y == 5;
    });
    ASSERT_NE(grey, log.end());
    EXPECT_EQ(grey->colour, rt::colourIndex(0, 0));
    EXPECT_TRUE(grey->font.bold && grey->font.italic);
}

TEST(ReferenceWindowOpening, AMissingFileGivesAnEmptyListAndLeavesTheCountAlone) {
    ReferenceWindow w;
    ASSERT_TRUE(w.started);
    std::filesystem::remove(w.h.folder.path() / "XR_SYSTEM/KIJUN.DA");
    w.q().people.RECORD_COUNT = 7;
    ASSERT_TRUE(w.open());
    EXPECT_EQ(w.list().itemCount(), 0);
    EXPECT_EQ(w.q().people.RECORD_COUNT, 7);
    EXPECT_TRUE(w.field("EDIT174").hasFocus());
    // RECORD writes nothing and never creates the file.
    w.clickRow(0);
    w.clickButton("BUTTON243");
    EXPECT_FALSE(w.h.folder.exists("XR_SYSTEM/KIJUN.DA"));
}

TEST(ReferenceWindowRecord, AChosenRowIsRecordedAndShownAtTheTop) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(47)); });
    ASSERT_TRUE(w.started && w.open());
    w.clickRow(4);
    EXPECT_EQ(w.q().program.SELECTED_ROW, 5);
    EXPECT_EQ(w.q().program.ROW_CHOSEN, 1);
    EXPECT_EQ(w.field("EDIT174").text(), "5");
    EXPECT_EQ(w.field("EDIT178").text(), w.list().item(4).substr(0, w.field("EDIT178").text().size()));
    // Enter trims the field and moves on; RECORD takes the texts as they stand.
    w.type("EDIT175", rt::sj(u8"　40 \r\n"));
    EXPECT_EQ(w.field("EDIT175").text(), "40");
    EXPECT_TRUE(w.field("EDIT176").hasFocus());
    w.type("EDIT176", " 3,5 ");
    w.clickButton("BUTTON243");

    std::string expected = kijunRows(47);
    const std::string row5 = "\"5\",\"\",\"\",\"\"\r\n";
    expected.replace(expected.find(row5), row5.size(), "\"5\",\"40\",\" 3,5 \",\"\"\r\n");
    EXPECT_EQ(w.file(), expected);
    EXPECT_EQ(w.q().reference.REF_LOWER_FEMALE(5), " 3,5 ");
    EXPECT_EQ(w.list().topIndex(), 4);
    EXPECT_EQ(w.list().selection(), -1);
    EXPECT_NE(w.list().item(4).find("| 3,5  "), std::string::npos);
    for (const char* f : {"EDIT174", "EDIT175", "EDIT176", "EDIT177", "EDIT178"}) EXPECT_EQ(w.field(f).text(), "") << f;
    EXPECT_TRUE(w.field("EDIT174").hasFocus());
    EXPECT_EQ(w.q().program.SELECTED_ROW, 0);
    EXPECT_EQ(w.q().program.ROW_CHOSEN, 0);

    // A second RECORD without a new choice only ends the choice.
    const std::string before = w.file();
    w.type("EDIT174", "99");
    w.clickButton("BUTTON243");
    EXPECT_EQ(w.file(), before);
    EXPECT_EQ(w.field("EDIT174").text(), "");
    EXPECT_EQ(w.list().topIndex(), 0);
}

TEST(ReferenceWindowRecord, AChoiceFromAnEarlierOpeningIsForgotten) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(47)); });
    ASSERT_TRUE(w.started && w.open());
    w.clickRow(4);
    w.clickButton("BUTTON242");
    EXPECT_EQ(w.h.q->reference.FORM14, nullptr);
    EXPECT_TRUE(w.main().enabled());
    EXPECT_TRUE(w.control("EDIT7").hasFocus());
    ASSERT_TRUE(w.open());
    EXPECT_EQ(w.field("EDIT174").text(), "");  // typed text went with the window
    w.clickButton("BUTTON243");
    EXPECT_EQ(w.file(), kijunRows(47));
}

TEST(ReferenceWindowRecord, AnEmptyFileGetsOneLine) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", ""); });
    ASSERT_TRUE(w.started && w.open());
    EXPECT_EQ(w.list().itemCount(), 0);
    EXPECT_EQ(w.q().people.RECORD_COUNT, 0);
    // No line to click: the selection event with no line selected chooses row 0, which no save
    // writes, so the one line written is row 1 as the table holds it.
    w.q().reference.REF_LOWER_MALE(1) = "";
    w.list().userSelect(-1);
    w.q().program.ROW_CHOSEN = 1;
    w.clickButton("BUTTON243");
    EXPECT_EQ(w.file(), "\"\",\"\",\"\",\"\"\r\n\x1a");
    EXPECT_EQ(w.list().itemCount(), 1);
}

TEST(ReferenceWindowRecord, AFailedRewriteIsReportedAndKeepsTheChoice) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(47)); });
    ASSERT_TRUE(w.started && w.open());
    w.clickRow(1);
    w.type("EDIT177", "12");
    w.h.folder.write("XR_SYSTEM/KIJUN.DA.qvtmp/inside", "");  // blocks the rewrite
    w.clickButton("BUTTON243");
    EXPECT_EQ(w.boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_NE(w.h.svc.dialogs.boxes[0].text.find("XR_SYSTEM\\KIJUN.DA"), std::string::npos);
    EXPECT_EQ(w.file(), kijunRows(47));
    EXPECT_EQ(w.q().reference.REF_UPPER_FEMALE(2), "");  // the table holds what the file holds
    EXPECT_EQ(w.field("EDIT177").text(), "12");
    EXPECT_EQ(w.q().program.ROW_CHOSEN, 1);
    EXPECT_EQ(w.q().program.SELECTED_ROW, 2);
    // Once the rewrite can go through, the same press records.
    std::filesystem::remove_all(w.h.folder.path() / "XR_SYSTEM/KIJUN.DA.qvtmp");
    w.clickButton("BUTTON243");
    EXPECT_EQ(w.q().reference.REF_UPPER_FEMALE(2), "12");
    EXPECT_NE(w.file().find("\"2\",\"\",\"\",\"12\""), std::string::npos);
}

TEST(ReferenceWindowRecord, AnUnreadableFileIsReportedAndChangesNothing) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(47)); });
    ASSERT_TRUE(w.started && w.open());
    w.clickRow(2);
    // A stray quote in a line, as a hand edit may leave.
    w.h.folder.write("XR_SYSTEM/KIJUN.DA", "\"1\"\"x,\"2\",\"3\",\"4\"\r\n\x1a");
    w.q().reference.REF_LOWER_MALE(1) = "1";
    w.clickRow(5);
    EXPECT_EQ(w.boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(w.q().program.SELECTED_ROW, 3);
    EXPECT_EQ(w.field("EDIT174").text(), "3");
    w.clickButton("BUTTON243");
    EXPECT_EQ(w.boxTitles(), (std::vector<rt::Bytes>{"ERROR", "ERROR"}));
    EXPECT_EQ(w.q().reference.REF_LOWER_MALE(1), "1");
    EXPECT_TRUE(w.h.q->reference.FORM14.get() != nullptr);
}

TEST(ReferenceWindowRecord, LinesPastTheTableAreNeverLostNorWrittenOver) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(47)); });
    ASSERT_TRUE(w.started);
    w.h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(53));  // edited by hand after start-up
    ASSERT_TRUE(w.open());
    EXPECT_EQ(w.list().itemCount(), 53);
    EXPECT_EQ(w.list().item(50).substr(0, 20), std::string(20, ' '));
    w.clickRow(51);  // row 52: no row of the table
    EXPECT_EQ(w.field("EDIT178").text(), "");
    w.type("EDIT174", "x");
    w.clickButton("BUTTON243");
    EXPECT_EQ(w.file(), kijunRows(53));
    EXPECT_EQ(w.list().itemCount(), 50);  // after RECORD the list shows 50 lines
    EXPECT_EQ(w.q().people.RECORD_COUNT, 53);
}

TEST(ReferenceWindowOpening, AFolderInTheFilesPlaceIsReportedAndTheWindowStillOpens) {
    ReferenceWindow w;
    ASSERT_TRUE(w.started);
    std::filesystem::remove(w.h.folder.path() / "XR_SYSTEM/KIJUN.DA");
    std::filesystem::create_directories(w.h.folder.path() / "XR_SYSTEM/KIJUN.DA");
    ASSERT_TRUE(w.open());
    EXPECT_EQ(w.boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(w.list().itemCount(), 0);
    EXPECT_TRUE(w.field("EDIT174").hasFocus());
    EXPECT_EQ(w.form().pointer(), 0);
}

TEST(ReferenceWindowRecord, ADamagedFileEndsTheProgramWithItsTwoBoxes) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(47)); });
    ASSERT_TRUE(w.started && w.open());
    w.h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(2) + "\"1\",\"2\"\r\n");  // a line of two items
    w.list().setFocus();
    w.list().userSelect(0);
    EXPECT_FALSE(w.h.runLoop());
    EXPECT_EQ(w.boxTitles(), (std::vector<rt::Bytes>{"ER_54", "ER_54"}));
}

TEST(BoundFields, EnterTrimsAndMovesAroundTheRing) {
    ReferenceWindow w([](auto& h) { h.folder.write("XR_SYSTEM/KIJUN.DA", kijunRows(47)); });
    ASSERT_TRUE(w.started && w.open());
    const struct {
        int field;
        rt::Bytes typed, kept;
        bool movesOn;
    } cases[] = {
        {0, "12\r\n", "12", true},
        {1, "1\r\n2", "12", true},  // the break is removed wherever it was typed
        {2, "\r\n", "", true},
        {3, rt::sj(u8" 　3.5 x　\r\n"), "3.5 x", true},  // Enter in the last field goes to the first
        {0, "12\r\n34\r\n56", "1234\r\n56", true},       // one change removes one break
        {1, "12\n34", "12\n34", false},                  // no CR LF: nothing happens
        {2, "abc", "abc", false},
    };
    for (const auto& c : cases) {
        w.field(kBounds[c.field]).setFocus();
        w.h.runLoop();
        w.form().setImeMode(0);
        w.type(kBounds[c.field], c.typed);
        EXPECT_EQ(w.field(kBounds[c.field]).text(), c.kept) << c.field;
        const char* focused = c.movesOn ? kBounds[(c.field + 1) % 4] : kBounds[c.field];
        EXPECT_TRUE(w.field(focused).hasFocus()) << c.field;
        if (c.movesOn) {  // every focus gain closes the input method
            EXPECT_EQ(w.form().imeMode(), 2) << c.field;
        }
    }
}

TEST(ReferenceWindowOpening, TheLabelFieldNeverKeepsTheFocus) {
    ReferenceWindow w;
    ASSERT_TRUE(w.started && w.open());
    EXPECT_FALSE(w.field("EDIT178").enabled());
    w.field("EDIT178").setFocus();
    w.h.runLoop();
    EXPECT_FALSE(w.field("EDIT178").hasFocus());
    EXPECT_EQ(w.h.rt->focusedForm(), &w.form());
}

}  // namespace

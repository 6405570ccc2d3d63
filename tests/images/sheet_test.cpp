// The image sheet: how it opens, what its texts become on Return, what counts as an unsaved
// change, the removal buttons, the input modes, and events that arrive after a window closed.
#include "images/line_list.hpp"
#include "program/unsaved_changes.hpp"
#include "sheet_fixture.hpp"

namespace images_test {
namespace {

TEST_F(Sheet, ImageSpotAndF6OpenTheSheetCentredOnTopOfTheHeldMainWindow) {
    // A fresh RunningProgram for each way of opening keeps the first pass from affecting the
    // second.
    for (const bool byKey : {false, true}) {
        RunningProgram p;
        ASSERT_TRUE(p.started);
        p.control("EDIT84").setText("Sato");
        ASSERT_TRUE(p.h.runLoop());
        if (byKey) {
            // Key 117, held for one loop pass, is F6.
            p.h.svc.keys.held = {117};
            ASSERT_TRUE(p.h.runLoop());
            p.h.svc.keys.held.clear();
        } else {
            ASSERT_TRUE(p.press(775, 680));
        }
        ASSERT_TRUE(p.h.runLoop());
        ImagesState& s = p.h.q->images;
        ASSERT_TRUE(p.h.q->rt.alive(s.FORM8)) << byKey;
        rt::Form& f = *s.FORM8;
        EXPECT_EQ(f.caption(), "Quorvex_Image");
        EXPECT_TRUE(f.def().centred);
        EXPECT_FALSE(f.def().systemMenu);  // no close box
        EXPECT_TRUE(f.topmost());
        EXPECT_TRUE(f.active());
        EXPECT_EQ(f.pointer(), 0);
        // While the sheet is open, the main window is disabled and no longer topmost.
        EXPECT_FALSE(p.main().enabled());
        EXPECT_FALSE(p.main().topmost());
        EXPECT_EQ(f.control("BUTTON173").text(), "Return");
        EXPECT_EQ(f.control("BUTTON234").text(), rt::sj(u8"□"));
        EXPECT_EQ(f.control("BUTTON183").text(), rt::sj(u8"×"));
        EXPECT_TRUE(p.boxTitles().empty());
    }
}

TEST_F(Sheet, CommentSpotOpensTheCommentWindow) {
    q.images.COMMENT_LINE(2) = "second line   ";
    ASSERT_TRUE(r.press(660, 680));
    ASSERT_TRUE(r.h.runLoop());
    ASSERT_TRUE(q.rt.alive(q.images.FORM16));
    rt::Form& f = *q.images.FORM16;
    EXPECT_EQ(f.caption(), "Quorvex_Comment");
    EXPECT_TRUE(f.topmost());
    EXPECT_FALSE(r.main().enabled());
    EXPECT_EQ(f.control("BUTTON251").text(), "Return");
    rt::Bytes thirty = "\r\nsecond line\r\n";
    for (int i = 3; i <= 30; ++i) thirty += "\r\n";
    EXPECT_EQ(f.control("EDIT181").text(), thirty);
    // The list has 31 items: one for each of the 30 lines and one after the last CRLF.
    EXPECT_EQ(f.control("LIST6").itemCount(), 31);
    EXPECT_EQ(q.program.CHANGE_COUNTER, 2);  // the fill-in's own change
}

TEST_F(Sheet, PaintsTheLayoutNamesAndFolderUncut) {
    // Trailing blanks are trimmed, and a name of only full-width and ASCII blanks becomes empty.
    q.program.COMMENT_NAME(1) = rt::Bytes(40, 'N') + "      ";
    q.program.COMMENT_NAME(2) = rt::sj(u8"　 ");
    q.program.IMAGE_FOLDER = "\\pictures     ";
    openSheet(true);
    EXPECT_EQ(control("BUTTON174").text(), rt::Bytes(40, 'N'));  // whole, however long
    EXPECT_EQ(control("BUTTON175").text(), "");
    EXPECT_EQ(control("EDIT161").text(), "\\pictures");
    // The labels of the right-hand slots stand 5 pixels right of the corner, the left-hand 2.
    std::vector<std::pair<float, float>> labels;
    for (const rt::DrawOp& op : sheet().canvas().log())
        if (op.kind == rt::DrawOp::Kind::Text && op.text.rfind("image ", 0) == 0 && op.colour == 0)
            labels.push_back({op.x, op.y});
    // Left slots start at x 420, so 422 is 2 pixels in. Right slots start at 690, so 695 is 5 in.
    // The second row sits 259 lower, at 475.
    const std::vector<std::pair<float, float>> expected = {{422, 216}, {695, 216}, {422, 475}, {695, 475}};
    EXPECT_EQ(labels, expected);
}

// What the texts of the sheet and of the comment window become through their line lists.
TEST_F(Sheet, LinesOfEveryTextAreSplitAndReadBackOneWay) {
    const rt::Bytes fw = rt::sj(u8"　");  // full-width blank
    rt::Bytes longLine(12000, 'x');
    rt::Bytes twelve, thirtyFive;
    for (int i = 1; i <= 12; ++i) twelve += "L" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 35; ++i) thirtyFive += "M" + std::to_string(i) + "\r\n";
    const struct Case {
        const char* name;
        rt::Bytes text;
        std::vector<rt::Bytes> lines;  // the first lines read back (the rest empty)
    } cases[] = {
        {"blanks", "  " + fw + "a b  " + fw + "\r\n" + fw + " c  \r\n", {"a b", fw + " c"}},
        {"lone CR and LF", "a\rb\r\nc\nd", {"a", "c\nd"}},
        {"empty lines", "\r\n\r\nthird", {"", "", "third"}},
        {"twelve lines", twelve, {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11", "L12"}},
        {"thirty-five lines", thirtyFive, {}},
        {"a first line of 12,000 bytes", longLine + "\r\nnext", {longLine, "next"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        // The sheet: comment 1 keeps 9 lines, caption 1 keeps 2.
        openSheet();
        type("EDIT162", c.text);
        type("EDIT157", c.text);
        returnFromSheet();
        for (int k = 0; k < 9; ++k) {
            rt::Bytes want = k < static_cast<int>(c.lines.size()) ? c.lines[static_cast<size_t>(k)] : "";
            // A 35-line text fills every kept line, so the expectation is taken from the line
            // number instead of c.lines.
            if (std::string(c.name) == "thirty-five lines") want = "M" + std::to_string(k + 1);
            // Comment 1 (EDIT162) is read back into texts 9 to 17, and caption 1 (EDIT157) into
            // texts 1 and 2.
            EXPECT_EQ(q.images.IMAGE_SHEET_TEXT(9 + k), want) << c.name << " comment line " << k + 1;
            if (k < 2) {
                EXPECT_EQ(q.images.IMAGE_SHEET_TEXT(1 + k), want) << c.name << " caption line " << k + 1;
            }
        }
        // The comment window keeps 30.
        ASSERT_TRUE(r.press(660, 680));
        ASSERT_TRUE(r.h.runLoop());
        q.images.FORM16->control("EDIT181").userSetText(c.text);
        ASSERT_TRUE(r.h.runLoop());
        q.images.FORM16->control("BUTTON251").userClick();
        ASSERT_TRUE(r.h.runLoop());
        for (int i = 1; i <= 30; ++i) {
            rt::Bytes want = i <= static_cast<int>(c.lines.size()) ? c.lines[static_cast<size_t>(i - 1)] : "";
            if (std::string(c.name) == "thirty-five lines") want = "M" + std::to_string(i);
            // The comment window writes its lines into COMMENT_LINE 1 to 30.
            EXPECT_EQ(q.images.COMMENT_LINE(i), want) << c.name << " comment window line " << i;
        }
    }
}

TEST_F(Sheet, OpeningAndReturningKeepsTheTextsButTheFirstLinesLeadingBlanks) {
    for (int i = 1; i <= 35; ++i) q.images.IMAGE_SHEET_TEXT(i) = "  t" + std::to_string(i) + rt::Bytes(40, ' ');
    openSheet();
    // The edit shows texts 1 and 2 with their leading blanks but without the 40 trailing ones.
    EXPECT_EQ(control("EDIT157").text(), "  t1\r\n  t2\r\n");
    // The list's first item loses its leading blanks. The later items keep them, wrapped in the LF
    // and CR around them.
    EXPECT_EQ(control("LIST10").items(), (std::vector<rt::Bytes>{"t1", "\n  t2\r", "\n\r"}));
    EXPECT_EQ(control("LIST7").itemCount(), 10);
    EXPECT_EQ(control("LIST8").itemCount(), 6);
    EXPECT_GE(control("EDIT157").scrollsToStart(), 1u);
    returnFromSheet();
    for (int i = 1; i <= 27; ++i) {
        // The texts are read back in groups starting at 1, 3, 5, 7, 9, 18 and 23. Only each
        // group's first line loses its leading blanks.
        const bool first = i == 1 || i == 3 || i == 5 || i == 7 || i == 9 || i == 18 || i == 23;
        EXPECT_EQ(q.images.IMAGE_SHEET_TEXT(i), (first ? "t" : "  t") + std::to_string(i)) << i;
    }
    // Texts 28 to 35 are not written back on Return, so they keep even their trailing blanks.
    for (int i = 28; i <= 35; ++i)
        EXPECT_EQ(q.images.IMAGE_SHEET_TEXT(i), "  t" + std::to_string(i) + rt::Bytes(40, ' '));
}

// Only a pick, a removal or typing is an unsaved change; the windows' own fill-in is not.
TEST_F(Sheet, WhatCountsAsAnUnsavedChange) {
    const struct Case {
        const char* name;
        std::function<void(Sheet&)> act;
        std::int32_t expected;  // from the clean value 1
    } cases[] = {
        {"open and Return", [](Sheet&) {}, 1},
        {"one character typed", [](Sheet& t) { t.type("EDIT158", "x"); }, 9},
        {"a picture picked", [](Sheet& t) { t.pick(2, "halves.bmp"); }, 9},
        {"the chooser cancelled", [](Sheet& t) { t.pick(2, std::nullopt); }, 1},
        {"a picture refused", [](Sheet& t) { t.pick(2, "not_a_picture.jpg"); }, 1},
        {"a picture removed",
         [](Sheet& t) {
             t.q.images.IMAGE_PATH(1) = "halves.bmp";  // as if it had come with the record
             t.dialogs.answer(rt::box::AnsYes);
             t.click("BUTTON180");
         },
         9},
        {"removal answered No",
         [](Sheet& t) {
             t.q.images.IMAGE_PATH(1) = "halves.bmp";
             t.dialogs.answer(rt::box::AnsNo);
             t.click("BUTTON180");
         },
         1},
        {"a comment name given",
         [](Sheet& t) {
             t.dialogs.answerInput("Findings");
             t.click("BUTTON174");
         },
         1},
    };
    for (const Case& c : cases) {
        q.program.CHANGE_COUNTER = 1;
        openSheet();
        // The clean value 1 goes to 8 on opening. Return takes it back to 1 unless a real change
        // added to it, and one change ends at 9.
        EXPECT_EQ(q.program.CHANGE_COUNTER, 8) << c.name;  // the seven fill-in runs
        c.act(*this);
        returnFromSheet();
        EXPECT_EQ(q.program.CHANGE_COUNTER, c.expected) << c.name;
        EXPECT_TRUE(r.main().enabled()) << c.name;
        EXPECT_TRUE(r.control("EDIT7").hasFocus()) << c.name;
    }
    // The comment window: its fill-in is one change; one character more stays counted.
    for (const auto& [typed, expected] : {std::pair{false, 1}, std::pair{true, 3}}) {
        q.program.CHANGE_COUNTER = 1;
        ASSERT_TRUE(r.press(660, 680));
        ASSERT_TRUE(r.h.runLoop());
        if (typed) {
            q.images.FORM16->control("EDIT181").userSetText("x");
            ASSERT_TRUE(r.h.runLoop());
        }
        q.images.FORM16->control("BUTTON251").userClick();
        ASSERT_TRUE(r.h.runLoop());
        EXPECT_EQ(q.program.CHANGE_COUNTER, expected) << typed;
    }
}

TEST_F(Sheet, CounterMarginsAndTheLiftToTwo) {
    const struct Case {
        std::int32_t snapshot, counter;
        int margin;
        std::int32_t expected;
    } cases[] = {
        {1, 8, 7, 1}, {1, 9, 7, 9}, {10, 3, 7, 10}, {10, 2, 7, 2},   {-2, 5, 7, -2}, {-2, 6, 7, 6},
        {1, 2, 1, 1}, {1, 3, 1, 3}, {-2, 0, 1, 2},  {-2, -1, 1, -2}, {0, 2, 1, 2},
    };
    // The expected values require this rule. A counter within the margin of the snapshot, either
    // way, returns to the snapshot. Otherwise it stays, and is lifted to 2 if it is lower.
    // Example: snapshot -2, counter 0 and margin 1 differ by 2, so 0 stays and is lifted to 2.
    for (const Case& c : cases) {
        q.program.CHANGE_COUNTER = c.counter;
        restoreChangeCounter(q, c.snapshot, c.margin);
        EXPECT_EQ(q.program.CHANGE_COUNTER, c.expected) << c.snapshot << " " << c.counter << " " << c.margin;
    }
}

TEST_F(Sheet, NewAsksAfterOneCharacterTypedFromTheCleanValue) {
    for (const bool commentWindow : {false, true}) {
        q.program.CHANGE_COUNTER = 1;
        if (commentWindow) {
            ASSERT_TRUE(r.press(660, 680));
            ASSERT_TRUE(r.h.runLoop());
            q.images.FORM16->control("EDIT181").userSetText("a");
            ASSERT_TRUE(r.h.runLoop());
            q.images.FORM16->control("BUTTON251").userClick();
        } else {
            openSheet();
            control("EDIT164").userSetText("a");
            ASSERT_TRUE(r.h.runLoop());
            control("BUTTON173").userClick();
        }
        ASSERT_TRUE(r.h.runLoop());
        EXPECT_GE(q.program.CHANGE_COUNTER, 2) << commentWindow;  // New, Open and closing ask
    }
}

TEST_F(Sheet, RemovalAsksEmptiesThePathAndPaintsTheSlotOver) {
    q.images.IMAGE_PATH(3) = "halves.jpg";
    openSheet();
    ASSERT_TRUE(exists("test3.bmp"));
    // BUTTON181 is slot 2's removal button. Slot 2 has no path, so no question is asked.
    click("BUTTON181");  // slot 2 is empty: no question
    EXPECT_TRUE(dialogs.boxes.empty());
    dialogs.answer(rt::box::AnsNo);
    click("BUTTON182");
    EXPECT_EQ(q.images.IMAGE_PATH(3), "halves.jpg");
    sheet().canvas().clearLog();
    dialogs.answer(rt::box::AnsYes);
    click("BUTTON182");
    // Two boxes were raised: the one answered No and the one answered Yes. Both ask the same
    // DELETE question.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].title, "DELETE");
    EXPECT_EQ(dialogs.boxes[1].text, rt::sj(u8"この画像を削除してよろしいですか ?     "));
    EXPECT_EQ(dialogs.boxes[1].buttons, rt::box::YesNo);
    EXPECT_EQ(q.images.IMAGE_PATH(3), "");
    // Removal paints exactly one fill-14 box over slot 3's inside. That slot is 421..669 wide and
    // starts at 290, one below the second row's top at 289.
    ASSERT_EQ(sheet().canvas().log().size(), 1u);
    const rt::DrawOp& fill = sheet().canvas().log()[0];
    EXPECT_EQ(fill.kind, rt::DrawOp::Kind::FilledBox);
    EXPECT_EQ(std::vector<float>({fill.x, fill.y, fill.x2, fill.y2}), std::vector<float>({421, 290, 669, 468}));
    EXPECT_EQ(fill.fill, 14);
    EXPECT_TRUE(exists("test3.bmp"));  // the converted file is kept
}

TEST_F(Sheet, InputModesFollowTheFocus) {
    openSheet();
    // The folder edit and Return-style buttons get input mode 2. The text edits get 4, and the
    // mode changes each time the focus moves.
    control("EDIT161").setFocus();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(sheet().imeMode(), 2);
    control("EDIT163").setFocus();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(sheet().imeMode(), 4);
    control("EDIT161").setFocus();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(sheet().imeMode(), 2);
    returnFromSheet();
    ASSERT_TRUE(r.press(660, 680));
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(q.images.FORM16->imeMode(), 4);  // the text has the focus
    q.images.FORM16->control("BUTTON251").setFocus();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(q.images.FORM16->imeMode(), 2);
}

TEST_F(Sheet, EventsOfAClosedWindowAreDropped) {
    openSheet();
    // Return pressed twice before the first press is handled; the focus event that Return raises
    // for comment 1 arrives after the sheet is gone.
    type("EDIT162", "kept");
    // The two clicks are queued before any loop pass, so the second click and comment 1's focus
    // event reach a sheet that is already closed.
    control("BUTTON173").userClick();
    control("BUTTON173").userClick();
    ASSERT_TRUE(r.h.runLoop(3));
    EXPECT_FALSE(sheetOpen());
    EXPECT_EQ(q.images.IMAGE_SHEET_TEXT(9), "kept");
    EXPECT_TRUE(boxTitles().empty());
    // The late events must not end the program, raise a box or leave the main window disabled.
    EXPECT_FALSE(r.h.ended());
    EXPECT_TRUE(r.main().enabled());
}

TEST_F(Sheet, PointerIsTheHandStrictlyInsideASlot) {
    openSheet();
    const struct {
        float x, y;
        bool hand;
    } cases[] = {{421, 31, true},   {669, 209, true},  {420, 100, false}, {670, 100, false}, {500, 30, false},
                 {500, 210, false}, {680, 100, false}, {500, 250, false}, {939, 468, true},  {940, 468, false}};
    for (const auto& c : cases) {
        sheet().userMouseMove(c.x, c.y);
        ASSERT_TRUE(r.h.runLoop());
        // A custom pointer file or pointer 1 both count as the hand.
        EXPECT_EQ(!sheet().pointerFile().empty() || sheet().pointer() == 1, c.hand) << c.x << "," << c.y;
    }
}

// A picture file larger than any machine holds at once leaves only its own slot blank: the other
// pictures, every text of the sheet, and a later save of them are all there.
TEST_F(Sheet, AFileTooLargeToHoldBlanksOnlyItsOwnSlot) {
    // The copy is sparse so that a file too large to hold takes no real disk space. Without sparse
    // files the test is skipped.
    if (!testing_support::makeHugeSparseCopy(r.h.folder.path() / "halves.jpg", r.h.folder.path() / "huge64.jpg"))
        GTEST_SKIP() << "no sparse file on this file system";
    for (int i = 1; i <= 35; ++i) q.images.IMAGE_SHEET_TEXT(i) = "t" + std::to_string(i);
    q.images.IMAGE_PATH(1) = "halves.jpg";
    q.images.IMAGE_PATH(2) = "huge64.jpg";
    q.images.IMAGE_PATH(3) = "halves.bmp";
    openSheet(true);
    EXPECT_TRUE(boxTitles().empty());
    EXPECT_TRUE(pictureDrawn(1));
    EXPECT_FALSE(pictureDrawn(2));
    EXPECT_TRUE(pictureDrawn(3));
    const auto texts = sheetTexts();
    // The oversized picture is not drawn, but its name is still painted in its slot.
    EXPECT_NE(std::find(texts.begin(), texts.end(), rt::Bytes("huge64.jpg")), texts.end());
    EXPECT_EQ(control("EDIT157").text(), "t1\r\nt2\r\n");
    returnFromSheet();
    for (int i = 1; i <= 35; ++i) EXPECT_EQ(q.images.IMAGE_SHEET_TEXT(i), "t" + std::to_string(i)) << i;

    // Yes answers the question that the save raises.
    dialogs.answer(rt::box::AnsYes);
    r.control("BUTTON169").userClick();  // SAVE
    ASSERT_TRUE(r.h.runLoop());
    ASSERT_TRUE(exists("Zornak_F/DATA_B.QV"));
    const std::string record = r.h.folder.read("Zornak_F/DATA_B.QV").substr(0, 2000);
    // Text s is stored in the 50 bytes from offset 50 * s of the record. Text 1 sits at 50..99 and
    // text 35 at 1750..1799.
    for (size_t s = 1; s <= 35; ++s)
        EXPECT_EQ(rt::trim(record.substr(50 * s, 50)), "t" + std::to_string(s)) << "stored text " << s;
    EXPECT_FALSE(r.h.ended());
}

}  // namespace
}  // namespace images_test

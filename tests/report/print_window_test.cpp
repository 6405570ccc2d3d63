// PRINTER and the print window: the window as it opens, "PRI_0" and its box, the four buttons,
// the missing name, a cancelled dialog, a printer failing part-way, and the unsaved state.
#include "report/print_option.hpp"
#include "report_fixture.hpp"
#include "rt/forms.hpp"

namespace report_test {
namespace {

// Adds pri0, the print-option file read as raw bytes, so the tests can compare its exact contents,
// trailing bytes included.
struct PrintWindow : Report {
    std::string pri0() { return h.folder.read("XR_SYSTEM/PRI_0"); }
};

// The display mode starts as "0" with CHECK46 ticked, so the checks after the opening show that it
// switched to percentages: mode "1", CHECK45 ticked, CHECK46 clear.
TEST_F(PrintWindow, OpensOverTheDisabledMainWindow) {
    q.groups.GROUP_DISPLAY_MODE = "0";
    q.groups.CHECK45->setCheck(0);
    q.groups.CHECK46->setCheck(1);
    pressPrinter();
    ASSERT_NE(form15(), nullptr);
    rt::Form& f = *form15();
    EXPECT_EQ(f.caption(), "Quorvex_PRINTER");
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(f.topmost());
    EXPECT_FALSE(f.def().systemMenu);
    EXPECT_FALSE(main().enabled());
    EXPECT_FALSE(main().topmost());
    // Percentages while the window is open.
    EXPECT_EQ(q.groups.GROUP_DISPLAY_MODE, "1");
    EXPECT_EQ(q.groups.CHECK45->check(), 1);
    EXPECT_EQ(q.groups.CHECK46->check(), 0);
    struct Button {
        const char* name;
        const char8_t* caption;
        float points;
    };
    // Tab order is creation order; the captions and sizes are those the opening sets.
    const Button buttons[] = {{"BUTTON244", u8"画像も印刷する", 18},
                              {"BUTTON245", u8"画像は印刷しない", 18},
                              {"BUTTON246", u8"CANCEL", 20},
                              {"CHECK44", u8"", 10},
                              {"BUTTON252", u8"画像印刷・コメント欄を印刷しない", 18}};
    // Exactly five controls: the four buttons named in the caption plus the CHECK44 box, which has
    // no caption.
    ASSERT_EQ(f.controls().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(buttons[i].name);
        const rt::Control& c = *f.controls()[i];
        EXPECT_EQ(c.name(), buttons[i].name);
        EXPECT_EQ(c.text(), rt::sj(buttons[i].caption));
        EXPECT_EQ(c.font().size, buttons[i].points);
    }
    // Each label is expected twice among the drawn texts, so both prints of a label must reach the
    // canvas.
    const auto labels = f.canvas().textsDrawn();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), rt::sj(u8"カウントされていない項目を空白で印刷する。")), 2);
    EXPECT_EQ(std::count(labels.begin(), labels.end(),
                         rt::sj(u8"* 注：項目名が設定されていない項目のデータは印刷されません")),
              2);
}

// When the file is missing, the opening creates it empty and leaves the box unticked; each click
// then rewrites all 256 bytes, as the flag ("1" or "0"), two blanks and 253 NULs.
TEST_F(PrintWindow, PrintOptionFile) {
    // Missing: created empty at the opening, the box unticked.
    pressPrinter();
    EXPECT_TRUE(h.folder.exists("XR_SYSTEM/PRI_0"));
    EXPECT_EQ(pri0(), "");
    EXPECT_EQ(form15()->control("CHECK44").check(), 0);
    clickOnForm15("CHECK44");
    EXPECT_EQ(q.report.PRINT_UNCOUNTED_BLANK, "1");
    EXPECT_EQ(pri0(), std::string("1  ") + std::string(253, '\0'));
    clickOnForm15("CHECK44");
    EXPECT_EQ(pri0(), std::string("0  ") + std::string(253, '\0'));
    clickOnForm15("BUTTON246");

    // Stored values: one reading for the box and the report (above 0 is on).
    struct Case {
        std::string stored;
        int ticked;
    };
    // Only a value above 0 ticks the box: "2  " ticks it, while " x " and "   " read as 0. The
    // 253-byte 'z' tail would show any rewrite.
    for (const Case& c : {Case{"1  ", 1}, Case{"0  ", 0}, Case{"2  ", 1}, Case{" x ", 0}, Case{"   ", 0}}) {
        SCOPED_TRACE(c.stored);
        h.folder.write("XR_SYSTEM/PRI_0", c.stored + std::string(253, 'z'));
        pressPrinter();
        EXPECT_EQ(form15()->control("CHECK44").check(), c.ticked);
        EXPECT_EQ(report::printUncountedBlank(q), c.ticked == 1);
        // The file is byte-for-byte what was written, so opening an existing file only reads it.
        EXPECT_EQ(pri0(), c.stored + std::string(253, 'z'));  // only read
        clickOnForm15("BUTTON246");
    }
}

TEST_F(PrintWindow, UnreadablePrintOptionIsReportedAndNeverOverwritten) {
    // Two damaged forms: a one-byte file, and a folder in the file's place.
    for (const std::string& bad : {std::string("1"), std::string("folder")}) {
        SCOPED_TRACE(bad);
        std::filesystem::remove_all("XR_SYSTEM/PRI_0");
        if (bad == "folder") std::filesystem::create_directory("XR_SYSTEM/PRI_0");
        else h.folder.write("XR_SYSTEM/PRI_0", bad);
        h.svc.dialogs.boxes.clear();
        pressPrinter();
        ASSERT_NE(form15(), nullptr);
        EXPECT_EQ(boxTitles(), std::vector<std::string>{"ERROR"});
        // The click still sets the flag for this print, but the rewrite fails with a second ERROR
        // box. The folder case skips the byte check because pri0 cannot read a folder.
        clickOnForm15("CHECK44");  // the box acts for this print; the damaged file stays
        EXPECT_EQ(q.report.PRINT_UNCOUNTED_BLANK, "1");
        EXPECT_EQ(boxTitles(), (std::vector<std::string>{"ERROR", "ERROR"}));
        if (bad != "folder") {
            EXPECT_EQ(pri0(), bad);
        }
        clickOnForm15("BUTTON246");
    }
}

TEST_F(PrintWindow, EachButtonClosesTheWindowAndPrintsItsMode) {
    struct Case {
        const char* button;
        int mode;
        size_t documents;
    };
    // Each case starts from PRINT_MODE 7, so CANCEL (BUTTON246) keeps 7 and prints nothing. The
    // three print buttons give modes 1, 0 and 2 and one single-page document.
    for (const Case& c :
         {Case{"BUTTON244", 1, 1}, Case{"BUTTON245", 0, 1}, Case{"BUTTON252", 2, 1}, Case{"BUTTON246", 7, 0}}) {
        SCOPED_TRACE(c.button);
        printer().printed.clear();
        q.report.PRINT_MODE = 7;
        pressPrinter();
        // The dialog answer is queued before the click only when a document is expected; CANCEL
        // never shows the dialog.
        if (c.documents) printer().answerDialog(1);
        clickOnForm15(c.button);
        EXPECT_EQ(form15(), nullptr);
        EXPECT_TRUE(main().enabled());
        EXPECT_TRUE(key().hasFocus());
        EXPECT_EQ(q.report.PRINT_MODE, c.mode);
        ASSERT_EQ(printer().printed.size(), c.documents);
        if (c.documents) {
            EXPECT_EQ(printer().printed[0].title, "PRINTER");
            EXPECT_EQ(printer().printed[0].pages.size(), 1u);
        }
        // Even CANCEL is expected to have made at least one printer set-up call.
        EXPECT_GE(printer().setUps, 1);
        EXPECT_TRUE(boxTitles().empty());
    }
}

// The display mode switched on opening comes back from SUMOI_HYOU when the window closes. A
// missing file gives "1", and closing never creates the file.
TEST_F(PrintWindow, DisplayModeComesBackFromTheStoredFile) {
    struct Case {
        const char* stored;  // nullptr: no file
        const char* mode;
        int check45, check46;
    };
    for (const Case& c : {Case{"0  ", "0", 0, 1}, Case{"1  ", "1", 1, 0}, Case{nullptr, "1", 1, 0}}) {
        for (const char* button : {"BUTTON244", "BUTTON246"}) {
            SCOPED_TRACE(std::string(button) + " " + (c.stored ? c.stored : "missing"));
            std::filesystem::remove("XR_SYSTEM/SUMOI_HYOU");
            if (c.stored) h.folder.write("XR_SYSTEM/SUMOI_HYOU", c.stored + std::string(253, ' '));
            // Passing 0 to printWith is the cancelled-dialog path (see
            // CancelledDialogPrintsNothing), so the restore is checked both with no page printed
            // and after CANCEL.
            if (std::string(button) == "BUTTON244") printWith(button, 0);
            else {
                pressPrinter();
                clickOnForm15(button);
            }
            EXPECT_EQ(q.groups.GROUP_DISPLAY_MODE, c.mode);
            EXPECT_EQ(q.groups.CHECK45->check(), c.check45);
            EXPECT_EQ(q.groups.CHECK46->check(), c.check46);
            EXPECT_EQ(h.folder.exists("XR_SYSTEM/SUMOI_HYOU"), c.stored != nullptr);
        }
    }
}

// A name of half-width and full-width blanks counts as missing. Each print button then shows NO
// NAME and leaves the window open and the main window disabled. The printer dialog is never shown,
// and PRINT_MODE and the counter are untouched.
TEST_F(PrintWindow, MissingNameKeepsTheWindowOpen) {
    q.people.EDIT84->setText(rt::sj(u8" 　 "));
    q.program.CHANGE_COUNTER = 3;
    pressPrinter();
    for (const char* button : {"BUTTON244", "BUTTON245", "BUTTON252"}) {
        SCOPED_TRACE(button);
        h.svc.dialogs.boxes.clear();
        q.report.PRINT_MODE = 7;
        clickOnForm15(button);
        EXPECT_EQ(boxTitles(), std::vector<std::string>{"NO NAME"});
        ASSERT_NE(form15(), nullptr);
        EXPECT_FALSE(main().enabled());
        EXPECT_EQ(q.report.PRINT_MODE, 7);
        EXPECT_EQ(printer().dialogsShown, 0);
        EXPECT_EQ(q.program.CHANGE_COUNTER, 3);
    }
    EXPECT_TRUE(printer().printed.empty());
}

TEST_F(PrintWindow, CancelledDialogPrintsNothing) {
    printWith("BUTTON244", 0);
    EXPECT_EQ(printer().dialogsShown, 1);
    EXPECT_TRUE(printer().printed.empty());
    EXPECT_FALSE(printer().documentOpen);
    EXPECT_EQ(printer().aborted, 0);
    EXPECT_EQ(form15(), nullptr);
    EXPECT_TRUE(main().enabled());
}

// The printer fails at the n-th drawing call: nothing of the job is sent, a box says so, and the
// screen is restored as after a print.
TEST_F(PrintWindow, FailureAbortsTheWholeJob) {
    // The failure point moves from the first drawing call to later ones. Each pass resets the
    // boxes, the printed list and the abort count, so every pass expects exactly one abort and one
    // box.
    for (int failAt : {1, 40, 150}) {
        SCOPED_TRACE(failAt);
        h.svc.dialogs.boxes.clear();
        printer().printed.clear();
        printer().aborted = 0;
        printer().failAtDrawCall(failAt);
        q.program.CHANGE_COUNTER = 5;
        printWith("BUTTON245");
        EXPECT_TRUE(printer().printed.empty());
        EXPECT_EQ(printer().aborted, 1);
        EXPECT_FALSE(printer().documentOpen);
        ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
        EXPECT_EQ(h.svc.dialogs.boxes[0].title, "PRINT ERROR");
        EXPECT_EQ(h.svc.dialogs.boxes[0].text, rt::sj(u8"印刷中にエラーが発生したため、印刷を中止しました。"));
        EXPECT_EQ(form15(), nullptr);
        EXPECT_TRUE(main().enabled());
        EXPECT_TRUE(key().hasFocus());
        // A failed print leaves the unsaved-changes counter as it was, just as a finished one
        // does.
        EXPECT_EQ(q.program.CHANGE_COUNTER, 5);
    }
    // Puts the printer's failure point back to 0 after the loop.
    printer().failAtDrawCall(0);
}

// Printing is not saving: whichever button closes the window, the unsaved-changes counter is
// what the press of PRINTER found, after the refreshes' own change events have run.
TEST_F(PrintWindow, UnsavedStateKept) {
    // The text and the stored count of item 1 agree at 3, so the refresh's change events find a
    // real count to work on.
    item(1).count->setText("3");
    q.counting.ITEM_COUNT(1) = 3;
    for (const char* button : {"BUTTON244", "BUTTON245", "BUTTON252", "BUTTON246"}) {
        // Values 0, 1, 2 and 9 cover no changes, one change and several. The counter is checked
        // after the opening and again after the window closes.
        for (int before : {0, 1, 2, 9}) {
            SCOPED_TRACE(std::string(button) + " " + std::to_string(before));
            q.program.CHANGE_COUNTER = before;
            pressPrinter();
            EXPECT_EQ(q.program.CHANGE_COUNTER, before);
            if (std::string(button) != "BUTTON246") printer().answerDialog(1);
            clickOnForm15(button);
            EXPECT_EQ(q.program.CHANGE_COUNTER, before);
        }
    }
}

// The count-reached message of the refresh: in front of the print window while it is open, of the
// main window once it is back; the refresh completes either way.
TEST_F(PrintWindow, RefreshBoxInFront) {
    // A target of 4 reached by item 1's count of 4 makes the refresh on PRINTER raise the
    // count-reached message. Its owner is the print window; the second message, after BUTTON245,
    // is owned by the main window.
    q.counting.TARGET_COUNT = "4";
    item(1).count->setText("4");
    q.counting.ITEM_COUNT(1) = 4;
    pressPrinter();
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "Message In Counting");
    EXPECT_EQ(h.svc.dialogs.boxes[0].owner, form15());
    printer().answerDialog(1);
    clickOnForm15("BUTTON245");
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 2u);
    EXPECT_EQ(h.svc.dialogs.boxes[1].owner, &main());
    // 4 of a target of 4 gives "100.0", showing the refresh after the print completed.
    EXPECT_EQ(percentText(1), "100.0");
    EXPECT_EQ(q.counting.SKIP_WAVE_ONCE, 0);
}

// After a print the key field has the focus again, so one typed key adds exactly one to item 1's
// count.
TEST_F(PrintWindow, NextKeyCountsAfterPrinting) {
    printWith("BUTTON244");
    const int before = q.counting.ITEM_COUNT(1);
    typeKeys("a");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), before + 1);
}

}  // namespace
}  // namespace report_test

// Counting by mouse and by typed count, the hot spots, the sound switch and the focus of the
// key-capture field.
#include <filesystem>

#include "counting_fixture.hpp"

namespace {

using counting_test::Counting;

// Checks the control numbers of each item's row. From item 3 on, they follow the item: the name
// button is item+6, add item+36, subtract item+66, the count field item+5 and the percent field
// item+35. For item 14 that gives 20, 50, 80, 19 and 49. Items 1 and 2 keep their own numbers.
TEST_F(Counting, ItemControlNumbering) {
    struct Row {
        int item;
        forms::ItemControlNames n;
        int x, y;
    } rows[] = {
        {1, {7, 1, 2, 2, 5}, 35, 301},        {2, {8, 4, 5, 4, 6}, 154, 301},       {3, {9, 39, 69, 8, 38}, 273, 301},
        {14, {20, 50, 80, 19, 49}, 630, 385}, {32, {38, 68, 98, 37, 67}, 868, 553},
    };
    // Each row's subtract button sits 49 pixels right of and 42 below its row's point. Rows lie
    // 119 pixels apart across (35, 154, 273) and 84 apart down (301, 385).
    for (const Row& r : rows) {
        const forms::ItemControlNames n = forms::itemControls(r.item);
        EXPECT_EQ(n.nameButton, r.n.nameButton) << r.item;
        EXPECT_EQ(n.addButton, r.n.addButton) << r.item;
        EXPECT_EQ(n.subtractButton, r.n.subtractButton) << r.item;
        EXPECT_EQ(n.countField, r.n.countField) << r.item;
        EXPECT_EQ(n.percentField, r.n.percentField) << r.item;
        const rt::ControlDef& sub = main().control(forms::buttonName(n.subtractButton)).def();
        EXPECT_EQ(sub.x, r.x + 49);
        EXPECT_EQ(sub.y, r.y + 42);
        const rt::ControlDef& count = main().control(forms::editName(n.countField)).def();
        EXPECT_TRUE(count.multiLine && count.digitsOnly);
        EXPECT_EQ(count.maxLength, 2000);
        EXPECT_TRUE(main().control(forms::editName(n.percentField)).def().readOnly);
    }
}

// Zero shows as an empty count field, and a count of 9999 is not raised further by the add button.
// After every click the key-capture field holds the focus, with keyboard mode 1.
TEST_F(Counting, AddAndSubtractButtonsEndWithTheFocusOnTheKeyField) {
    click(*item(5).add);
    click(*item(5).add);
    EXPECT_EQ(countText(5), "2");
    click(*item(5).subtract);
    EXPECT_EQ(countText(5), "1");
    EXPECT_EQ(q.counting.KEYBOARD_MODE, 1);
    EXPECT_TRUE(key().hasFocus());
    click(*item(5).subtract);
    click(*item(5).subtract);  // at 0: stays 0, the refresh runs all the same
    EXPECT_EQ(q.counting.ITEM_COUNT(5), 0);
    EXPECT_EQ(countText(5), "");
    EXPECT_TRUE(key().hasFocus());
    q.counting.ITEM_COUNT(6) = 9999;
    item(6).count->setText("9999");
    click(*item(6).add);
    EXPECT_EQ(countText(6), "9999");
}

// The typed text replaces the whole field, and only a line break confirms it. "007" is stored as 7
// but stays as typed. A value out of range or holding a non-digit brings back the previous 7.
TEST_F(Counting, TypedCountsConfirmedWithEnter) {
    struct Case {
        const char* typed;
        int count;
        const char* field;
    } cases[] = {
        {"25", 7, "25"},                                    // not confirmed: the count is still 7
        {"25\r\n", 25, "25"},  {"12\r\n34", 1234, "1234"},  // Enter between digits keeps all of them
        {"007\r\n", 7, "007"}, {"000\r\n", 0, ""},           {"12000\r\n", 12000, "12000"},
        {"32768\r\n", 7, "7"},                                // out of range: the previous count stays and shows
        {"-5\r\n", 7, "7"},                                   // a paste holding anything but digits is refused whole
        {"-5x\r\n", 7, "7"},   {"1\r\n2\r\n", 12, "12\r\n"},  // one line break per confirmation
    };
    // configure() gives each case a fresh start, with item 3 at 7 and item 1 at 1, before the text
    // is typed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        configure();
        typeCount(3, "7\r\n");
        typeCount(1, "1\r\n");
        item(3).count->userSetText(c.typed);
        settle();
        EXPECT_EQ(q.counting.ITEM_COUNT(3), c.count);
        EXPECT_EQ(countText(3), c.field);
    }
}

// Pressing the All Clear face at (200, 660) and answering Yes opens exactly one Yes/No box. It
// empties all 32 counts, their count and percent fields, and the total. The change counter goes
// from 5 to 6, and typing "c" afterwards counts from zero again.
TEST_F(Counting, AllClearYesEmptiesEverythingWithoutARefresh) {
    typeKeys("aab");
    q.program.CHANGE_COUNTER = 5;
    h.svc.dialogs.answer(rt::box::AnsYes);
    pressAt(200, 660);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "All Clear");
    EXPECT_EQ(h.svc.dialogs.boxes[0].text,
              "\x83\x4A\x83\x45\x83\x93\x83\x67\x8C\x8B\x89\xCA\x82\xF0\x8F\xC1\x8B\x8E\x82\xB5\x82\xDC\x82\xB7"
              "\x81\x42\x82\xE6\x82\xEB\x82\xB5\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81\x48\x81\x40\x81\x40\x20\x20");
    EXPECT_EQ(h.svc.dialogs.boxes[0].buttons, rt::box::YesNo);
    for (int i = 1; i <= 32; ++i) {
        EXPECT_EQ(q.counting.ITEM_COUNT(i), 0);
        EXPECT_EQ(countText(i), "");
        EXPECT_EQ(percentText(i), "");
    }
    EXPECT_EQ(total().text(), "");
    EXPECT_EQ(q.program.CHANGE_COUNTER, 6);  // only the total field's change
    EXPECT_TRUE(key().hasFocus());
    typeKeys("c");
    EXPECT_EQ(total().text(), "1");
}

// The press at x 165 falls just left of the All Clear face, whose frame starts at 166, so the box
// count stays at one.
TEST_F(Counting, AllClearNoAndPressesOnTheFrameChangeNothing) {
    typeKeys("a");
    h.svc.dialogs.answer(rt::box::AnsNo);
    pressAt(200, 660);
    pressAt(165, 660);  // on the frame: no hit
    EXPECT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(countText(1), "1");
}

// "kkk" gives item 11 a count of 3. A No answer keeps it, and a Yes resets only that item. The
// remaining "a" count then makes the total 1 and item 1's share 100.0.
TEST_F(Counting, ClearBoxResetsOneItem) {
    typeKeys("kkk");  // item 11: column 2, row 1
    typeKeys("a");
    h.svc.dialogs.answer(rt::box::AnsNo);
    pressAt(380, 440);
    EXPECT_EQ(countText(11), "3");
    h.svc.dialogs.answer(rt::box::AnsYes);
    pressAt(380, 440);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 2u);
    EXPECT_EQ(h.svc.dialogs.boxes[1].title, "DATA CLEAR");
    EXPECT_EQ(h.svc.dialogs.boxes[1].icon, rt::box::IconQuestion);
    EXPECT_EQ(h.svc.dialogs.boxes[1].text,
              "\x82\xB1\x82\xCC\x8D\x80\x96\xDA\x82\xCC\x83\x4A\x83\x45\x83\x93\x83\x67\x82\xF0\x83\x8A\x83\x5A"
              "\x83\x62\x83\x67\x82\xB5\x82\xDC\x82\xB7\x81\x42" +
                  std::string(14, ' ') + "\r\n" + "\x82\xE6\x82\xEB\x82\xB5\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81\x48" +
                  std::string(16, ' '));
    EXPECT_EQ(q.counting.ITEM_COUNT(11), 0);
    EXPECT_EQ(countText(11), "");
    EXPECT_EQ(total().text(), "1");
    EXPECT_EQ(percentText(1), "100.0");
    // 147 + 119 * 2 = 385 is the right frame of the box, so no second box opens.
    pressAt(147 + 119 * 2, 440);  // the right frame of the box: no hit
    EXPECT_EQ(h.svc.dialogs.boxes.size(), 2u);
}

// The play press at 560 and the stop press at 590 produce one open/play/stop/close series. Close
// comes before open, and the wave path goes in quotes because of its space. An empty wave name
// sends no command at all.
TEST_F(Counting, SoundTestPlaysAndStopsWhateverTheSwitch) {
    q.counting.WAVE_FILE = "";
    pressAt(560, 745);  // play with no wave chosen: nothing
    EXPECT_TRUE(h.svc.media.commands.empty());
    q.counting.WAVE_FILE = "/media/a b.wav";
    pressAt(560, 745);
    pressAt(590, 745);
    const std::vector<rt::Bytes> expected = {"close wave1", "open \"/media/a b.wav\" alias wave1", "play wave1 notify",
                                             "stop wave1 notify", "close wave1"};
    EXPECT_EQ(h.svc.media.commands, expected);
    EXPECT_EQ(main().pointer(), 0);
    pressAt(573, 745);  // between the buttons
    EXPECT_EQ(h.svc.media.commands.size(), expected.size());
}

// The flag file is 256 bytes: the flag, two spaces and 253 zero bytes. Each click flips the flag
// between "1" and "0".
TEST_F(Counting, SoundSwitchStoresTheFlag) {
    rt::Control& box = main().control("CHECK33");
    box.setCheck(0);
    click(box);
    EXPECT_EQ(q.counting.SOUND_ON, "1");
    EXPECT_EQ(h.folder.read("XR_SYSTEM/sound"), "1  " + std::string(253, '\0'));
    click(box);
    EXPECT_EQ(q.counting.SOUND_ON, "0");
    EXPECT_EQ(h.folder.read("XR_SYSTEM/sound"), "0  " + std::string(253, '\0'));
    EXPECT_TRUE(key().hasFocus());
}

// A folder put in the file's place makes the write fail. The ERROR box names the path with a
// backslash, yet the flag still turns to "1" and the focus still returns to the key field.
TEST_F(Counting, AFailedSoundFlagWriteIsReportedAndTheSwitchStillActs) {
    std::filesystem::remove(h.folder.path() / "XR_SYSTEM/sound");
    std::filesystem::create_directory(h.folder.path() / "XR_SYSTEM/sound");  // cannot be written
    rt::Control& box = main().control("CHECK33");
    box.setCheck(0);
    click(box);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
    EXPECT_EQ(h.svc.dialogs.boxes[0].text.substr(h.svc.dialogs.boxes[0].text.size() - 15), "XR_SYSTEM\\sound");
    EXPECT_EQ(q.counting.SOUND_ON, "1");
    EXPECT_TRUE(key().hasFocus());
}

// The pressed look of each counting hot spot: the face's frame in colour 1 with its edges in
// colour 15 (the clear boxes draw the right edge before the bottom one), then the raised look.
TEST_F(Counting, PressLooksOfTheHotSpots) {
    struct Line {
        float x1, y1, x2, y2;
    };
    struct Case {
        const char* what;
        float x, y;
        float left, top, right, bottom;  // the frame drawn pressed
        Line firstEdge;
    } cases[] = {
        {"All Clear", 200, 660, 166, 652, 269, 672, {166, 672, 269, 672}},
        {"stop", 590, 745, 576, 736, 597, 756, {576, 756, 597, 756}},
        {"clear box of item 32", 975, 600, 968, 597, 979, 614, {979, 597, 979, 614}},
    };
    // A No answer is armed before each press, so All Clear and the clear box show their press look
    // without changing any count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.svc.dialogs.answer(rt::box::AnsNo);
        main().canvas().clearLog();
        pressAt(c.x, c.y);
        const std::vector<rt::DrawOp> log = main().canvas().log();
        ASSERT_GE(log.size(), 6u);
        EXPECT_EQ(log[0].kind, rt::DrawOp::Kind::Box);
        EXPECT_EQ(log[0].colour, 1);
        EXPECT_EQ(std::vector<float>({log[0].x, log[0].y, log[0].x2, log[0].y2}),
                  std::vector<float>({c.left, c.top, c.right, c.bottom}));
        EXPECT_EQ(log[1].colour, 15);
        EXPECT_EQ(std::vector<float>({log[1].x, log[1].y, log[1].x2, log[1].y2}),
                  std::vector<float>({c.firstEdge.x1, c.firstEdge.y1, c.firstEdge.x2, c.firstEdge.y2}));
        EXPECT_EQ(log[3].colour, 15);  // raised again before anything else happens
        EXPECT_EQ(log[4].colour, 1);
    }
}

// A click into a count field sets keyboard mode 0 and IME mode 2, and the count field keeps the
// focus. After a double-click on the main window, the next time a count field gets the focus it
// goes straight back to the key field, with mode 1 and the request reset to 0.
TEST_F(Counting, FocusLossAndTheRefocusRequest) {
    EXPECT_EQ(q.counting.KEYBOARD_MODE, 1);
    item(4).count->setFocus();  // a click into a count field
    settle();
    EXPECT_EQ(q.counting.KEYBOARD_MODE, 0);
    EXPECT_TRUE(item(4).count->hasFocus());
    EXPECT_EQ(main().imeMode(), 2);

    main().userDoubleClick();
    settle();
    key().setFocus();
    settle();
    item(4).count->setFocus();  // the armed request sends the focus straight back
    settle();
    EXPECT_TRUE(key().hasFocus());
    EXPECT_EQ(q.counting.KEYBOARD_MODE, 1);
    EXPECT_EQ(q.counting.REFOCUS_REQUEST, 0);
}

// The percent, total and group fields pass the focus on without any change counted and without
// recomputing the percentages.
TEST_F(Counting, DisplayFieldsHandTheFocusBack) {
    typeKeys("a");
    const auto before = q.program.CHANGE_COUNTER;
    for (rt::Control* field :
         {item(1).percent, item(32).percent, q.counting.bound.total, q.counting.bound.groupFields[2]}) {
        field->setFocus();
        settle();
        EXPECT_TRUE(key().hasFocus()) << field->name();
        EXPECT_EQ(q.counting.KEYBOARD_MODE, 0);  // F1 still answers
    }
    EXPECT_EQ(q.program.CHANGE_COUNTER, before);
    EXPECT_EQ(percentText(1), "100.0");
}

// The "on" look has five drawing steps: the text at x 862, an italic copy one pixel left, then the
// frame in colour 0 followed by 15. The "off" look has eight steps and draws its frame edges in
// the opposite colour order.
TEST_F(Counting, TheBadgeLooks) {
    rt::Canvas& c = main().canvas();
    c.clearLog();
    EDI7_FOCUSIDOU(q);
    ASSERT_EQ(c.log().size(), 5u);
    EXPECT_EQ(c.log()[0].text, "Keyboard on");
    EXPECT_EQ(c.log()[0].x, 862);
    EXPECT_EQ(c.log()[1].x, 861);
    EXPECT_TRUE(c.log()[1].font.italic);
    EXPECT_EQ(c.log()[2].kind, rt::DrawOp::Kind::Box);
    EXPECT_EQ(c.log()[2].colour, 0);
    EXPECT_EQ(c.log()[3].colour, 15);
    c.clearLog();
    drawKeyboardBadgeOff(c);
    ASSERT_EQ(c.log().size(), 8u);  // two texts, the frame twice
    EXPECT_EQ(c.log()[2].colour, 15);
    EXPECT_EQ(c.log()[4].colour, 0);
}

}  // namespace

// Renaming items and groups and setting the target count, with scripted boxes; the settings
// record they rewrite; a record that cannot be written or was not read.
#include <filesystem>

#include "counting_fixture.hpp"
#include "program/kisodata_file.hpp"
#include "rt/records.hpp"

namespace {

using counting_test::Counting;

const rt::Bytes kTitle = "\x8D\x80\x96\xDA\x96\xBC\x82\xCC\x93\xFC\x97\xCD";  // 項目名の入力
const rt::Bytes kPrompt =
    "\x8D\x80\x96\xDA\x96\xBC\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42";
const rt::Bytes kTooLong =
    "\x8D\x80\x96\xDA\x96\xBC\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81\x42"
    "\x20\x20\x20\x20\x20\x20\x20";
const rt::Bytes kTargetPrompt =
    "\x96\xDA\x95\x57\x91\x8D\x83\x4A\x83\x45\x83\x93\x83\x67\x90\x94\x82\xF0\x93"
    "\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42\x20\x20\x20\x20";
const rt::Bytes kTooMany =
    "\x83\x4A\x83\x45\x83\x93\x83\x67\x90\x94\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC"
    "\x82\xB7\x81\x42\x20\x20\x20\x20\x20\x20\x20";
// 血液検査の項目名 (16 bytes)
const rt::Bytes kLongName = "\x8C\x8C\x89\x74\x8C\x9F\x8D\xB8\x82\xCC\x8D\x80\x96\xDA\x96\xBC";

rt::Bytes storedSlot(Counting& t, int slot) { return rt::slot(t.h.folder.read("XR_SYSTEM/KISODATA"), slot, 30); }

TEST_F(Counting, RenameAnItem) {
    const rt::Bytes name24(24, 'N');
    h.svc.dialogs.answerInput(std::string(25, 'N'));        // too long: asked again
    h.svc.dialogs.answerInput("  " + name24 + "\x81\x40");  // blanks do not count
    click(main().control("BUTTON9"));
    ASSERT_EQ(h.svc.dialogs.inputBoxes.size(), 2u);
    EXPECT_EQ(h.svc.dialogs.inputBoxes[0].title, kTitle);
    EXPECT_EQ(h.svc.dialogs.inputBoxes[0].text, kPrompt);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "BAD NAME");
    EXPECT_EQ(h.svc.dialogs.boxes[0].text, kTooLong);
    EXPECT_EQ(item(3).name->text(), name24);
    EXPECT_EQ(kisodata::itemName(q.program, 3), name24);
    EXPECT_EQ(storedSlot(*this, 3), name24 + "      ");
    EXPECT_EQ(storedSlot(*this, 4), rt::Bytes("I4") + std::string(28, ' '));  // the others written back
    const rt::Bytes file = h.folder.read("XR_SYSTEM/KISODATA");
    EXPECT_EQ(file.size(), 2000u);
    EXPECT_EQ(file.substr(0, 30), std::string(30, '\0'));
    EXPECT_EQ(file.substr(1830), std::string(170, '\0'));
    EXPECT_TRUE(key().hasFocus());
    EXPECT_EQ(q.counting.KEYBOARD_MODE, 1);
}

TEST_F(Counting, RenameCancelledOrEmptied) {
    const rt::Bytes before = h.folder.read("XR_SYSTEM/KISODATA");
    h.svc.dialogs.answerInput(rt::kInputCancelled);  // Esc
    click(main().control("BUTTON7"));
    EXPECT_EQ(kisodata::itemName(q.program, 1), "I1");
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KISODATA"), before);
    EXPECT_TRUE(key().hasFocus());
    h.svc.dialogs.answerInput("   ");
    click(main().control("BUTTON7"));
    EXPECT_EQ(kisodata::itemName(q.program, 1), "");
    EXPECT_EQ(item(1).name->text(), "");
}

// A long group name shows 12 bytes and "･･･", never half a character; the question offers the
// whole stored name, so OK without a change keeps it whole.
TEST_F(Counting, RenameAGroup) {
    const rt::Bytes name = "X" + kLongName;  // the 12th byte is the first of a character
    h.svc.dialogs.answerInput(name);
    click(main().control("BUTTON131"));
    rt::Control& button = main().control("BUTTON131");
    EXPECT_EQ(button.text(), "X" + kLongName.substr(0, 10) + "\xA5\xA5\xA5");
    EXPECT_EQ(kisodata::groupName(q.program, 2), name);

    h.svc.dialogs.answerInputUnchanged();
    click(button);
    ASSERT_EQ(h.svc.dialogs.inputBoxes.size(), 2u);
    EXPECT_EQ(h.svc.dialogs.inputBoxes[1].offered, name);
    EXPECT_EQ(kisodata::groupName(q.program, 2), name);
    EXPECT_EQ(storedSlot(*this, 34), name + std::string(30 - name.size(), ' '));
}

TEST_F(Counting, TargetEntry) {
    kisodata::targetCount(q.program) = "100";
    h.svc.dialogs.answerInput("");        // empty: asked again
    h.svc.dialogs.answerInput("123456");  // too long
    h.svc.dialogs.answerInput(" 0025 ");
    pressAt(500, 660);
    ASSERT_EQ(h.svc.dialogs.inputBoxes.size(), 3u);
    EXPECT_EQ(h.svc.dialogs.inputBoxes[0].title, "MESSAGE IN COUNTING");
    EXPECT_EQ(h.svc.dialogs.inputBoxes[0].text, kTargetPrompt);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "BAD DATA");
    EXPECT_EQ(h.svc.dialogs.boxes[0].text, kTooMany);
    EXPECT_EQ(q.counting.TARGET_COUNT, "25");
    EXPECT_EQ(kisodata::targetCount(q.program), "25");
    EXPECT_EQ(storedSlot(*this, 36), "25" + std::string(28, ' '));
    EXPECT_TRUE(key().hasFocus());
    const auto texts = main().canvas().textsDrawn();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "25 counts"), texts.end());

    struct Case {
        const char* answer;
        const char* target;
    } cases[] = {{"12.5", "12.5"},
                 {"-5", "-5"},
                 {"abc", "0"},
                 {"\x81\x40"
                  "7",
                  "7"}};
    for (const Case& c : cases) {
        h.svc.dialogs.answerInput(c.answer);
        pressAt(500, 660);
        EXPECT_EQ(q.counting.TARGET_COUNT, c.target) << c.answer;
    }
    h.svc.dialogs.answerInput(rt::kInputCancelled);
    pressAt(500, 660);  // cancelled: unchanged
    EXPECT_EQ(q.counting.TARGET_COUNT, "7");
    pressAt(445, 660);  // the frame: no question
    EXPECT_EQ(q.counting.TARGET_COUNT, "7");
}

// A slot 36 that holds no usable target stands for 100: the box shows the target in force before,
// during and after its press, and the question offers it; a cancelled question changes nothing.
TEST_F(Counting, TheTargetBoxShowsAndOffersTheTargetInForce) {
    for (const char* slot : {"", "0", "abc"}) {
        SCOPED_TRACE(std::string("slot 36 \"") + slot + "\"");
        kisodata::targetCount(q.program) = slot;
        q.counting.TARGET_COUNT = "100";
        main().canvas().clearLog();
        h.svc.dialogs.inputBoxes.clear();
        h.svc.dialogs.answerInput(rt::kInputCancelled);
        pressAt(500, 660);
        ASSERT_EQ(h.svc.dialogs.inputBoxes.size(), 1u);
        EXPECT_EQ(h.svc.dialogs.inputBoxes[0].offered, "100");
        std::vector<rt::Bytes> labels;
        for (const rt::Bytes& text : main().canvas().textsDrawn())
            if (text.ends_with(" counts")) labels.push_back(text);
        EXPECT_EQ(labels, std::vector<rt::Bytes>(4, "100 counts"));  // pressed, then raised: each with its shadow
        EXPECT_EQ(q.counting.TARGET_COUNT, "100");
        EXPECT_EQ(kisodata::targetCount(q.program), slot);
    }
}

// A name the record cannot store goes back off its button and out of memory, as every name kept in a
// settings record does: items, groups and optional values alike.
TEST_F(Counting, AFailedSettingsWriteIsReportedAndPutsTheOldNameBack) {
    std::filesystem::remove(h.folder.path() / "XR_SYSTEM/KISODATA");
    std::filesystem::create_directory(h.folder.path() / "XR_SYSTEM/KISODATA");  // cannot be written
    struct Case {
        const char* button;
        rt::Bytes& (*slot)(ProgramState&);
    };
    const Case cases[] = {
        {"BUTTON7", [](ProgramState& p) -> rt::Bytes& { return kisodata::itemName(p, 1); }},
        {"BUTTON131", [](ProgramState& p) -> rt::Bytes& { return kisodata::groupName(p, 2); }},
        {"BUTTON139", [](ProgramState& p) -> rt::Bytes& { return kisodata::optionalValueName(p, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        rt::Control& button = main().control(c.button);
        c.slot(q.program) = "Old";
        button.setText("Old");
        h.svc.dialogs.boxes.clear();
        h.svc.dialogs.answerInput("Neutro");
        click(button);
        ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
        EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
        EXPECT_EQ(h.svc.dialogs.boxes[0].text,
                  "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC9\x8A\xD6\x82\xB7\x82\xE9\x83\x47\x83\x89\x81\x5B\x82\xAA"
                  "\x94\xAD\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42\x0D\x0A"
                  "XR_SYSTEM\\KISODATA");
        EXPECT_EQ(c.slot(q.program), "Old");
        EXPECT_EQ(button.text(), "Old");
        EXPECT_TRUE(key().hasFocus());
    }
}

TEST_F(Counting, ARecordThatStartUpCouldNotReadIsNeverBlanked) {
    const rt::Bytes before = h.folder.read("XR_SYSTEM/KISODATA");
    q.program.KISODATA_LOADED = false;
    h.svc.dialogs.answerInput("Neutro");
    click(main().control("BUTTON7"));
    EXPECT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KISODATA"), before);
}

}  // namespace

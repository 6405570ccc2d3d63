// The scripted boxes that every model test answers from: an answer nobody scripted for a box
// that offers a choice fails the test instead of quietly pressing OK.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/scripted.hpp"

namespace {

using testing_support::ScriptedDialogs;

// A new ScriptedDialogs is made for each button set, so no answer carries over.
// EXPECT_NONFATAL_FAILURE passes only when the call records a non-fatal failure whose message
// contains the given text.
TEST(ScriptedDialogs, AnUnscriptedChoiceFailsTheTest) {
    for (const int buttons :
         {rt::box::OkCancel, rt::box::AbortRetryIgnore, rt::box::YesNoCancel, rt::box::YesNo, rt::box::RetryCancel}) {
        ScriptedDialogs dialogs;
        EXPECT_NONFATAL_FAILURE(dialogs.messageBox(nullptr, "SAVE", "Save?", buttons, rt::box::IconQuestion),
                                "unscripted message box");
    }
    ScriptedDialogs dialogs;
    // Input boxes, folder choosers and file choosers also fail when no answer was scripted for
    // them.
    EXPECT_NONFATAL_FAILURE(dialogs.inputBox(nullptr, "NAME", "Name?", "old"), "unscripted input box");
    EXPECT_NONFATAL_FAILURE(dialogs.browseFolder(nullptr), "unscripted folder chooser");
    EXPECT_NONFATAL_FAILURE(dialogs.openFile(nullptr, "PICTURE", "", "ALL(*.*)"), "unscripted file chooser");
}

TEST(ScriptedDialogs, ABoxWithOkAloneIsAcknowledged) {
    ScriptedDialogs dialogs;
    // A box that offers only OK is answered with AnsOk without any script, and it is still
    // recorded in boxes.
    EXPECT_EQ(dialogs.messageBox(nullptr, "ERROR", "failed", rt::box::Ok, rt::box::IconStop), rt::box::AnsOk);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "ERROR");
}

TEST(ScriptedDialogs, ScriptedAnswersInTheirOrder) {
    ScriptedDialogs dialogs;
    dialogs.answer(rt::box::AnsNo);
    dialogs.answerInput("typed");
    dialogs.answerInputUnchanged();
    dialogs.answerInput(rt::kInputCancelled);
    dialogs.answerFolder("\\lab");
    dialogs.answerFolder(std::nullopt);
    dialogs.answerFile("\\lab\\a.jpg");
    dialogs.answerFile(std::nullopt);

    // The calls come in the same order as the answers were scripted; a cancelled chooser returns
    // nullopt.
    EXPECT_EQ(dialogs.messageBox(nullptr, "SAVE", "Save?", rt::box::YesNoCancel, 0), rt::box::AnsNo);
    EXPECT_EQ(dialogs.inputBox(nullptr, "NAME", "Name?", "old"), "typed");
    // The answer from answerInputUnchanged returns the text the box offered.
    EXPECT_EQ(dialogs.inputBox(nullptr, "NAME", "Name?", "old"), "old");
    EXPECT_EQ(dialogs.inputBox(nullptr, "NAME", "Name?", "old"), rt::kInputCancelled);
    EXPECT_EQ(dialogs.browseFolder(nullptr), std::optional<rt::Bytes>("\\lab"));
    EXPECT_EQ(dialogs.browseFolder(nullptr), std::nullopt);
    EXPECT_EQ(dialogs.openFile(nullptr, "PICTURE", "", ""), std::optional<rt::Bytes>("\\lab\\a.jpg"));
    EXPECT_EQ(dialogs.openFile(nullptr, "PICTURE", "", ""), std::nullopt);
    // Zero means every scripted answer was used up.
    EXPECT_EQ(dialogs.unusedAnswers(), 0u);
    ASSERT_EQ(dialogs.inputBoxes.size(), 3u);
    EXPECT_EQ(dialogs.inputBoxes[1].offered, "old");
}

}  // namespace

// The close request: the confirmation, the offer to save, and what each answer leaves behind.
#include <filesystem>

#include "running_fixture.hpp"

namespace {

using rt::box::AnsCancel;
using rt::box::AnsNo;
using rt::box::AnsYes;
using testing_support::RunningProgram;

struct CloseCase {
    const char* what;
    int changes;                      // CHANGE_COUNTER at the request
    const char* patient;              // EDIT84
    std::vector<int> answers;         // the boxes' answers, in order
    std::vector<const char*> titles;  // the boxes shown
    bool ends;
};

const char* const kConfirm = "confirm";
const char* const kSave = "save";

// The two ways the request comes: the main window's close box, and the desktop's question before
// a log-off or shut-down. Both ask alike and both leave the program as it was on every decline.
enum class Asked { CloseBox, SessionEnd };

bool requestClose(RunningProgram& r, Asked way) {
    return way == Asked::CloseBox ? r.main().userRequestClose() : r.h.rt->sessionEndRequested();
}

TEST(CloseRequest, EachAnswerEndsOrKeepsTheProgramAsItWas) {
    const CloseCase cases[] = {
        {"No", 5, "Sato", {AnsNo}, {kConfirm}, false},
        {"Yes, nothing unsaved", 1, "Sato", {AnsYes}, {kConfirm}, true},
        {"Yes, then do not save", 5, "Sato", {AnsYes, AnsNo}, {kConfirm, kSave}, true},
        {"Yes, then Cancel", 5, "Sato", {AnsYes, AnsCancel}, {kConfirm, kSave}, false},
        {"Yes, save, no patient name", 5, "", {AnsYes, AnsYes}, {kConfirm, kSave, "NO NAME"}, false},
        // The examination is stored in the result files, then the program ends (the result
        // records' own tests hold what is written and every way a save can fail).
        {"Yes, save", 5, "Sato", {AnsYes, AnsYes}, {kConfirm, kSave}, true},
    };
    const rt::Bytes confirmTitle = rt::sj(u8"終 了　･･････Quorvex");
    const rt::Bytes saveTitle = rt::sj(u8"ファイルの保存");
    for (Asked way : {Asked::CloseBox, Asked::SessionEnd})
        for (const CloseCase& c : cases) {
            SCOPED_TRACE(way == Asked::CloseBox ? "close box" : "before a log-off");
            RunningProgram r;
            ASSERT_TRUE(r.started);
            r.control("EDIT84").setText(c.patient);
            ASSERT_TRUE(r.h.runLoop());
            r.h.q->program.CHANGE_COUNTER = c.changes;
            for (int a : c.answers) r.h.svc.dialogs.answer(a);

            bool mayClose = false, ended = false;
            try {
                mayClose = requestClose(r, way);
            } catch (const rt::ProgramEnded&) {
                ended = true;
            }
            EXPECT_EQ(ended, c.ends) << c.what;
            std::vector<rt::Bytes> expected;
            for (const char* t : c.titles)
                expected.push_back(t == kConfirm ? confirmTitle : t == kSave ? saveTitle : t);
            EXPECT_EQ(r.boxTitles(), expected) << c.what;
            const std::vector<rt::Bytes> stopSound = {"stop wave1 notify", "close wave1"};
            EXPECT_EQ(r.h.svc.media.commands == stopSound, c.ends) << c.what;
            if (ended) continue;
            EXPECT_FALSE(mayClose) << c.what;
            EXPECT_EQ(r.h.q->program.CHANGE_COUNTER, c.changes) << c.what;
            ASSERT_TRUE(r.h.runLoop());
            EXPECT_TRUE(r.control("EDIT7").hasFocus()) << c.what;
            EXPECT_EQ(r.h.q->counting.KEYBOARD_MODE, 1) << c.what;
        }
}

TEST(CloseRequest, TheConfirmationTextsAreExact) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    r.h.svc.dialogs.answer(AnsNo);
    r.main().userRequestClose();
    ASSERT_EQ(r.h.svc.dialogs.boxes.size(), 1u);
    const auto& box = r.h.svc.dialogs.boxes[0];
    EXPECT_EQ(box.text,
              rt::sj(u8"プログラムを終了します。    ") + "\r\n" + rt::sj(u8"よろしいですか？") + std::string(20, ' '));
    EXPECT_EQ(box.buttons, rt::box::YesNo);
    EXPECT_EQ(box.icon, rt::box::IconQuestion);
}

TEST(CloseRequest, NoDoesNotPullTheFocusBackLaterWhenAnotherFieldHadIt) {
    for (bool counting : {true, false}) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        if (!counting) {
            r.control("EDIT88").setFocus();  // the operator was typing the patient ID
            ASSERT_TRUE(r.h.runLoop());
        }
        r.h.svc.dialogs.answer(AnsNo);
        r.main().userRequestClose();
        ASSERT_TRUE(r.h.runLoop());
        EXPECT_TRUE(r.control("EDIT7").hasFocus());
        EXPECT_EQ(r.h.q->counting.REFOCUS_REQUEST, 0) << "no request is left pending";
        // The operator moves to the name field: it keeps the focus.
        r.control("EDIT84").setFocus();
        ASSERT_TRUE(r.h.runLoop());
        EXPECT_TRUE(r.control("EDIT84").hasFocus()) << (counting ? "from counting" : "from another field");
    }
}

// Results stored in the current folder's result file (2000 bytes a record).
std::uintmax_t storedResults() {
    std::error_code none;
    const std::uintmax_t size = std::filesystem::file_size("Zornak_F/DATA_A.QV", none);
    return none ? 0 : size / 2000;
}

TEST(CloseRequest, BeforeALogOffTheRequestComesAlsoUnderAnotherWindowAndASaveIsKept) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    r.control("EDIT84").setText("Sato");
    ASSERT_TRUE(r.h.runLoop());
    r.h.q->program.CHANGE_COUNTER = 5;
    // Another window is open over the main window, which is disabled meanwhile.
    r.main().enable(false);
    EXPECT_FALSE(r.main().userRequestClose()) << "the close box of a disabled window is not reachable";
    EXPECT_TRUE(r.h.svc.dialogs.boxes.empty());

    // The desktop's question still reaches the request: Cancel at the offer to save declines.
    r.h.svc.dialogs.answer(AnsYes);
    r.h.svc.dialogs.answer(AnsCancel);
    EXPECT_FALSE(r.h.rt->sessionEndRequested());
    EXPECT_EQ(r.boxTitles().size(), 2u);
    EXPECT_EQ(storedResults(), 0u);
    ASSERT_TRUE(r.h.runLoop());

    // Asked again: Yes, Yes stores the examination and the program ends.
    r.h.svc.dialogs.answer(AnsYes);
    r.h.svc.dialogs.answer(AnsYes);
    EXPECT_THROW(r.h.rt->sessionEndRequested(), rt::ProgramEnded);
    EXPECT_EQ(r.boxTitles().size(), 4u);
    EXPECT_EQ(storedResults(), 1u);
    EXPECT_EQ(r.h.svc.dialogs.unusedAnswers(), 0u);
}

TEST(CloseRequest, BeforeALogOffInTheMiddleOfAStepTheProgramDeclinesWithoutAsking) {
    // A box of the program is open, or it waits for another program: nothing is asked in the
    // middle of that, and the log-off is declined.
    RunningProgram r;
    ASSERT_TRUE(r.started);
    bool mayEnd = true;
    r.h.rt->runStep([&] { mayEnd = r.h.rt->sessionEndRequested(); });
    EXPECT_FALSE(mayEnd);
    EXPECT_TRUE(r.h.svc.dialogs.boxes.empty());
    EXPECT_FALSE(r.h.rt->ended());
}

}  // namespace

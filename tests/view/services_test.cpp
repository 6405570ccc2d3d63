// The real services: message and input boxes, environment, key state, clipboard, shell, sound.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "rt/error.hpp"
#include "rt/identity.hpp"
#include "rt/paths.hpp"
#include "rt/text.hpp"
#include "view_harness.hpp"

namespace view_testing {
namespace {

struct BoxSeen {
    QStringList buttons;
    QString defaultButton, title, text;
};

// When the box opens: note what it shows, press Esc, and press Enter if Esc did not close it.
void answerWithEscThenEnter(BoxSeen& seen) {
    // The zero-delay timer fires only once the modal box's own event loop runs, because messageBox
    // blocks until the box is answered; the lambda then reads the active modal widget.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.title = box->windowTitle();
        seen.text = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
        // The QPointer becomes null if Esc closed and deleted the box, so Enter is sent only to a
        // box still open; Enter presses the default button, which the cases expect to be the first
        // one.
        QTimer::singleShot(20, [box = QPointer<QMessageBox>(box)] {
            if (box && box->isVisible()) QTest::keyClick(box, Qt::Key_Return);
        });
    });
}

QStringList labels(std::initializer_list<const char*> utf8) {
    QStringList out;
    for (const char* s : utf8) out << QString::fromUtf8(s);
    return out;
}

// Each case opens one box per button set and checks its labels, its default, its title, its text
// and the answer Esc (or else Enter) gives.
TEST_F(ViewTest, MessageBoxButtonsDefaultsAndEscape) {
    rt::Form& form = openForm();
    struct Case {
        int set;
        QStringList buttons;
        int answer;  // Esc's answer, or the first button's when Esc does not close the box
    };
    const Case cases[] = {
        {rt::box::Ok, labels({"OK"}), rt::box::AnsOk},
        {rt::box::OkCancel, labels({"OK", "キャンセル"}), rt::box::AnsCancel},
        {rt::box::AbortRetryIgnore, labels({"中止", "再試行", "無視"}), rt::box::AnsAbort},
        {rt::box::YesNoCancel, labels({"はい", "いいえ", "キャンセル"}), rt::box::AnsCancel},
        {rt::box::YesNo, labels({"はい", "いいえ"}), rt::box::AnsYes},
        {rt::box::RetryCancel, labels({"再試行", "キャンセル"}), rt::box::AnsCancel},
        {rt::box::OkHelp, labels({"OK", "ヘルプ"}), rt::box::AnsOk},
    };
    for (const Case& c : cases) {
        BoxSeen seen;
        answerWithEscThenEnter(seen);
        const int answer = rt.dialogs().messageBox(&form, rt::sj(u8"終 了　･･････Quorvex"),
                                                   "\r\n" + rt::sj(u8"終了しますか？"), c.set, rt::box::IconQuestion);
        EXPECT_EQ(answer, c.answer) << "set " << c.set;
        EXPECT_EQ(seen.buttons, c.buttons) << "set " << c.set;
        // In every set the first button is the default, so a box that ignores Esc answers with its
        // first button.
        EXPECT_EQ(seen.defaultButton, c.buttons.front()) << "set " << c.set;
        EXPECT_EQ(seen.title, QString::fromUtf8("終 了　･･････Quorvex"));
        EXPECT_EQ(seen.text, QString::fromUtf8("\n終了しますか？"));
    }
}

// Runs twice: once accepted with Return, once dismissed with Escape, after the dialog's text is
// replaced.
TEST_F(ViewTest, InputBoxGivesTheTextOrTheCancelMark) {
    rt::Form& form = openForm();
    for (bool cancel : {false, true}) {
        QTimer::singleShot(0, [cancel] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->textValue(), QString::fromUtf8("既定"));
            dialog->setTextValue(QString::fromUtf8("好中球"));
            // The key goes to the dialog's line edit, where Return accepts and Escape rejects the
            // dialog.
            QTest::keyClick(dialog->findChild<QLineEdit*>(), cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
        const rt::Bytes answer = rt.dialogs().inputBox(&form, rt::sj(u8"項目名の入力"), "?", rt::sj(u8"既定"));
        // A cancelled box returns rt::kInputCancelled, not the typed text.
        EXPECT_EQ(answer, cancel ? rt::kInputCancelled : rt::sj(u8"好中球"));
    }
}

TEST_F(ViewTest, EnvironmentOfTheProgram) {
    rt::Env& env = rt.env();
    // The test display must be at least 1280 by 1024.
    EXPECT_GE(env.screenWidth(), 1280);
    EXPECT_GE(env.screenHeight(), 1024);

    // The Windows folder: the variable the program's identity names, else its folder below home.
    const auto underHome = [](const char* folder) {
        return rt::programName(QDir::home().filePath(QString::fromUtf8(folder)).toStdString());
    };
    setenv("QUORVEX_SYSTEM_ROOT", "/tmp/qv-system", 1);
    // The variable's path comes back with every slash turned into a backslash, and the system
    // folder is that path plus "\system32".
    EXPECT_EQ(env.windowsFolder(), "\\tmp\\qv-system");
    EXPECT_EQ(env.systemFolder(), "\\tmp\\qv-system\\system32");
    unsetenv("QUORVEX_SYSTEM_ROOT");
    // With the variable unset, the folder falls back to the identity's folder name below the home
    // folder.
    EXPECT_EQ(env.windowsFolder(), underHome(".local/share/quorvex-system"));
    {
        // Another program reads its own variables, never Quorvex's.
        const rt::Identity quorvex = rt::identity();
        // Under the other identity, QUORVEX_SYSTEM_ROOT is ignored and only OTHER_SYSTEM_ROOT
        // counts; the saved identity is put back at the end so later tests run as Quorvex.
        rt::setIdentity({"Other", "OTHER", "other-system", "", ""});
        setenv("QUORVEX_SYSTEM_ROOT", "/tmp/qv-system", 1);
        EXPECT_EQ(env.windowsFolder(), underHome("other-system"));
        setenv("OTHER_SYSTEM_ROOT", "/tmp/other", 1);
        EXPECT_EQ(env.windowsFolder(), "\\tmp\\other");
        unsetenv("OTHER_SYSTEM_ROOT");
        unsetenv("QUORVEX_SYSTEM_ROOT");
        rt::setIdentity(quorvex);
    }

    // The user's and the computer's names as the system has them.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(env.userName(), rt::fromUtf8(account->pw_name));
    // The buffer is zeroed and gethostname gets one byte less than its size, so the name stays
    // NUL-terminated even when it is cut short.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(env.computerName(), rt::fromUtf8(host));

    // Programs are looked for under their lower-case names without ".EXE".
    QTemporaryDir programs;
    setenv("QUORVEX_PROGRAM_DIR", programs.path().toLocal8Bit().constData(), 1);
    // "Zivedo.EXE" is looked up as the file "zivedo", which does not exist yet.
    EXPECT_FALSE(env.programPresent("Zivedo.EXE"));
    QFile program(QDir(programs.path()).filePath(QStringLiteral("zivedo")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_TRUE(env.programPresent("Zivedo.EXE"));
    unsetenv("QUORVEX_PROGRAM_DIR");
}

TEST_F(ViewTest, KeyStateFollowsPressAndRelease) {
    rt::Form& form = openForm();
    QWidget* target = view.clientArea(form);
    rt::Keys& keys = rt.keys();
    // Each Qt key is paired with the code keyDown takes for it, such as F2 with 113.
    for (auto [qtKey, vk] : {std::pair{Qt::Key_F2, 113}, {Qt::Key_Escape, 27}, {Qt::Key_Space, 32}}) {
        QTest::keyPress(target, qtKey);
        EXPECT_TRUE(keys.keyDown(vk)) << vk;
        QTest::keyRelease(target, qtKey);
        EXPECT_FALSE(keys.keyDown(vk)) << vk;
    }
    // A key released while its form is disabled is released all the same.
    QTest::keyPress(target, Qt::Key_F6);
    // Disabling the form between press and release checks that the release still clears the key;
    // 117 is the code checked for F6.
    form.enable(false);
    QTest::keyRelease(target, Qt::Key_F6);
    EXPECT_FALSE(keys.keyDown(117));
}

TEST_F(ViewTest, ClipboardShellAndSound) {
    rt.clipboard().setText(rt::sj(u8"GN_X_AVIJ 検査"));
    EXPECT_EQ(rt.clipboard().text(), rt::sj(u8"GN_X_AVIJ 検査"));

    try {
        // A missing file must throw rt::Error; ADD_FAILURE runs only when no exception is thrown.
        rt.shell().open("XR_SYSTEM\\NO_SUCH.HTM");
        ADD_FAILURE() << "opening a missing file must fail";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::err::BadFileName);
    }
    EXPECT_FALSE(rt.shell().startProgram("NoSuchProgram.EXE"));
    // A program that cannot be found gives false from startProgram and -1 from runProgram.
    EXPECT_EQ(rt.shell().runProgram("NoSuchProgram.EXE", 100), -1);

    // Sound commands never fail, whether or not the machine has an audio output.
    rt::Media& media = rt.media();
    // The list mixes well-formed commands on a missing file with unknown ones, and each must
    // return without throwing.
    for (const char* cmd : {"close wave1", "open \"XR_SYSTEM\\NONE.WAV\" alias wave1", "play wave1 notify",
                            "stop wave1 notify", "close wave1", "play nothing", "gibberish"})
        EXPECT_NO_THROW(media.command(cmd)) << cmd;
}

}  // namespace
}  // namespace view_testing

// The image sheet, the picture view and the comment window in the real windows: pictures picked
// in the real file chooser, captions and comments typed into the real edits, the view resized by
// its frame; screenshots of the three windows.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "program_harness.hpp"
#include "rt/paths.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

// Tests of the image sheet, picture view and comment window, each driven through clicks at client
// coordinates or on named controls, with runLoop after every step so the program's procedures have
// run before anything is checked. The fixture writes a half-red, half-blue JPEG into the test
// folder, starts the program with a name in EDIT84 and activates the main window. Since the file
// chooser is modal, answerChooserWith has to be armed before the action that opens it; its timer
// then finds the dialog, types the path and presses Return. Two tests call the runtime's openFile
// directly to check how names and start folders are handled.
class ImagesView : public ProgramViewTest {
protected:
    void SetUp() override {
        // Checked first: without the JPEG plugin the save below fails, and this message names the
        // cause.
        ASSERT_TRUE(QImageWriter::supportedImageFormats().contains("jpeg"))
            << "Qt's JPEG plugin is missing: pictures cannot be converted";
        // 640 x 480: red on the left, blue on the right.
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Columns 320 to 639 turn blue, so later pixel checks expect red on the left half and blue
        // on the right.
        for (int y = 0; y < 480; ++y)
            for (int x = 320; x < 640; ++x) picture.setPixelColor(x, y, Qt::blue);
        ASSERT_TRUE(picture.save(path("p.jpg"), "JPEG", 95));
        startProgram();
        q.people.EDIT84->setText("Sato");
        runLoop();
        activate(*q.program.MAINFORM);
    }
    // path("") yields the folder with a trailing separator, which the Hangul name test appends a
    // file name to.
    QString path(const char* name) const { return QString::fromStdString((folder.path() / name).string()); }
    void clickClient(rt::Form& form, int x, int y) {
        QTest::mouseClick(view.clientArea(form), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        runLoop();
    }
    void clickControl(rt::Form& form, const char* name) {
        QTest::mouseClick(view.widget(form.control(name)), Qt::LeftButton);
        runLoop();
    }
    void typeInto(rt::Form& form, const char* name, const char* text) {
        QWidget* w = view.widget(form.control(name));
        w->setFocus();
        QTest::keyClicks(w, QString::fromUtf8(text));
        runLoop();
    }
    // While the next action runs, the file chooser that opens gets `file` typed and accepted.
    void answerChooserWith(const QString& file) {
        // The timer outlives this call, because the chooser opens only during the next action; at
        // the first tick that finds a dialog it stops and deletes itself.
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            timer->stop();
            timer->deleteLater();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Without the name edit the chooser is rejected, so the call that opened it returns
            // instead of waiting.
            if (!name) {
                dialog->reject();
                return;
            }
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        timer->start();
    }
    QImage clientShot(rt::Form& form) { return view.clientArea(form)->grab().toImage(); }
};

TEST_F(ImagesView, PictureCaptionAndViewInTheRealSheet) {
    rt::Form& main = *q.program.MAINFORM;
    // This spot of the main window opens the sheet, and the main window stays disabled while it is
    // open.
    clickClient(main, 775, 680);
    ASSERT_TRUE(rt.alive(q.images.FORM8));
    rt::Form& sheet = *q.images.FORM8;
    EXPECT_FALSE(main.enabled());
    EXPECT_EQ(view.clientArea(sheet)->width(), 978 - 6);
    // Slot 1: the picture picked in the real chooser.
    answerChooserWith(path("p.jpg"));
    clickClient(sheet, 500, 100);
    // The stored path is the chosen file as rt::programName gives it; picking also leaves
    // test1.bmp in the folder.
    const rt::Bytes picked = rt::programName(path("p.jpg").toStdString());
    ASSERT_EQ(q.images.IMAGE_PATH(1), picked);
    EXPECT_TRUE(QFile::exists(path("test1.bmp")));
    const QImage shot = clientShot(sheet);
    // At y 120, x 460 and x 630 fall on the picture's red and blue halves as the sheet draws it.
    const QColor left = shot.pixelColor(460, 120), right = shot.pixelColor(630, 120);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
    const auto texts = sheet.canvas().textsDrawn();
    EXPECT_NE(std::find(texts.begin(), texts.end(), rt::shortenCaption(picked, 36)), texts.end());
    typeInto(sheet, "EDIT157", "first caption");
    saveScreenshot(view.window(sheet)->grab().toImage(), "image_sheet.png");

    // "□": the picture view, resized by its frame to 500 wide.
    clickControl(sheet, "BUTTON234");
    ASSERT_TRUE(rt.alive(q.images.FORM11));
    rt::Form& pictureView = *q.images.FORM11;
    EXPECT_FALSE(view.window(sheet)->isVisible());
    QWidget* viewWindow = view.window(pictureView);
    // Resized through the window handle as a frame drag would be; up to ten 20 ms waits let the
    // program see the new width.
    viewWindow->windowHandle()->resize(500, 420);
    for (int i = 0; i < 10 && pictureView.clientWidth() != 500; ++i) {
        QTest::qWait(20);
        runLoop();
    }
    runLoop();
    EXPECT_EQ(pictureView.clientWidth(), 500);
    // 375 keeps the picture's proportions: 500 × 480 / 640 = 375.
    EXPECT_EQ(pictureView.clientHeight(), 375);
    EXPECT_EQ(view.clientArea(pictureView)->height(), 375);
    const QImage viewShot = clientShot(pictureView);
    EXPECT_GT(viewShot.pixelColor(100, 200).red(), 200);
    EXPECT_GT(viewShot.pixelColor(400, 200).blue(), 200);
    // The view's title text is the picked name followed by the picture's size, with × converted by
    // rt::sj.
    EXPECT_EQ(pictureView.canvas().textsDrawn().back(), picked + " /( 640" + rt::sj(u8"×") + "480 )");
    saveScreenshot(viewWindow->grab().toImage(), "picture_view.png");
    // The context menu's one entry copies the picture to the clipboard.
    QTimer::singleShot(50, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(50, 50),
                                view.clientArea(pictureView)->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(view.clientArea(pictureView), &menuEvent);
    // The copy has the view's 500 x 375 size, not the file's 640 x 480.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(500, 375));
    viewWindow->close();
    runLoop();
    EXPECT_FALSE(rt.alive(q.images.FORM11));
    EXPECT_TRUE(view.window(sheet)->isVisible());

    // Return, then F6: the caption is back.
    clickControl(sheet, "BUTTON173");
    EXPECT_FALSE(rt.alive(q.images.FORM8));
    EXPECT_EQ(q.images.IMAGE_SHEET_TEXT(1), "first caption");
    EXPECT_TRUE(main.enabled());
    activate(main);
    QTest::keyPress(view.window(main), Qt::Key_F6);
    runLoop();
    QTest::keyRelease(view.window(main), Qt::Key_F6);
    runLoop();
    ASSERT_TRUE(rt.alive(q.images.FORM8));
    // The control's text carries two CRLFs after the caption, while the edit itself only has to
    // begin with it.
    EXPECT_EQ(q.images.FORM8->control("EDIT157").text(), "first caption\r\n\r\n");
    auto* caption = qobject_cast<QPlainTextEdit*>(view.widget(q.images.FORM8->control("EDIT157")));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->toPlainText().startsWith(QStringLiteral("first caption")));
}

TEST_F(ImagesView, CommentsTypedInTheRealCommentWindow) {
    rt::Form& main = *q.program.MAINFORM;
    clickClient(main, 660, 680);
    ASSERT_TRUE(rt.alive(q.images.FORM16));
    rt::Form& comments = *q.images.FORM16;
    EXPECT_EQ(view.clientArea(comments)->width(), 578 - 6);
    typeInto(comments, "EDIT181", "Smear well stained");
    saveScreenshot(view.window(comments)->grab().toImage(), "comment_window.png");
    clickControl(comments, "BUTTON251");
    EXPECT_FALSE(rt.alive(q.images.FORM16));
    EXPECT_EQ(q.images.COMMENT_LINE(1), "Smear well stained");
    // Recording the comment raises the change counter to at least 2.
    EXPECT_GE(q.program.CHANGE_COUNTER, 2);
    clickClient(main, 660, 680);
    ASSERT_TRUE(rt.alive(q.images.FORM16));
    // 20 bytes: the 18 of the comment plus the CRLF that follows it.
    EXPECT_EQ(q.images.FORM16->control("EDIT181").text().substr(0, 20), "Smear well stained\r\n");
}

TEST_F(ImagesView, RealChooserRefusesANameCp932CannotHold) {
    // The file is created through Qt, so it exists under its Hangul name; the chooser still
    // returns a value, the runtime's marker for a name CP932 cannot hold.
    const QString hangul = path("") + QString::fromUtf8("사진.jpg");
    QFile file(hangul);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    answerChooserWith(hangul);
    const std::optional<rt::Bytes> chosen = rt.dialogs().openFile(nullptr, "t", "", "all(*.*)");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, rt::kNameNotRepresentable);
}

TEST_F(ImagesView, ChooserOpensAStartFolderEndingInABackslash) {
    QString seen;
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        seen = dialog->directory().absolutePath();
        dialog->reject();
    });
    timer->start();
    // The literal ends in two backslashes after XR_SYSTEM, and the chooser still opens that
    // folder; rejecting it makes openFile return no value.
    const rt::Bytes start = rt::programName(folder.path().string()) + "\\XR_SYSTEM\\\\";
    EXPECT_FALSE(rt.dialogs().openFile(nullptr, "t", start, "all(*.*)").has_value());
    EXPECT_EQ(seen, QDir::cleanPath(path("XR_SYSTEM")));
}

}  // namespace
}  // namespace view_testing

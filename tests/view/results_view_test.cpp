// The result records in the real view: examinations saved with SAVE, the result window opened with
// OPEN and a line double-clicked back into the main window; on a real X server also "File All
// Delete" through the real Zivedo and the real clipboard.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

class ResultsView : public ProgramViewTest {
protected:
    void SetUp() override {
        startProgram();
        ASSERT_TRUE(q.program.MAINFORM->enabled());
        activate(*q.program.MAINFORM);
        q.counting.SOUND_ON = "0";
        // Every box that comes up is answered with its default button (Yes or OK) and noted.
        boxWatch.setInterval(15);
        QObject::connect(&boxWatch, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == lastBox) return;
            lastBox = box;
            titles << box->windowTitle();
            QTest::keyClick(box, Qt::Key_Return);
        });
        boxWatch.start();
    }
    void TearDown() override { boxWatch.stop(); }

    QWidget* widgetOf(rt::Form& form, const char* name) { return view.widget(form.control(name)); }
    void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        runLoop();
    }
    void typeInto(rt::Form& form, const char* field, const char* text) {
        auto* edit = qobject_cast<QPlainTextEdit*>(widgetOf(form, field));
        QWidget* target = edit ? edit->viewport() : widgetOf(form, field);
        click(target);
        QTest::keyClicks(widgetOf(form, field), QString::fromUtf8(text));
        runLoop();
    }
    // An examination typed in and stored with SAVE (its question answered Yes).
    void saveExamination(const char* name, int counts) {
        rt::Form& main = *q.program.MAINFORM;
        typeInto(main, "EDIT84", name);
        typeInto(main, "EDIT88", "A-1");
        activate(main);
        q.counting.bound.key->setFocus();
        runLoop();
        QWidget* key = view.widget(*q.counting.bound.key);
        for (int i = 0; i < counts; ++i) {
            QTest::keyClicks(key, QString::fromStdString(q.keys.ADD_KEY(1)));
            runLoop();
        }
        click(widgetOf(main, "BUTTON169"));
        runLoop(10);
    }
    long storedRecords() {
        const auto path = folder.path() / "Zornak_F/DATA_A.QV";
        return std::filesystem::exists(path) ? static_cast<long>(std::filesystem::file_size(path) / 2000) : 0;
    }
    QListWidget* resultList() { return qobject_cast<QListWidget*>(widgetOf(*q.results.FORM10, "LIST4")); }

    QTimer boxWatch;
    QPointer<QMessageBox> lastBox;
    QStringList titles;
};

TEST_F(ResultsView, SaveOpenAndDoubleClickBringTheFieldsBack) {
    saveExamination("Tanaka", 3);
    saveExamination("Suzuki", 5);
    saveExamination("Sato", 2);
    ASSERT_EQ(storedRecords(), 3);
    EXPECT_EQ(q.program.MAINFORM->control("EDIT84").text(), "");  // cleared after each save

    QElapsedTimer opening;
    opening.start();
    click(widgetOf(*q.program.MAINFORM, "BUTTON168"));
    rt::Form* form = q.results.FORM10;
    ASSERT_TRUE(rt.alive(form));
    QWidget* window = view.window(*form);
    const QImage shot = window->grab().toImage();
    const qint64 openMs = opening.elapsed();
    std::printf("FORM10 opened and painted with 3 results in %lld ms\n", static_cast<long long>(openMs));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(q.program.MAINFORM->enabled());
    ASSERT_EQ(resultList()->count(), 3);
    EXPECT_TRUE(resultList()->item(0)->text().contains(QStringLiteral("Sato")));
    // The lines run past the list's right edge: its scroll bar brings Age, Sex and Id.No into sight.
    QScrollBar* across = resultList()->horizontalScrollBar();
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(scrollsAcrossToTheEndOf(*resultList(), resultList()->item(0)->text()));
    saveScreenshot(shot, "result_window.png");

    // A close request from the window manager does nothing.
    window->close();
    runLoop();
    ASSERT_TRUE(rt.alive(q.results.FORM10));

    QListWidget* list = resultList();
    const QPoint line = list->visualItemRect(list->item(1)).center();  // Suzuki, record 2
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
    runLoop(10);
    EXPECT_FALSE(rt.alive(q.results.FORM10));
    rt::Form& main = *q.program.MAINFORM;
    EXPECT_TRUE(main.enabled());
    EXPECT_EQ(main.control("EDIT84").text(), "Suzuki");
    EXPECT_EQ(main.control("EDIT88").text(), "A-1");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 5);
    EXPECT_EQ(q.results.SELECTED_RECORD_NO, "      2 ");
    EXPECT_TRUE(q.counting.bound.key->hasFocus());
}

TEST_F(ResultsView, FileAllDeleteThroughTheRealDeleterAndClipboard) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real X server for the clipboard shared with the deleter";
    saveExamination("Tanaka", 1);
    saveExamination("Suzuki", 1);
    ASSERT_EQ(storedRecords(), 2);
    click(widgetOf(*q.program.MAINFORM, "BUTTON168"));
    ASSERT_TRUE(rt.alive(q.results.FORM10));
    titles.clear();
    click(widgetOf(*q.results.FORM10, "BUTTON231"));
    runLoop(5);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("File All Delete"), QStringLiteral("File All Delete")}));
    for (const char* f : {"DATA_A.QV", "DATA_B.QV", "DATA_C.QV"})
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "Zornak_F" / f)) << f;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DELETE_1"));
    EXPECT_EQ(resultList()->count(), 0);
    EXPECT_EQ(q.results.RESULT_LOADED, 0);
}

// The screen export handed to the desktop: a stand-in opener for documents (first on PATH, in a
// temporary folder) copies what it is given, as a spreadsheet program would open it.
TEST_F(ResultsView, TheScreenExportIsOpenedByTheDesktopsCsvProgram) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the offscreen platform opens no documents";
    const std::filesystem::path bin = folder.path() / "opener-bin";
    const std::filesystem::path opened = folder.path() / "opened.csv";
    std::filesystem::create_directories(bin);
    {
        std::FILE* script = std::fopen((bin / "xdg-open").c_str(), "w");
        ASSERT_NE(script, nullptr);
        std::fprintf(script, "#!/bin/sh\nf=\"${1#file://}\"\ncp \"$f\" \"%s.part\" && mv \"%s.part\" \"%s\"\n",
                     opened.c_str(), opened.c_str(), opened.c_str());
        std::fclose(script);
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray(bin.c_str()) + ":" + path);
    typeInto(*q.program.MAINFORM, "EDIT84", "Tanaka");
    const std::int32_t counter = q.program.CHANGE_COUNTER;
    click(widgetOf(*q.program.MAINFORM, "BUTTON170"));
    runLoop(5);
    QElapsedTimer waited;
    waited.start();
    while (!std::filesystem::exists(opened) && waited.elapsed() < 5000) {
        QTest::qWait(20);
        runLoop();
    }
    qputenv("PATH", path);
    EXPECT_EQ(titles, QStringList{QStringLiteral("EXPORT this data")});
    ASSERT_TRUE(std::filesystem::exists(opened));
    std::ifstream a(opened, std::ios::binary), b(folder.path() / "BOOK_01.CSV", std::ios::binary);
    const std::string got{std::istreambuf_iterator<char>(a), {}}, written{std::istreambuf_iterator<char>(b), {}};
    EXPECT_EQ(got, written);
    EXPECT_NE(written.find("Tanaka"), std::string::npos);
    EXPECT_EQ(q.program.CHANGE_COUNTER, counter);
}

// Either export leaves the main window as a screen reader knows it: its accessible name stays
// "Quorvex".
TEST_F(ResultsView, BothExportsKeepTheMainWindowsAccessibleName) {
    saveExamination("Tanaka", 3);
    QWidget* main = view.window(*q.program.MAINFORM);
    const auto name = [&] {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(main);
        return face ? face->text(QAccessible::Name) : QString();
    };
    ASSERT_EQ(name(), QStringLiteral("Quorvex"));
    for (const char* exportButton : {"BUTTON170", "BUTTON250"}) {
        click(widgetOf(*q.program.MAINFORM, exportButton));
        runLoop(5);
        EXPECT_EQ(name(), QStringLiteral("Quorvex")) << exportButton;
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("EXPORT this data")));
    EXPECT_TRUE(titles.contains(QStringLiteral("EXPORT Database")));
}

}  // namespace
}  // namespace view_testing

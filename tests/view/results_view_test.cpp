// The result records in the real view: examinations saved with SAVE, the result window opened with
// OPEN and a line double-clicked back into the main window; on a real X server also "File All
// Delete" through the real Zivedo and the real clipboard. A save or a delete that waits on the data
// folder's lock keeps the window answering, and the lock is held over the deleter's whole run.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "program_harness.hpp"
#include "results/journal/folder_lock.hpp"
#include "results/result_files.hpp"
#include "rt/file_lock.hpp"
#include "rt/text.hpp"
#include "support/child_process.hpp"
#include "support/scripted_disk.hpp"

#ifdef QV_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace view_testing {
namespace {

class ResultsView : public ProgramViewTest {
protected:
    void SetUp() override {
        startProgram();
        ASSERT_TRUE(q.program.MAINFORM->enabled());
        activate(*q.program.MAINFORM);
        q.counting.SOUND_ON = "0";
        // Every box that comes up is answered with its default button (Yes or OK) and noted, with
        // the moment it was seen and answered.
        sinceSetUp.start();
        boxWatch.setInterval(15);
        QObject::connect(&boxWatch, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == lastBox) return;
            lastBox = box;
            titles << box->windowTitle();
            shownAtMs << sinceSetUp.elapsed();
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
    QElapsedTimer sinceSetUp;
    QList<qint64> shownAtMs;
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

// Where the keys reach the program only as its own key events (a Wayland desktop; offscreen here),
// Esc pressed while a long search runs stops it with the hits so far. The key is typed by a timer
// of the window system, which fires only while window messages are taken in.
TEST_F(ResultsView, EscTypedDuringALongSearchStopsIt) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "on X the stop keys come from the server's key state (x11_keys_test)";
    // 500 results of "Tanaka", listed 500 at a time: one pause of 10 ms per hit.
    constexpr int kResults = 500;
    const auto readFixture = [](const char* name) {
        std::ifstream in(std::string(QV_FIXTURES "/results/") + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::string a = readFixture("record_a.bin");
    ASSERT_EQ(a.size(), 2000u);
    a.replace(786, 32, std::string("Tanaka").append(26, ' '));
    const std::string b = readFixture("record_b.bin");
    const std::string c = readFixture("record_c.bin");
    std::string as, bs, cs;
    for (int k = 0; k < kResults; ++k) {
        as += a;
        bs += b;
        cs += c;
    }
    folder.write("Zornak_F/DATA_A.QV", as);
    folder.write("Zornak_F/DATA_B.QV", bs);
    folder.write("Zornak_F/DATA_C.QV", cs);
    folder.write("XR_SYSTEM/KENSU", std::string("500").append(253, ' '));
    click(widgetOf(*q.program.MAINFORM, "BUTTON168"));
    ASSERT_TRUE(rt.alive(q.results.FORM10));
    ASSERT_EQ(resultList()->count(), kResults);

    rt::Form& window = *q.results.FORM10;
    typeInto(window, "EDIT171", "Tana");
    // Esc is typed once the search has listed its first hit, so certainly after it began watching
    // the keys however slowly the machine runs: a single row at the top is only ever the search's
    // (the list of all results comes in one go). The key waits for the window messages to be taken in.
    QAbstractItemModel* rows = resultList()->model();
    QMetaObject::Connection firstHit;
    firstHit = QObject::connect(
        rows, &QAbstractItemModel::rowsInserted, rows, [&](const QModelIndex&, int first, int last) {
            if (first != 0 || last != 0) return;
            QObject::disconnect(firstHit);
            QTimer::singleShot(0, [&] { QTest::keyClick(view.window(window), Qt::Key_Escape); });
        });
    click(widgetOf(window, "BUTTON232"));
    runLoop();
    QObject::disconnect(firstHit);
    EXPECT_GE(resultList()->count(), 1);
    EXPECT_LT(resultList()->count(), kResults);
    EXPECT_TRUE(titles.isEmpty()) << titles.join(QLatin1Char(' ')).toStdString();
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
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DELETE_1.CHK"));
    EXPECT_EQ(resultList()->count(), 0);
    EXPECT_EQ(q.results.RESULT_LOADED, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hgpmgn_PFYH"));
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
    while (!std::filesystem::exists(opened) && waited.elapsed() < 60000) {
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

#ifdef QV_HAVE_X11
// Sends the window manager's ping (_NET_WM_PING) to `window` and waits for its answer on the root
// window, as a desktop does before it calls a window "not responding". False when no answer came
// within `boundMs` (a bound that only keeps a broken run from hanging, never a measure).
bool pingAnswered(unsigned long window, int boundMs) {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    const Window root = DefaultRootWindow(x);
    XSelectInput(x, root, StructureNotifyMask);  // the answer goes to the root window's structure watchers
    const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False), ping = XInternAtom(x, "_NET_WM_PING", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(ping);
    e.xclient.data.l[1] = CurrentTime;
    e.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(x, window, False, NoEventMask, &e);
    XFlush(x);
    bool answered = false;
    for (int waited = 0; !answered && waited < boundMs; waited += 50) {
        while (!answered && XPending(x) > 0) {
            XEvent got{};
            XNextEvent(x, &got);
            answered = got.type == ClientMessage && got.xclient.window == root &&
                       got.xclient.data.l[0] == static_cast<long>(ping) &&
                       got.xclient.data.l[2] == static_cast<long>(window);
        }
        pollfd connection{ConnectionNumber(x), POLLIN, 0};
        if (!answered) ::poll(&connection, 1, 50);
    }
    XCloseDisplay(x);
    return answered;
}
#endif

// Another program holds the data folder's lock when SAVE is pressed; once the save waits for it,
// the window manager pings the main window. The ping is answered while the save waits, and the
// other program then lets its lock go: the save goes through.
TEST_F(ResultsView, ASaveWaitingForTheLockAnswersTheWindowManager) {
#ifdef QV_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real X server";
    rt::Form& main = *q.program.MAINFORM;
    typeInto(main, "EDIT84", "Tanaka");
    const unsigned long window = view.window(main)->winId();
    const rt::Bytes lockName = results::resultFile(q, results::kLockFile);
    // The other program: a process of its own, holding the lock until it is told to let it go.
    testing_support::OtherHolder holder(lockName);
    ASSERT_TRUE(holder.holds());
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, (folder.path() / "Zornak_F/LOCK.QV").c_str(), IN_OPEN), 0);
    std::atomic<bool> answered{false};
    std::thread other([&] {
        // The save's first try at the lock opens the lock file: from then on it waits.
        pollfd opened{watch, POLLIN, 0};
        if (::poll(&opened, 1, 60000) == 1) answered = pingAnswered(window, 60000);
        EXPECT_TRUE(holder.letGo());
    });
    click(widgetOf(main, "BUTTON169"));
    runLoop(10);
    other.join();
    ::close(watch);
    EXPECT_TRUE(answered);
    EXPECT_EQ(titles, QStringList{QStringLiteral("SAVE FILE")});
    EXPECT_EQ(storedRecords(), 1);
#else
    GTEST_SKIP() << "built without X11";
#endif
}

// Another program holds the data folder's lock over a whole SAVE: from the Yes of "SAVE FILE" to the
// "DATA FOLDER IN USE" box the real window waits at least its 5 s, however the lock is asked for
// (the process's lock through a keeper on a share refusing the open file's) and however busy the
// machine is, and nothing is stored. That the wait ends by the clock and not after a number of
// pauses is judged on the scripted clock (LockLifetime.TheWaitBeforeFolderInUseEndsByTheClock):
// here only a lower bound is judged, which a busy machine never breaks.
TEST_F(ResultsView, TheWaitBeforeFolderInUseLastsItsTime) {
    rt::Form& main = *q.program.MAINFORM;
    typeInto(main, "EDIT84", "Tanaka");
    const rt::Bytes lockName = results::resultFile(q, results::kLockFile);
    for (const auto& kind : testing_support::kLockKinds) {
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(kind.kind) + (busy ? ", a busy machine" : ", a quiet machine"));
            testing_support::ScriptedDisk disk;
            disk.refuseLocks(kind.openFileRefusal, 0);
            testing_support::OtherHolder holder(lockName);
            ASSERT_TRUE(holder.holds());
            std::optional<testing_support::BusyMachine> load;
            if (busy) load.emplace();
            titles.clear();
            shownAtMs.clear();
            click(widgetOf(main, "BUTTON169"));
            load.reset();
            EXPECT_TRUE(holder.letGo());
            ASSERT_EQ(titles, (QStringList{QStringLiteral("SAVE FILE"), QStringLiteral("DATA FOLDER IN USE")}));
            const qint64 waitedMs = shownAtMs[1] - shownAtMs[0];
            std::printf("Yes to DATA FOLDER IN USE: %lld ms\n", static_cast<long long>(waitedMs));
            EXPECT_GE(waitedMs, results::kLockWaitMs);
            EXPECT_EQ(main.control("EDIT84").text(), "Tanaka");
            EXPECT_EQ(storedRecords(), 0);
        }
    }
}

// The delete of the whole database holds the data folder's lock until the deleter has ended, however
// long it runs: a stand-in deleter that works past the program's wait for it finds the lock still
// held at its end (a classic record lock on the lock file, refused while the lock is held).
TEST_F(ResultsView, TheLockIsHeldOverTheDeletersWholeRun) {
    saveExamination("Tanaka", 1);
    ASSERT_EQ(storedRecords(), 1);
    const std::filesystem::path programs = folder.path() / "programs", saw = folder.path() / "deleter_saw";
    std::filesystem::create_directories(programs);
    {
        std::ofstream script(programs / "zivedo");
        script << "#!/usr/bin/env python3\n"
                  "import fcntl, os, time\n"
                  "time.sleep(11)\n"
                  "fd = os.open('Zornak_F/LOCK.QV', os.O_RDWR)\n"
                  "try:\n"
                  "    fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)\n"
                  "    seen = 'free'\n"
                  "except OSError:\n"
                  "    seen = 'held'\n"
                  "open('"
               << saw.string() << ".new', 'w').write(seen)\n"
               << "os.replace('" << saw.string() << ".new', '" << saw.string() << "')\n";
    }
    std::filesystem::permissions(programs / "zivedo", std::filesystem::perms::owner_all);
    const QByteArray before = qgetenv("QUORVEX_PROGRAM_DIR");
    qputenv("QUORVEX_PROGRAM_DIR", QByteArray(programs.c_str()));
    click(widgetOf(*q.program.MAINFORM, "BUTTON168"));
    ASSERT_TRUE(rt.alive(q.results.FORM10));
    titles.clear();
    click(widgetOf(*q.results.FORM10, "BUTTON231"));
    runLoop(5);
    if (before.isEmpty()) qunsetenv("QUORVEX_PROGRAM_DIR");
    else qputenv("QUORVEX_PROGRAM_DIR", before);
    // The program's wait ended before the stand-in did; the stand-in says what it saw at its end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(saw); }, 30000));
    std::ifstream seen(saw);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(seen), {}), "held");
    // The wait ended while the stand-in still ran: the box says it is still deleting, and names no
    // file it may yet delete.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("File All Delete"), QStringLiteral("File All Delete"),
                                   QStringLiteral("File All Delete")}));
    EXPECT_EQ(storedRecords(), 1);
}

}  // namespace
}  // namespace view_testing

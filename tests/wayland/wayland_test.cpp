// Quorvex natively on a Wayland desktop with no X server: the real program on the pass's private
// compositor (sway, which keeps no window on top and minimises nothing), used as the operator uses
// it: clicks, keys, the desktop's close request. One row per thing the operator must be able to
// count on there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QSize>
#include <algorithm>
#include <utility>

#include "desktop.hpp"
#include "forms/forms.hpp"
#include "results/result_records.hpp"
#include "view/quorvex_process.hpp"

namespace {

using view_testing::middleOf;
using wayland_testing::Desktop;
using wayland_testing::pause;
using wayland_testing::Window;
using Windows = std::vector<Window>;

// Points of the main window's client area: its hot spots and painted buttons, and a place on it
// that is neither.
constexpr QPoint kVersionSpot{700, 29};
constexpr QPoint kDataFolderSpot{909, 29};
constexpr QPoint kAllClearSpot{217, 662};
constexpr QPoint kTargetBoxSpot{502, 662};
constexpr QPoint kOpenButton{134, 242};
constexpr QPoint kBareMainWindow{10, 760};

constexpr QSize kMainWindowSize{1018, 772};

// Quorvex started on the compositor as its user, with a help-page opener that only writes down
// what it was asked to open.
class OnWayland {
public:
    explicit OnWayland(Desktop& desktop) : desktop_(desktop) {}

    bool start() {
        // The pointer off the window, wherever an earlier test left it: resting on a field of
        // the patient header it would bring that field's hint.
        QProcessEnvironment env = desktop_.clientEnvironment();
        if (!quorvex_.ready() || !quorvex_.openerStandsIn(env) || !desktop_.move(0, 0)) return false;
        quorvex_.runAs(desktop_.uid(), desktop_.gid(), desktop_.program(QStringLiteral("quorvex")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        for (const char* other : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER"})
            env.insert(QLatin1String(other), QString());
        if (!quorvex_.start(env)) return false;
        // Start-up has ended once the splash window has closed and the main window is alone.
        return desktop_.awaitEvent(pid(), [](const wayland_testing::WindowEvent& e) {
            return e.change == QLatin1String("close") && e.title.startsWith(QLatin1String("ver."));
        }) && desktop_.awaitWindows(pid(), [](const Windows& w) {
            return w.size() == 1 && w[0].focused && w[0].content.size() == kMainWindowSize;
        });
    }
    qint64 pid() { return quorvex_.process().processId(); }
    bool running() { return quorvex_.process().state() == QProcess::Running; }
    Windows windows() { return desktop_.windows(pid()); }
    // The main window: the first the program showed, the one that stays.
    Window main() {
        const Windows w = windows();
        return w.empty() ? Window{} : *std::min_element(w.begin(), w.end(), [](const Window& a, const Window& b) {
            return a.content.width() * a.content.height() > b.content.width() * b.content.height();
        });
    }
    bool clickMain(QPoint at) {
        const Window m = main();
        return m.id != 0 && desktop_.click(m.content.x() + at.x(), m.content.y() + at.y());
    }
    // Clicks on a control of the window in front, a window of the definition `form`, until `done`
    // holds: a window the compositor has just put in front takes the pointer only once it is
    // drawn there, which the compositor does not tell.
    template <class Done>
    bool clickFrontUntil(const rt::FormDef& form, const char* control, Done done) {
        const int border = form.popup ? rt::FrameModel::kPopupBorder : 0;
        const QPoint at = middleOf(form, control) + QPoint(border, border);
        for (int tries = 0; tries < 30; ++tries) {
            const Windows w = windows();
            if (w.empty() || !desktop_.click(w.back().content.x() + at.x(), w.back().content.y() + at.y()))
                return false;
            for (int i = 0; i < 10; ++i) {
                if (done()) return true;
                pause(100);
            }
        }
        return false;
    }
    bool pointAtMain(QPoint at) {
        const Window m = main();
        return m.id != 0 && desktop_.move(m.content.x() + at.x(), m.content.y() + at.y());
    }
    // What the help-page opener was asked to open, one a line.
    QStringList opened() { return quorvex_.opened(); }
    Desktop& desktop() { return desktop_; }
    // A file of the program's working folder, where its result folder is.
    QString workFile(const QString& name) const { return quorvex_.workFile(name); }

private:
    Desktop& desktop_;
    view_testing::QuorvexProcess quorvex_;
};

// The window over the main window is the one in front and has the keyboard: the last of the
// process's windows in the compositor's stacking, and focused.
bool overMainWindow(const Windows& w, const Window& main) {
    return w.size() >= 2 && w.back().id != main.id && w.back().focused;
}

// The windows from the back to the front, for a failure's message.
std::string shown(const Windows& windows) {
    std::string out;
    for (const Window& w : windows) out += "\"" + w.title.toStdString() + (w.focused ? "\" (focused) " : "\" ");
    return out;
}

// A window opened over the main window stays in front of it after a click on the main window.
void staysOverAfterAClick(OnWayland& q, QPoint opener) {
    const Window main = q.main();
    ASSERT_TRUE(q.clickMain(opener));
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return overMainWindow(w, main); }))
        << "the window did not open";
    ASSERT_TRUE(q.clickMain(kBareMainWindow));
    EXPECT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return overMainWindow(w, main); }))
        << "the window went behind the main window: " << shown(q.windows());
}

void versionWindowStaysOver(OnWayland& q) { staysOverAfterAClick(q, kVersionSpot); }
void dataFolderWindowStaysOver(OnWayland& q) { staysOverAfterAClick(q, kDataFolderSpot); }
void resultWindowStaysOver(OnWayland& q) { staysOverAfterAClick(q, kOpenButton); }
void allClearBoxStaysOver(OnWayland& q) { staysOverAfterAClick(q, kAllClearSpot); }

// The window in front is titled `title` and has the keyboard.
bool inFront(const Windows& w, const QString& title) {
    return !w.empty() && w.back().title == title && w.back().focused;
}

// The newest window, one more than `before` and over the main window, once it has come.
QString awaitNewWindow(OnWayland& q, const Window& main, std::size_t before) {
    Windows now;
    const bool came = q.desktop().awaitWindows(q.pid(), [&](const Windows& w) {
        now = w;
        return w.size() == before + 1 && overMainWindow(w, main);
    });
    return came ? now.back().title : QString();
}

// A dialog of the toolkit's own waits in front of the program's windows. After a click on the
// main window it is back in front with the keyboard, and Esc reaches it: it closes, and the window
// under it is in front again.
void dialogComesBackInFront(OnWayland& q) {
    const Windows before = q.windows();
    ASSERT_GE(before.size(), 2U);
    const QString dialog = before.back().title;
    const QString under = before[before.size() - 2].title;
    ASSERT_TRUE(q.clickMain(kBareMainWindow));
    EXPECT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return inFront(w, dialog); }))
        << "the dialog stayed behind: " << shown(q.windows());
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Escape")}));
    EXPECT_TRUE(q.desktop().awaitWindows(
        q.pid(), [&](const Windows& w) { return w.size() == before.size() - 1 && inFront(w, under); }))
        << "Esc did not close the dialog: " << shown(q.windows());
}

// PRINTER, then the print without pictures: the print dialog waits over the main window, which
// the program has enabled again meanwhile.
void printDialogComesBackInFront(OnWayland& q) {
    const Window main = q.main();
    ASSERT_TRUE(q.clickMain(middleOf("EDIT84")));  // the patient's name first: a report bears it
    ASSERT_TRUE(q.desktop().type({QStringLiteral("Tanaka")}));
    ASSERT_TRUE(q.clickMain(middleOf("BUTTON171")));
    const QString printWindow = awaitNewWindow(q, main, 1);
    ASSERT_FALSE(printWindow.isEmpty()) << "the print window did not open";
    const auto printWindowGone = [&] {
        const Windows w = q.windows();
        return std::none_of(w.begin(), w.end(), [&](const Window& x) { return x.title == printWindow; });
    };
    ASSERT_TRUE(q.clickFrontUntil(forms::form15(), "BUTTON245", printWindowGone)) << "the print did not start";
    Windows now;
    const auto nextBox = [&](const QString after) {
        return q.desktop().awaitWindows(q.pid(), [&](const Windows& w) {
            now = w;
            return w.size() == 2 && overMainWindow(w, main) && w.back().title != after;
        });
    };
    ASSERT_TRUE(nextBox(printWindow)) << shown(q.windows());
    if (now.back().title == QLatin1String("NO PRINTER")) {  // no printer here: the program says so first
        ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Return")}));
        ASSERT_TRUE(nextBox(now.back().title)) << "no print dialog: " << shown(q.windows());
    }
    dialogComesBackInFront(q);
}

// CREATE on the data-folder window: the folder chooser waits over it, the innermost window that
// waits; behind the chooser, the data-folder window takes no input.
void folderChooserComesBackInFront(OnWayland& q) {
    const Window main = q.main();
    ASSERT_TRUE(q.clickMain(kDataFolderSpot));
    ASSERT_FALSE(awaitNewWindow(q, main, 1).isEmpty()) << "the data-folder window did not open";
    ASSERT_TRUE(q.clickFrontUntil(forms::form3(), "BUTTON160", [&] { return q.windows().size() == 3; }))
        << "the folder chooser did not open";
    ASSERT_FALSE(awaitNewWindow(q, main, 2).isEmpty()) << "the folder chooser did not come in front";
    dialogComesBackInFront(q);
}

// The target box keeps its text and caret when it comes back in front: 25000 typed, the caret
// moved left once, then a click on the main window and a 9 typed make 250090, a target too long,
// which the program refuses with a box. An input box shown with its text selected again takes
// the 9 alone.
void inputBoxKeepsItsCaret(OnWayland& q) {
    const Window main = q.main();
    ASSERT_TRUE(q.clickMain(kTargetBoxSpot));
    const QString box = awaitNewWindow(q, main, 1);
    ASSERT_FALSE(box.isEmpty()) << "the target box did not open";
    ASSERT_TRUE(q.desktop().type({QStringLiteral("25000")}));
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Left")}));
    ASSERT_TRUE(q.clickMain(kBareMainWindow));
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return inFront(w, box); }))
        << "the box stayed behind: " << shown(q.windows());
    ASSERT_TRUE(q.desktop().type({QStringLiteral("9")}));
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Return")}));
    EXPECT_TRUE(q.desktop().awaitWindows(
        q.pid(), [](const Windows& w) { return !w.empty() && w.back().title == QLatin1String("BAD DATA"); }))
        << "the 9 did not go where the caret was: " << shown(q.windows());
}

// The main window, dragged elsewhere, stays there, the same window, when the version window's
// Readme.txt button takes the program back to it.
void mainWindowKeepsItsPlace(OnWayland& q) {
    const Window first = q.main();
    ASSERT_TRUE(q.desktop().moveWindow(first, 40, 30));
    Window moved;
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) {
        if (w.size() == 1) moved = w[0];
        return w.size() == 1 && w[0].content.topLeft() != first.content.topLeft();
    })) << "the main window was not dragged";
    ASSERT_TRUE(q.clickMain(kVersionSpot));
    ASSERT_FALSE(awaitNewWindow(q, moved, 1).isEmpty()) << "the version window did not open";
    ASSERT_TRUE(q.clickFrontUntil(forms::form12(), "BUTTON248", [&] { return !q.opened().isEmpty(); }))
        << "the readme was not opened";
    Windows now;
    EXPECT_TRUE(q.desktop().awaitWindows(q.pid(),
                                         [&](const Windows& w) {
                                             now = w;
                                             return w.size() == 1 && w[0].id == moved.id &&
                                                    w[0].content == moved.content;
                                         }))
        << "the main window was shown anew: " << (now.empty() ? 0 : now[0].content.x()) << ","
        << (now.empty() ? 0 : now[0].content.y()) << " instead of " << moved.content.x() << "," << moved.content.y();
}

// After the help page was asked for `times` times, nothing more comes (a repeated key would have
// asked again meanwhile).
void expectHelpPages(OnWayland& q, int times) {
    const auto count = [&] { return static_cast<int>(q.opened().size()); };
    for (int i = 0; i < 300 && count() < times; ++i) pause(100);
    // Not a wait for a condition but a look for what must not come: a key taken as held again
    // would ask for the page once more within this while.
    pause(1500);
    EXPECT_EQ(count(), times) << q.opened().join(QLatin1Char(' ')).toStdString();
}

// F7 held half a second opens the help page once.
void heldF7OpensTheHelpPageOnce(OnWayland& q) {
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-P"), QStringLiteral("F7"), QStringLiteral("-s"),
                                  QStringLiteral("500"), QStringLiteral("-p"), QStringLiteral("F7")}));
    expectHelpPages(q, 1);
}

// F7 tapped (let go at once, well within one pass of the loop) acts on every tap.
void tappedF7ActsEveryTime(OnWayland& q) {
    constexpr int kTaps = 6;
    for (int i = 0; i < kTaps; ++i) {
        ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("F7")}));
        pause(400);
    }
    expectHelpPages(q, kTaps);
}

// The desktop's close request while a box waits for its answer is refused: no close question
// comes over the box, and the box still answers.
void closeRequestUnderABoxIsRefused(OnWayland& q) {
    const Window main = q.main();
    ASSERT_TRUE(q.clickMain(kAllClearSpot));
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return overMainWindow(w, main); }));
    ASSERT_TRUE(q.desktop().close(main));
    EXPECT_FALSE(q.desktop().awaitWindows(
        q.pid(), [](const Windows& w) { return w.size() > 2; }, 30))
        << "a question came over the waiting box";
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Return")}));  // Yes: the counts cleared
    EXPECT_TRUE(q.desktop().awaitWindows(q.pid(), [](const Windows& w) { return w.size() == 1 && w[0].focused; }));
    EXPECT_TRUE(q.running());
}

// A function key tapped on the All Clear question belongs to the question: once the question is
// answered the key does nothing at the main window. Another key typed at the main window then is
// waited for: a key left over from the question would have acted at the loop's first pass after
// it, before that one.
bool histogramOn(OnWayland& q) {
    QFile f(q.workFile(QStringLiteral("XR_SYSTEM/HISTOG")));
    return f.open(QIODevice::ReadOnly) && f.read(1) == "1";
}
bool helpPageAsked(OnWayland& q) { return !q.opened().isEmpty(); }
bool noNameShown(OnWayland& q) {
    const Windows w = q.windows();
    return std::any_of(w.begin(), w.end(), [](const Window& x) { return x.title == QLatin1String("NO NAME"); });
}

void keyOnTheQuestionIsTheQuestions(OnWayland& q, const char* key, bool (*acted)(OnWayland&), const char* next,
                                    bool (*nextActed)(OnWayland&)) {
    const Window main = q.main();
    ASSERT_TRUE(q.clickMain(kAllClearSpot));
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return overMainWindow(w, main); }));
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QLatin1String(key)}));
    // No: the counts stay.
    ASSERT_TRUE(
        q.desktop().type({QStringLiteral("-k"), QStringLiteral("Tab"), QStringLiteral("-k"), QStringLiteral("space")}));
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [](const Windows& w) {
        return std::none_of(w.begin(), w.end(), [](const Window& x) { return x.title == QLatin1String("All Clear"); });
    }));
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QLatin1String(next)}));
    bool nextDone = false;
    for (int i = 0; i < 300 && !(nextDone = nextActed(q)); ++i) pause(100);
    EXPECT_FALSE(acted(q)) << key << " typed on the question acted at the main window: " << shown(q.windows());
    EXPECT_TRUE(nextDone) << next << " typed at the main window did not act";
}

void f2OnTheQuestionIsTheQuestions(OnWayland& q) {
    keyOnTheQuestionIsTheQuestions(q, "F2", histogramOn, "F7", helpPageAsked);
}
void f6OnTheQuestionIsTheQuestions(OnWayland& q) {
    keyOnTheQuestionIsTheQuestions(q, "F6", noNameShown, "F2", histogramOn);
}
void f7OnTheQuestionIsTheQuestions(OnWayland& q) {
    keyOnTheQuestionIsTheQuestions(q, "F7", helpPageAsked, "F2", histogramOn);
}

// The data folder's lock held by another program, as the test holds it, until let go.
class HeldLock {
public:
    explicit HeldLock(const QString& file) : fd_(::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT, 0666)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // Quorvex runs as the compositor's user and opens the file too.
        held_ = fd_ >= 0 && ::fchmod(fd_, 0666) == 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    ~HeldLock() { letGo(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return held_; }
    void letGo() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool held_ = false;
};

// The close box pressed twice while a save waits for the data folder's lock: once the save is
// done, the operator is asked once whether to end, and answered No, Quorvex goes on.
void twoCloseRequestsDuringASaveAskOnce(OnWayland& q) {
    const QString question = QString::fromUtf8(reinterpret_cast<const char*>(u8"終 了　･･････Quorvex"));
    const auto asked = [&](const Windows& w) {
        return std::any_of(w.begin(), w.end(), [&](const Window& x) { return x.title == question; });
    };
    const Window main = q.main();
    ASSERT_TRUE(q.clickMain(middleOf("EDIT84")));
    ASSERT_TRUE(q.desktop().type({QStringLiteral("Tanaka")}));
    HeldLock lock(q.workFile(QStringLiteral("Zornak_F/LOCK.QV")));
    ASSERT_TRUE(lock.held());
    ASSERT_TRUE(q.clickMain(middleOf("BUTTON169")));  // SAVE
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return overMainWindow(w, main); }));
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Return")}));  // Yes: the save waits
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [](const Windows& w) { return w.size() == 1; }));
    ASSERT_TRUE(q.desktop().close(main));
    ASSERT_TRUE(q.desktop().close(main));
    lock.letGo();
    // A machine so busy that the save gave up waiting says the folder is busy first.
    for (int i = 0; i < 300; ++i) {
        const Windows w = q.windows();
        if (asked(w)) break;
        if (w.size() == 2) {
            ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Return")}));
            ASSERT_TRUE(
                q.desktop().awaitWindows(q.pid(), [&](const Windows& now) { return now.size() == 1 || asked(now); }));
        }
        pause(100);
    }
    ASSERT_TRUE(asked(q.windows())) << "no close question: " << shown(q.windows());
    ASSERT_TRUE(q.desktop().type(
        {QStringLiteral("-k"), QStringLiteral("Tab"), QStringLiteral("-k"), QStringLiteral("space")}));  // No
    const bool answered = q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return !asked(w); });
    EXPECT_TRUE(answered && !q.desktop().awaitWindows(q.pid(), asked, 30)) << "the close question came again";
    EXPECT_TRUE(q.running());
}

// The pointer resting on a field of the patient header brings the field's one-time hint, a box
// titled with the field's name.
void hintComesOverItsField(OnWayland& q, const char* field, const char8_t* title) {
    const QString hint = QString::fromUtf8(reinterpret_cast<const char*>(title));
    ASSERT_TRUE(q.pointAtMain(middleOf(field) - QPoint(0, 40)));  // beside the header first
    ASSERT_TRUE(q.pointAtMain(middleOf(field)));
    EXPECT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return w.back().title == hint; }))
        << "no hint: " << shown(q.windows());
}

void birthdayHintComesOverTheField(OnWayland& q) { hintComesOverItsField(q, "EDIT85", u8"生年月日"); }
void sexHintComesOverTheField(OnWayland& q) { hintComesOverItsField(q, "EDIT87", u8"性別"); }

// Bytes the process has read from files so far, as the kernel counts them; -1 when unknown.
qint64 bytesRead(qint64 pid) {
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A result folder of a great many stored results: "Tanaka"'s few are the first stored, all the
// others are blank. The blank ones are a file's unwritten length (nothing on the disk, read as
// zeros), so the folder is laid out at once. A search reads from the last result to the first:
// for "Tanaka" it reads through the blank ones for minutes before it comes to a hit, and stopped
// before then it has found no one.
constexpr long kStoredResults = 20'000'000;
bool layOutALongSearch(const QString& resultFolder) {
    results::RecordA tanaka;
    tanaka.name = "Tanaka";
    const std::pair<const char*, rt::Bytes> files[] = {{"DATA_A.QV", results::encode(tanaka)},
                                                       {"DATA_B.QV", results::encode(results::RecordB{})},
                                                       {"DATA_C.QV", results::encode(results::RecordC{})}};
    for (const auto& [name, record] : files) {
        QFile f(QDir(resultFolder).filePath(QLatin1String(name)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        for (int k = 0; k < 3; ++k)
            if (f.write(record.data(), static_cast<qint64>(record.size())) != static_cast<qint64>(record.size()))
                return false;
        if (!f.resize(qint64{kStoredResults} * results::kRecordLength)) return false;
    }
    return true;
}

// Esc typed while a search reads through the stored results stops it: the search ends before it
// comes to a hit, and the program says it found no one. Unstopped, it finds "Tanaka" at the end,
// minutes later, and says nothing.
void escTypedDuringALongSearchStopsIt(OnWayland& q) {
    ASSERT_TRUE(layOutALongSearch(q.workFile(QStringLiteral("Zornak_F"))));
    const Window main = q.main();
    ASSERT_TRUE(q.clickMain(kOpenButton));  // the result window, the search field focused
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return overMainWindow(w, main); }));
    // The search is surely running once the program has read far more than listing the window's
    // first results took.
    constexpr qint64 kRunning = 20'000'000;
    const qint64 before = bytesRead(q.pid());
    ASSERT_GE(before, 0);
    ASSERT_TRUE(q.desktop().type({QStringLiteral("Tanaka")}));
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Return")}));
    for (int i = 0; i < 300 && bytesRead(q.pid()) - before < kRunning; ++i) pause(100);
    ASSERT_GE(bytesRead(q.pid()) - before, kRunning) << "the search did not start";
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Escape")}));
    const auto noOneFound = [](const Windows& w) {
        return w.size() == 3 && w.back().title == QLatin1String("No Data");
    };
    ASSERT_TRUE(q.desktop().awaitWindows(q.pid(), noOneFound, 600)) << "the search went on: " << shown(q.windows());
    // The program answers: the box goes, the result window is left over the main window.
    ASSERT_TRUE(q.desktop().type({QStringLiteral("-k"), QStringLiteral("Return")}));
    EXPECT_TRUE(
        q.desktop().awaitWindows(q.pid(), [&](const Windows& w) { return w.size() == 2 && overMainWindow(w, main); }));
}

struct Item {
    const char* what;
    void (*check)(OnWayland&);
};

const Item kItems[] = {
    {"the version window stays over the main window", versionWindowStaysOver},
    {"the data-folder window stays over the main window", dataFolderWindowStaysOver},
    {"the result window stays over the main window", resultWindowStaysOver},
    {"the All Clear box stays over the main window", allClearBoxStaysOver},
    {"F7 held opens the help page once", heldF7OpensTheHelpPageOnce},
    {"F7 tapped acts on every tap", tappedF7ActsEveryTime},
    {"the desktop's close request under a box is refused", closeRequestUnderABoxIsRefused},
    {"the sex field's hint comes when the pointer rests on it", sexHintComesOverTheField},
    {"the birthday field's hint comes when the pointer rests on it", birthdayHintComesOverTheField},
    {"Esc typed during a long search stops it", escTypedDuringALongSearchStopsIt},
    {"F2 typed on the All Clear question does nothing once it is answered", f2OnTheQuestionIsTheQuestions},
    {"F6 typed on the All Clear question does nothing once it is answered", f6OnTheQuestionIsTheQuestions},
    {"F7 typed on the All Clear question does nothing once it is answered", f7OnTheQuestionIsTheQuestions},
    {"two close requests during a save ask once", twoCloseRequestsDuringASaveAskOnce},
    {"the print dialog comes back in front and takes keys", printDialogComesBackInFront},
    {"the folder chooser comes back in front of its data-folder window", folderChooserComesBackInFront},
    {"the target box comes back in front with its text and caret", inputBoxKeepsItsCaret},
    {"the main window keeps its place when the program comes back to it", mainWindowKeepsItsPlace},
};

class OnAWaylandDesktop : public testing::TestWithParam<Item> {};

TEST_P(OnAWaylandDesktop, HoldsAsOnX) {
    Desktop desktop;
    ASSERT_TRUE(desktop.problem().isEmpty()) << desktop.problem().toStdString();
    OnWayland q(desktop);
    ASSERT_TRUE(q.start()) << "Quorvex did not start on the compositor";
    SCOPED_TRACE(GetParam().what);
    GetParam().check(q);
}

INSTANTIATE_TEST_SUITE_P(Items, OnAWaylandDesktop, testing::ValuesIn(kItems));

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

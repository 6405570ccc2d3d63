#include "rt/qt/services_qt.hpp"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "rt/boot_record.hpp"
#include "rt/error.hpp"
#include "rt/identity.hpp"
#include "rt/paths.hpp"
#include "rt/qt/known_keys.hpp"
#include "rt/qt/pointer_place.hpp"
#include "rt/qt/printer_qt.hpp"
#include "rt/qt/pulse_sound.hpp"
#include "rt/qt/qtext.hpp"
#include "rt/qt/x11_keys.hpp"
#include "rt/qt/view.hpp"

namespace rt::qt {

namespace {

QString programDir() {
    const QByteArray dir = qgetenv(identity().variable("PROGRAM_DIR").c_str());
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(dir);
}

// "Zivedo.EXE" -> "<program dir>/zivedo": the programs are installed under lower-case names
// without the extension.
QString programPath(const Bytes& exeName) {
    QString name = qstr(exeName);
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) name.chop(4);
    return QDir(programDir()).filePath(name.toLower());
}

Bytes upTo(const Bytes& text, char stop) { return text.substr(0, text.find(stop)); }

// Whether a started (detached) process still runs: it exists and is not a zombie waiting for a
// parent that never reaps it.
bool running(qint64 pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() || line.at(close + 2) != 'Z';
}

// Serves the window system for `ms` (repaints, the window manager's pings, another program's
// clipboard requests) in short slices; the user's input stays queued for the program's loop.
void serveWindowSystem(int ms) {
    constexpr int kSliceMs = 5;
    QElapsedTimer served;
    served.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kSliceMs);
        const qint64 left = ms - served.elapsed();
        if (left <= 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(left, kSliceMs)));
    }
}

}  // namespace

// ---- boxes -----------------------------------------------------------------------------------

class QtDialogs : public Dialogs {
public:
    View* view = nullptr;

    int messageBox(Form* owner, const Bytes& title, const Bytes& text, int buttons, int icon) override;
    Bytes inputBox(Form* owner, const Bytes& title, const Bytes& prompt, const Bytes& initial) override;
    std::optional<Bytes> browseFolder(Form* owner) override;
    std::optional<Bytes> openFile(Form* owner, const Bytes& title, const Bytes& startFolder,
                                  const Bytes& filter) override;

private:
    // The owner's window when it is on the screen; the boxes are modal in any case.
    QWidget* parentFor(Form* owner) {
        if (view) view->syncPictures();
        QWidget* w = (view && owner) ? view->window(*owner) : nullptr;
        return (w && w->isVisible()) ? w : nullptr;
    }
};

namespace {

struct BoxButton {
    const char8_t* label;
    int answer;
};

// The buttons of each set, the first one the default.
const std::vector<BoxButton>& boxButtons(int set) {
    static const std::vector<BoxButton> sets[] = {
        {{u8"OK", box::AnsOk}},
        {{u8"OK", box::AnsOk}, {u8"キャンセル", box::AnsCancel}},
        {{u8"中止", box::AnsAbort}, {u8"再試行", box::AnsRetry}, {u8"無視", box::AnsIgnore}},
        {{u8"はい", box::AnsYes}, {u8"いいえ", box::AnsNo}, {u8"キャンセル", box::AnsCancel}},
        {{u8"はい", box::AnsYes}, {u8"いいえ", box::AnsNo}},
        {{u8"再試行", box::AnsRetry}, {u8"キャンセル", box::AnsCancel}},
        {{u8"OK", box::AnsOk}, {u8"ヘルプ", box::AnsHelp}},
    };
    return sets[(set >= 0 && set <= box::OkHelp) ? set : 0];
}

// The answer of a box nobody needs any more: Cancel where the box has it, else No, else its first
// button (OK).
int answerLeavingAllAsItWas(const std::vector<BoxButton>& set) {
    for (const int wanted : {box::AnsCancel, box::AnsNo})
        for (const BoxButton& b : set)
            if (b.answer == wanted) return wanted;
    return set.front().answer;
}

// The message boxes on the screen, innermost last, for withdrawOpenBoxes().
class OpenBox {
public:
    explicit OpenBox(QMessageBox& box) : box_(box) { open().push_back(this); }
    ~OpenBox() { open().erase(std::find(open().begin(), open().end(), this)); }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

    static void withdrawAll() {
        for (OpenBox* b : open()) {
            b->withdrawn = true;
            b->box_.done(0);  // its loop ends once this window message is handled
        }
    }
    bool withdrawn = false;

private:
    static std::vector<OpenBox*>& open() {
        static std::vector<OpenBox*> boxes;
        return boxes;
    }
    QMessageBox& box_;
};

QMessageBox::Icon boxIcon(int icon) {
    switch (icon) {
        case box::IconStop: return QMessageBox::Critical;
        case box::IconQuestion: return QMessageBox::Question;
        case box::IconExclamation: return QMessageBox::Warning;
        case box::IconInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// Runs a box until it is answered, modal to the whole program, and returns its result. While it
// waits, the view brings it back in front of a window it blocks that the user clicked.
int runBox(QDialog& box) {
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec();
}

// "JPEG(*.JPG,*.jpg);ALL(*.*)" -> "JPEG (*.JPG *.jpg);;ALL (*.*)"
QString nameFilters(const Bytes& filter) {
    QStringList out;
    for (const QString& part : qstr(filter).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype open = part.indexOf(QLatin1Char('('));
        if (open < 0) {
            out << part;
            continue;
        }
        QString patterns = part.mid(open);
        patterns.replace(QLatin1Char(','), QLatin1Char(' '));
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));  // every file, with or without a dot
        out << part.left(open).trimmed() + QLatin1Char(' ') + patterns;
    }
    return out.join(QStringLiteral(";;"));
}

// The chosen name as the program holds it, or kNameNotRepresentable when cp932 cannot hold it (the
// conversion would replace characters and might name another file).
Bytes chosenName(const QString& chosen) {
    const std::string native = QDir::cleanPath(chosen).toStdString();
    const Bytes name = programName(native);
    return nativePath(name) == native ? name : kNameNotRepresentable;
}

// A start folder as the dialog takes it: "C:\\" or "\\home\\x\\\\" open that folder.
QString startFolderOf(const Bytes& folder) {
    return folder.empty() ? QDir::currentPath() : QDir::cleanPath(QString::fromStdString(nativePath(folder)));
}

}  // namespace

int QtDialogs::messageBox(Form* owner, const Bytes& title, const Bytes& text, int buttons, int icon) {
    QMessageBox box(boxIcon(icon), qstr(title), qlines(text), QMessageBox::NoButton, parentFor(owner));
    box.setTextFormat(Qt::PlainText);
    std::map<QAbstractButton*, int> answers;
    QAbstractButton* escape = nullptr;
    const auto& set = boxButtons(buttons);
    for (const BoxButton& b : set) {
        // One role for all, so that Qt picks no Esc button of its own (Yes/No has none).
        QPushButton* button = box.addButton(QString::fromUtf8(reinterpret_cast<const char*>(b.label)),
                                            QMessageBox::ActionRole);
        answers[button] = b.answer;
        if (b.answer == box::AnsCancel || (b.answer == box::AnsOk && !escape)) escape = button;
        if (answers.size() == 1) box.setDefaultButton(button);
    }
    // Esc and the close box answer Cancel, or OK where the box has no Cancel; otherwise neither
    // closes the box.
    box.setEscapeButton(escape);
    OpenBox open(box);
    runBox(box);
    if (open.withdrawn) return answerLeavingAllAsItWas(set);
    auto it = answers.find(box.clickedButton());
    if (it != answers.end()) return it->second;
    return escape ? answers[escape] : set.front().answer;
}

Bytes QtDialogs::inputBox(Form* owner, const Bytes& title, const Bytes& prompt, const Bytes& initial) {
    QInputDialog dialog(parentFor(owner));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(qstr(title));
    dialog.setLabelText(qlines(prompt));
    dialog.setTextValue(qstr(initial));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QString::fromUtf8(reinterpret_cast<const char*>(u8"キャンセル")));
    if (runBox(dialog) != QDialog::Accepted) return kInputCancelled;
    return bytes(dialog.textValue());
}

std::optional<Bytes> QtDialogs::browseFolder(Form* owner) {
    const QString dir = QFileDialog::getExistingDirectory(parentFor(owner), QString(), QDir::currentPath());
    if (dir.isEmpty()) return std::nullopt;
    return chosenName(dir);
}

std::optional<Bytes> QtDialogs::openFile(Form* owner, const Bytes& title, const Bytes& startFolder,
                                         const Bytes& filter) {
    const QString file = QFileDialog::getOpenFileName(parentFor(owner), qstr(title), startFolderOf(startFolder),
                                                      nameFilters(filter));
    if (file.isEmpty()) return std::nullopt;
    return chosenName(file);
}

void withdrawOpenBoxes() { OpenBox::withdrawAll(); }

// ---- time ------------------------------------------------------------------------------------

class QtClock : public Clock {
public:
    QtClock() { started_.start(); }
    Date today() override {
        const QDate d = QDate::currentDate();
        return {d.year(), d.month(), d.day()};
    }
    std::int64_t nowMs() override { return started_.elapsed(); }
    std::int64_t calendarSeconds() override { return QDateTime::currentSecsSinceEpoch(); }
    void sleepMs(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void pauseServingWindows(int ms) override { serveWindowSystem(ms); }

private:
    QElapsedTimer started_;
};

// ---- environment -----------------------------------------------------------------------------

class QtEnv : public Env {
public:
    PointerPlace pointer;

    Bytes windowsFolder() override {
        const QByteArray root = qgetenv(identity().variable("SYSTEM_ROOT").c_str());
        const QString dir = root.isEmpty() ? QDir::home().filePath(QString::fromStdString(identity().defaultSystemRoot))
                                           : QString::fromLocal8Bit(root);
        return programName(QDir::cleanPath(QDir(dir).absolutePath()).toStdString());
    }
    Bytes systemFolder() override { return windowsFolder() + "\\system32"; }
    Bytes currentFolder() override { return programName(QDir::currentPath().toStdString()); }
    Bytes userName() override {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return fromUtf8(pw->pw_name);
        return fromUtf8(qEnvironmentVariable("USER").toStdString());
    }
    Bytes computerName() override {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) != 0) return {};
        return fromUtf8(host);
    }
    ProcessMark thisProcess() override { return processMark(computerName()); }
    bool running(const ProcessMark& process) override { return processRunning(process); }
    std::optional<Bytes> variable(const Bytes& name) override {
        if (!qEnvironmentVariableIsSet(name.c_str())) return std::nullopt;
        return bytes(qEnvironmentVariable(name.c_str()));
    }
    std::vector<Bytes> earlierBoots() override { return earlierBoots_; }
    // Adds this boot to this user's record on the workstation's own disk and keeps the boots it held.
    void recordThisBoot() {
        const QByteArray root = qgetenv(identity().variable("BOOT_RECORD_ROOT").c_str());
        const Bytes record = bootRecordBelow(root.isEmpty() ? kBootRecordRoot : root.toStdString());
        earlierBoots_ = record.empty() ? std::vector<Bytes>{} : keepBoot(record, thisBoot());
    }
    OsVersion osVersion() override { return {6, 2, 2}; }
    int screenWidth() override { return screen().width(); }
    int screenHeight() override { return screen().height(); }
    ScreenArea availableArea() override {
        const QScreen* s = QGuiApplication::primaryScreen();
        const QRect a = s ? s->availableGeometry() : screen();
        return {a.x(), a.y(), a.width(), a.height()};
    }
    bool runtimeLibraryPresent(const Bytes&) override { return true; }  // our run-time is linked in
    bool programPresent(const Bytes& exeName) override { return QFileInfo(programPath(exeName)).isFile(); }
    void cursorPos(int& x, int& y) override { pointer.position(x, y); }

private:
    std::vector<Bytes> earlierBoots_;
    static QRect screen() {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry() : QRect(0, 0, 1024, 768);
    }
};

// ---- key state -------------------------------------------------------------------------------

// The keys the program polls, held or not: followed from the key events the application sees,
// and on an X display also as the server has them, whichever program has the keyboard. Where the
// server sends its key events they are also taken in whenever they arrive while window messages
// are handled, so none pile up in the connection while the program waits in a box, and a polled
// key going down ends the loop's wait (`pressed`).
//
// A key that went down since the previous reading counts as down at this one, even when it was
// let go before it: a press shorter than one pass of the loop is still seen.
//
// The main loop's keys are the main window's: a press event is counted where it reaches the main
// window's own window (each event reaches the window first, then its widgets), and each counted
// press is told at one reading of the loop as a new press. A press that reaches another of the
// program's windows (a box, a form over the main window) belongs there: the key is not held for
// the main loop until it is let go.
class QtKeys : public QObject, public Keys {
public:
    std::function<void()> pressed;
    // Whether a window of the toolkit is the main window's.
    std::function<bool(const QWindow*)> isMainWindow;

    QtKeys() {
        qApp->installEventFilter(this);
        if (x11_.followsEvents()) {
            serverEvents_ = std::make_unique<QSocketNotifier>(x11_.socket(), QSocketNotifier::Read);
            QObject::connect(serverEvents_.get(), &QSocketNotifier::activated, this, [this] {
                x11_.read();
                if (pressed && x11_.anyHeld()) pressed();
            });
        }
    }
    ~QtKeys() override { qApp->removeEventFilter(this); }
    void readKeyboard() override {
        readState();
        // One counted press of each key is told at this reading; the rest wait for the next ones.
        mainPressAtReading_.clear();
        for (auto it = mainPresses_.begin(); it != mainPresses_.end();) {
            mainPressAtReading_.insert(it->first);
            it = --it->second == 0 ? mainPresses_.erase(it) : std::next(it);
        }
    }
    void readKeyboardInStep() override {
        // Without the X server's key state the keys come only as the application's key events,
        // which nothing takes in while a step runs: the window messages that wait are taken in
        // first. The input among them is queued for the loop as always (the view applies none
        // inside a step; a close request waits for the step's end). The main window's presses
        // are left for the loop.
        if (!x11_.available()) QCoreApplication::processEvents();
        readState();
    }
    // Whether the server holds the key at this moment (false where there is no X server).
    bool heldNow(int vk) { return x11_.heldNow(vk); }
    bool pointerPosition(int& x, int& y) { return x11_.pointerPosition(x, y); }
    bool keyDown(int vk) override { return held(vk) || pressedAtReading_.contains(vk); }
    bool heldAtMainWindow(int vk) override { return held(vk) && !elsewhere_.contains(vk); }
    bool pressedAtMainWindow(int vk) override { return mainPressAtReading_.contains(vk); }
    bool quietUntilPressed() override {
        if (!x11_.followsEvents() || x11_.anyHeld() || !pressedSince_.empty() || !mainPresses_.empty()) return false;
        return std::none_of(held_.begin(), held_.end(), [](const auto& k) { return k.second; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            const KnownKey* known = knownKey(key->key());
            if (known && known->polled && !key->isAutoRepeat()) {
                const int vk = known->vk;
                held_[vk] = t == QEvent::KeyPress;
                if (t == QEvent::KeyRelease) elsewhere_.erase(vk);
                if (t == QEvent::KeyPress) pressedSince_.insert(vk);
                if (const auto* window = qobject_cast<const QWindow*>(watched); window && t == QEvent::KeyPress)
                    pressReached(*window, vk);
            }
        } else if (t == QEvent::ApplicationDeactivate) {
            held_.clear();  // releases while another program has the keyboard are not seen
        }
        return false;
    }

private:
    // A press as it first reaches one of the program's windows. While a box is open the main
    // window takes no keys (the box has them, whatever window the desktop gave the keyboard).
    void pressReached(const QWindow& window, int vk) {
        if (isMainWindow && isMainWindow(&window) && !QApplication::activeModalWidget()) {
            ++mainPresses_[vk];
            elsewhere_.erase(vk);
        } else {
            elsewhere_.insert(vk);
        }
    }
    bool held(int vk) const {
        auto it = held_.find(vk);
        return (it != held_.end() && it->second) || x11_.held(vk);
    }
    // The state and the presses of every window, for the loop and for a long step alike.
    void readState() {
        x11_.read();
        pressedAtReading_ = std::exchange(pressedSince_, {});
        // A key typed elsewhere and let go where no key event told of it (another program had
        // the keyboard) is the main window's again.
        std::erase_if(elsewhere_, [this](int vk) { return !held(vk); });
    }

    std::map<int, bool> held_;
    std::set<int> pressedSince_;      // went down since the last reading
    std::set<int> pressedAtReading_;  // went down between the two last readings
    std::map<int, int> mainPresses_;  // presses in the main window not yet told, by key
    std::set<int> mainPressAtReading_;
    std::set<int> elsewhere_;  // held keys whose press went into another window
    X11KeyState x11_;
    std::unique_ptr<QSocketNotifier> serverEvents_;
};

// ---- clipboard -------------------------------------------------------------------------------

class QtClipboard : public Clipboard {
public:
    void setText(const Bytes& text) override { QGuiApplication::clipboard()->setText(qstr(text)); }
    Bytes text() override { return upTo(bytes(QGuiApplication::clipboard()->text()), '\0'); }
    void clear() override { QGuiApplication::clipboard()->clear(); }
};

// ---- shell -----------------------------------------------------------------------------------

class QtShell : public Shell {
public:
    void open(const Bytes& fileOrLink) override {
        // A link ("mailto:...") goes as it is, percent-encoded as UTF-8; anything else is a file.
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
        const QString text = qstr(fileOrLink);
        QUrl url;
        if (scheme.match(text).hasMatch()) {
            url = QUrl(text, QUrl::TolerantMode);
        } else {
            const QString path = QString::fromStdString(nativePath(fileOrLink));
            if (!QFileInfo::exists(path)) raise(err::BadFileName);  // nothing to open: "BAD FILE"
            // A name relative to the current folder ("BOOK_01.CSV") goes out as an absolute file
            // URL: the desktop's program runs elsewhere and cannot resolve "file:BOOK_01.CSV".
            url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        }
        if (!url.isValid() || !QDesktopServices::openUrl(url)) raise(err::BadFileName);
    }
    bool startProgram(const Bytes& exeName) override {
        return QProcess::startDetached(programPath(exeName), {}, QDir::currentPath());
    }
    Awaited startAndAwait(const Bytes& exeName, int timeoutMs, const Variables& variables,
                          std::shared_ptr<void> keptWhileRunning) override {
        constexpr int kLookAgainMs = 15;
        QProcess process;
        process.setProgram(programPath(exeName));
        process.setWorkingDirectory(QDir::currentPath());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : variables) environment.insert(qstr(name), qstr(value));
        process.setProcessEnvironment(environment);
        qint64 pid = 0;
        if (!process.startDetached(&pid)) return Awaited::NotStarted;
        QElapsedTimer waited;
        waited.start();
        // The started program may be asking for the clipboard meanwhile.
        while (running(pid)) {
            if (waited.elapsed() >= timeoutMs) {
                keepWhileRunning(pid, std::move(keptWhileRunning));
                return Awaited::StillRunning;
            }
            serveWindowSystem(kLookAgainMs);
        }
        return Awaited::Ended;
    }
    int runProgram(const Bytes& exeName, int timeoutMs) override {
        QProcess p;
        p.setProgram(programPath(exeName));
        p.setWorkingDirectory(QDir::currentPath());
        p.start();
        if (!p.waitForStarted(5000)) return -1;
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished(1000);
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private:
    // Keeps `kept` until the program `pid` has ended, looked for a few times a second by a timer
    // that runs only while something is kept.
    void keepWhileRunning(qint64 pid, std::shared_ptr<void> kept) {
        if (!kept) return;
        constexpr int kLookAgainMs = 250;
        keptWhileRunning_.emplace_back(pid, std::move(kept));
        if (!lookForEnds_) {
            lookForEnds_ = std::make_unique<QTimer>();
            QObject::connect(lookForEnds_.get(), &QTimer::timeout, lookForEnds_.get(), [this] { letGoOfEnded(); });
        }
        lookForEnds_->start(kLookAgainMs);
    }
    void letGoOfEnded() {
        std::erase_if(keptWhileRunning_, [](const auto& kept) { return !running(kept.first); });
        if (keptWhileRunning_.empty()) lookForEnds_->stop();
    }

    std::vector<std::pair<qint64, std::shared_ptr<void>>> keptWhileRunning_;
    std::unique_ptr<QTimer> lookForEnds_;
};

// ---- sound ----------------------------------------------------------------------------------

// The sound device's command strings over the sound server: "open \"<file>\" alias <name>",
// "play <name> [notify]", "stop <name> [notify]", "close <name>". Without a sound server every
// command does nothing, and the server is looked for again at a later sound; results are never
// reported, as the program never examines them.
class QtMedia : public Media {
public:
    void command(const Bytes& cmd) override {
        const QString line = qstr(cmd).trimmed();
        static const QRegularExpression openCmd(QStringLiteral("^open\\s+(?:\"([^\"]*)\"|(\\S+))\\s+alias\\s+(\\S+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (const auto m = openCmd.match(line); m.hasMatch()) {
            const QString file = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            sound_.open(m.captured(3).toLower().toStdString(), nativePath(bytes(file)));
            return;
        }
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.size() < 2) return;
        const QString verb = words[0].toLower();
        const std::string alias = words[1].toLower().toStdString();
        if (verb == QLatin1String("close")) sound_.close(alias);
        else if (verb == QLatin1String("play")) sound_.play(alias);
        else if (verb == QLatin1String("stop")) sound_.stop(alias);
    }
    void playFile(const Bytes& path) override {
        // A name no command can give. The same file again, unchanged (a search's hit sound, hit
        // after hit), starts over instead of being read anew.
        const std::string alias = " file";
        sound_.open(alias, nativePath(path));
        sound_.play(alias);
    }
    void beep() override { QApplication::beep(); }

private:
    PulseSound sound_;
};

// ---- the window system's pump ----------------------------------------------------------------

class QtPlatform : public Platform {
public:
    View* view = nullptr;

    void pump() override {
        if (view) view->beforePump();
        // Right after a wait every window message up to now has been handled: at rest the loop
        // then wakes the window system once a pass, not twice.
        if (!std::exchange(messagesTaken_, false)) QCoreApplication::processEvents();
        if (view) view->afterPump();
    }
    void waitForInput(int ms) override {
        if (view) view->beforePump();
        if (ms <= 0) {
            QCoreApplication::processEvents();
        } else {
            // Window messages already waiting are handled at once; input among them, or the
            // timer, ends the wait. The wait is the toolkit's own dispatch, entered until one of
            // them has come: no loop of its own to leave, so ending it wakes nothing (at rest the
            // loop waits ten times a second).
            if (!waitTimer_) {
                waitTimer_ = std::make_unique<QTimer>();
                waitTimer_->setSingleShot(true);
                waitTimer_->setTimerType(Qt::PreciseTimer);
                QObject::connect(waitTimer_.get(), &QTimer::timeout, [this] { waiting_ = false; });
            }
            waiting_ = true;
            waitTimer_->start(ms);
            while (waiting_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            waitTimer_->stop();
            messagesTaken_ = true;
        }
        if (view) view->afterPump();
    }
    void showChanges() override {
        if (view) view->syncPictures();
        // The paint requests only: every other window message, input above all, waits.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    // Input arrived: stop waiting.
    void wake() { waiting_ = false; }

private:
    std::unique_ptr<QTimer> waitTimer_;
    bool waiting_ = false;
    bool messagesTaken_ = false;
};

// ---- the bundle ------------------------------------------------------------------------------

struct RealServices::Parts {
    QtDialogs dialogs;
    QtClock clock;
    QtEnv env;
    QtKeys keys;
    QtClipboard clipboard;
    QtShell shell;
    QtMedia media;
    QtPlatform platform;
    QtPrinter printer;
};

RealServices::RealServices() : parts_(std::make_unique<Parts>()) {
    // Without a printer, documents go to a PDF file named after the program in the documents folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    parts_->printer.setFallbackPdf(QDir(documents.isEmpty() ? QDir::homePath() : documents)
                                       .filePath(QCoreApplication::applicationName() + QStringLiteral(".pdf"))
                                       .toStdString());
    parts_->printer.setDialogs(&parts_->dialogs);
    parts_->keys.pressed = [platform = &parts_->platform] { platform->wake(); };
    parts_->env.pointer.serverPosition = [keys = &parts_->keys](int& x, int& y) { return keys->pointerPosition(x, y); };
    parts_->env.recordThisBoot();
}
RealServices::~RealServices() = default;

Services RealServices::services() const {
    Parts& p = *parts_;
    return {&p.dialogs, &p.clock, &p.env, &p.keys, &p.clipboard, &p.shell, &p.media, &p.platform, &p.printer};
}

void RealServices::attachView(View& view) {
    parts_->dialogs.view = &view;
    parts_->platform.view = &view;
    parts_->printer.attachView(view);
    // The key state sees every key before the view's filter may swallow it (a disabled form takes
    // no keys, but a key released over it is released all the same). The filter installed last
    // runs first.
    qApp->removeEventFilter(&parts_->keys);
    qApp->installEventFilter(&parts_->keys);
    view.setInputNotifier([platform = &parts_->platform] { platform->wake(); });
    view.setKeyHeldNow([keys = &parts_->keys](int vk) { return keys->heldNow(vk); });
    parts_->keys.isMainWindow = [&view](const QWindow* window) {
        const Form* main = view.runtime().mainForm();
        const QWidget* w = main ? view.window(*main) : nullptr;
        return w && w->windowHandle() == window;
    };
}

}  // namespace rt::qt

// What a screen reader hears of Quorvex itself, read through a real accessibility bus: the real
// program on the pass's X server, a private session bus with the accessibility bus's launcher on
// it (scripts/atspi.sh, which tells it a screen reader is on), and the test in the screen reader's
// place, reading the program's tree over the bus and listening to its events. A drop-down list is
// named by its caption, gives its entry as its text and as its selected item, and the operator's
// choice of another entry is announced; a name button whose caption is empty is named by its place.
// Runs in the X server pass.
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "quorvex_process.hpp"

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace view_testing {
namespace {

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kEvents = QStringLiteral("org.a11y.atspi.Event.Object");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr uint kSelected = 23;  // the bus's state "selected"

// The private session bus with the accessibility bus's launcher, started in a folder of the
// test's own and stopped with the test.
class AccessibilityBus {
public:
    AccessibilityBus() {
        if (!script(QStringLiteral("start"))) return;
        QFile file(QDir(folder_.path()).filePath(QStringLiteral("address")));
        if (file.open(QIODevice::ReadOnly)) sessionAddress_ = QString::fromLocal8Bit(file.readAll().trimmed());
    }
    ~AccessibilityBus() { script(QStringLiteral("stop")); }
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;
    // The session bus a program is given in DBUS_SESSION_BUS_ADDRESS ("" when it did not start).
    const QString& sessionAddress() const { return sessionAddress_; }

private:
    bool script(const QString& command) const {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(QV_ACCESSIBILITY_BUS_SCRIPT), command, folder_.path()});
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QTemporaryDir folder_;
    QString sessionAddress_;
};

// One object of a program's tree on the accessibility bus.
struct Node {
    QString bus;
    QString path;
};

// An event the bus carried: its object, its kind, its detail ("accessible-name"), and for a change
// of name or selection the object's text as the screen reader read it on hearing the event.
struct Heard {
    QString path;
    QString kind;
    QString detail;
    QString text;
};

// The screen reader's side of the bus: finds the program's tree, reads its objects and hears its
// events. Listening for every object event is what a screen reader registers for; the program
// sends none unless someone listens.
class ScreenReader : public QObject {
    Q_OBJECT
public:
    explicit ScreenReader(const QString& sessionAddress) {
        QDBusConnection session = QDBusConnection::connectToBus(sessionAddress, QStringLiteral("qv-session"));
        const QDBusMessage address = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        QDBusConnection::disconnectFromBus(QStringLiteral("qv-session"));
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) return;
        bus_ = QDBusConnection::connectToBus(address.arguments().at(0).toString(), QStringLiteral("qv-a11y"));
        for (const char* kind : {"PropertyChange", "SelectionChanged", "StateChanged"})
            bus_.connect(QString(), QString(), kEvents, QString::fromLatin1(kind), this, SLOT(hear(QDBusMessage)));
        QDBusMessage listen = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        listen << QStringLiteral("object:") << QStringList() << QString();
        listening_ = bus_.call(listen).type() == QDBusMessage::ReplyMessage;
    }
    ~ScreenReader() override { QDBusConnection::disconnectFromBus(QStringLiteral("qv-a11y")); }
    bool listening() const { return listening_; }

    // The application the process put on the bus, waiting for it to come.
    bool findProgram(qint64 pid) {
        return QTest::qWaitFor(
            [&] {
                for (const Node& app : children({QStringLiteral("org.a11y.atspi.Registry"), kRoot})) {
                    const QDBusMessage owner = bus_.call(
                        QDBusMessage::createMethodCall(
                            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"))
                        << app.bus);
                    if (!owner.arguments().isEmpty() && owner.arguments().at(0).toLongLong() == pid) {
                        program_ = app;
                        return true;
                    }
                }
                return false;
            },
            60000);
    }

    // The first object of the program's tree with this role and name, waiting for it to come.
    std::optional<Node> find(const QString& role, const QString& name) {
        std::optional<Node> found;
        (void)QTest::qWaitFor(
            [&] {
                found = search(program_, role, name);
                return found.has_value();
            },
            60000);
        return found;
    }

    QString name(const Node& n) { return property(n, QStringLiteral("Name")).toString(); }
    QString roleName(const Node& n) { return callOn(n, kAccessible, QStringLiteral("GetRoleName")).toString(); }
    // The whole text of an object with a text ("(no text)" when it has none).
    QString text(const Node& n) {
        QDBusMessage m = QDBusMessage::createMethodCall(n.bus, n.path, QStringLiteral("org.a11y.atspi.Text"),
                                                        QStringLiteral("GetText"));
        m << 0 << -1;
        const QDBusMessage reply = bus_.call(m);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                          : QStringLiteral("(no text)");
    }
    bool selected(const Node& n) {
        const QVariant states = callOn(n, kAccessible, QStringLiteral("GetState"));
        const auto words = qdbus_cast<QList<uint>>(states.value<QDBusArgument>());
        return !words.isEmpty() && (words.at(0) & (1U << kSelected)) != 0;
    }
    // The names of the selected items among a drop-down list's entries (the children of its
    // list), as a screen reader finds the entry shown.
    QStringList selectedEntries(const Node& dropDown) {
        QStringList names;
        for (const Node& list : children(dropDown))
            for (const Node& item : children(list))
                if (selected(item)) names << name(item);
        return names;
    }
    // The entry of a drop-down list whose name ends so.
    std::optional<Node> entry(const Node& dropDown, const QString& ending) {
        for (const Node& list : children(dropDown))
            for (const Node& item : children(list))
                if (name(item).endsWith(ending)) return item;
        return std::nullopt;
    }
    // Where the object is on the screen.
    QRect extents(const Node& n) {
        QDBusMessage m = QDBusMessage::createMethodCall(n.bus, n.path, QStringLiteral("org.a11y.atspi.Component"),
                                                        QStringLiteral("GetExtents"));
        m << 0U;  // screen coordinates
        const QDBusMessage reply = bus_.call(m);
        if (reply.arguments().isEmpty()) return {};
        int x = 0, y = 0, w = 0, h = 0;
        const auto box = reply.arguments().at(0).value<QDBusArgument>();
        box.beginStructure();
        box >> x >> y >> w >> h;
        box.endStructure();
        return {x, y, w, h};
    }

    void forget() { heard_.clear(); }
    // Whether the bus carried an event of this kind and detail (from the object, or from any;
    // with the object's text then, or with any), waiting for it.
    bool heard(const QString& kind, const QString& detail, const Node* from = nullptr, const QString* text = nullptr) {
        return QTest::qWaitFor(
            [&] {
                for (const Heard& h : heard_)
                    if ((!from || h.path == from->path) && h.kind == kind && h.detail == detail &&
                        (!text || h.text == *text))
                        return true;
                return false;
            },
            30000);
    }

private slots:
    void hear(const QDBusMessage& event) {
        const bool change = event.member() != QLatin1String("StateChanged");
        heard_.push_back({event.path(), event.member(), event.arguments().value(0).toString(),
                          change ? text({event.service(), event.path()}) : QString()});
    }

private:
    QVariant callOn(const Node& n, const QString& interface, const QString& method) {
        const QDBusMessage reply = bus_.call(QDBusMessage::createMethodCall(n.bus, n.path, interface, method));
        return reply.arguments().value(0);
    }
    QVariant property(const Node& n, const QString& name) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            n.bus, n.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        m << kAccessible << name;
        return callOn(m).value<QDBusVariant>().variant();
    }
    QVariant callOn(const QDBusMessage& m) { return bus_.call(m).arguments().value(0); }
    std::vector<Node> children(const Node& n) {
        std::vector<Node> all;
        const auto list = callOn(n, kAccessible, QStringLiteral("GetChildren")).value<QDBusArgument>();
        if (list.currentType() != QDBusArgument::ArrayType) return all;
        list.beginArray();
        while (!list.atEnd()) {
            QString bus;
            QDBusObjectPath path;
            list.beginStructure();
            list >> bus >> path;
            list.endStructure();
            all.push_back({bus, path.path()});
        }
        list.endArray();
        return all;
    }
    std::optional<Node> search(const Node& from, const QString& role, const QString& name) {
        std::vector<Node> next{from};
        while (!next.empty()) {
            const Node n = next.back();
            next.pop_back();
            if (name == this->name(n) && role == roleName(n)) return n;
            for (const Node& c : children(n)) next.push_back(c);
        }
        return std::nullopt;
    }

    QDBusConnection bus_{QString()};
    bool listening_ = false;
    Node program_;
    std::vector<Heard> heard_;
};

// The operator's hands on the pass's X server.
class Operator {
public:
    Operator() : x_(XOpenDisplay(nullptr)) {}
    ~Operator() {
        if (x_) XCloseDisplay(x_);
    }
    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;
    bool present() const { return x_ != nullptr; }
    void click(const QPoint& at) {
        XTestFakeMotionEvent(x_, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(x_, 1, True, CurrentTime);
        XTestFakeButtonEvent(x_, 1, False, CurrentTime);
        XFlush(x_);
    }

private:
    Display* x_;
};

class ScreenReaderOnTheBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
        ASSERT_FALSE(bus.sessionAddress().isEmpty()) << "the private accessibility bus did not start";
        ASSERT_TRUE(hands.present());
        ASSERT_TRUE(program.ready());
        // The staff lists, as the staff window writes them.
        for (const char* list : {"XR_SYSTEM/ADD_DOC", "XR_SYSTEM/ADD_TEC"}) {
            QFile file(program.workFile(QString::fromLatin1(list)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("\"1\",\"Alpha\"\r\n\"2\",\"Beta\"\r\n");
        }
        reader = std::make_unique<ScreenReader>(bus.sessionAddress());
        ASSERT_TRUE(reader->listening()) << "the accessibility registry did not take the listener";
        QProcessEnvironment env;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.sessionAddress());
        ASSERT_TRUE(program.start(env));
        ASSERT_TRUE(reader->findProgram(program.process().processId())) << "Quorvex did not come onto the bus";
    }

    AccessibilityBus bus;
    Operator hands;
    QuorvexProcess program;
    std::unique_ptr<ScreenReader> reader;
};

// Each drop-down list of the main window is named by its caption before and after the operator
// chooses an entry from it; the chosen entry is its text and its selected item, and the choice is
// announced on the bus.
TEST_F(ScreenReaderOnTheBus, HearsADropDownListsCaptionAndTheEntryChosen) {
    const struct {
        const char* caption;
        const char* chosen;  // how the entry's name ends (a sound is offered by its file's path)
    } lists[] = {{"Doctor", "Beta"}, {"Technician", "Alpha"}, {"Sound", "pop.wav"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.caption);
        const QString caption = QString::fromUtf8(l.caption);
        const std::optional<Node> list = reader->find(QStringLiteral("combo box"), caption);
        ASSERT_TRUE(list.has_value()) << "no drop-down list named by its caption";
        const std::optional<Node> entry = reader->entry(*list, QString::fromUtf8(l.chosen));
        ASSERT_TRUE(entry.has_value());
        const QString chosen = reader->name(*entry);
        ASSERT_NE(reader->text(*list), chosen) << "the entry is not shown yet";

        reader->forget();
        hands.click(reader->extents(*list).center());  // opens the list
        ASSERT_TRUE(reader->heard(QStringLiteral("StateChanged"), QStringLiteral("showing")));
        // An opened list takes no click before a double click's time has passed since it opened
        // (the release of the click that opened it would otherwise choose): an operator's pace.
        QTest::qWait(QApplication::doubleClickInterval() * 2);
        hands.click(reader->extents(*entry).center());
        EXPECT_TRUE(reader->heard(QStringLiteral("SelectionChanged"), QString(), &*list, &chosen))
            << "the choice is announced";
        EXPECT_TRUE(
            reader->heard(QStringLiteral("PropertyChange"), QStringLiteral("accessible-name"), &*list, &chosen));
        EXPECT_EQ(reader->name(*list).toStdString(), caption.toStdString()) << "after the choice";
        EXPECT_EQ(reader->text(*list).toStdString(), chosen.toStdString());
        EXPECT_EQ(reader->selectedEntries(*list).join(QLatin1Char('|')).toStdString(), chosen.toStdString());
    }
}

// A name button whose caption is empty is found by its place.
TEST_F(ScreenReaderOnTheBus, FindsANamelessNameButtonByItsPlace) {
    const std::optional<Node> button = reader->find(QStringLiteral("push button"), QStringLiteral("Item 14"));
    EXPECT_TRUE(button.has_value());
}

#else

TEST(ScreenReaderOnTheBus, HearsTheProgram) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    FAIL() << "built without X11 and XTEST (libx11-dev, libxtst-dev): scripts/setup.sh installs them";
}

#endif

}  // namespace
}  // namespace view_testing

#include "screen_reader_test.moc"

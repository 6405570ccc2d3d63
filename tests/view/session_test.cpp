// The desktop's session manager: a checkpoint asks nothing and keeps the program running; a
// log-off that lets programs ask runs the main window's close request, whose answer lets the
// session end or cancels it; a log-off that lets nobody ask, and the order to end, end the program
// without a question. A session manager of the tests' own (tests/session_manager) speaks the
// protocol through libSM over a local socket of its own; it runs in the X server pass. A manager
// that fails (killed while the question is up, cancelling the log-off then, never answering,
// closing its socket after a message) neither crashes Quorvex nor ends it: the real `quorvex`
// binary, driven through the X server.
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "quorvex_process.hpp"
#include "rt/qt/session_client.hpp"
#include "view_harness.hpp"
#include "x_desk.hpp"

#ifdef QV_HAVE_SM
#include <X11/SM/SM.h>
#endif

namespace view_testing {
namespace {

using Log = std::vector<std::string>;

#ifdef QV_HAVE_SM

// The tests' session manager, started in a folder of its own and stopped with the test; `silent`
// makes it a manager that takes the connection and never answers.
class SessionManager {
public:
    explicit SessionManager(bool silent = false) {
        qputenv("ICEAUTHORITY", QDir(folder_.path()).filePath(QStringLiteral("iceauth")).toLocal8Bit());
        process_.setProgram(QStringLiteral(QV_TEST_SESSION_MANAGER));
        if (silent)
            process_.setArguments({QStringLiteral("silent"), QDir(folder_.path()).filePath(QStringLiteral("sm"))});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(30000)) return;
        const QByteArray first = nextLine();
        if (first.startsWith("address ")) address_ = first.mid(8);
    }
    ~SessionManager() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished(10000);
        qunsetenv("SESSION_MANAGER");
        qunsetenv("ICEAUTHORITY");
    }
    const QByteArray& address() const { return address_; }
    void order(const char* line) {
        process_.write(QByteArray(line) + '\n');
        process_.waitForBytesWritten(10000);
    }
    // The manager's next line but the properties, while the window system and the program's loop
    // are served.
    QByteArray nextLine(const std::function<void()>& serve = {}) {
        if (!held_.empty()) return held_.takeFirst();
        for (;;) {
            const QByteArray line = anyLine(serve);
            if (!line.startsWith("property ")) return line;
            keepProperty(line);
        }
    }
    // The values a client gave a property ("" when it gave none).
    QByteArray property(const QByteArray& name) {
        while (!properties_.contains(name)) {
            const QByteArray line = anyLine({});
            if (line == "(nothing)") break;
            if (line.startsWith("property ")) keepProperty(line);
            else held_.append(line);
        }
        return properties_.value(name);
    }
    bool hasLine() { return !held_.empty() || process_.canReadLine() || process_.waitForReadyRead(5); }
    void kill() {
        process_.kill();
        process_.waitForFinished(10000);
    }

private:
    QByteArray anyLine(const std::function<void()>& serve) {
        (void)QTest::qWaitFor(
            [&] {
                if (serve) serve();
                return process_.canReadLine() || process_.waitForReadyRead(5);
            },
            30000);
        return process_.canReadLine() ? process_.readLine().trimmed() : QByteArray("(nothing)");
    }
    void keepProperty(const QByteArray& line) {
        const QByteArray rest = line.mid(9);
        const qsizetype blank = rest.indexOf(' ');
        properties_[rest.left(blank)] = blank < 0 ? QByteArray() : rest.mid(blank + 1);
    }

    QTemporaryDir folder_;
    QProcess process_;
    QByteArray address_;
    QList<QByteArray> held_;  // lines read while looking for a property
    QMap<QByteArray, QByteArray> properties_;
};

class SessionTest : public ViewTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
        ASSERT_FALSE(manager.address().isEmpty()) << "the tests' session manager did not start";
        form = &openForm();
        rt.setMainForm(*form);
        qputenv("SESSION_MANAGER", manager.address());
        client = std::make_unique<rt::qt::SessionClient>(view);
        ASSERT_TRUE(client->connected());
        EXPECT_EQ(next(), "registered");
    }
    QByteArray next() {
        return manager.nextLine([this] {
            try {
                settle();
            } catch (const rt::ProgramEnded&) {
                ended = true;
            }
        });
    }

    SessionManager manager;
    std::unique_ptr<rt::qt::SessionClient> client;
    rt::Form* form = nullptr;
    bool ended = false;
};

struct SessionCase {
    const char* what;
    const char* order;
    bool keepOpen;                 // the close request's answer
    std::vector<QByteArray> said;  // what the program answers the manager, in order
    Log requests;                  // the close requests that ran
    bool ends;
};

TEST_F(SessionTest, EachSaveRequestIsAnsweredAsItsKindAsks) {
    const Log asked{"TESTFORM_QUERYCLOSE"};
    const SessionCase cases[] = {
        {"checkpoint, asking allowed", "checkpoint any", true, {"save-done success=1"}, {}, false},
        {"checkpoint, no asking", "checkpoint none", true, {"save-done success=1"}, {}, false},
        {"log-off, asking allowed, declined",
         "shutdown any",
         true,
         {"interact-request", "interact-done cancel=1", "shutdown-cancelled", "save-done success=1"},
         asked,
         false},
        {"log-off, no asking", "shutdown none", true, {"save-done success=1"}, {}, false},
        {"log-off, asking allowed, agreed",
         "shutdown any",
         false,
         {"interact-request", "interact-done cancel=0", "save-done success=1"},
         asked,
         true},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        keepOpen = c.keepOpen;
        endOnClose = !c.keepOpen;
        manager.order(c.order);
        for (const QByteArray& line : c.said) EXPECT_EQ(next(), line);
        EXPECT_EQ(log, c.requests);
        EXPECT_EQ(ended, c.ends);
        if (c.ends) {
            client.reset();  // the program's end closes its connection
            EXPECT_EQ(next(), "closed");
        }
    }
}

TEST_F(SessionTest, TheOrderToEndEndsTheProgramWithoutAQuestion) {
    manager.order("shutdown none");
    EXPECT_EQ(next(), "save-done success=1");
    manager.order("die");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            try {
                settle();
            } catch (const rt::ProgramEnded&) {
                ended = true;
            }
            return ended;
        },
        30000));
    EXPECT_TRUE(log.empty()) << "no close request ran";
    EXPECT_TRUE(rt.forms().empty()) << "every window closed";
}

// Quorvex itself, started as the run command starts it (its folders laid out, the variables that
// choose them set) in the session of the manager at `address`; killed at the end if still running.
class QuorvexInSession {
    QuorvexProcess program_;  // first: `process` is its process

public:
    explicit QuorvexInSession(const QByteArray& address) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(address));
        if (program_.ready()) program_.start(env);
    }
    bool running() const { return process.state() == QProcess::Running; }
    // How it ended, for a failure's message.
    std::string end() const {
        if (running()) return "still running";
        return (process.exitStatus() == QProcess::CrashExit ? "crashed, " : "ended, ") + std::string("code ") +
               std::to_string(process.exitCode());
    }
    // Ended by itself, normally, with exit code 0.
    bool endedWell() {
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QProcess& process = program_.process();
};

// Quorvex itself in the session of the tests' manager: a checkpoint is answered at once without
// asking to interact, and the order to end ends it; a restored session is asked never to start it
// again.
TEST(SessionOfQuorvex, ACheckpointAsksNothingAndTheOrderToEndEndsIt) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    SessionManager manager;
    ASSERT_FALSE(manager.address().isEmpty()) << "the tests' session manager did not start";
    QuorvexInSession quorvex(manager.address());
    ASSERT_TRUE(quorvex.running());
    EXPECT_EQ(manager.nextLine(), "registered");
    EXPECT_EQ(manager.property("RestartStyleHint"), QByteArray::number(SmRestartNever))
        << "started again by a restored session it would make new, empty folders in the home folder";

    manager.order("checkpoint any");
    EXPECT_EQ(manager.nextLine(), "save-done success=1") << "a checkpoint asks for no turn to ask";
    EXPECT_TRUE(quorvex.running());

    manager.order("shutdown none");
    EXPECT_EQ(manager.nextLine(), "save-done success=1");
    manager.order("die");
    EXPECT_TRUE(quorvex.process.waitForFinished(30000)) << "Quorvex ends at the order to end";
    EXPECT_EQ(manager.nextLine(), "closed");
}

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)

const QString kCloseQuestion = QStringLiteral("...･･････Quorvex");

// Ends Quorvex as the operator does: the close box, and Yes (Return) to its question. That it
// asks shows that it still runs and answers.
void endThroughCloseBox(Desk& desk, QuorvexInSession& quorvex, XWindowId main) {
    ASSERT_TRUE(quorvex.running()) << "Quorvex still runs";
    const XWindowId question = desk.askToClose(quorvex.process.processId(), main, kCloseQuestion);
    ASSERT_NE(question, 0u) << "the close box asks; Quorvex " << quorvex.end();
    desk.pressReturn(question);
    EXPECT_TRUE(quorvex.endedWell()) << "Quorvex ends normally (exit code 0); " << quorvex.end();
}

struct LostLogOffCase {
    const char* what;
    std::function<void(SessionManager&)> whileAsking;
    std::vector<QByteArray> said;  // what the manager hears from then on, the program's end included
};

// The log-off question is on the screen when the log-off goes away. The question goes away by
// itself, Quorvex keeps running with what it had, and nothing more reaches the manager.
TEST(SessionOfQuorvex, ALogOffThatGoesAwayTakesItsQuestionAlongAndEndsNothing) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    const LostLogOffCase cases[] = {
        {"the session manager is killed", [](SessionManager& m) { m.kill(); }, {}},
        {"the log-off is cancelled",
         [](SessionManager& m) { m.order("cancel"); },
         {"shutdown-cancelled", "save-done success=1", "closed"}},
    };
    // One row's failure stops that row only.
    const auto row = [](const LostLogOffCase& c) {
        SessionManager manager;
        QuorvexInSession quorvex(manager.address());
        ASSERT_EQ(manager.nextLine(), "registered");
        Desk desk;
        const XWindowId main = desk.mainWindowOnceStarted(quorvex.process.processId());
        ASSERT_NE(main, 0u) << "Quorvex shows its window";
        XWindowId question = 0;
        for (int attempt = 0; attempt < 5 && !question; ++attempt) {
            manager.order("shutdown any");
            ASSERT_EQ(manager.nextLine(), "interact-request");
            (void)QTest::qWaitFor(
                [&] {
                    question = desk.window(quorvex.process.processId(), kCloseQuestion);
                    return question || manager.hasLine();
                },
                60000);
            // Declined without a question while the last of start-up still ran: asked again.
            if (!question) {
                for (const char* line : {"interact-done cancel=1", "shutdown-cancelled", "save-done success=1"})
                    ASSERT_EQ(manager.nextLine(), line);
            }
        }
        ASSERT_NE(question, 0u) << "the log-off question is up";

        c.whileAsking(manager);
        const bool gone = desk.waitUntilGone(quorvex.process.processId(), kCloseQuestion);
        EXPECT_TRUE(gone) << "the question goes away by itself";
        if (!gone) desk.pressReturn(question);  // answered as an operator would: Yes, the default
        endThroughCloseBox(desk, quorvex, main);
        for (const QByteArray& line : c.said) EXPECT_EQ(manager.nextLine(), line);
    };
    for (const LostLogOffCase& c : cases) {
        SCOPED_TRACE(c.what);
        row(c);
    }
}

struct FailingManagerCase {
    const char* what;
    bool silent;        // takes the connection and never answers
    const char* order;  // what it sends before it closes the socket
};

// A session manager that never answers, or that closes its socket right after a message, neither
// holds Quorvex's start-up nor ends it: Quorvex runs on without a manager.
TEST(SessionOfQuorvex, AManagerThatNeverAnswersOrHangsUpNeitherHoldsNorEndsQuorvex) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    const FailingManagerCase cases[] = {
        {"it never answers", true, nullptr},
        {"it closes the socket after a checkpoint", false, "checkpoint none close"},
        {"it closes the socket after a log-off that lets nobody ask", false, "shutdown none close"},
    };
    // One row's failure stops that row only.
    const auto row = [](const FailingManagerCase& c) {
        SessionManager manager(c.silent);
        ASSERT_FALSE(manager.address().isEmpty()) << "the tests' session manager did not start";
        QuorvexInSession quorvex(manager.address());
        ASSERT_EQ(manager.nextLine(), c.silent ? "accepted" : "registered");
        Desk desk;
        if (c.order) {
            manager.order(c.order);
            ASSERT_EQ(manager.nextLine(), "closed");
        }
        const XWindowId main = desk.mainWindowOnceStarted(quorvex.process.processId());
        ASSERT_NE(main, 0u) << "Quorvex shows its window";
        endThroughCloseBox(desk, quorvex, main);
    };
    for (const FailingManagerCase& c : cases) {
        SCOPED_TRACE(c.what);
        row(c);
    }
}

#endif

#else

TEST(Session, TheProgramAnswersTheSessionManager) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    FAIL() << "built without libSM and libICE (libsm-dev, libice-dev): scripts/setup.sh installs them";
}

#endif

}  // namespace
}  // namespace view_testing

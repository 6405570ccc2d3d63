// The desktop's session manager: a checkpoint asks nothing and keeps the program running; a
// log-off that lets programs ask runs the main window's close request, whose answer lets the
// session end or cancels it; a log-off that lets nobody ask, and the order to end, end the program
// without a question. A session manager of the tests' own (tests/session_manager) speaks the
// protocol through libSM over a local socket of its own; it runs in the X server pass.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "quorvex_process.hpp"
#include "rt/qt/session_client.hpp"
#include "view_harness.hpp"

namespace view_testing {
namespace {

using Log = std::vector<std::string>;

#ifdef QV_HAVE_SM

// The tests' session manager, started in a folder of its own and stopped with the test.
class SessionManager {
public:
    SessionManager() {
        qputenv("ICEAUTHORITY", QDir(folder_.path()).filePath(QStringLiteral("iceauth")).toLocal8Bit());
        process_.setProgram(QStringLiteral(QV_TEST_SESSION_MANAGER));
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
    // The manager's next line, while the window system and the program's loop are served.
    QByteArray nextLine(const std::function<void()>& serve = {}) {
        (void)QTest::qWaitFor(
            [&] {
                if (serve) serve();
                return process_.canReadLine() || process_.waitForReadyRead(5);
            },
            30000);
        return process_.canReadLine() ? process_.readLine().trimmed() : QByteArray("(nothing)");
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
    QByteArray address_;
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

// Quorvex itself, started as the run command starts it, in the session of the tests' manager:
// a checkpoint is answered at once without asking to interact, and the order to end ends it.
TEST(SessionOfQuorvex, ACheckpointAsksNothingAndTheOrderToEndEndsIt) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    SessionManager manager;
    ASSERT_FALSE(manager.address().isEmpty()) << "the tests' session manager did not start";
    QuorvexProcess program;
    ASSERT_TRUE(program.ready());
    QProcessEnvironment env;
    env.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(manager.address()));
    ASSERT_TRUE(program.start(env));
    QProcess& quorvex = program.process();
    EXPECT_EQ(manager.nextLine(), "registered");

    manager.order("checkpoint any");
    EXPECT_EQ(manager.nextLine(), "save-done success=1") << "a checkpoint asks for no turn to ask";
    EXPECT_EQ(quorvex.state(), QProcess::Running);

    manager.order("shutdown none");
    EXPECT_EQ(manager.nextLine(), "save-done success=1");
    manager.order("die");
    EXPECT_TRUE(quorvex.waitForFinished(30000)) << "Quorvex ends at the order to end";
    EXPECT_EQ(manager.nextLine(), "closed");
}

#else

TEST(Session, TheProgramAnswersTheSessionManager) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    FAIL() << "built without libSM and libICE (libsm-dev, libice-dev): scripts/setup.sh installs them";
}

#endif

}  // namespace
}  // namespace view_testing

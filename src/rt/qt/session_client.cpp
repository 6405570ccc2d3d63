#include "rt/qt/session_client.hpp"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <string>
#include <vector>

#include "rt/qt/view.hpp"

#ifdef QV_HAVE_SM
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#endif

namespace rt::qt {

namespace {
// The session manager's address, kept from the toolkit until SessionClient connects to it.
std::string& managerAddress() {
    static std::string address;
    return address;
}
constexpr const char* kManagerVariable = "SESSION_MANAGER";
}  // namespace

void takeSessionFromToolkit() {
    if (const char* address = std::getenv(kManagerVariable); address && *address) {
        managerAddress() = address;
        ::unsetenv(kManagerVariable);
    }
}

#ifdef QV_HAVE_SM

namespace {

// The connection library would end the program on a broken connection or a protocol error; the
// program instead goes on without its session manager.
void ignoreIoError(IceConn) {}
void ignoreIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void ignoreSmError(SmcConn, Bool, int, unsigned long, int, int, SmPointer) {}

// One property as the manager keeps it: a text, or a list of texts.
class Property {
public:
    Property(const char* name, std::vector<std::string> values, const char* type = SmLISTofARRAY8)
        : name_(name), type_(type), texts_(std::move(values)) {
        for (std::string& t : texts_) values_.push_back({static_cast<int>(t.size()), t.data()});
        prop_ = {const_cast<char*>(name_), const_cast<char*>(type_), static_cast<int>(values_.size()), values_.data()};
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    SmProp* get() { return &prop_; }

private:
    const char* name_;
    const char* type_;
    std::vector<std::string> texts_;
    std::vector<SmPropValue> values_;
    SmProp prop_{};
};

std::string userName() {
    const passwd* pw = getpwuid(geteuid());
    return pw && pw->pw_name ? pw->pw_name : "";
}

}  // namespace

struct SessionClient::Connection {
    View& view;
    SmcConn smc = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    bool waitingForTurn = false;  // asked to interact, the manager's turn not yet given

    explicit Connection(View& v) : view(v) {}
    ~Connection() { close(); }

    void close() {
        notifier.reset();
        if (smc) SmcCloseConnection(smc, 0, nullptr);
        smc = nullptr;
    }

    // The properties every client gives its manager: who it is and how to start it again.
    void describe(const char* clientId) {
        const QString program = QCoreApplication::arguments().value(0, QCoreApplication::applicationFilePath());
        const std::string self = program.toStdString();
        Property name(SmProgram, {self}, SmARRAY8), user(SmUserID, {userName()}, SmARRAY8);
        Property restart(SmRestartCommand, {self, "-session", clientId}), clone(SmCloneCommand, {self});
        char restartIfRunning = SmRestartIfRunning;
        SmPropValue hintValue{1, &restartIfRunning};
        SmProp hint{const_cast<char*>(SmRestartStyleHint), const_cast<char*>(SmCARD8), 1, &hintValue};
        SmProp* props[] = {name.get(), user.get(), restart.get(), clone.get(), &hint};
        SmcSetProperties(smc, 5, props);
    }

    void saveYourself(Bool shutdown, int interactStyle) {
        // Only a log-off or shut-down that lets programs ask may raise the question; everything
        // else is answered at once: the program keeps no session state to save.
        if (shutdown && interactStyle == SmInteractStyleAny &&
            SmcInteractRequest(smc, SmDialogNormal, &Connection::onInteract, this)) {
            waitingForTurn = true;
            return;
        }
        SmcSaveYourselfDone(smc, True);
    }

    void interact() {
        waitingForTurn = false;
        // The close request may end the program; the end then waits for the loop, after the
        // answer has gone out.
        const bool mayEnd = view.sessionEndRequested();
        SmcInteractDone(smc, mayEnd ? False : True);
        SmcSaveYourselfDone(smc, True);
        IceFlush(SmcGetIceConnection(smc));
    }

    void shutdownCancelled() {
        // Another program declined the log-off before the turn came: nothing was asked.
        if (!waitingForTurn) return;
        waitingForTurn = false;
        SmcSaveYourselfDone(smc, True);
    }

    void readMessages() {
        if (!smc) return;
        if (IceProcessMessages(SmcGetIceConnection(smc), nullptr, nullptr) == IceProcessMessagesIOError) close();
    }

    static void onSaveYourself(SmcConn, SmPointer self, int, Bool shutdown, int interactStyle, Bool) {
        static_cast<Connection*>(self)->saveYourself(shutdown, interactStyle);
    }
    static void onInteract(SmcConn, SmPointer self) { static_cast<Connection*>(self)->interact(); }
    static void onDie(SmcConn, SmPointer self) { static_cast<Connection*>(self)->view.sessionEnds(); }
    static void onShutdownCancelled(SmcConn, SmPointer self) { static_cast<Connection*>(self)->shutdownCancelled(); }
    static void onSaveComplete(SmcConn, SmPointer) {}
};

SessionClient::SessionClient(View& view) {
    // Taken from the toolkit at start, else (a program that let the toolkit start without
    // taking it) straight from the environment.
    const char* named = std::getenv(kManagerVariable);
    const std::string address = !managerAddress().empty() ? managerAddress() : named ? named : "";
    if (address.empty()) return;
    IceSetIOErrorHandler(ignoreIoError);
    IceSetErrorHandler(ignoreIceError);
    SmcSetErrorHandler(ignoreSmError);

    auto c = std::make_unique<Connection>(view);
    SmcCallbacks callbacks{};
    callbacks.save_yourself = {&Connection::onSaveYourself, c.get()};
    callbacks.die = {&Connection::onDie, c.get()};
    callbacks.save_complete = {&Connection::onSaveComplete, c.get()};
    callbacks.shutdown_cancelled = {&Connection::onShutdownCancelled, c.get()};
    // A program the manager started again names its earlier place in the session.
    const QByteArray previous = qApp ? qApp->sessionId().toLatin1() : QByteArray();
    char* clientId = nullptr;
    char error[256] = {};
    c->smc = SmcOpenConnection(
        const_cast<char*>(address.c_str()), nullptr, SmProtoMajor, SmProtoMinor,
        SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask, &callbacks,
        previous.isEmpty() ? nullptr : const_cast<char*>(previous.constData()), &clientId, sizeof error, error);
    if (!c->smc) return;  // no manager there: the program runs without one
    c->describe(clientId ? clientId : "");
    std::free(clientId);
    c->notifier = std::make_unique<QSocketNotifier>(IceConnectionNumber(SmcGetIceConnection(c->smc)),
                                                    QSocketNotifier::Read);
    QObject::connect(c->notifier.get(), &QSocketNotifier::activated, this, [conn = c.get()] { conn->readMessages(); });
    connection_ = std::move(c);
    // Programs started from here belong to the same session.
    if (!managerAddress().empty()) ::setenv(kManagerVariable, managerAddress().c_str(), 1);
}

SessionClient::~SessionClient() = default;

bool SessionClient::connected() const { return connection_ && connection_->smc; }

#else

struct SessionClient::Connection {};
SessionClient::SessionClient(View&) {
    if (!managerAddress().empty()) ::setenv(kManagerVariable, managerAddress().c_str(), 1);
}
SessionClient::~SessionClient() = default;
bool SessionClient::connected() const { return false; }

#endif

}  // namespace rt::qt

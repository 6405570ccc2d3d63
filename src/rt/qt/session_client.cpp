#include "rt/qt/session_client.hpp"

#include <dirent.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rt/qt/services_qt.hpp"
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

// Opening the connection waits for the manager's answers, and the library sets no time limit: a
// manager busy at log-in answers after many seconds, one that took the connection and hung never.
// So the connection is opened on a thread of its own, and the program waits for it kConnectWait at
// most; then its window comes while the opening goes on, and the program takes the connection over
// from its loop whenever the manager answers (the libraries are used by one thread at a time: the
// opening's, then the program's). Only the program's end stops an opening still going on: the
// sockets to the manager's address are shut down, which the library takes for a broken connection,
// and the thread ends.
constexpr auto kConnectWait = std::chrono::seconds(5);
// A thread that still has not ended after its socket was shut down is left to itself: it holds
// nothing but its own state, and closes what it opened if the manager ever answers.
constexpr auto kShutDownWait = std::chrono::seconds(2);

// The manager's local socket names in a SESSION_MANAGER list ("local/host:@/tmp/.ICE-unix/42,
// unix/host:/tmp/.ICE-unix/42"): a path, or "@name" for a name in the abstract namespace.
std::vector<std::string> localSocketNames(const std::string& addresses) {
    std::vector<std::string> names;
    std::size_t from = 0;
    while (from <= addresses.size()) {
        const std::size_t end = std::min(addresses.find(',', from), addresses.size());
        const std::string entry = addresses.substr(from, end - from);
        const std::size_t colon = entry.find(':');
        if ((entry.rfind("local/", 0) == 0 || entry.rfind("unix/", 0) == 0) && colon != std::string::npos)
            names.push_back(entry.substr(colon + 1));
        from = end + 1;
    }
    return names;
}

// The name of the socket a descriptor of this process is connected to, in the form above; empty
// for anything but a local socket.
std::string peerName(int fd) {
    sockaddr_un peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX) return {};
    const std::size_t size = length > offsetof(sockaddr_un, sun_path) ? length - offsetof(sockaddr_un, sun_path) : 0;
    if (size == 0) return {};
    if (peer.sun_path[0] == '\0') return "@" + std::string(peer.sun_path + 1, size - 1);
    return std::string(peer.sun_path, strnlen(peer.sun_path, size));
}

// Shuts down (without closing: the descriptors stay the library's) every socket of this process
// that is connected to one of the manager's addresses.
void shutDownSocketsTo(const std::string& addresses) {
    const std::vector<std::string> names = localSocketNames(addresses);
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return;
    while (const dirent* entry = ::readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(fds)) continue;
        const std::string peer = peerName(static_cast<int>(fd));
        if (!peer.empty() && std::find(names.begin(), names.end(), peer) != names.end())
            ::shutdown(static_cast<int>(fd), SHUT_RDWR);
    }
    ::closedir(fds);
}

// The connection being opened on its thread, until the program takes it over or ends.
class Opener {
public:
    // Starts the opening. `late` runs on the opening's thread once the manager answers (or the
    // opening fails) after waitBounded gave up waiting, unless the program ended first.
    Opener(const std::string& address, SmcCallbacks callbacks, const std::string& previous, std::function<void()> late)
        : address_(address), state_(std::make_shared<State>()) {
        state_->late = std::move(late);
        thread_ = std::thread([state = state_, address, callbacks, previous]() mutable {
            char* id = nullptr;
            char error[256] = {};
            SmcConn smc = SmcOpenConnection(
                const_cast<char*>(address.c_str()), nullptr, SmProtoMajor, SmProtoMinor,
                SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask,
                &callbacks, previous.empty() ? nullptr : const_cast<char*>(previous.c_str()), &id, sizeof error, error);
            const std::lock_guard<std::mutex> hold(state->lock);
            state->done = true;
            state->clientId = id ? id : "";
            std::free(id);
            if (state->stopped) {
                if (smc) SmcCloseConnection(smc, 0, nullptr);
            } else {
                state->smc = smc;
                if (state->waitedOut) state->late();
            }
            state->finished.notify_all();
        });
    }
    ~Opener() { stop(); }
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;

    // Waits kConnectWait at most; true when the opening is over by then, else `late` tells.
    bool waitBounded() {
        std::unique_lock<std::mutex> hold(state_->lock);
        if (state_->finished.wait_for(hold, kConnectWait, [this] { return state_->done; })) return true;
        state_->waitedOut = true;
        return false;
    }

    // Once the opening is over: the connection (null when none came) and the client's id. The
    // opening's thread has ended on return.
    SmcConn take(std::string& clientId) {
        std::unique_lock<std::mutex> hold(state_->lock);
        SmcConn smc = std::exchange(state_->smc, nullptr);
        clientId = state_->clientId;
        hold.unlock();
        if (thread_.joinable()) thread_.join();
        return smc;
    }

private:
    struct State {
        std::mutex lock;
        std::condition_variable finished;
        std::function<void()> late;
        bool done = false;
        bool waitedOut = false;  // the program gave up waiting and showed its window
        bool stopped = false;    // the program ends: what the opening brings is closed at once
        SmcConn smc = nullptr;
        std::string clientId;
    };

    // Stops an opening still going on, and closes a connection opened but not taken over.
    void stop() {
        if (!thread_.joinable()) return;
        std::unique_lock<std::mutex> hold(state_->lock);
        state_->stopped = true;
        if (!state_->done) {
            hold.unlock();
            shutDownSocketsTo(address_);
            hold.lock();
            if (!state_->finished.wait_for(hold, kShutDownWait, [this] { return state_->done; })) {
                hold.unlock();
                thread_.detach();
                return;
            }
        }
        SmcConn left = std::exchange(state_->smc, nullptr);
        hold.unlock();
        thread_.join();
        if (left) SmcCloseConnection(left, 0, nullptr);
    }

    std::string address_;
    std::shared_ptr<State> state_;  // shared with a thread that may outlive the program's wait
    std::thread thread_;
};

}  // namespace

// Which callbacks may re-enter, and what guards them. The turn to interact (onInteract) runs the
// main window's close request, whose boxes wait for the operator in a nested event loop. In that
// loop the manager's socket is read again (readMessages inside readMessages), so any callback may
// run while the close request is still waiting: a new save request, the cancel of the log-off, the
// order to end, and a read that finds the connection broken. The guards:
// - `reading` counts the reads on the stack; a broken connection is only marked (`broken`, its
//   notifier switched off) and is closed by the outermost read, never under the library's feet;
// - `saveRequest` counts the manager's save requests and cancels: the close request's answer goes
//   out only when no newer request or cancel came and the connection is whole;
// - a cancel, a new save request or a broken connection while the close request waits withdraws
//   its boxes (withdrawOpenBoxes): each answers as Cancel or No would, so the program keeps
//   running with everything the operator had, and no log-off that is not coming ends it.
struct SessionClient::Connection {
    enum class Turn { None, Waiting, Asking };  // asked for the turn to interact; interacting

    View& view;
    std::unique_ptr<Opener> opener;  // until the program takes the connection over
    SmcConn smc = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    Turn turn = Turn::None;
    unsigned saveRequest = 0;
    int reading = 0;
    bool broken = false;

    explicit Connection(View& v) : view(v) {}
    ~Connection() {
        opener.reset();  // first: the library is the opening's until its thread has ended
        close();
    }

    // Opens the connection to the manager at `address`; `owner` is the session client, whose loop
    // takes over a connection the manager opens after the bound.
    void open(const std::string& address, const std::string& previous, QObject& owner) {
        SmcCallbacks callbacks{};
        callbacks.save_yourself = {&Connection::onSaveYourself, this};
        callbacks.die = {&Connection::onDie, this};
        callbacks.save_complete = {&Connection::onSaveComplete, this};
        callbacks.shutdown_cancelled = {&Connection::onShutdownCancelled, this};
        // Called on the opening's thread, and never once the program ends (this goes first then);
        // a call still queued then goes with the session client.
        opener = std::make_unique<Opener>(address, callbacks, previous, [this, &owner] {
            QMetaObject::invokeMethod(
                &owner, [this] { takeOver(); }, Qt::QueuedConnection);
        });
        if (opener->waitBounded()) takeOver();
    }

    // The opening is over: a connection that came is described to the manager and read from the
    // loop; without one the program runs without a manager.
    void takeOver() {
        if (!opener) return;
        std::string clientId;
        smc = opener->take(clientId);
        opener.reset();
        if (!smc) return;
        describe(clientId.c_str());
        notifier = std::make_unique<QSocketNotifier>(IceConnectionNumber(SmcGetIceConnection(smc)),
                                                     QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] { readMessages(); });
        // Programs started from here belong to the same session.
        if (!managerAddress().empty()) ::setenv(kManagerVariable, managerAddress().c_str(), 1);
    }

    void close() {
        // The notifier is switched off, not deleted: this may run inside its own signal.
        if (notifier) notifier->setEnabled(false);
        if (smc) SmcCloseConnection(smc, 0, nullptr);
        smc = nullptr;
    }

    // Whether an answer may still go to the manager.
    bool open() const { return smc && !broken; }

    // The manager moved on (a new save request, a cancel) or went away: whatever the program was
    // asking for the log-off is no longer needed.
    void dropTurn() {
        ++saveRequest;
        if (turn == Turn::Asking) withdrawOpenBoxes();
        turn = Turn::None;
    }

    template <class Send>
    void answer(Send send) {
        if (!open()) return;
        send();
        IceFlush(SmcGetIceConnection(smc));
    }

    // The properties every client gives its manager: who it is and how to start it again.
    void describe(const char* clientId) {
        const QString program = QCoreApplication::arguments().value(0, QCoreApplication::applicationFilePath());
        const std::string self = program.toStdString();
        Property name(SmProgram, {self}, SmARRAY8), user(SmUserID, {userName()}, SmARRAY8);
        Property restart(SmRestartCommand, {self, "-session", clientId}), clone(SmCloneCommand, {self});
        // A restored session never starts the program again: it keeps no session state, and its
        // folders are chosen by how the laboratory starts it, which a manager does not repeat.
        char restartNever = SmRestartNever;
        SmPropValue hintValue{1, &restartNever};
        SmProp hint{const_cast<char*>(SmRestartStyleHint), const_cast<char*>(SmCARD8), 1, &hintValue};
        SmProp* props[] = {name.get(), user.get(), restart.get(), clone.get(), &hint};
        SmcSetProperties(smc, 5, props);
    }

    void saveYourself(Bool shutdown, int interactStyle) {
        dropTurn();
        // Only a log-off or shut-down that lets programs ask may raise the question; everything
        // else is answered at once: the program keeps no session state to save.
        if (shutdown && interactStyle == SmInteractStyleAny &&
            SmcInteractRequest(smc, SmDialogNormal, &Connection::onInteract, this)) {
            turn = Turn::Waiting;
            return;
        }
        answer([this] { SmcSaveYourselfDone(smc, True); });
    }

    void interact() {
        if (turn != Turn::Waiting) return;  // a turn for a save request the manager gave up
        turn = Turn::Asking;
        const unsigned asked = saveRequest;
        // The close request may end the program; the end then waits for the loop, after the
        // answer has gone out.
        const bool mayEnd = view.sessionEndRequested();
        if (asked != saveRequest) return;  // cancelled, superseded or lost meanwhile: nothing to answer
        turn = Turn::None;
        answer([this, mayEnd] {
            SmcInteractDone(smc, mayEnd ? False : True);
            SmcSaveYourselfDone(smc, True);
        });
    }

    void shutdownCancelled() {
        // Another program declined the log-off: the save it began is reported done (the program
        // has nothing to save), and a question still waiting for the operator goes away.
        const bool pending = turn != Turn::None;
        dropTurn();
        if (pending) answer([this] { SmcSaveYourselfDone(smc, True); });
    }

    void readMessages() {
        if (!open()) return;
        ++reading;
        const IceProcessMessagesStatus status = IceProcessMessages(SmcGetIceConnection(smc), nullptr, nullptr);
        --reading;
        if (status == IceProcessMessagesConnectionClosed) smc = nullptr;  // the library freed it already
        if (status != IceProcessMessagesSuccess && !broken) {
            broken = true;
            notifier->setEnabled(false);
            dropTurn();
        }
        if (broken && reading == 0) close();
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

    // A program the manager started again names its earlier place in the session.
    const QByteArray previous = qApp ? qApp->sessionId().toLatin1() : QByteArray();
    connection_ = std::make_unique<Connection>(view);
    connection_->open(address, previous.toStdString(), *this);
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

// A session manager for the tests: speaks the X Session Management Protocol through libSM, as a
// desktop's session manager does, and takes its orders from the test on stdin, one per line:
//   checkpoint <any|none>   a save request without the shutdown flag
//   shutdown <any|none>     a save request before a log-off
//   cancel                  the log-off is cancelled (another program declined it)
//   die                     the order to end
//   register                answers the registrations it holds, and every later one at once
// An order followed by "close" ("checkpoint none close") closes every client's socket right after
// the message, as a manager that goes away does.
// It writes what its clients answer to stdout, one line each ("registered", "interact-request",
// "interact-done cancel=1", "save-done success=1", "closed"), and each property a client sets
// ("property RestartStyleHint 3", "property RestartCommand /bin/x -session 1a2b", a list's values
// separated by blanks); its first line is "address <list>", the value of SESSION_MANAGER for its
// clients.
//
// It listens only on local sockets (the network listeners the library opens are closed at once),
// and lets in only clients that hold its cookie, written into the file $ICEAUTHORITY names.
//
// Started as "test_session_manager silent <socket path>", it is a manager that never answers: it
// accepts every connection on that socket and reads nothing ("address unix/<host>:<path>").
// Started as "test_session_manager delay <milliseconds>", it is a manager busy at log-in: it answers
// each registration that long after it came; "delay held" holds them until the order "register".
#include <X11/ICE/ICElib.h>
#include <X11/ICE/ICEutil.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<SmsConn> clients;
std::vector<IceListenObj> listeners;
std::vector<IceConn> connections;
bool shuttingDown = false;

// A registration answered late: when it is due (on the steady clock), or held until "register".
struct Registration {
    SmsConn conn;
    std::chrono::steady_clock::time_point due;
    bool held;
};
std::vector<Registration> waiting;
std::chrono::milliseconds registrationDelay{0};
bool registrationsHeld = false;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

Status answerRegistration(SmsConn conn) {
    char* id = SmsGenerateClientID(conn);
    const Status ok = SmsRegisterClientReply(conn, id);
    std::free(id);
    IceFlush(SmsGetIceConnection(conn));
    clients.push_back(conn);
    say("registered");
    return ok;
}
Status registerClient(SmsConn conn, SmPointer, char*) {
    if (!registrationsHeld && registrationDelay.count() == 0) return answerRegistration(conn);
    waiting.push_back({conn, std::chrono::steady_clock::now() + registrationDelay, registrationsHeld});
    return 1;
}
// Answers the registrations that are due (all held ones too when `released`).
void answerWaiting(bool released) {
    const auto now = std::chrono::steady_clock::now();
    const std::vector<Registration> all = std::move(waiting);
    waiting.clear();
    for (const Registration& r : all)
        if (released || (!r.held && r.due <= now)) answerRegistration(r.conn);
        else waiting.push_back(r);
}
// How long poll may wait for the next due registration: -1 without one.
int untilNextDue() {
    int wait = -1;
    const auto now = std::chrono::steady_clock::now();
    for (const Registration& r : waiting) {
        if (r.held) continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(r.due - now).count();
        const int ms = static_cast<int>(std::clamp<long long>(left + 1, 0, INT_MAX));
        wait = wait < 0 ? ms : std::min(wait, ms);
    }
    return wait;
}
// A client that goes away before its registration is answered.
void forgetWaiting(SmsConn conn) {
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [&](const Registration& r) { return r.conn == conn; }),
                  waiting.end());
}
void interactRequest(SmsConn conn, SmPointer, int) {
    say("interact-request");
    SmsInteract(conn);
}
void interactDone(SmsConn, SmPointer, Bool cancel) {
    say(std::string("interact-done cancel=") + (cancel ? "1" : "0"));
    if (cancel && shuttingDown) {
        shuttingDown = false;
        for (SmsConn c : clients) SmsShutdownCancelled(c);
        say("shutdown-cancelled");
    }
}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) { say("save-request"); }
void phase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }
void saveYourselfDone(SmsConn, SmPointer, Bool success) {
    say(std::string("save-done success=") + (success ? "1" : "0"));
}
void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    forgetWaiting(conn);
    for (auto it = clients.begin(); it != clients.end(); ++it)
        if (*it == conn) {
            clients.erase(it);
            break;
        }
    IceConn ice = SmsGetIceConnection(conn);
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    for (auto it = connections.begin(); it != connections.end(); ++it)
        if (*it == ice) {
            connections.erase(it);
            break;
        }
    say("closed");
}
void setProperties(SmsConn, SmPointer, int count, SmProp** props) {
    for (int i = 0; i < count; ++i) {
        std::string line = std::string("property ") + props[i]->name;
        for (int v = 0; v < props[i]->num_vals; ++v) {
            const SmPropValue& value = props[i]->vals[v];
            if (std::strcmp(props[i]->type, SmCARD8) == 0 && value.length == 1)
                line += " " + std::to_string(*static_cast<unsigned char*>(value.value));
            else
                line += " " +
                        std::string(static_cast<const char*>(value.value), static_cast<std::size_t>(value.length));
        }
        say(line);
    }
    for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
    std::free(props);
}
void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}
void getProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**) {
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    cb->register_client = {registerClient, nullptr};
    cb->interact_request = {interactRequest, nullptr};
    cb->interact_done = {interactDone, nullptr};
    cb->save_yourself_request = {saveYourselfRequest, nullptr};
    cb->save_yourself_phase2_request = {phase2Request, nullptr};
    cb->save_yourself_done = {saveYourselfDone, nullptr};
    cb->close_connection = {closeConnection, nullptr};
    cb->set_properties = {setProperties, nullptr};
    cb->delete_properties = {deleteProperties, nullptr};
    cb->get_properties = {getProperties, nullptr};
    return 1;
}

void ignoreIoError(IceConn) {}

bool stillOpen(IceConn c) {
    for (IceConn open : connections)
        if (open == c) return true;
    return false;
}

// A client that went away without closing its connection.
void forget(IceConn c) {
    for (const Registration& r : std::vector<Registration>(waiting))
        if (SmsGetIceConnection(r.conn) == c) {
            forgetWaiting(r.conn);
            SmsCleanUp(r.conn);
        }
    for (auto it = clients.begin(); it != clients.end(); ++it)
        if (SmsGetIceConnection(*it) == c) {
            SmsCleanUp(*it);
            clients.erase(it);
            break;
        }
    for (auto it = connections.begin(); it != connections.end(); ++it)
        if (*it == c) {
            connections.erase(it);
            break;
        }
    IceSetShutdownNegotiation(c, False);
    IceCloseConnection(c);
    say("closed");
}

// The cookie for both protocols on every address, in memory and in the clients' authority file.
bool writeCookies(const std::vector<std::string>& addresses) {
    const char* file = std::getenv("ICEAUTHORITY");
    if (!file || !*file) return false;
    FILE* out = std::fopen(file, "wb");
    if (!out) return false;
    static std::vector<IceAuthDataEntry> entries;
    for (const std::string& address : addresses)
        for (const char* protocol : {"ICE", "XSMP"}) {
            char* cookie = IceGenerateMagicCookie(16);
            IceAuthFileEntry f{const_cast<char*>(protocol),
                               0,
                               nullptr,
                               strdup(address.c_str()),
                               const_cast<char*>("MIT-MAGIC-COOKIE-1"),
                               16,
                               cookie};
            if (!IceWriteAuthFileEntry(out, &f)) return false;
            entries.push_back({const_cast<char*>(protocol), strdup(address.c_str()),
                               const_cast<char*>("MIT-MAGIC-COOKIE-1"), 16, cookie});
        }
    IceSetPaAuthData(static_cast<int>(entries.size()), entries.data());
    return std::fclose(out) == 0;
}

void order(const std::string& line) {
    std::istringstream words(line);
    std::string verb, style;
    words >> verb;
    if (verb == "checkpoint" || verb == "shutdown") words >> style;
    const int interact = style == "any" ? SmInteractStyleAny : SmInteractStyleNone;
    if (verb == "checkpoint" || verb == "shutdown") {
        shuttingDown = verb == "shutdown";
        for (SmsConn c : clients) SmsSaveYourself(c, SmSaveBoth, shuttingDown ? True : False, interact, False);
    } else if (verb == "cancel") {
        shuttingDown = false;
        for (SmsConn c : clients) SmsShutdownCancelled(c);
        say("shutdown-cancelled");
    } else if (verb == "die") {
        for (SmsConn c : clients) SmsDie(c);
    } else if (verb == "register") {
        registrationsHeld = false;
        registrationDelay = std::chrono::milliseconds(0);
        answerWaiting(true);
    }
    for (SmsConn c : clients) IceFlush(SmsGetIceConnection(c));
    std::string then;
    if (words >> then && then == "close")
        for (const IceConn c : std::vector<IceConn>(connections)) {
            ::shutdown(IceConnectionNumber(c), SHUT_RDWR);
            forget(c);
        }
}

// The manager that never answers: takes every connection on its socket and reads nothing, until
// the test closes its stdin.
int silent(const char* path) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    ::unlink(path);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0) {
        std::perror("silent listener");
        return 1;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);  // the library connects only to a local host's socket
    say(std::string("address unix/") + host + ":" + path);
    std::vector<int> taken;
    for (;;) {
        pollfd fds[] = {{STDIN_FILENO, POLLIN, 0}, {listener, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[0].revents) {
            char buf[256];
            if (read(STDIN_FILENO, buf, sizeof buf) <= 0) return 0;
        }
        if (fds[1].revents) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client >= 0) {
                taken.push_back(client);
                say("accepted");
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);  // a client that went away is noticed by the next read
    if (argc == 3 && std::strcmp(argv[1], "silent") == 0) return silent(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "delay") == 0) {
        registrationsHeld = std::strcmp(argv[2], "held") == 0;
        if (!registrationsHeld) registrationDelay = std::chrono::milliseconds(std::strtol(argv[2], nullptr, 10));
    }
    char error[256] = {};
    if (!SmsInitialize("quorvex-tests", "1.0", newClient, nullptr, nullptr, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    IceSetIOErrorHandler(ignoreIoError);
    int count = 0;
    IceListenObj* objs = nullptr;
    if (!IceListenForConnections(&count, &objs, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    std::vector<std::string> addresses;
    for (int i = 0; i < count; ++i) {
        char* address = IceGetListenConnectionString(objs[i]);
        const std::string a = address;
        std::free(address);
        if (a.rfind("local/", 0) == 0 || a.rfind("unix/", 0) == 0) {
            listeners.push_back(objs[i]);
            addresses.push_back(a);
        } else {
            close(IceGetListenConnectionNumber(objs[i]));  // no network listener
        }
    }
    if (addresses.empty() || !writeCookies(addresses)) {
        std::fprintf(stderr, "no local listener, or the cookie file cannot be written\n");
        return 1;
    }
    std::string list;
    for (const std::string& a : addresses) list += (list.empty() ? "" : ",") + a;
    say("address " + list);

    std::string pending;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (IceListenObj l : listeners) fds.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
        for (IceConn c : connections) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (poll(fds.data(), fds.size(), untilNextDue()) < 0) continue;
        answerWaiting(false);
        if (fds[0].revents) {
            char buf[256];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) return 0;  // the test is done
            pending.append(buf, static_cast<size_t>(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                order(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
        }
        for (size_t i = 0; i < listeners.size(); ++i) {
            if (!fds[1 + i].revents) continue;
            IceAcceptStatus status;
            IceConn c = IceAcceptConnection(listeners[i], &status);
            if (!c) continue;
            while (IceConnectionStatus(c) == IceConnectPending)
                if (IceProcessMessages(c, nullptr, nullptr) == IceProcessMessagesIOError) break;
            if (IceConnectionStatus(c) == IceConnectAccepted) connections.push_back(c);
            else IceCloseConnection(c);
        }
        const std::vector<IceConn> open = connections;
        for (size_t i = 0; i < open.size(); ++i) {
            if (!fds[1 + listeners.size() + i].revents || !stillOpen(open[i])) continue;
            if (IceProcessMessages(open[i], nullptr, nullptr) == IceProcessMessagesIOError) forget(open[i]);
        }
    }
}

#pragma once
// The program's own connection to the desktop's session manager (X Session Management Protocol):
// the manager asks before a log-off or shut-down whether the program may end, takes checkpoints,
// and finally tells the program to end.
//
// The toolkit's own session handling cannot tell a checkpoint from a log-off, so the program
// answers the manager itself:
// - a checkpoint (a save request without the shutdown flag) is answered at once as saved: the
//   program keeps no session state, asks nothing and goes on running;
// - a save request for a log-off or shut-down that lets the program interact asks for the turn to
//   interact; on its turn the main window's close request runs (View::sessionEndRequested), and
//   its answer lets the session end or cancels it;
// - a log-off or shut-down that lets no program interact is answered at once, without a word;
// - the manager's order to end (Die) ends the program without any question (View::sessionEnds);
// - a log-off cancelled while the question is up, or a manager that goes away then, takes the
//   question along (its boxes answer as Cancel or No would): the program keeps running, and no
//   answer goes to a manager that moved on or a connection that is gone.
#include <QObject>
#include <memory>

namespace rt::qt {

class View;

// Keeps the toolkit from connecting to the session manager itself. Call before the application
// object is made; SessionClient connects in its place.
void takeSessionFromToolkit();

class SessionClient : public QObject {
public:
    // Connects when the environment names a session manager; otherwise does nothing. A manager
    // that does not answer within a few seconds does not hold the program up: the connection goes
    // on meanwhile, and the program registers from its loop once the manager answers; one that
    // never answers leaves the program running without a manager. The opening still going on at
    // the program's end is stopped then.
    explicit SessionClient(View& view);
    ~SessionClient() override;
    SessionClient(const SessionClient&) = delete;
    SessionClient& operator=(const SessionClient&) = delete;

    // Registered with the manager (and not cut off since).
    bool connected() const;

    struct Connection;  // the manager's side of things, libSM's callbacks included

private:
    std::unique_ptr<Connection> connection_;
};

}  // namespace rt::qt

/*
 * Reaches the private compositor as its user: the constructor reads the runtime folder, the
 * programs folder and "uid:gid" from one-line files in QV_SWAY_DIR and records in problem_
 * whatever is missing. It starts two helpers that stay for the desktop's life: the tests' pointer
 * program, which takes one order a line, and swaymsg subscribed to window events, whose lines
 * events() gathers. Every other query and command runs a fresh process as that user through
 * runAsUser, with clientEnvironment. Callers check problem() before using anything else.
 */
#include "desktop.hpp"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <thread>

#include "view/quorvex_process.hpp"

namespace wayland_testing {

namespace {

// Empty both when the file cannot be opened and when its first line is blank; the constructor
// treats either as no compositor.
QString firstLine(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

// The floating windows of a process, depth first, in the compositor's order (back to front).
void collect(const QJsonObject& node, qint64 pid, std::vector<Window>& out) {
    const QString type = node.value(QStringLiteral("type")).toString();
    // Tiled and floating containers both count, matched by the process id. The content's place is
    // the outer rect plus window_rect's offset within it: rect x 100 and window_rect x 2 give
    // content x 102.
    if ((type == QLatin1String("floating_con") || type == QLatin1String("con")) &&
        node.value(QStringLiteral("pid")).toInteger() == pid) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        const QJsonObject inner = node.value(QStringLiteral("window_rect")).toObject();
        out.push_back(
            {node.value(QStringLiteral("id")).toInteger(), node.value(QStringLiteral("name")).toString(),
             node.value(QStringLiteral("focused")).toBool(),
             QRect(rect.value(QStringLiteral("x")).toInt() + inner.value(QStringLiteral("x")).toInt(),
                   rect.value(QStringLiteral("y")).toInt() + inner.value(QStringLiteral("y")).toInt(),
                   inner.value(QStringLiteral("width")).toInt(), inner.value(QStringLiteral("height")).toInt())});
    }
    // Children come before floating children, so the floating windows end up last, in the
    // compositor's order.
    for (const char* children : {"nodes", "floating_nodes"})
        for (const auto& child : node.value(QLatin1String(children)).toArray()) collect(child.toObject(), pid, out);
}

}  // namespace

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Desktop::Desktop() {
    const QString dir = QStringLiteral(QV_SWAY_DIR);
    runtime_ = firstLine(dir + QStringLiteral("/runtime"));
    programs_ = firstLine(dir + QStringLiteral("/programs"));
    const QStringList user = firstLine(dir + QStringLiteral("/user")).split(QLatin1Char(':'));
    // The user file must split into exactly two parts, as in "1000:1000".
    if (runtime_.isEmpty() || programs_.isEmpty() || user.size() != 2) {
        problem_ = QStringLiteral("no compositor in ") + dir + QStringLiteral(" (scripts/sway.sh start)");
        return;
    }
    uid_ = user[0].toUInt();
    gid_ = user[1].toUInt();
    pointer_.setProcessEnvironment(clientEnvironment());
    view_testing::startAsUser(pointer_, uid_, gid_, program(QStringLiteral("test_wayland_pointer")));
    // The pointer program must print "ready" within 30 seconds; otherwise its standard error goes
    // into problem_.
    if (!pointer_.waitForStarted(30000) || !pointer_.waitForReadyRead(30000) ||
        pointer_.readLine().trimmed() != "ready")
        problem_ = QStringLiteral("the tests' pointer did not start: ") +
                   QString::fromLocal8Bit(pointer_.readAllStandardError());
    events_.setProcessEnvironment(clientEnvironment());
    // "-m" keeps swaymsg running and printing one event a line; only its start is awaited, not any
    // event.
    view_testing::startAsUser(events_, uid_, gid_, QStringLiteral("swaymsg"),
                              {QStringLiteral("-r"), QStringLiteral("-m"), QStringLiteral("-t"),
                               QStringLiteral("subscribe"), QStringLiteral("[\"window\"]")});
    if (!events_.waitForStarted(30000)) problem_ = QStringLiteral("swaymsg did not start");
}

const std::vector<WindowEvent>& Desktop::events() {
    // With no event loop running, a zero wait makes QProcess read what has arrived without
    // blocking. Only complete lines are parsed; a partial line stays buffered for the next call,
    // and told_ is never cleared.
    events_.waitForReadyRead(0);
    while (events_.canReadLine()) {
        const QJsonObject e = QJsonDocument::fromJson(events_.readLine()).object();
        const QJsonObject window = e.value(QStringLiteral("container")).toObject();
        told_.push_back({e.value(QStringLiteral("change")).toString(), window.value(QStringLiteral("name")).toString(),
                         window.value(QStringLiteral("pid")).toInteger()});
    }
    return told_;
}

Desktop::~Desktop() {
    // The subscription never ends by itself, so it is killed. The pointer program ends at the end
    // of its input, so closing its stdin comes first and a kill only follows after 10 seconds.
    if (events_.state() != QProcess::NotRunning) {
        events_.kill();
        events_.waitForFinished(10000);
    }
    if (pointer_.state() == QProcess::NotRunning) return;
    pointer_.closeWriteChannel();
    if (!pointer_.waitForFinished(10000)) {
        pointer_.kill();
        pointer_.waitForFinished(10000);
    }
}

QString Desktop::program(const QString& name) const { return QDir(programs_).filePath(name); }

QProcessEnvironment Desktop::clientEnvironment() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    // The socket's name varies, so the first match is taken; QDir::System is needed to list
    // sockets, and with none SWAYSOCK is left out.
    const QStringList ipc = QDir(runtime_).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    if (!ipc.isEmpty()) env.insert(QStringLiteral("SWAYSOCK"), QDir(runtime_).filePath(ipc.front()));
    return env;
}

bool Desktop::runAsUser(const QString& program, const QStringList& arguments, QByteArray* output) {
    QProcess p;
    p.setProcessEnvironment(clientEnvironment());
    view_testing::startAsUser(p, uid_, gid_, program, arguments);
    // After a minute the process is killed and the call fails with no output. Success needs a
    // normal exit with code 0.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(10000);
        return false;
    }
    if (output) *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::vector<Window> Desktop::windows(qint64 pid) {
    QByteArray tree;
    std::vector<Window> out;
    // A failed query gives an empty list, the same as a process with no windows.
    if (runAsUser(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")}, &tree))
        collect(QJsonDocument::fromJson(tree).object(), pid, out);
    return out;
}

bool Desktop::close(const Window& window) {
    // "kill" sends the window the compositor's close request, selected by its container id.
    return runAsUser(QStringLiteral("swaymsg"), {QStringLiteral("[con_id=%1]").arg(window.id), QStringLiteral("kill")});
}

bool Desktop::moveWindow(const Window& window, int x, int y) {
    return runAsUser(QStringLiteral("swaymsg"),
                     {QStringLiteral("[con_id=%1]").arg(window.id), QStringLiteral("move"), QStringLiteral("absolute"),
                      QStringLiteral("position"), QString::number(x), QString::number(y)});
}

bool Desktop::type(const QStringList& arguments) { return runAsUser(QStringLiteral("wtype"), arguments); }

bool Desktop::order(const QByteArray& line) {
    // One order a line, one answer a line, so answers stay in step with orders. Only "ok" is
    // success; "error" or a 30-second silence fails.
    pointer_.write(line + '\n');
    if (!pointer_.waitForBytesWritten(30000)) return false;
    while (!pointer_.canReadLine())
        if (!pointer_.waitForReadyRead(30000)) return false;
    return pointer_.readLine().trimmed() == "ok";
}

// For example click(10, 20) sends "click 10 20".
bool Desktop::click(int x, int y) { return order(QStringLiteral("click %1 %2").arg(x).arg(y).toUtf8()); }

bool Desktop::move(int x, int y) { return order(QStringLiteral("move %1 %2").arg(x).arg(y).toUtf8()); }

}  // namespace wayland_testing

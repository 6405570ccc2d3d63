#pragma once
// Scripted stand-ins for the desktop services: boxes answered from a script, a virtual clock,
// a configurable environment, held keys, an in-process clipboard, and logs of what the program
// asked of the shell and the sound device.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rt/services.hpp"
#include "support/scripted_printer.hpp"

namespace testing_support {

struct ShownBox {
    rt::Bytes title, text;
    int buttons = 0, icon = 0;
    rt::Bytes offered;          // input boxes: the text offered for editing
    rt::Form* owner = nullptr;  // message boxes: the window the box belongs to
};

// Every box that offers a choice answers from the script. A message box with more than one
// button, an input box or a chooser that the test did not script fails the test (and is then
// answered with its first button, Cancel, nothing chosen); a box with OK alone (or OK and Help) is
// acknowledged.
class ScriptedDialogs : public rt::Dialogs {
public:
    // The next message box answers with this code (it is shown whatever its title).
    void answer(int code) { answers_.push_back(code); }
    // The next input box answers OK with this text (rt::kInputCancelled: Cancel).
    void answerInput(const rt::Bytes& text) { inputs_.push_back(text); }
    // The next input box answers OK with the text it offered, unchanged.
    void answerInputUnchanged() { inputs_.push_back(std::nullopt); }
    // The next chooser gives this folder or file; std::nullopt: the user cancelled.
    void answerFolder(std::optional<rt::Bytes> folder) { folders_.push_back(std::move(folder)); }
    void answerFile(std::optional<rt::Bytes> file) { files_.push_back(std::move(file)); }
    // Answers not taken yet (a test may check that every scripted answer was used).
    size_t unusedAnswers() const { return answers_.size() + inputs_.size() + folders_.size() + files_.size(); }

    int messageBox(rt::Form* owner, const rt::Bytes& title, const rt::Bytes& text, int buttons, int icon) override;
    rt::Bytes inputBox(rt::Form* owner, const rt::Bytes& title, const rt::Bytes& prompt,
                       const rt::Bytes& initial) override;
    std::optional<rt::Bytes> browseFolder(rt::Form* owner) override;
    std::optional<rt::Bytes> openFile(rt::Form* owner, const rt::Bytes& title, const rt::Bytes& startFolder,
                                      const rt::Bytes& filter) override;

    // Runs while each message box is up, before it is answered, as a person or another program
    // would act meanwhile (empty: nothing).
    std::function<void(const ShownBox&)> whileShown;
    std::vector<ShownBox> boxes;         // every message box shown, in order
    std::vector<ShownBox> inputBoxes;    // title, prompt (in text) and the offered text
    std::vector<ShownBox> fileChoosers;  // title, start folder (in text) and filter (in offered)

private:
    std::deque<int> answers_;
    std::deque<std::optional<rt::Bytes>> inputs_;  // nullopt: OK, text unchanged
    std::deque<std::optional<rt::Bytes>> folders_, files_;
};

class VirtualClock : public rt::Clock {
public:
    rt::Date today() override { return date; }
    std::int64_t nowMs() override { return now; }
    // The calendar goes on with the monotonic clock, from `calendar` at its start.
    std::int64_t calendarSeconds() override { return calendar + now / 1000; }
    void sleepMs(int ms) override {
        now += ms;
        slept += ms;
        if (whileSleeping) whileSleeping();
    }
    // As the real pause, the window system served meanwhile: counted apart from sleepMs, and
    // `whileServing` (when set) runs in it, as another program would act during the wait.
    void pauseServingWindows(int ms) override {
        now += ms;
        served += ms;
        if (whileServing) whileServing();
    }
    rt::Date date{2026, 12, 12};
    std::int64_t now = 1000;
    std::int64_t calendar = 1'797'000'000;
    long slept = 0;
    long served = 0;  // milliseconds paused with the window system served
    std::function<void()> whileServing;
    // Runs at the end of each pause that serves nothing, as when a program is stopped there.
    std::function<void()> whileSleeping;
};

class ScriptedEnv : public rt::Env {
public:
    rt::Bytes windowsFolder() override { return windows; }
    rt::Bytes systemFolder() override { return windows + "\\system32"; }
    rt::Bytes currentFolder() override;
    rt::Bytes userName() override { return user; }
    rt::Bytes computerName() override { return host; }
    rt::OsVersion osVersion() override { return os; }
    int screenWidth() override { return width; }
    int screenHeight() override { return height; }
    rt::ScreenArea availableArea() override { return available.value_or(rt::ScreenArea{0, 0, width, height}); }
    bool runtimeLibraryPresent(const rt::Bytes& name) override;
    bool programPresent(const rt::Bytes&) override { return programsPresent; }
    void cursorPos(int& x, int& y) override {
        x = cursorX;
        y = cursorY;
    }
    // The process and its liveness as the system tells them, on workstation `host` of
    // installation `machineId`.
    rt::ProcessMark thisProcess() override;
    bool running(const rt::ProcessMark& process) override;
    std::vector<rt::Bytes> earlierBoots() override { return boots; }
    // The environment variables set for the program, by name.
    std::optional<rt::Bytes> variable(const rt::Bytes& name) override;

    rt::Bytes windows = "WINDOWS";
    rt::Bytes host = "LABPC";
    // The workstation's machine id (the same on every machine the suite runs on), and the boots
    // its record holds.
    rt::Bytes machineId = "5c0ab1e5ca1ab1e0d15ea5edfeedface";
    std::vector<rt::Bytes> boots;
    rt::Bytes user = "labuser";
    rt::OsVersion os{};
    int width = 1280, height = 1024;
    std::optional<rt::ScreenArea> available;  // the whole screen unless set
    std::vector<rt::Bytes> missingLibraries;
    bool programsPresent = true;
    int cursorX = 0, cursorY = 0;
    std::map<rt::Bytes, rt::Bytes> variables;
};

// The parts of a process mark's start: "<boot>/<ticks>/<process table>/<installation>/<boot
// second>", as many as it has.
std::vector<rt::Bytes> startPartsOf(const rt::ProcessMark& mark);

class ScriptedKeys : public rt::Keys {
public:
    void readKeyboard() override;
    // As the real keys: the keys held at the last reading.
    bool keyDown(int vk) override;
    // The main loop's view: a key typed into another window is not held for it; each new
    // press of the main window is told at one reading.
    bool heldAtMainWindow(int vk) override;
    bool pressedAtMainWindow(int vk) override;
    std::vector<int> held;  // the keys held now
    // Key-press events that reached the main window since the last reading, one entry a press;
    // a reading takes one of each key, the rest wait for the next readings.
    std::vector<int> pressed;
    // Keys of `held` whose press went into another window (a box): the main loop does not see them.
    std::vector<int> heldElsewhere;
    long readings = 0;  // how often the keyboard was read
    // Run at each reading before it is taken, e.g. to press a key part-way through a long step.
    std::function<void()> beforeReading;
    // Whether a key going down would wake the loop by itself (as the server's key events do).
    bool wakesOnPress = false;
    bool quietUntilPressed() override { return wakesOnPress && held.empty() && pressed.empty(); }

private:
    std::vector<int> read_;
    std::vector<int> readElsewhere_;
    std::vector<int> pressedAtReading_;
};

class ScriptedClipboard : public rt::Clipboard {
public:
    void setText(const rt::Bytes& t) override { content = t; }
    rt::Bytes text() override { return content; }
    void clear() override { content.clear(); }
    rt::Bytes content;
};

class ScriptedShell : public rt::Shell {
public:
    void open(const rt::Bytes& fileOrLink) override;
    bool startProgram(const rt::Bytes& exeName) override;
    int runProgram(const rt::Bytes& exeName, int timeoutMs) override;
    // Runs `whileRunning` (a stand-in for the started program's run) when set, the variables
    // given in `startedWith`; the program has ended when it returns, unless `runsPastTheWait`:
    // then it is still running, and what it was to keep is kept in `keptWhileRunning` until the
    // test ends it (`endProgram`).
    Awaited startAndAwait(const rt::Bytes& exeName, int timeoutMs, const Variables& variables,
                          std::shared_ptr<void> keptWhileRunning) override;
    void endProgram() { keptWhileRunning.reset(); }
    std::function<void()> whileRunning;
    bool runsPastTheWait = false;
    std::shared_ptr<void> keptWhileRunning;
    Variables startedWith;  // the variables of the last start that waits
    std::vector<rt::Bytes> opened, started;
    bool associationMissing = false;
    bool startFails = false;
    int exitCode = 0;
};

class ScriptedMedia : public rt::Media {
public:
    void command(const rt::Bytes& c) override { commands.push_back(c); }
    void playFile(const rt::Bytes& path) override { played.push_back(path); }
    void beep() override { ++beeps; }
    std::vector<rt::Bytes> commands, played;
    int beeps = 0;
};

// Everything above in one bundle.
struct ScriptedServices {
    ScriptedDialogs dialogs;
    VirtualClock clock;
    ScriptedEnv env;
    ScriptedKeys keys;
    ScriptedClipboard clipboard;
    ScriptedShell shell;
    ScriptedMedia media;
    ScriptedPrinter printer;
    rt::Services services();
    // The environment as the program started last sees it: the variables it was started with set.
    void enterStartedProgram() {
        for (const auto& [name, value] : shell.startedWith) env.variables[name] = value;
    }
};

}  // namespace testing_support

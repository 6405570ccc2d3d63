#pragma once
// The services that stand in for the desktop: boxes, time, environment, keys, clipboard, shell,
// sound, printer. Each has a real implementation in rt/qt and a scripted one for tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/bytes.hpp"

namespace rt {

class Form;
class Printer;  // rt/printer.hpp

// Message-box button sets and answers (the pressed button's number counted from 0).
namespace box {
inline constexpr int Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
// OK and Help: the run-time's own report of an error that ends the program (not a set the
// program's boxes may ask for). Help answers AnsHelp; the box is then shown again.
inline constexpr int OkHelp = 6;
inline constexpr int IconStop = 0, IconQuestion = 1, IconExclamation = 2, IconInformation = 3, IconNone = 4;
inline constexpr int AnsOk = 0, AnsCancel = 1, AnsAbort = 2, AnsRetry = 3, AnsIgnore = 4, AnsYes = 5, AnsNo = 6,
                     AnsHelp = 8;
}  // namespace box

// The text an input box gives back when it is cancelled (Esc / Cancel).
inline const Bytes kInputCancelled = Bytes(1, '\x1b');

// What a chooser gives back for a file or folder whose name cp932 cannot hold (never a name with
// characters replaced, which might name another file). No real name holds a NUL byte.
inline const Bytes kNameNotRepresentable = Bytes("\0unrepresentable", 16);

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal to owner (null = the main window). Returns the answer code (box::Ans*).
    virtual int messageBox(Form* owner, const Bytes& title, const Bytes& text, int buttons, int icon) = 0;
    // Returns the typed text, or kInputCancelled.
    virtual Bytes inputBox(Form* owner, const Bytes& title, const Bytes& prompt, const Bytes& initial) = 0;
    // The choosers: the folder or file chosen, as a program name ("\home\user\data"); nothing
    // when the user cancelled; kNameNotRepresentable for a name cp932 cannot hold.
    virtual std::optional<Bytes> browseFolder(Form* owner) = 0;
    virtual std::optional<Bytes> openFile(Form* owner, const Bytes& title, const Bytes& startFolder,
                                          const Bytes& filter) = 0;
};

struct Date {
    int year = 2000, month = 1, day = 1;
};

// A process as the programs sharing a data folder tell it apart: its workstation's name, its
// number, and its start (the workstation's boot and the moment in it), so that a number the system
// gives again to a later process, or after a restart, is not taken for it.
struct ProcessMark {
    Bytes host;
    long long pid = 0;
    Bytes started;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() = 0;
    virtual std::int64_t nowMs() = 0;  // monotonic milliseconds
    // Seconds since 1970 by this workstation's calendar clock: comparable with another
    // workstation's only as far as the two clocks agree.
    virtual std::int64_t calendarSeconds() = 0;
    virtual void sleepMs(int ms) = 0;  // a pause that handles no window messages
    // A pause in which the window system is served (repaints, the window manager's pings,
    // another program's clipboard requests) while the user's input waits: a wait that keeps the
    // program's windows painted and answering, and runs none of its events.
    virtual void pauseServingWindows(int ms) = 0;
};

// A part of the screen, in the pixels of the forms' rectangles.
struct ScreenArea {
    int left = 0, top = 0, width = 0, height = 0;
};

struct OsVersion {
    int major = 6, minor = 2, platform = 2;
};

class Env {
public:
    virtual ~Env() = default;
    virtual Bytes windowsFolder() = 0;  // program name, no trailing backslash
    virtual Bytes systemFolder() = 0;
    virtual Bytes currentFolder() = 0;  // program name of the process's current folder
    virtual Bytes userName() = 0;
    virtual Bytes computerName() = 0;
    virtual OsVersion osVersion() = 0;
    virtual int screenWidth() = 0;
    virtual int screenHeight() = 0;
    // The part of the screen windows may take: the screen without the desktop's panels.
    virtual ScreenArea availableArea() = 0;
    virtual bool runtimeLibraryPresent(const Bytes& fileName) = 0;
    virtual bool programPresent(const Bytes& exeName) = 0;
    // Where the pointer is, in the pixels and places of the forms' rectangles (`Form::outerRect`).
    virtual void cursorPos(int& x, int& y) = 0;
    // This process, as another program on a shared data folder tells it (its host is
    // computerName()).
    virtual ProcessMark thisProcess() = 0;
    // Whether a process of this workstation is still running (not ended, and its number not
    // given to another process since).
    virtual bool running(const ProcessMark& process) = 0;
    // The boots under which this installation ran the program before (rt::processPlace's proof
    // of this workstation's own past), from a record on the workstation's own disk to which each
    // start of a program adds its boot. Empty when the record cannot be had.
    virtual std::vector<Bytes> earlierBoots() = 0;
    // The value of the process's environment variable `name`; nothing when it is not set.
    virtual std::optional<Bytes> variable(const Bytes& name) = 0;
};

// The state of the keys the program polls (by virtual-key code, `rt::vk`: F1 to F7, Esc,
// Space), held or not, wherever the keyboard is. The keyboard is read for all of them at once;
// the main loop reads it once a pass and a long step at most every kKeyReadingIntervalMs, so the
// window system is never asked once per key or per record.
class Keys {
public:
    virtual ~Keys() = default;
    // Takes a reading of the keyboard (at most one question to the window system).
    virtual void readKeyboard() = 0;
    // The reading of a long step (the search's stop keys), which runs while the loop takes no
    // window messages: where the keys reach the program only as window messages, the waiting ones
    // are taken in first (their other input is queued for the loop as always).
    virtual void readKeyboardInStep() { readKeyboard(); }
    // True while the key is held as of the last reading, or when it went down between the two
    // last readings (a press let go before a reading still counts once), or was pressed in the
    // program's own windows since.
    virtual bool keyDown(int vk) = 0;
    // The main loop's view of a key, which belongs to the main window (`Runtime::mainForm`):
    // whether it is held as of the last reading, leaving out a key whose press went into another
    // of the program's windows (a box, a form over the main window) until it is let go: that key
    // belongs to the window it was typed in.
    virtual bool heldAtMainWindow(int vk) { return keyDown(vk); }
    // Whether the last reading took a new press of the key in the main window: a key-press event
    // that reached it, whatever the held state said before (its release may never have been told,
    // as when the window system tells no keys to a program without the keyboard). Each press
    // event makes one reading say so: two presses taken in together are told at two readings.
    virtual bool pressedAtMainWindow(int) { return false; }
    // Whether the loop may rest longer than a pass: a polled key going down wakes the loop by
    // itself, and none is held now. False where the keys can only be polled.
    virtual bool quietUntilPressed() { return false; }
};
// How often a long step that polls keys reads the keyboard again.
inline constexpr int kKeyReadingIntervalMs = 20;

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const Bytes& text) = 0;
    virtual Bytes text() = 0;
    virtual void clear() = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file or link with its associated program; raises 55 when none is associated.
    virtual void open(const Bytes& fileOrLink) = 0;
    // Starts a program by name ("Zivedo.EXE") without waiting; false when it cannot start.
    virtual bool startProgram(const Bytes& exeName) = 0;
    // Starts and waits at most timeoutMs; returns the exit code, or -1 when it could not start or
    // did not end in time.
    virtual int runProgram(const Bytes& exeName, int timeoutMs) = 0;

    enum class Awaited { NotStarted, Ended, StillRunning };
    // Environment variables given to a started program on top of this process's own: name, value.
    using Variables = std::vector<std::pair<Bytes, Bytes>>;
    // Starts a program as startProgram does, with `variables` added to its environment, then
    // waits at most timeoutMs for it to end while the window system is served (clipboard
    // requests, repaints, pings); the user's input waits meanwhile. `keptWhileRunning` is kept
    // until the program has ended, however long it runs past the wait (the data folder's lock
    // over the deleter's whole run), then let go.
    virtual Awaited startAndAwait(const Bytes& exeName, int timeoutMs, const Variables& variables = {},
                                  std::shared_ptr<void> keptWhileRunning = {}) = 0;
};

class Media {
public:
    virtual ~Media() = default;
    // The sound device's command strings: "open \"<path>\" alias wave1", "play wave1 notify",
    // "stop wave1 notify", "close wave1". Results are not examined; without a sound device the
    // commands do nothing.
    virtual void command(const Bytes& command) = 0;
    virtual void playFile(const Bytes& path) = 0;
    virtual void beep() = 0;
};

// The window system's side of the loop: takes waiting window messages (user input becomes
// model changes and queued events), and waits for input.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void pump() = 0;
    // Waits up to ms for input; returns at once when input arrives.
    virtual void waitForInput(int ms) = 0;
    // Puts what was drawn or written into the windows on the screen now, taking no input.
    virtual void showChanges() {}
};

struct Services {
    Dialogs* dialogs = nullptr;
    Clock* clock = nullptr;
    Env* env = nullptr;
    Keys* keys = nullptr;
    Clipboard* clipboard = nullptr;
    Shell* shell = nullptr;
    Media* media = nullptr;
    Platform* platform = nullptr;
    Printer* printer = nullptr;
};

}  // namespace rt

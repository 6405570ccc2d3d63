/*
 * Answers the run-time's dialogs, environment, keyboard and shell from queues and fields a test
 * fills in beforehand. It also records what the program asked for, so the test can check it. Each
 * dialog takes its answer from the front of its own queue. An empty queue fails the test, except
 * for a message box with only OK, or OK and Help, which gets 0. ScriptedServices hands the
 * run-time pointers to these members, so they must outlive any run-time given them.
 */
#include "support/scripted.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/identity.hpp"
#include "rt/text.hpp"

namespace testing_support {

namespace {

// Pops the front of a queue by moving it out; an empty queue gives nullopt and changes nothing.
template <class T>
std::optional<T> takeFirst(std::deque<T>& script) {
    if (script.empty()) return std::nullopt;
    T first = std::move(script.front());
    script.pop_front();
    return first;
}

}  // namespace

int ScriptedDialogs::messageBox(rt::Form* owner, const rt::Bytes& title, const rt::Bytes& text, int buttons, int icon) {
    // The box is recorded before it is answered, so whileShown and later checks see it even when
    // no answer is scripted.
    boxes.push_back({title, text, buttons, icon, {}, owner});
    if (whileShown) {
        // A copy is passed, because whileShown may show more boxes, and a push_back could move the
        // vector and leave a reference to back() dangling.
        const ShownBox shown = boxes.back();
        whileShown(shown);
    }
    // Scripted answers are used in order, one per box, whatever its buttons.
    if (const auto scripted = takeFirst(answers_)) return *scripted;
    // Only a box with a choice fails the test when it has no answer. A plain notice is simply
    // dismissed.
    if (buttons != rt::box::Ok && buttons != rt::box::OkHelp) {
        ADD_FAILURE() << "unscripted message box with a choice (buttons " << buttons << "): \"" << rt::toUtf8(title)
                      << "\" " << rt::toUtf8(text);
    }
    return 0;  // the first button, as a plain Enter would press it
}

rt::Bytes ScriptedDialogs::inputBox(rt::Form*, const rt::Bytes& title, const rt::Bytes& prompt,
                                    const rt::Bytes& initial) {
    inputBoxes.push_back({title, prompt, 0, 0, initial});
    if (inputs_.empty()) {
        ADD_FAILURE() << "unscripted input box: \"" << rt::toUtf8(title) << "\" " << rt::toUtf8(prompt);
        // An input box with no script answers as if cancelled.
        return rt::kInputCancelled;
    }
    // A scripted nullopt means the user accepted the shown text: {nullopt} with initial "abc"
    // gives "abc".
    const std::optional<rt::Bytes> typed = *takeFirst(inputs_);
    return typed ? *typed : initial;
}

std::optional<rt::Bytes> ScriptedDialogs::browseFolder(rt::Form*) {
    if (folders_.empty()) {
        ADD_FAILURE() << "unscripted folder chooser";
        return std::nullopt;
    }
    return *takeFirst(folders_);
}

std::optional<rt::Bytes> ScriptedDialogs::openFile(rt::Form*, const rt::Bytes& title, const rt::Bytes& startFolder,
                                                   const rt::Bytes& filter) {
    fileChoosers.push_back({title, startFolder, 0, 0, filter});
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted file chooser: \"" << rt::toUtf8(title) << "\"";
        return std::nullopt;
    }
    return *takeFirst(files_);
}

// Splits mark.started at each '/', so "a/b" gives {"a","b"} and "a//" gives {"a","",""}. An empty
// string gives one empty part.
std::vector<rt::Bytes> startPartsOf(const rt::ProcessMark& mark) {
    std::vector<rt::Bytes> parts(1);
    for (const char c : mark.started) {
        if (c == '/') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

rt::ProcessMark ScriptedEnv::thisProcess() { return rt::processMark(host, machineId); }

bool ScriptedEnv::running(const rt::ProcessMark& process) { return rt::processRunning(process); }

std::optional<rt::Bytes> ScriptedEnv::variable(const rt::Bytes& name) {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
}

rt::Bytes ScriptedEnv::currentFolder() { return rt::programName(std::filesystem::current_path().string()); }

// A library counts as present unless the test listed it in missingLibraries.
bool ScriptedEnv::runtimeLibraryPresent(const rt::Bytes& name) {
    return std::find(missingLibraries.begin(), missingLibraries.end(), name) == missingLibraries.end();
}

// Takes a snapshot of the keys held at this reading and of those held outside the main window. It
// then moves one press of each distinct key from pressed to this reading. For example, pressed
// {65,65,66} gives {65,66} at this reading and leaves {65} for the next one.
void ScriptedKeys::readKeyboard() {
    ++readings;
    // beforeReading runs before the snapshot, so it can change held or pressed for this very
    // reading.
    if (beforeReading) beforeReading();
    read_ = held;
    readElsewhere_ = heldElsewhere;
    pressedAtReading_.clear();
    for (auto it = pressed.begin(); it != pressed.end();) {
        // A key already taken at this reading stays queued, so a repeated press shows up at a
        // later reading.
        const bool told = std::find(pressedAtReading_.begin(), pressedAtReading_.end(), *it) != pressedAtReading_.end();
        if (told) {
            ++it;
            continue;
        }
        pressedAtReading_.push_back(*it);
        it = pressed.erase(it);
    }
}

bool ScriptedKeys::keyDown(int vk) { return std::find(read_.begin(), read_.end(), vk) != read_.end(); }

bool ScriptedKeys::heldAtMainWindow(int vk) {
    // A key counts at the main window only when it was down at the reading and was not also held
    // elsewhere.
    return keyDown(vk) && std::find(readElsewhere_.begin(), readElsewhere_.end(), vk) == readElsewhere_.end();
}

bool ScriptedKeys::pressedAtMainWindow(int vk) {
    return std::find(pressedAtReading_.begin(), pressedAtReading_.end(), vk) != pressedAtReading_.end();
}

void ScriptedShell::open(const rt::Bytes& fileOrLink) {
    // With no association set, open raises BadFileName and records nothing.
    if (associationMissing) rt::raise(rt::err::BadFileName);
    opened.push_back(fileOrLink);
}

bool ScriptedShell::startProgram(const rt::Bytes& exeName) {
    if (startFails) return false;
    started.push_back(exeName);
    return true;
}

rt::Shell::Awaited ScriptedShell::startAndAwait(const rt::Bytes& exeName, int, const Variables& variables,
                                                std::shared_ptr<void> kept) {
    if (startFails) return Awaited::NotStarted;
    started.push_back(exeName);
    startedWith = variables;
    if (whileRunning) whileRunning();
    if (!runsPastTheWait) return Awaited::Ended;
    keptWhileRunning = std::move(kept);
    return Awaited::StillRunning;
}

// Returns -1 when the start fails. Otherwise it returns the scripted exitCode.
int ScriptedShell::runProgram(const rt::Bytes& exeName, int) {
    if (startFails) return -1;
    started.push_back(exeName);
    return exitCode;
}

rt::Services ScriptedServices::services() {
    rt::Services s;
    s.dialogs = &dialogs;
    s.clock = &clock;
    s.env = &env;
    s.keys = &keys;
    s.clipboard = &clipboard;
    s.shell = &shell;
    s.media = &media;
    // No platform is given; a test that needs pumping or waiting sets its own on the run-time's
    // services.
    s.platform = nullptr;
    s.printer = &printer;
    return s;
}

}  // namespace testing_support

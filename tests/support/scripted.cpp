#include "support/scripted.hpp"

#include <algorithm>
#include <filesystem>

#include "rt/error.hpp"
#include "rt/files.hpp"

namespace testing_support {

int ScriptedDialogs::messageBox(rt::Form*, const rt::Bytes& title, const rt::Bytes& text,
                                int buttons, int icon) {
    boxes.push_back({title, text, buttons, icon});
    if (answers_.empty()) return 0;  // the first button, as a plain Enter would press it
    int a = answers_.front();
    answers_.pop_front();
    return a;
}

rt::Bytes ScriptedDialogs::inputBox(rt::Form*, const rt::Bytes& title, const rt::Bytes& prompt,
                                    const rt::Bytes&) {
    inputBoxes.push_back({title, prompt, 0, 0});
    if (inputs_.empty()) return rt::kInputCancelled;
    rt::Bytes a = inputs_.front();
    inputs_.pop_front();
    return a;
}

rt::Bytes ScriptedDialogs::browseFolder(rt::Form*) {
    if (folders_.empty()) return "";
    rt::Bytes a = folders_.front();
    folders_.pop_front();
    return a;
}

rt::Bytes ScriptedDialogs::openFile(rt::Form*, const rt::Bytes&, const rt::Bytes&, const rt::Bytes&) {
    if (files_.empty()) return rt::kInputCancelled;
    rt::Bytes a = files_.front();
    files_.pop_front();
    return a;
}

rt::Bytes ScriptedEnv::currentFolder() {
    return rt::programName(std::filesystem::current_path().string());
}

bool ScriptedEnv::runtimeLibraryPresent(const rt::Bytes& name) {
    return std::find(missingLibraries.begin(), missingLibraries.end(), name) == missingLibraries.end();
}

bool ScriptedKeys::keyDown(int vk) { return std::find(held.begin(), held.end(), vk) != held.end(); }

void ScriptedShell::open(const rt::Bytes& fileOrLink) {
    if (associationMissing) rt::raise(rt::err::BadFileName);
    opened.push_back(fileOrLink);
}

bool ScriptedShell::startProgram(const rt::Bytes& exeName) {
    if (startFails) return false;
    started.push_back(exeName);
    return true;
}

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
    s.platform = nullptr;
    s.printer = &printer;
    return s;
}

}  // namespace testing_support

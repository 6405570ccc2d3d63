#include "deleter/zivedo.hpp"

#include "rt/deadline.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/identity.hpp"
#include "rt/text.hpp"

namespace deleter {
namespace {

constexpr int kPauseMs = 20;

// The file-name part of a path: after the last '\' or '/' that is a character of its own (a
// second byte of a double-byte character is not a separator).
rt::Bytes fileNamePart(const rt::Bytes& path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (rt::isLeadByte(b)) {
            ++i;
            continue;
        }
        if (b == '\\' || b == '/') start = i + 1;
    }
    return path.substr(start);
}

rt::Bytes upper(rt::Bytes text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

bool startsWithToken(const rt::Bytes& clipboardText) { return rt::trim(clipboardText).substr(0, 11) == kStartToken; }

bool deletablePath(const rt::Bytes& path) {
    if (path.find_first_of("*?") != rt::Bytes::npos) return false;
    const rt::Bytes name = upper(fileNamePart(path));
    if (name != "DATA_A.QV" && name != "DATA_B.QV" && name != "DATA_C.QV") return false;
    try {
        return rt::fileExists(path) && !rt::folderExists(path);
    } catch (const rt::Error&) {
        return false;
    }
}

std::vector<rt::Bytes> Zivedo::deletionLists() const {
    const rt::Bytes user = rt::trim(rt_.env().userName());
    const rt::Bytes store = "C:\\Users\\" + user + "\\AppData\\Local\\VirtualStore\\";
    return {kDeletionList, store + "Program Files\\Quorvex\\" + kDeletionList,
            store + "Program Files (x86)\\Quorvex\\" + kDeletionList};
}

std::optional<rt::FileLock> Zivedo::lockResultFolder() {
    if (!resultFolder_) return std::nullopt;
    rt::FileLock::Request request(*resultFolder_ + "\\" + kLockFile, rt::FileLock::Sharing::Shared);
    rt::Deadline wait(rt_.clock(), kLockWaitMs);
    for (;;) {
        try {
            if (std::optional<rt::FileLock> lock = request.tryTake()) return lock;
        } catch (const rt::Error&) {
            return std::nullopt;  // no lock file can be made there: no file there is deleted either
        }
        if (!wait.sleep(kPauseMs)) return std::nullopt;
    }
}

bool Zivedo::starterSeen(const Starter& starter) {
    if (starter.kind == Starter::Kind::ByHand) return true;
    // Of this workstation by the one rule that tells workstations apart (its boot and process
    // table, not its name alone), then running.
    return starter.kind == Starter::Kind::Named &&
           rt::processPlace(starter.mark, 0, rt_.env().thisProcess(), rt_.env().earlierBoots()) ==
               rt::ProcessPlace::ThisSystem &&
           rt_.env().running(starter.mark);
}

int Zivedo::run() {
    // The lock before the starter is looked for: the starter holds its lock as long as it lives
    // (handover.hpp).
    std::optional<rt::FileLock> lock = lockResultFolder();
    const rt::Bytes text = rt_.clipboard().text();
    rt_.clock().sleepMs(kPauseMs);
    if (!startsWithToken(text)) {
        lock.reset();  // no other program's save waits while the box waits for a person
        rt_.messageBox(nullptr, "SORRY !", rt::sj(u8"このプログラムは、単独では実行できません。") + rt::Bytes(7, ' '),
                       rt::box::Ok, rt::box::IconInformation);
        rt_.clipboard().clear();
        return kNothingDeleted;
    }
    // The lists stay; Quorvex names the files left. A starter gone before this lock was taken
    // may have let another program save meanwhile, whatever the clipboard still holds.
    if (resultFolder_ && !lock) return kNothingDeleted;
    const Starter starter = starterOf(rt_.env().variable(kStarterVariable));
    if (!starterSeen(starter)) return kNothingDeleted;
    for (const rt::Bytes& list : deletionLists()) workOff(list);
    rt_.clock().sleepMs(kPauseMs);
    return kDeletionRun;
}

void Zivedo::workOff(const rt::Bytes& list) {
    if (!resultFolder_) return;  // no file can be deleted: the list stays for a later run
    try {
        if (!rt::fileExists(list)) return;
    } catch (const rt::Error&) {
        return;
    }
    // A list that cannot be read whole deletes nothing and stays; so does an empty one, and one
    // a listed file no longer fits: the result files go together or not at all.
    const std::optional<std::vector<rt::Bytes>> paths = readDeletionList(list);
    if (!paths || paths->empty() || standingOf(list, *paths) == ListStanding::Changed) return;
    for (const rt::Bytes& path : *paths) {
        deleteListed(path);
        rt_.clock().sleepMs(kPauseMs);
    }
    for (const rt::Bytes& done : {list, listCheckOf(list)}) {
        try {
            if (rt::fileExists(done)) rt::deleteFile(done);
        } catch (const rt::Error&) {
        }
    }
}

void Zivedo::deleteListed(const rt::Bytes& path) {
    if (!deletablePath(path)) return;
    try {
        rt::deleteFileInFolder(path, *resultFolder_);
    } catch (const rt::Error&) {
        // Left for Quorvex to report: it checks every listed file after the run.
    }
}

}  // namespace deleter

#include "deleter/zivedo.hpp"

#include "rt/deadline.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/identity.hpp"
#include "rt/text.hpp"

namespace deleter {
namespace {

constexpr int kPauseMs = 20;

}  // namespace

bool startsWithToken(const rt::Bytes& clipboardText) { return rt::trim(clipboardText).substr(0, 11) == kStartToken; }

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
    // A list that cannot be read whole deletes nothing and stays; so does an empty one, one that
    // cannot be looked at, and one a listed file no longer fits when it is judged.
    const std::optional<std::vector<rt::Bytes>> paths = readDeletionList(list);
    if (!paths || paths->empty()) return;
    const ListJudgement judged(list, *paths, *resultFolder_);
    if (judged.standing == ListStanding::Changed) return;
    // Every listed file that held bytes as listed is tried, in list order; a result file still
    // there afterwards keeps the list and its check, the proof that lets the next save or run
    // finish the delete. One that held nothing is left: it counts as done.
    bool whole = true;
    for (size_t i = 0; i < paths->size(); ++i) {
        if (judged.files[i] == FileStanding::AsListed) whole = deleteListed((*paths)[i], judged) && whole;
        rt_.clock().sleepMs(kPauseMs);
    }
    if (whole) dropList(list);
}

bool Zivedo::deleteListed(const rt::Bytes& path, const ListJudgement& judged) {
    try {
        // Tested again right before its own delete, on the file found through the folder held for
        // the removal: one no longer as listed stays.
        FileStanding now = FileStanding::Changed;
        rt::deleteFileInFolder(path, *resultFolder_, [&](const rt::FileLook& look, const auto& bytes) {
            return (now = judged.standingOf(path, look, bytes)) == FileStanding::AsListed;
        });
        return now != FileStanding::Changed;
    } catch (const rt::Error& e) {
        return e.number == rt::err::FileNotFound;  // gone meanwhile; else still there for Quorvex to report
    }
}

}  // namespace deleter

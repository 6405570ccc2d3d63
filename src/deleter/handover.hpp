#pragma once
// How Quorvex hands result files over to Zivedo, the one agreement both programs keep: Quorvex
// writes the paths, one a line, to the deletion list in its working folder, puts the start token
// and its own process mark on the clipboard and starts Zivedo's program file; Zivedo goes on only
// when the clipboard starts with the token and its starter still runs, and works the list off.
#include "rt/bytes.hpp"
#include "rt/services.hpp"

namespace deleter {

inline constexpr const char* kStartToken = "Hgpmgn_PFYH";
inline constexpr const char* kDeletionList = "DELETE_1";
inline constexpr const char* kProgramFile = "Zivedo.EXE";

// The result folder's lock file. Quorvex holds it over a delete of all results and makes its lock
// shared before it starts Zivedo; Zivedo takes a shared lock of its own before it reads the token
// and keeps it until its last delete; Quorvex lets go once Zivedo has ended. Other programs take
// it exclusively for a change, so none writes into the folder from Quorvex's take to Zivedo's
// last delete, whatever becomes of the Quorvex that started it (its lock ends with it, Zivedo's
// does not). The starter holds its lock for as long as it lives and its Zivedo runs, so a starter
// seen running after Zivedo has taken its own lock proves the two locks overlapped. A token read
// proves nothing of the kind: a desktop's clipboard manager keeps it after its starter's end.
// Started by hand (the token alone on the clipboard), Zivedo's own lock covers its run.
inline constexpr const char* kLockFile = "LOCK.QV";

// The clipboard text of a start by `starter`: the token, then the starter's number, its start and
// its workstation, each after one blank.
rt::Bytes startText(const rt::ProcessMark& starter);

// Who started Zivedo, by the clipboard text after the token (the text starts with it).
struct Starter {
    enum class Kind {
        ByHand,   // nothing after the token: the token put there by hand
        Named,    // a starter's mark, in `mark`
        Unknown,  // words that name no starter
    };
    Kind kind = Kind::Unknown;
    rt::ProcessMark mark;
};
Starter starterOf(const rt::Bytes& clipboardText);

}  // namespace deleter

#pragma once
// How Quorvex hands result files over to Zivedo, the one agreement both programs keep: Quorvex
// writes a check of each listed file and then the paths, one a line, to the deletion list in its
// working folder, puts the start token on the clipboard and starts Zivedo's program file with its
// own process mark in Zivedo's environment; Zivedo goes on only when the clipboard starts with the
// token and the starter its environment names still runs. It begins on a list only while every
// listed file is as it was listed, and deletes each only while it is still so (ListJudgement): one
// found changed right before its delete stays, with the list and its check, while the others go.
#include <functional>
#include <optional>
#include <vector>

#include "rt/bytes.hpp"
#include "rt/files.hpp"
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
// Started by hand (no starter in its environment), Zivedo's own lock covers its run.
inline constexpr const char* kLockFile = "LOCK.QV";

// The environment variable in which Quorvex names itself to the Zivedo it starts: its number, its
// start and its workstation, each after one blank but the first. No other program reads it, and a
// Zivedo started by hand has none.
inline constexpr const char* kStarterVariable = "QUORVEX_DELETION_STARTER";
rt::Bytes starterText(const rt::ProcessMark& starter);

// Who started Zivedo, by its starter variable.
struct Starter {
    enum class Kind {
        ByHand,   // no variable: started by hand
        Named,    // a starter's mark, in `mark`
        Unknown,  // a variable that names no starter
    };
    Kind kind = Kind::Unknown;
    rt::ProcessMark mark;
};
Starter starterOf(const std::optional<rt::Bytes>& variable);

// The most items one deletion list may hold; a longer list is not worked off.
inline constexpr size_t kMaxListItems = 5000;

// The paths of one deletion list, trimmed; nothing when it cannot be read whole or holds more than
// kMaxListItems items.
std::optional<std::vector<rt::Bytes>> readDeletionList(const rt::Bytes& listName);

// A listed file as it was when listed: its path as the list gives it, its length and a check sum
// of its bytes. Written beside the deletion list before the list ("DELETE_1.CHK" beside
// "DELETE_1"), so that a list outliving the hand-over that wrote it never deletes a result saved
// after it was written.
struct ListedFile {
    rt::Bytes path;
    long long size = 0;
    rt::Bytes sum;
    bool operator==(const ListedFile&) const = default;
};
rt::Bytes listCheckOf(const rt::Bytes& listName);
// Removes a list whose delete is whole, then its check. One that cannot be removed stays: it names
// files that are gone, and a later run deletes nothing that is not as listed.
void dropList(const rt::Bytes& listName);
// The file at `path` as it is now; raises the file's error when it cannot be read.
ListedFile listedAsNow(const rt::Bytes& path);
// Writes the check of `paths` beside `listName` (atomically); raises when it cannot be written. A
// file that cannot be read has no line: it is never taken for the file that was listed.
void writeListCheck(const rt::Bytes& listName, const std::vector<rt::Bytes>& paths);

// The listed file at `path` as it is now, when Zivedo may delete it: its own name is DATA_A.QV,
// DATA_B.QV or DATA_C.QV in any case (no '*' or '?'; the separator found at character boundaries),
// the folder that holds it is `resultFolder` once links and ".." of both are resolved (told by their
// paths, rt::sameFolder, as a share may number a folder anew at each look), and a regular file (or
// a link to one) stands there. Nothing when it may not be deleted (another name,
// another folder, a folder or a named pipe at that name) or no file is there ("no such file"):
// only the two folders and a listed result file are ever looked at, and no file is read. Raises
// when a folder of the two or a listed result file cannot be looked at (a link into a share not
// mounted among them): such a file is never taken for one not there.
std::optional<rt::FileLook> deletableFile(const rt::Bytes& path, const rt::Bytes& resultFolder);

// How a deletion list stands against the files it names that Zivedo may delete in `resultFolder`
// (deletableFile), as they are now; no other listed path is looked at or read. A listed result file
// that is not there (already deleted, as by a run stopped after its first delete) or is there but
// empty (it holds no record: DATA_A.QV made anew by the start after such a run) does not count;
// any failure to look at one, or at the list, is Changed.
enum class ListStanding {
    AsChecked,  // its check is there, read whole, and every listed result file that holds bytes is as its check line
                // gives it
    AsDated,    // no check beside it (a list of an earlier release, or one written by hand), and no listed result
                // file that holds bytes was changed after the list was written (modification time not later)
    Changed,    // a listed result file is no longer as listed, or one cannot be looked at or read, or the list
                // cannot be looked at, or the check is there but cannot be read whole: the list is not worked off
};

// How one listed path stands (ListJudgement::now): nothing Zivedo may delete holds bytes there
// (another path, none there, an empty file); a result file as its check line gives it (without a
// check: modified not later than the list); or one that is not.
enum class FileStanding { HoldsNothing, AsListed, Changed };

// A deletion list judged once (`standing`) and each listed path as it stood
// then. Zivedo deletes only the files that stood AsListed, each only while `standingOf` still finds
// it so right before its own delete, judged on the file found through the folder held that the
// removal goes through: a record written since (by a workstation whose lock does not reach this
// one) is never deleted, nor is a file that held nothing (leaving it costs nothing). Left open: a
// write between that last test and the removal itself goes with the file.
struct ListJudgement {
    ListJudgement(const rt::Bytes& listName, const std::vector<rt::Bytes>& paths, const rt::Bytes& folder);
    // How the listed file at `path` stands now; raises when it, or a folder of the two, cannot be
    // looked at or read (Changed for the judgement).
    FileStanding now(const rt::Bytes& path) const;
    // How the listed file at `path` stands, found as `look` (a file Zivedo may delete there) whose
    // bytes `bytes` reads; raises when they cannot be read.
    FileStanding standingOf(const rt::Bytes& path, const rt::FileLook& look,
                            const std::function<rt::Bytes()>& bytes) const;
    ListStanding standing = ListStanding::Changed;
    std::vector<FileStanding> files;  // whole only when the standing is not Changed
    rt::Bytes resultFolder;
    std::optional<std::vector<ListedFile>> check;
    long long listedNs = 0;  // the list's modification time
};

}  // namespace deleter

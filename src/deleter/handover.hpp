#pragma once
// How Quorvex hands result files over to Zivedo, the one agreement both programs keep: Quorvex
// writes the paths, one a line, to the deletion list in its working folder, puts the start token
// on the clipboard and starts Zivedo's program file; Zivedo goes on only when the clipboard starts
// with the token, and works the list off.
namespace deleter {

inline constexpr const char* kStartToken = "Hgpmgn_PFYH";
inline constexpr const char* kDeletionList = "DELETE_1";
inline constexpr const char* kProgramFile = "Zivedo.EXE";

// The result folder's lock file. Quorvex holds it over a delete of all results and makes its lock
// shared before it starts Zivedo; Zivedo takes a shared lock of its own before it reads the token
// and keeps it until its last delete; Quorvex lets go once Zivedo has ended. Other programs take
// it exclusively for a change, so none writes into the folder from Quorvex's take to Zivedo's
// last delete, whatever becomes of the Quorvex that started it (its lock ends with it, Zivedo's
// does not). A token read proves the starter alive at that moment, its lock still held, after
// Zivedo's was taken: the two overlap. Started by hand, Zivedo's own lock alone covers its run.
inline constexpr const char* kLockFile = "LOCK.QV";

}  // namespace deleter

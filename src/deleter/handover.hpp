#pragma once
// How Quorvex hands result files over to Zivedo, the one agreement both programs keep: Quorvex
// writes the paths, one a line, to the deletion list in its working folder, puts the start token
// on the clipboard and starts Zivedo's program file; Zivedo goes on only when the clipboard starts
// with the token, and works the list off.
namespace deleter {

inline constexpr const char* kStartToken = "Hgpmgn_PFYH";
inline constexpr const char* kDeletionList = "DELETE_1";
inline constexpr const char* kProgramFile = "Zivedo.EXE";

}  // namespace deleter

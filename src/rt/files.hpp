#pragma once
// Files and folders under the program's names (see paths.hpp). Every failure raises the numbered
// error the program's handlers test for: 63 not found, 64 exists, 75 access denied or wrong kind
// of entry (a folder, a named pipe, a device: only regular files are opened), 67 disk full,
// 55 bad name.
#include <functional>
#include <optional>
#include <string>

#include "rt/bytes.hpp"
#include "rt/dirs.hpp"
#include "rt/paths.hpp"
#include "rt/records.hpp"
#include "rt/textlist.hpp"

namespace rt {

// Error number of a failed platform call (errno), reading or writing.
int errorFromErrno(int e, bool writing);
// Raises that number; the error's detail names the platform path and the platform's reason.
[[noreturn]] void raiseErrno(int e, bool writing, const std::string& path = {});

// Raises 55 for a name holding '*' or '?' or longer than 260 bytes (names that open files).
void checkFileName(const Bytes& name);
// The same for an entry the program names for itself beside the files it serves (the result
// journal's names beside the result files): its folder is held to the 260 bytes, its own name to
// the 255 bytes of one entry every file system here takes, so it stands wherever they can.
void checkOwnEntryName(const Bytes& name);

// Every look at a name below keeps one rule of "not there": nothing stands at the name only when
// the file system says so ("no such file", or a file where a folder of the path should be). A
// link whose target cannot be reached (a share not mounted) raises 75; a folder on the way that
// cannot be searched, a failing disk or a stale share raise their error: a file that cannot be
// looked at is never taken for one that is not there.

// What a reader of a file's name finds there, a link followed: whether it is a regular file or a
// folder (neither: a named pipe, a device), its length, and when its bytes were last written
// (nanoseconds since 1970 by the clock of the file system that holds it).
struct FileLook {
    bool regular = false;
    bool folder = false;
    long long length = 0;
    long long modifiedNs = 0;
};
// Nothing only when nothing stands at that name. '*' or '?', or longer than 260 bytes -> 55.
std::optional<FileLook> lookAtFile(const Bytes& name);
// True iff an entry of that name exists and is not a folder (lookAtFile). '*' or '?' -> 55.
bool fileExists(const Bytes& name);
// True iff an entry of that name exists and is a folder (lookAtFile). '*' or '?' -> 55.
bool folderExists(const Bytes& name);
// Makes one folder; its parent must exist. Longer than 260 bytes -> 5; an entry of that name
// exists -> 64; parent missing -> 63; refused -> 75; '*' or '?' -> 55.
void makeFolder(const Bytes& name);
// Byte-for-byte copy; an existing destination is replaced (through a temporary file, so a failed
// copy leaves it as it was) unless failIfExists, which then raises 64. Missing source or folder
// -> 63; a folder (or any other entry that is not a regular file) as source or destination -> 75.
void copyFile(const Bytes& source, const Bytes& destination, bool failIfExists);
// Removes one file. Missing -> 63; a folder -> 75.
void deleteFile(const Bytes& name);
// Removes the file at exactly that name (a link itself, not its target), a name the program
// gave it (checkOwnEntryName). Missing -> 63; a folder -> 75.
void removeFileHere(const Bytes& name);
// Removes the file at exactly that name (as removeFileHere) and flushes its folder to the disk,
// so the removal outlasts a power cut.
// Missing -> 63; a folder -> 75; a folder that cannot be flushed -> its error, the file gone
// but its removal not yet certain on the disk (the caller must not count on it).
void deleteFileDurably(const Bytes& name);
// Whether a name in the folder `name` can be looked up at all (its own "." can): false for a
// folder its user may not search (or one on the way to it), one the disk cannot answer for, and
// one not there.
bool folderSearchable(const Bytes& name);
// Whether `a` and `b` name one folder once their links and ".." are resolved, told by the paths they
// resolve to, never by a folder's number (a share may number one folder anew at each look). False
// when no folder stands at `a` (then `b` is not looked at) or at `b`; raises when one cannot be
// looked at or resolved.
bool sameFolder(const Bytes& a, const Bytes& b);
// Whether the file found at an entry is the one judged, from its look (a link followed) and its
// bytes (`bytes` reads them whole; raises when they cannot be read).
using JudgedEntry = std::function<bool(const FileLook& look, const std::function<Bytes()>& bytes)>;
// Removes the entry `name` only when it lies directly in `folder` (sameFolder), is a regular file
// or a link to one (a link goes, its target stays), and `asJudged` answers true for it. The folder
// found so is held: the entry is looked at, read and removed through it alone, never again by its
// name. A folder on its path swapped for a link after that check, anything but a file, or a link
// whose file cannot be reached -> 75; a missing entry or folder -> 63; nothing is removed then, nor
// when `asJudged` answers false.
void deleteFileInFolder(const Bytes& name, const Bytes& folder, const JudgedEntry& asJudged);

// Whole-file rewrite that never leaves a short file: the content goes to a temporary file in the
// same folder (the name + ".qvtmp"), is flushed to the disk and then renamed over the old file. On failure the old
// file is untouched and the mapped error is raised. A read-only file, a folder or any other entry
// that is not a regular file of that name -> 75.
void writeFileAtomic(const Bytes& name, const Bytes& content);

// The whole content of a file. Missing -> 63; a folder or a named pipe -> 75.
Bytes readWholeFile(const Bytes& name);

// The operations below that name an entry "here" (at exactly that name) are the result journal's
// and the lock's, on names of their own: checkOwnEntryName, not checkFileName.

// What stands at a name itself, a link not followed, by the one rule of "not there" above.
enum class EntryKind { None, File, Link, Folder, Other };
EntryKind entryKindHere(const Bytes& name);
// The whole content of the regular file at exactly that name: a link (even to a regular file), a
// folder or a named pipe -> 75, missing -> 63.
Bytes readRegularFileHere(const Bytes& name);
// Which file stands at a name: its device and number, the same under every name the file has.
// Both 0: nothing.
struct EntryId {
    unsigned long long device = 0, number = 0;
    bool operator==(const EntryId&) const = default;
};
// When the entry at exactly that name last changed (made, written, renamed), in seconds since
// 1970 by the clock of the file system that holds it. Missing -> 63.
long long changedAtHere(const Bytes& name);

// Makes a new file at exactly that name, never through a link and never over any entry already
// there (-> 64, nothing written), writes `content`, and flushes it to the disk with its folder. A
// failure while it is written removes it (where the name is still its own); a failure of the
// folder's flush leaves the whole file: the caller decides what it means.
void writeNewFileDurably(const Bytes& name, const Bytes& content);
// The same with the file's bytes flushed and its folder not: for a file that counts only once it
// has another name (addNameDurably flushes that).
void writeNewFileData(const Bytes& name, const Bytes& content);
// Adds `content` at the end of the regular file at exactly that name, never through a link, and
// flushes the file's bytes to the disk; where there is none it is made as writeNewFileDurably
// makes it (one another program makes meanwhile is added to). Anything there that is not a
// regular file -> 75.
void appendDurably(const Bytes& name, const Bytes& content);
// Gives the regular file at `existing` the further name `name` (in the same folder), never over
// any entry of that name (-> 64), and flushes the folder to the disk. False, and nothing done,
// where the file system gives no file a second name (some shares).
bool addNameDurably(const Bytes& existing, const Bytes& name);
// Gives the entry at `from` the name `to` in one step, never over any entry of that name (-> 64),
// and flushes the folder to the disk. False, and nothing done, where the file system cannot (some
// shares): the caller then takes another way.
bool moveNameDurably(const Bytes& from, const Bytes& to);
// Gives the entry at `from` the name `to`, never over any entry of that name (-> 64): in one step
// where the file system can (moveNameDurably), else as a second name and then without the first
// (a stop in between leaves both names). False, and nothing done, where the file system can do
// neither (a share that keeps one name per file and renames only over what is there).
bool moveNameAnyWay(const Bytes& from, const Bytes& to);
// Gives the file at `from` the name `to` in one step, the entry of that name replaced (one the
// caller has just found to be its own), and flushes the folder to the disk.
void replaceDurably(const Bytes& from, const Bytes& to);
// Gives the entry at `from` the name `to` in one step (an entry of that name is replaced). Missing
// -> 63: of two programs renaming one entry, one does. The folder is not flushed: either name may
// be the one a power cut leaves.
void renameEntry(const Bytes& from, const Bytes& to);

}  // namespace rt

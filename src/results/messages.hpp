#pragma once
// The result records' boxes that several actions show, each text written once.
#include "program/quorvex.hpp"
#include "rt/error.hpp"

namespace results {

// "File Not Found": the data folder or a result file cannot be reached. Owned by `owner` (the main
// window when null).
void showFileNotFound(Quorvex& q, rt::Form* owner = nullptr);
// A result file `fileName` could not be opened or read (`failure`): "File Not Found" when it or
// its folder is not there (or a folder stands in its place), which sends the operator to the data
// folder; otherwise (a failing disk, no access, a full disk) the file is there, and the "ERROR"
// box names it. The one rule of every reader of the result files: the list, the search, the open,
// the delete and the database export.
void reportUnreadable(Quorvex& q, const rt::Error& failure, const rt::Bytes& fileName, rt::Form* owner = nullptr);
// Whether the folder `folder` is there; when not, or when it cannot be looked at, "File Not Found"
// is shown, which sends the operator to the data folder's setting.
bool folderThere(Quorvex& q, const rt::Bytes& folder, rt::Form* owner = nullptr);
// The same for the data folder's "Zornak_F".
bool resultFolderThere(Quorvex& q, rt::Form* owner = nullptr);
// "BAD VALUE": optional value k is longer than its stored slot; nothing is saved.
void showValueTooLong(Quorvex& q, int k, rt::Form* owner = nullptr);
// A change of the result files that never ended (the program or the machine stopped during a
// save or a delete) was taken back; names the examination when the journal knew it.
void showChangeTakenBack(Quorvex& q, const rt::Bytes& name, const rt::Bytes& id, rt::Form* owner = nullptr);
// A change that never ended could not be taken back (its journal is not one this program can
// trust, or a file could not be put back): names the journal `journalName`, whose removal by
// hand is what lets saving go on, the result files as they are.
void showSaveNotUndone(Quorvex& q, const rt::Bytes& journalName, rt::Form* owner = nullptr);
// Another program held the data folder's lock for the whole wait (its own save under way):
// nothing was written, the screen stays, and SAVE may be pressed again.
void showFolderBusy(Quorvex& q, rt::Form* owner = nullptr);
// The lines that open a box told after a stop: the save of the examination `name`, `id` was stopped
// and taken back, and saved nothing; what it did before its records stays, and the box says what.
rt::Bytes stoppedSaveLines(const rt::Bytes& name, const rt::Bytes& id);
// A delete of all results had stopped part-way (Zivedo stopped between its deletes); the save
// removed the files it had left, `removed` (one a line), before it wrote. The box opens with
// `opening` (a stopped save's lines, or nothing).
void showDeleteFinished(Quorvex& q, const rt::Bytes& removed, const rt::Bytes& opening, rt::Form* owner = nullptr);
// DATA_A.QV held no result while the other result files still held records (their images and
// comments), with no proof that a delete of all results had confirmed them: the save set them
// aside whole, `kept` naming each and its new name (one a line), and, when `saved`, saved into new
// files (otherwise the box that follows, or `opening`, says why nothing was saved).
void showLeftoversKept(Quorvex& q, const rt::Bytes& kept, bool saved, const rt::Bytes& opening,
                       rt::Form* owner = nullptr);
// The reminder of NEW and OPEN: OK goes back to save, Cancel gives the changes up. True on OK.
bool remindToSave(Quorvex& q);
// The question whether to overwrite the opened result: box::AnsYes, AnsNo or AnsCancel.
int askOverwrite(Quorvex& q, rt::Form* owner = nullptr);

}  // namespace results

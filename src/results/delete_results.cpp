#include "results/delete_results.hpp"

#include <memory>
#include <optional>

#include "deleter/handover.hpp"
#include "results/journal/folder_lock.hpp"
#include "results/messages.hpp"
#include "results/result_files.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "results/result_store.hpp"
#include "results/result_window.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/text.hpp"

namespace {

using namespace results;

constexpr int kPauseMs = 20;

enum class Marking { Stored, NoSuchRecord, NotWritten };

// Marks record `record` of "DATA_A.QV" as deleted, under the journal like a save. NotWritten: the
// mark could not be stored, or the file was not there or not opened or read (told in `said`), the
// record is as it was. The lock is let go on return, before anything is told.
Marking markDeleted(Quorvex& q, long record, Notices& said) {
    const rt::Bytes valuesName = resultFile(q, kResultFiles[0]);
    Marking marking = Marking::NotWritten;
    // Made again from the file as it then is when another program's change overtook it.
    const auto mark = [&](const rt::FileLock& held) {
        marking = Marking::NotWritten;
        ResultFileSet files;
        std::optional<rt::RecordFile>& opened = files[0];
        rt::Bytes bytes;
        try {
            opened.emplace(valuesName, kRecordLength, rt::RecordFile::OpenMode::MustExist);
            marking = Marking::Stored;
            if (opened->count() == 0) return true;  // nothing stored: nothing to mark, the list stays
            marking = Marking::NoSuchRecord;
            if (record < 1 || record > opened->count()) return true;
            bytes = opened->read(record);
        } catch (const rt::Error& e) {
            marking = Marking::NotWritten;
            said.push_back({Notice::Kind::Unreadable, valuesName, {}, {}, e.number});
            return true;
        }
        const RecordA a = decodeA(bytes);
        // Only the name field changes; every other byte goes back as read.
        const rt::Bytes marked = withStoredName(bytes, kDeletedMark);
        const JournalledChange written = writeUnderJournal(q, held, files, {{0, record, marked}}, rt::trim(a.name),
                                                           rt::trim(a.id));
        if (written.overtaken) return false;
        marking = written.failedFile.empty() ? Marking::Stored : Marking::NotWritten;
        if (!written.failedFile.empty()) said.push_back({Notice::Kind::FileError, written.failedFile, {}, {}});
        return true;
    };
    if (!lockForChange(q, said, valuesName, mark)) return Marking::NotWritten;
    return marking;
}

bool confirm(Quorvex& q, const rt::Bytes& title, const rt::Bytes& text, int icon) {
    return q.rt.messageBox(&resultWindow(q), title, text, rt::box::YesNo, icon) == rt::box::AnsYes;
}

// The check of the found files first, then the deletion list: a list never stands without the
// files as they were when it was written. The file that could not be written, or nothing.
std::optional<rt::Bytes> writeDeletionList(const std::vector<rt::Bytes>& found) {
    try {
        deleter::writeListCheck(deleter::kDeletionList, found);
    } catch (const rt::Error&) {
        return deleter::listCheckOf(deleter::kDeletionList);
    }
    std::vector<std::vector<rt::Bytes>> rows;
    for (const rt::Bytes& path : found) rows.push_back({path});
    try {
        rt::writeTextList(deleter::kDeletionList, rows);
    } catch (const rt::Error&) {
        return rt::Bytes(deleter::kDeletionList);
    }
    return std::nullopt;
}

// Hands the found files to Zivedo and waits for it to end, at most kDeleterWaitMs. The data
// folder's lock `held` is made shared for Zivedo to take its own beside it, and kept until Zivedo
// has ended, past the wait if need be, so no save of another program writes into a folder whose
// files are going. The first failure is told in `said`. True when Zivedo was still deleting when
// the wait ended: its files are not told as left, as it may yet delete them.
bool handToDeleter(Quorvex& q, const std::vector<rt::Bytes>& found, std::shared_ptr<rt::FileLock> held, Notices& said) {
    if (const std::optional<rt::Bytes> failed = writeDeletionList(found)) {
        said.push_back({Notice::Kind::FileError, *failed, {}, {}});
        return false;
    }
    try {
        held->share();
    } catch (const rt::Error&) {
        said.push_back({Notice::Kind::FileError, resultFile(q, kLockFile), {}, {}});
        return false;
    }
    q.rt.clock().sleepMs(kPauseMs);
    // The clipboard holds the token alone; the starter is named to Zivedo in its environment.
    q.rt.clipboard().setText(deleter::kStartToken);
    const rt::Shell::Variables starter{{deleter::kStarterVariable, deleter::starterText(q.rt.env().thisProcess())}};
    const rt::Shell::Awaited awaited = q.rt.shell().startAndAwait(deleter::kProgramFile, kDeleterWaitMs, starter,
                                                                  std::move(held));
    if (awaited == rt::Shell::Awaited::NotStarted) {
        said.push_back({Notice::Kind::FileError, deleter::kProgramFile, {}, {}});
        return false;
    }
    // The opened result no longer has a record once the values file is gone (or cannot be looked
    // at: the next save then makes a new record rather than write over one it cannot see).
    bool valuesThere = false;
    try {
        valuesThere = rt::fileExists(resultFile(q, kResultFiles[0]));
    } catch (const rt::Error&) {
    }
    if (!valuesThere) {
        q.results.RESULT_LOADED = 0;
        q.results.SELECTED_RECORD_NO.clear();
    }
    if (awaited == rt::Shell::Awaited::StillRunning) return true;
    // A file still there, or one that cannot be looked at, is not known deleted: it is named. One
    // there but empty counts as gone: nothing of it is left to lose (Zivedo leaves a listed file
    // that held nothing when it judged the list).
    for (const rt::Bytes& path : found) {
        try {
            const std::optional<rt::FileLook> left = rt::lookAtFile(path);
            if (!left || (left->regular && left->length == 0)) continue;
        } catch (const rt::Error&) {
        }
        said.push_back({Notice::Kind::FileError, path, {}, {}});
        return false;
    }
    return false;
}

// Zivedo still deletes the result files when the wait for it ends: no other program saves into
// the data folder until it has ended.
void showStillDeleting(Quorvex& q, rt::Form& owner) {
    q.rt.messageBox(&owner, "File All Delete",
                    rt::sj(u8"Zivedo が測定結果のファイルをまだ削除しています。") + "\r\n" +
                        rt::sj(u8"削除が終わるまで、このデータフォルダには保存できません。"),
                    rt::box::Ok, rt::box::IconInformation);
}

enum class Handed { Nothing, Deleted, StillDeleting };

// The delete of the whole database: another program's save must not be under way while the files
// go, so the lock is held until Zivedo has ended (past the wait for it, if need be).
Handed deleteDatabase(Quorvex& q, rt::Form& form, Notices& said) {
    std::optional<rt::FileLock> had = lockForChange(q, said, resultFile(q, kResultFiles[0]));
    if (!had) return Handed::Nothing;
    const auto lock = std::make_shared<rt::FileLock>(std::move(*had));
    form.setPointer(2);
    // A file that cannot be looked at is never taken for one not there: it is named, and nothing
    // is handed over.
    std::vector<rt::Bytes> found;
    for (const rt::Bytes& path : deleteAllCandidates(q)) {
        try {
            if (rt::fileExists(path)) found.push_back(path);
        } catch (const rt::Error&) {
            said.push_back({Notice::Kind::FileError, path, {}, {}});
            return Handed::Nothing;
        }
    }
    if (found.empty()) return Handed::Nothing;
    return handToDeleter(q, found, lock, said) ? Handed::StillDeleting : Handed::Deleted;
}

}  // namespace

std::vector<rt::Bytes> results::deleteAllCandidates(Quorvex& q) {
    std::vector<rt::Bytes> candidates;
    for (const char* name : kResultFiles) {
        candidates.push_back(resultFile(q, name));
        for (int k = 1; k <= 2; ++k) candidates.push_back(q.program.VIRTUAL_STORE_DATA_FOLDER(k) + "\\" + name);
    }
    return candidates;
}

void BUTTON230_ON(Quorvex& q) {
    rt::Form& form = resultWindow(q);
    rt::Control& list = resultList(q);
    if (list.selection() < 0) {
        q.rt.messageBox(&form, "not select", rt::sj(u8"削除する項目が選択されていません。"), rt::box::Ok,
                        rt::box::IconInformation);
        return;
    }
    if (!confirm(q, "DELETE", rt::sj(u8"選択した項目を削除してよろしいですか ?"), rt::box::IconInformation)) {
        list.setSelection(-1);
        form.setPointer(0);
        return;
    }
    form.setPointer(2);
    Notices said;
    try {
        const Marking marking = markDeleted(q, recordNumber(list.item(list.selection())), said);
        tell(q, said, &form);
        switch (marking) {
            case Marking::Stored: relist(q); break;
            case Marking::NoSuchRecord: showFileNotFound(q, &form); break;
            case Marking::NotWritten: break;
        }
    } catch (const rt::Error&) {
        showFileNotFound(q, &form);
    }
    form.setPointer(0);
}

void BUTTON231_ON(Quorvex& q) {
    rt::Form& form = resultWindow(q);
    if (resultList(q).itemCount() == 0) {
        q.rt.messageBox(&form, "File Already Delete", rt::sj(u8"ファイルは既に削除されています。"), rt::box::Ok,
                        rt::box::IconInformation);
        return;
    }
    const rt::Bytes title = "File All Delete";
    if (!confirm(q, title,
                 rt::sj(u8"すべての測定結果のデータベースを削除します。") + "\r\n" + rt::sj(u8"よろしいですか？"),
                 rt::box::IconQuestion) ||
        !confirm(q, title, rt::sj(u8"本当によろしいですか？"), rt::box::IconQuestion))
        return;
    Notices said;
    const Handed handed = deleteDatabase(q, form, said);
    tell(q, said, &form);
    if (handed == Handed::StillDeleting) showStillDeleting(q, form);
    form.setPointer(0);
    if (handed == Handed::Nothing) return;
    // The list is read again without making a new values file.
    relist(q, false);
    form.control("EDIT171").setFocus();
}

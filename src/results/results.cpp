#include "results/register.hpp"
#include "results/results.hpp"

#include <optional>

#include "counting/group_view.hpp"
#include "people/patient_master.hpp"
#include "program/file_error.hpp"
#include "program/key_focus.hpp"
#include "program/procedures.hpp"
#include "program/unsaved_changes.hpp"
#include "program/windows.hpp"
#include "reference/optional_values.hpp"
#include "results/clearing.hpp"
#include "results/exports.hpp"
#include "results/journal/cut_short_delete.hpp"
#include "results/journal/folder_lock.hpp"
#include "results/messages.hpp"
#include "results/result_files.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_window.hpp"
#include "results/screen_result.hpp"
#include "rt/error.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

using namespace results;

// The one writer of SAVE and the close save: the group sums stored as percentages, the three
// records written together. On failure the files are as before, the box names the file, the
// stored group view is back and the unsaved-changes counter is as it was.
bool writeExamination(Quorvex& q, const SaveTarget& target, rt::Form* owner) {
    const std::int32_t counter = changeCounterSnapshot(q);
    counting::forceGroupPercentages(q);
    // The data folder's lock first (another program's save may be under way), then a change left
    // unfinished is taken back; the boxes come once the lock is let go.
    Notices said;
    bool stored = false;
    {
        const StoredResult result = currentResult(q);
        StoreOutcome outcome;
        const auto store = [&](const rt::FileLock& held) {
            outcome = storeResult(q, held, result, target);
            if (!outcome.finishedDelete.empty())
                said.push_back({Notice::Kind::DeleteFinished, oneALine(outcome.finishedDelete), {}, {}});
            if (!outcome.keptLeftovers.empty())
                said.push_back({Notice::Kind::LeftoversKept, keptLines(outcome.keptLeftovers), {}, {}});
            return !outcome.overtaken;
        };
        if (lockForChange(q, said, resultFile(q, kResultFiles[0]), store)) {
            stored = outcome.record > 0;
            if (!stored) said.push_back({Notice::Kind::FileError, outcome.failedFile, {}, {}});
        }
        // The box of the files set aside says the result was saved only once it was.
        for (Notice& n : said)
            if (n.kind == Notice::Kind::LeftoversKept) n.saved = stored;
    }
    tell(q, said, owner);
    if (stored) return true;
    counting::restoreGroupDisplayMode(q);
    setCounterAfterOwnEvents(q, counter);
    return false;
}

SaveTarget targetFor(Quorvex& q, bool overwrite, bool firstRecordRule) {
    SaveTarget t;
    t.overwrite = overwrite;
    t.openedRecord = static_cast<long>(rt::val(q.results.SELECTED_RECORD_NO));
    t.firstRecordRule = firstRecordRule;
    return t;
}

// A value too long for its slot is refused before anything is written.
bool valuesFit(Quorvex& q, rt::Form* owner) {
    const int k = optionalValueTooLong(q);
    if (k == 0) return true;
    showValueTooLong(q, k, owner);
    return false;
}

// Whether the opened result is forgotten: after a save, New, or a new data folder the next save
// makes a new record.
void forgetOpenedResult(Quorvex& q) {
    q.results.RESULT_LOADED = 0;
    q.results.SELECTED_RECORD_NO.clear();
}

}  // namespace

SaveOffer SAVE_ON_CLOSE(Quorvex& q, rt::Form* owner) {
    if (!hasUnsavedChanges(q)) return SaveOffer::GoOn;
    int answer = q.rt.messageBox(
        owner, rt::sj(u8"ファイルの保存"),
        rt::sj(u8"データに変更があります。") + "\r\n" + rt::sj(u8"ファイルに保存しますか？     "), rt::box::YesNoCancel,
        rt::box::IconInformation);
    if (answer == rt::box::AnsNo) return SaveOffer::GoOn;
    if (answer != rt::box::AnsYes) return SaveOffer::KeepRunning;

    bool overwrite = false;
    if (q.results.RESULT_LOADED > 0) {
        answer = askOverwrite(q, owner);
        if (answer != rt::box::AnsYes && answer != rt::box::AnsNo) return SaveOffer::KeepRunning;
        overwrite = answer == rt::box::AnsYes;
    }
    if (patientNameMissing(q)) {
        showNoNameBox(q, owner);
        return SaveOffer::KeepRunning;
    }
    if (!resultFolderThere(q, owner) || !valuesFit(q, owner)) return SaveOffer::KeepRunning;
    // A save that did not happen never lets the program end over unsaved work.
    return writeExamination(q, targetFor(q, overwrite, false), owner) ? SaveOffer::GoOn : SaveOffer::KeepRunning;
}

void BUTTON169_ON(Quorvex& q) {
    if (!resultFolderThere(q)) return;
    if (patientNameMissing(q)) {
        showNoNameBox(q);
        q.counting.bound.key->setText("");
        EDI7_FOCUSIDOU(q);
        return;
    }
    if (!valuesFit(q, nullptr)) {
        EDI7_FOCUSIDOU(q);
        return;
    }
    int answer = q.rt.messageBox(
        nullptr, "SAVE FILE",
        rt::sj(u8"現在のデータをファイルに保存します。") + "\r\n" + rt::sj(u8"よろしいですか？") + rt::Bytes(43, ' '),
        rt::box::YesNo, rt::box::IconQuestion);
    if (answer != rt::box::AnsYes) {
        EDI7_FOCUSIDOU(q);
        return;
    }
    bool overwrite = false;
    if (q.results.RESULT_LOADED > 0) {
        answer = askOverwrite(q);
        if (answer != rt::box::AnsYes && answer != rt::box::AnsNo) {
            EDI7_FOCUSIDOU(q);
            return;
        }
        overwrite = answer == rt::box::AnsYes;
    }
    if (!writeExamination(q, targetFor(q, overwrite, true), nullptr)) {
        EDI7_FOCUSIDOU(q);
        return;
    }
    forgetOpenedResult(q);
    KESU(q);
    SYOKIKA(q);
    EDI7_FOCUSIDOU(q);
    counting::restoreGroupDisplayMode(q);
    suspendChangeCounting(q);
    markCleanAfterOwnEvents(q);
}

void BUTTON157_ON(Quorvex& q) {
    if (hasUnsavedChanges(q) && remindToSave(q)) {
        EDI7_FOCUSIDOU(q);
        return;
    }
    const int answer = q.rt.messageBox(nullptr, "NEW_patient master",
                                       rt::sj(u8"受検者マスタから入力しますか？") + rt::Bytes(11, ' ') + "\r\n" +
                                           rt::sj(u8"「いいえ」の場合データを初期化します。") + rt::Bytes(11, ' '),
                                       rt::box::YesNoCancel, rt::box::IconInformation);
    if (answer == rt::box::AnsCancel) {
        EDI7_FOCUSIDOU(q);
        return;
    }
    forgetOpenedResult(q);
    if (answer != rt::box::AnsNo) people::openPatientMaster(q);
    KESU(q);
    SYOKIKA(q);
    q.people.EDIT84->setFocus();
    markCleanAfterOwnEvents(q);
}

void EDIT156_CHANGE(Quorvex& q) { countChange(q); }
// A staff choice counts one change and hands the keyboard back to counting.
void COMBO1_CHANGE(Quorvex& q) {
    countChange(q);
    EDI7_FOCUSIDOU(q);
}
void COMBO2_CHANGE(Quorvex& q) { COMBO1_CHANGE(q); }

void registerResultsProcedures(Quorvex& q) {
    addProcedure(q, "EDIT156_CHANGE", EDIT156_CHANGE);
    addProcedure(q, "COMBO1_CHANGE", COMBO1_CHANGE);
    addProcedure(q, "COMBO2_CHANGE", COMBO2_CHANGE);
    addProcedure(q, "BUTTON169_ON", BUTTON169_ON);
    addProcedure(q, "BUTTON157_ON", BUTTON157_ON);
    addProcedure(q, "BUTTON170_ON", BUTTON170_ON);
    addProcedure(q, "BUTTON250_ON", BUTTON250_ON);
    registerResultWindowProcedures(q);
}

#include "results/results.hpp"

#include "counting/count_steps.hpp"
#include "program/file_error.hpp"
#include "program/procedures.hpp"
#include "program/windows.hpp"
#include "results/result_files.hpp"
#include "rt/text.hpp"

SaveOffer SAVE_ON_CLOSE(Quorvex& q, rt::Form* owner) {
    if (q.counting.CHANGE_COUNTER < 2) return SaveOffer::GoOn;
    const rt::Bytes crlf = "\r\n";
    int answer = q.rt.messageBox(
        owner, rt::sj(u8"ファイルの保存"),
        rt::sj(u8"データに変更があります。") + crlf + rt::sj(u8"ファイルに保存しますか？     "),
        rt::box::YesNoCancel, rt::box::IconInformation);
    if (answer == rt::box::AnsNo) return SaveOffer::GoOn;
    if (answer != rt::box::AnsYes) return SaveOffer::KeepRunning;

    bool overwrite = false;
    if (q.results.RESULT_LOADED > 0) {
        answer = q.rt.messageBox(
            owner, "SAVE FILE",
            rt::sj(u8"現在のデータを既存のファイルに上書きしますか？") + crlf +
                rt::sj(u8"上書きの場合は「はい」を、") + crlf +
                rt::sj(u8"新規に作成する場合は「いいえ」を、") + crlf +
                rt::sj(u8"保存しない場合は「キャンセル」をどうぞ。") + rt::Bytes(30, ' '),
            rt::box::YesNoCancel, rt::box::IconQuestion);
        if (answer != rt::box::AnsYes && answer != rt::box::AnsNo) return SaveOffer::KeepRunning;
        overwrite = answer == rt::box::AnsYes;
    }
    if (patientNameMissing(q)) {
        showNoNameBox(q, owner);
        return SaveOffer::KeepRunning;
    }
    // A save that did not happen never lets the program end over unsaved work.
    return saveCurrentResult(q, overwrite, owner) ? SaveOffer::GoOn : SaveOffer::KeepRunning;
}

bool saveCurrentResult(Quorvex& q, bool, rt::Form* owner) {
    // The result files are written by the result-record subsystem, which this build does not
    // have yet: nothing is stored, the operator is told so, and the caller keeps the program
    // running with the examination still on screen.
    reportFileError(q, resultFile(q, "DATA_A.QV"), owner);
    return false;
}

void EDIT156_CHANGE(Quorvex& q) { counting::countChange(q); }

void registerResultsProcedures(Quorvex& q) { addProcedure(q, "EDIT156_CHANGE", EDIT156_CHANGE); }

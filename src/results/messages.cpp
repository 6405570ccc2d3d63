#include "results/messages.hpp"

#include <functional>

#include "program/file_error.hpp"
#include "results/result_files.hpp"
#include "rt/files.hpp"
#include "rt/text.hpp"

namespace results {

namespace {

const rt::Bytes kCrLf = "\r\n";

// Whether `look` finds what it looks for. A look that fails (a folder on the way it may not search,
// a share that cannot answer) finds nothing this program can reach: the box then sends the
// operator to the data folder's setting, as for a file not there.
bool found(const std::function<bool()>& look) {
    try {
        return look();
    } catch (const rt::Error&) {
        return false;
    }
}

}  // namespace

void showFileNotFound(Quorvex& q, rt::Form* owner) {
    q.rt.messageBox(owner, "File Not Found",
                    rt::sj(u8"ファイルがありません。Data Folder の設定を確認して下さい。") + rt::Bytes(12, ' '),
                    rt::box::Ok, rt::box::IconInformation);
}

void reportUnreadable(Quorvex& q, const rt::Error& failure, const rt::Bytes& fileName, rt::Form* owner) {
    // A folder in the file's place holds no result file: it is not there either. A reader that
    // cannot even look at the name (a result folder it may not search) finds no result file
    // there: it made and read nothing.
    if (failure.number == rt::err::FileNotFound || !found([&] { return rt::fileExists(fileName); })) {
        showFileNotFound(q, owner);
        return;
    }
    reportFileError(q, fileName, owner);
}

bool folderThere(Quorvex& q, const rt::Bytes& folder, rt::Form* owner) {
    if (found([&] { return rt::folderExists(folder); })) return true;
    showFileNotFound(q, owner);
    return false;
}

bool resultFolderThere(Quorvex& q, rt::Form* owner) {
    return folderThere(q, resultFolderOf(q.results.DATA_FOLDER), owner);
}

void showValueTooLong(Quorvex& q, int k, rt::Form* owner) {
    q.rt.messageBox(owner, "BAD VALUE",
                    rt::sj(u8"測定値 ") + std::to_string(k) + rt::sj(u8" が長すぎます。") + kCrLf +
                        rt::sj(u8"半角7文字（全角3文字）以内で入力して下さい。"),
                    rt::box::Ok, rt::box::IconInformation);
}

void showChangeTakenBack(Quorvex& q, const rt::Bytes& name, const rt::Bytes& id, rt::Form* owner) {
    rt::Bytes text = rt::sj(u8"前回の保存が途中で止まったため、保存前の状態に戻しました。");
    if (!name.empty() || !id.empty()) text += kCrLf + rt::sj(u8"患者名: ") + name + "  ID: " + id;
    q.rt.messageBox(owner, "SAVE UNDONE", text, rt::box::Ok, rt::box::IconInformation);
}

void showSaveNotUndone(Quorvex& q, const rt::Bytes& journalName, rt::Form* owner) {
    q.rt.messageBox(owner, "SAVE NOT UNDONE",
                    rt::sj(u8"前回の保存が途中で止まりましたが、保存前の状態に戻せませんでした。") + kCrLf +
                        rt::sj(u8"結果ファイルは変更していません。次のファイルを確認して下さい。") + kCrLf +
                        journalName,
                    rt::box::Ok, rt::box::IconExclamation);
}

void showFolderBusy(Quorvex& q, rt::Form* owner) {
    q.rt.messageBox(owner, "DATA FOLDER IN USE",
                    rt::sj(u8"別の Quorvex がこのデータフォルダに保存しています。") + kCrLf +
                        rt::sj(u8"何も保存していません。しばらくしてからもう一度保存して下さい。"),
                    rt::box::Ok, rt::box::IconExclamation);
}

rt::Bytes stoppedSaveLines(const rt::Bytes& name, const rt::Bytes& id) {
    return rt::sj(u8"前回の保存が途中で止まったため、その結果は保存していません。") + kCrLf + rt::sj(u8"患者名: ") +
           name + "  ID: " + id + kCrLf;
}

void showDeleteFinished(Quorvex& q, const rt::Bytes& removed, const rt::Bytes& opening, rt::Form* owner) {
    q.rt.messageBox(owner, "File All Delete",
                    opening + rt::sj(u8"すべての測定結果の削除が途中で止まっていました。") + kCrLf +
                        rt::sj(u8"保存の前に、残っていた次のファイルを削除しました。") + kCrLf + removed,
                    rt::box::Ok, rt::box::IconInformation);
}

void showLeftoversKept(Quorvex& q, const rt::Bytes& kept, bool saved, const rt::Bytes& opening, rt::Form* owner) {
    rt::Bytes text = opening +
                     rt::sj(
                         u8"DATA_A.QV に測定結果がありませんが、ほかの結果ファイルに画像とコメントが残っていました。") +
                     kCrLf + rt::sj(u8"それらのファイルは削除せず、次の名前で保管しました。") + kCrLf + kept;
    if (saved) text += kCrLf + rt::sj(u8"今回の結果は新しいファイルに保存しました。");
    q.rt.messageBox(owner, "File Kept", text, rt::box::Ok, rt::box::IconExclamation);
}

bool remindToSave(Quorvex& q) {
    const int answer = q.rt.messageBox(nullptr, rt::sj(u8"ファイルの保存"),
                                       rt::sj(u8"データに変更があります。") + kCrLf +
                                           rt::sj(u8"[SAVE]･ボタンでファイルに保存して下さい。") + rt::Bytes(15, ' ') +
                                           kCrLf + kCrLf + rt::sj(u8"保存しない場合は[キャンセル]･ボタンをどうぞ。 "),
                                       rt::box::OkCancel, rt::box::IconInformation);
    return answer != rt::box::AnsCancel;
}

int askOverwrite(Quorvex& q, rt::Form* owner) {
    return q.rt.messageBox(owner, "SAVE FILE",
                           rt::sj(u8"現在のデータを既存のファイルに上書きしますか？") + kCrLf +
                               rt::sj(u8"上書きの場合は「はい」を、") + kCrLf +
                               rt::sj(u8"新規に作成する場合は「いいえ」を、") + kCrLf +
                               rt::sj(u8"保存しない場合は「キャンセル」をどうぞ。") + rt::Bytes(30, ' '),
                           rt::box::YesNoCancel, rt::box::IconQuestion);
}

}  // namespace results

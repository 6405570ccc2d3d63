// The program-wide error handler: the last net for every error that no procedure handles.
#include "shell/error_handler.hpp"

#include "rt/text.hpp"

namespace {

void showBox(Quorvex& q, const char* title, const rt::Bytes& text) {
    q.rt.messageBox(nullptr, title, text, rt::box::Ok, rt::box::IconInformation);
}

// A damaged settings file (read past the end) or a changed master file (a dead object): the window that depends on it
// goes, two boxes explain, the program ends.
void endWithTwoBoxes(Quorvex& q, rt::FormRef& doomed, const char* title, const rt::Bytes& first,
                     const rt::Bytes& second) {
    if (q.rt.alive(doomed)) q.rt.destroyWindow(doomed);
    showBox(q, title, first);
    showBox(q, title, second);
    q.rt.endProgram(1);
}

}  // namespace

namespace shell {

void programErrorHandler(Quorvex& q, int number) {
    const rt::Bytes crlf = "\r\n";
    switch (number) {
        case rt::err::BadFileName:
            showBox(q, "BAD FILE",
                    rt::sj(u8"この機能がセットされていないか、またはEXCELがインストールされていません。     "));
            return;
        case rt::err::ReadPastEnd: {
            const rt::Bytes pad = rt::sj(u8"　　　　　");
            endWithTwoBoxes(
                q, q.shell.FORM7, "ER_54",
                rt::sj(u8"ファイルに関するエラーが発生しました。") + crlf +
                    rt::sj(u8"重要なファイルが破壊されている可能性があり、この場合は修復困難と考えられ、") + pad +
                    crlf + rt::sj(u8"本プログラムの再セットアップを行う必要があります。"),
                rt::sj(u8"Quorvexフォルダー内のXR_SYSTEM及びZornak_Fフォルダーを任意の場所にコピーするなどしてから、") +
                    pad + crlf + rt::sj(u8"本ﾌﾟﾛｸﾞﾗﾑの再セットアップを行って下さい。"));
            return;
        }
        case rt::err::DeadObject: {
            const rt::Bytes pad = rt::sj(u8"　　　　　");
            endWithTwoBoxes(q, q.results.FORM10, "ER_1017",
                            rt::sj(u8"マスタファイルに関するエラーが発生しました。") + crlf +
                                rt::sj(u8"いずれかのマスタファイルが変更されている可能性があります。") + pad + crlf +
                                rt::sj(u8"本プログラムを再起動してマスタファイルを修復する必要があります。"),
                            rt::sj(u8"本プログラムを再起動して下さい。") + pad + crlf);
            return;
        }
        default:
            // Every other error: the abandoned procedure's remaining steps are skipped, the
            // program goes on.
            return;
    }
}

}  // namespace shell

void armErrorHandler(Quorvex& q) {
    q.rt.armProgramHandler([&q](int number) { shell::programErrorHandler(q, number); });
}

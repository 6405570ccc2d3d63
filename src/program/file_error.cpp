/*
 * Shows the single file-error box: a fixed message, a line break, then the file's name.
 */
#include "program/file_error.hpp"

#include "rt/text.hpp"

void reportFileError(Quorvex& q, const rt::Bytes& fileName, rt::Form* owner) {
    q.rt.messageBox(owner, "ERROR", rt::sj(u8"ファイルに関するエラーが発生しました。") + "\r\n" + fileName, rt::box::Ok,
                    rt::box::IconInformation);
}

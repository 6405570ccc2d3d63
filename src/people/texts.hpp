/*
 * Fixed message-box titles and texts for the patient and staff masters, grouped by the window or
 * check that shows them. Each is a UTF-8 char8_t array, and callers such as the staff window
 * convert it with rt::sj before passing it to messageBox.
 */
#pragma once
// The titles and texts of the boxes of the patient and staff masters, byte for byte: the
// trailing blanks belong to the texts.
#include "rt/bytes.hpp"

namespace people::texts {

// Birthday refusals.
inline constexpr char8_t kBadBirthdayTitle[] = u8"BAD BIRTHDAY!";
inline constexpr char8_t kBirthdayFormat[] = u8"生年月日の書式が違います。         ";
inline constexpr char8_t kBirthdayFuture[] = u8"生年月日の設定に誤りがあります。         ";
inline constexpr char8_t kMasterBirthdayTitle[] = u8"BAD NAME";
// kTakeOverTitle and kTakeOverFormat are what LIST3_DBLCLICK shows on FORM9 when a patient's
// birthday is not accepted; the header is left as it was.
inline constexpr char8_t kTakeOverTitle[] = u8"bad name";
inline constexpr char8_t kTakeOverFormat[] = u8"生年月日の書式が違います。    ";

// The list windows.
inline constexpr char8_t kNoDataTitle[] = u8"NO DATA";
// recordStaffName shows this when the trimmed name field is empty, and then reads and writes
// nothing.
inline constexpr char8_t kNoData[] = u8"未入力です !    ";
inline constexpr char8_t kNotSelectTitle[] = u8"not select";
// The padding here and in kNowhereToInsert is full-width blanks, not ASCII ones, so each blank
// takes three bytes in UTF-8.
inline constexpr char8_t kNothingToDelete[] = u8"削除する項目が選択されていません。　　　　　　　";
inline constexpr char8_t kNowhereToInsert[] = u8"挿入箇所が選択されていません。　　　　　　　";
// This title and kDeleteQuestion make up the YesNo box of staffListDoubleClick. Only a Yes answer
// removes the row and renumbers the names left.
inline constexpr char8_t kDeleteTitle[] = u8"DELETE";
inline constexpr char8_t kDeleteQuestion[] = u8"選択した項目を削除してよろしいですか ?     ";
inline constexpr char8_t kInsertTitle[] = u8"INSERT";
inline constexpr char8_t kInsertQuestion[] = u8"選択した項目の前にこのデータを挿入します。よろしいですか ?       ";
inline constexpr char8_t kFileFullTitle[] = u8"FILE FULL";
inline constexpr char8_t kFileFull[] =
    u8"ファイルの容量が満杯です。\r\n"
    u8"本プログラムのフォルダ内のZornak_Fフォルダを移動するかバックアップした後、名簿ファイルを消去して下さい。     "
    u8"\r\n"
    u8"または、不要なデータを削除して下さい。";
// A staff list is full: it holds at most 200 names.
inline constexpr char8_t kStaffListFull[] =
    u8"このリストに登録できる名前は200件までです。\r\n"
    u8"先に不要な名前を削除して下さい。     ";
inline constexpr char8_t kAlreadyDeletedTitle[] = u8"File Already Delete";
inline constexpr char8_t kAlreadyDeleted[] = u8"ファイルは既に削除されています。               ";
inline constexpr char8_t kClearTitle[] = u8"File All Delete";
// Two lines joined by "\r\n", each padded with its own trailing blanks.
inline constexpr char8_t kClearQuestion[] =
    u8"受検者マスタ・ファイルの全データベースを削除します。                           \r\n"
    u8"よろしいですか？                     ";
inline constexpr char8_t kClearAgain[] = u8"本当によろしいですか？            ";

// The staff-list captions.
inline constexpr char8_t kCaptionTitle[] = u8"ｵﾌﾟｼｮﾝ項目の入力";
inline constexpr char8_t kCaptionPrompt[] = u8"項目名を入力して下さい。";
inline constexpr char8_t kCaptionTooLong[] = u8"項目名が長すぎます。       ";

// The pointer hints.
inline constexpr char8_t kSexHintTitle[] = u8"性別";
// The leading "\r\n" puts the hint one line below the top of the box; kBirthdayHint opens the same
// way.
inline constexpr char8_t kSexHint[] = u8"\r\n性別は数値で入力して下さい(男：1,女：2)。";
inline constexpr char8_t kBirthdayHintTitle[] = u8"生年月日";
inline constexpr char8_t kBirthdayHint[] =
    u8"\r\n( 生年月日の入力例 )\r\n\r\n S29.1.8  or s29/1/8 \r\n M29.01.08  or m29/01/08 ";

}  // namespace people::texts

// The data-folder window FORM3: the folder that holds the result folder "Zornak_F" is chosen
// here and recorded in "DISCRIPT" (results/data_folder_file.hpp).
#include "shell/data_folder.hpp"

#include <array>

#include "program/drawing.hpp"
#include "program/windows.hpp"
#include "results/data_folder_file.hpp"
#include "rt/files.hpp"
#include "rt/text.hpp"

namespace {

// The pending choice: shown, never typed into.
constexpr const char* kFolderField = "EDIT89";

// Gives the main window back after the data-folder window.
void closeDataFolderWindow(Quorvex& q) { closeIntoMainWindow(q, q.shell.FORM3, KeyField::Focused); }

// Whether the folder name already ends in its separator "\" (a drive root such as "C:\"). The
// second byte of a double-byte character can be 0x5C ("ソ" is 0x83 0x5C) and is no separator.
bool endsInSeparator(const rt::Bytes& folder) {
    return !folder.empty() && folder.back() == '\\' &&
           rt::cutAtCharBoundary(folder, folder.size() - 1).size() == folder.size() - 1;
}

void refuseFolder(Quorvex& q) {
    q.rt.messageBox(q.shell.FORM3, "bad folder", rt::sj(u8"この場所ではファイルを操作できません。   "), rt::box::Ok,
                    rt::box::IconInformation);
}

const std::array<ControlCaption, 5> kCaptions = {{
    {kFolderField, 16, u8""},
    {"BUTTON158", 18, u8"CANCEL"},
    {"BUTTON159", 18, u8"RECORD"},
    {"BUTTON160", 18, u8"CREATE"},
    {"BUTTON247", 16, u8"clear"},
}};

struct Label {
    const char8_t* text;
    float size;
    bool bold, italic;
    float x, y;    // the text; its shadow lies one pixel right and below
    int faceMode;  // intensity of the text's own colour 0
};
const std::array<Label, 6> kLabels = {{
    {u8"DATA FOLDER", 32, true, true, 226, 5, 0},
    {u8"data folder ：", 20, false, true, 65, 30, 4},
    {u8"* データの保存先フォルダを設定して下さい。", 14, false, false, 30, 107, 4},
    {u8"  データ保存用の ｢Zornak_F｣ フォルダを作成しますので、このフォルダの直近上位の", 14, false, false, 30, 127, 4},
    {u8"  フォルダまたはドライブを選択して下さい。", 14, false, false, 30, 147, 4},
    {u8"  ( 初期状態では、本プログラムのカレントフォルダ内に既に設定されています。)", 14, false, false, 30, 167, 4},
}};

}  // namespace

void FORM3_START(Quorvex& q) {
    rt::Form& form = *q.shell.FORM3;
    rt::Canvas& c = form.canvas();
    rt::Picture panel;
    panel.loadResource("pnel5");
    c.bitBlt(0, 0, 650, 300, panel, 70, 170);

    q.shell.EDIT89 = rt::ControlRef(form.control(kFolderField));
    captionControls(form, kCaptions);
    c.setFontName(draw::mincho());
    for (const Label& l : kLabels) {
        c.setFontSize(l.size);
        c.setFontBold(l.bold);
        c.setFontItalic(l.italic);
        draw::shadowed(c, l.x, l.y, rt::sj(l.text), 0, l.faceMode);
    }

    results::readDataFolderRecord(q, &form);
    if (!rt::trim(q.results.DATA_FOLDER).empty()) q.shell.EDIT89->setText(q.results.DATA_FOLDER);
}

// CREATE: the chosen folder waits in EDIT89 until RECORD; CANCEL leaves the recorded one in force.
void BUTTON160_ON(Quorvex& q) {
    rt::Bytes path = q.rt.dialogs().browseFolder(q.shell.FORM3).value_or("");  // "": cancelled
    if (path.empty() || path == rt::kNameNotRepresentable) return;             // a name cp932 cannot hold: as cancelled
    for (const char* refused : {"\\Program Files", "\\Windows"}) {
        if (rt::instr(1, rt::trim(path), refused) == 0) continue;
        path.clear();
        refuseFolder(q);
    }
    if (rt::trim(path).empty()) return;
    const rt::Bytes folder = endsInSeparator(path) ? path : path + "\\";
    q.shell.EDIT89->setText(folder);
}

// RECORD: the result folder is made first; only when it is there is the choice recorded and put
// in force. A failure keeps the window open with the old data folder in force.
void BUTTON159_ON(Quorvex& q) {
    rt::Form& form = *q.shell.FORM3;
    ResultsState& r = q.results;
    const rt::Bytes chosen = rt::trim(q.shell.EDIT89->text());
    form.setImeMode(2);
    const rt::Bytes inForce = r.DATA_FOLDER;
    bool recorded = false;
    try {
        const rt::Bytes results = chosen + "Zornak_F";
        if (!rt::folderExists(results)) rt::makeFolder(results);
        r.DATA_FOLDER = chosen;
        recorded = results::dataFolderFile().writeOrRaise(q, &form);
    } catch (const rt::Error&) {
        r.DATA_FOLDER = inForce;
        q.rt.messageBox(&form, "ERROR",
                        rt::sj(u8"このドライブの準備ができていません。またはこのファイルディスクリプタは不適当です。"),
                        rt::box::Ok, rt::box::IconInformation);
        return;
    }
    r.DATA_FOLDER = inForce;
    if (!recorded) return;                             // a record that could not be read is never replaced
    if (chosen != r.DATA_FOLDER) r.RESULT_LOADED = 0;  // no overwrite across folders
    r.DATA_FOLDER = chosen;
    closeDataFolderWindow(q);
}

void BUTTON158_ON(Quorvex& q) {
    q.shell.FORM3->setImeMode(2);
    closeDataFolderWindow(q);
}

void BUTTON247_ON(Quorvex& q) { q.shell.EDIT89->setText(""); }

void EDIT89_SETFOCUS(Quorvex& q) {
    q.shell.FORM3->setImeMode(2);
    q.shell.FORM3->focusSelf();
}

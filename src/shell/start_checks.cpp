// The environment checks of the main window's first start: the run-time libraries, the install
// location and the display width.
#include <array>

#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/start_checks.hpp"

namespace {

// Every message of these checks goes through here, so each one is an information box with a single
// OK button and no owner window.
void okBox(Quorvex& q, const rt::Bytes& title, const rt::Bytes& text) {
    q.rt.messageBox(nullptr, title, text, rt::box::Ok, rt::box::IconInformation);
}

const rt::Bytes kCrLf = "\r\n";

}  // namespace

namespace shell {

// The box and the set-up launch follow as soon as any one of the four libraries is absent; with
// all four present it returns before showing anything, and in no case does it end the program.
void checkRuntimeLibraries(Quorvex& q) {
    static const std::array<const char*, 4> kLibraries = {"\\F1A0RI63.dll", "\\F1A0RN63.dll", "\\F1A0RO63.dll",
                                                          "\\F1A0RW63.dll"};
    // Each library name begins with a backslash, so it is appended straight to the system folder
    // to make a full path.
    const rt::Bytes system = q.rt.env().systemFolder();
    int missing = 0;
    for (const char* library : kLibraries)
        if (!q.rt.env().runtimeLibraryPresent(system + library)) ++missing;
    if (missing == 0) return;
    // The maker's set-up program installs them; it finds its start token on the clipboard.
    okBox(q, rt::sj(u8"システムの初期設定"),
          rt::sj(u8"本プログラムを良好に稼動するためにシステムの初期設定を") + kCrLf + rt::sj(u8"行います。") + kCrLf +
              rt::sj(u8"(この操作は１度実施すれば次回から必要ありません) "));
    // The main window gives up topmost before the launch so the started program can come in front,
    // and the last line activates it again.
    rt::Form& main = *q.program.MAINFORM;
    main.setTopmost(false);
    q.rt.waitTicks(2);
    // The clipboard is cleared first so that only the token is on it when the set-up program reads
    // it.
    q.rt.clipboard().clear();
    q.rt.clipboard().setText("GN_X_AVIJ");
    q.rt.shell().startProgram("Vantoq.EXE");
    q.rt.waitTicks(2);
    main.activate();
}

// Example: version "6.1" and "C:\Program Files (x86)\Quorvex" contains "\PROGRAM FILES", so the
// rule applies; its right 22 bytes, "FILES (X86)\QUORVEX" with what precedes it, do not equal the
// 22-byte install folder, so it is refused. Below version 6 any folder is accepted.
bool installLocationAccepted(const rt::Bytes& versionValue, const rt::Bytes& currentFolder) {
    // From version 6.0 on, a folder below "Program Files" must be exactly "...\Program Files\Quorvex".
    const rt::Bytes installFolder = "\\PROGRAM FILES\\QUORVEX";
    const bool applies = rt::val(versionValue) >= 6 &&
                         rt::instr(1, rt::upperAscii(currentFolder), "\\PROGRAM FILES") > 0;
    return !applies ||
           rt::right(rt::upperAscii(rt::trim(currentFolder)), static_cast<long>(installFolder.size())) == installFolder;
}

void checkInstallLocation(Quorvex& q) {
    // On refusal the two boxes come one after the other and the program ends with code 1.
    if (installLocationAccepted(q.shell.OS_VERSION_VALUE_TEXT, q.rt.env().currentFolder())) return;
    static const std::array<const char8_t*, 7> kLines = {
        u8"「Program files」内に新しいフォルダを作成せずにインストール",
        u8"して下さい。",
        u8"「Program files」内にインストールする場合は、本プログラムの",
        u8"カレントフォルダは､「\\Program files\\Quorvex」以外設定で",
        u8"きません。",
        u8"本プログラムをアンインストールして、「Program files」以外の",
        u8"フォルダまたは、上記のように再インストールして下さい。",
    };
    rt::Bytes text;
    // The lines are joined with CR LF, with no break before the first line.
    for (const char8_t* line : kLines) text += (text.empty() ? "" : kCrLf) + rt::sj(line);
    okBox(q, "BAD INSTALL!", text);
    okBox(q, "END!", rt::sj(u8"プログラムを終了します。   "));
    q.rt.endProgram(1);
}

// Widths of 1020 and above pass; anything narrower gets the box and ends the program with code 1.
void checkScreenWidth(Quorvex& q) {
    if (q.rt.env().screenWidth() >= 1020) return;
    okBox(q, "Bad PC-system for this program",
          rt::sj(u8"現在のディスプレイの解像度ではこのプログラムは使用できません。") + kCrLf +
              rt::sj(u8"ディスプレイの解像度は1024×768ドット以上でご使用下さい。") + rt::Bytes(18, ' '));
    q.rt.endProgram(1);
}

}  // namespace shell

// The wave sounds offered for counting: the files below the media folder, the chooser COMBO3,
// the stored choice, and the operator's pick.
#include "shell/wave_chooser.hpp"

#include "program/windows.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "rt/dirs.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "rt/textlist.hpp"

namespace {

constexpr int kMaxSoundFiles = 1000;
constexpr size_t kMaxFilesPerFolder = 20000;
constexpr size_t kLongestPath = 190;

}  // namespace

namespace shell {

bool isOfferedSound(const rt::Bytes& path) {
    // Byte searches over the whole path, folders included, in this order.
    if (rt::trim(path).size() > kLongestPath) return false;
    if (rt::instr(1, path, "mid") > 0 || rt::instr(1, path, "MID") > 0) return false;
    return rt::instr(1, path, "WAV") > 0 || rt::instr(1, path, "wav") > 0;
}

int storedSoundEntry(const rt::Bytes& slot, int lastEntry) {
    const double v = rt::val(slot);
    if (v > lastEntry || rt::trim(slot).empty()) return 0;
    // A negative stored number names no entry: no sound, as for one beyond the list.
    if (v <= -0.5) return 0;
    return rt::toInt32(v);
}

}  // namespace shell

void collectSoundFiles(Quorvex& q) {
    ShellState& s = q.shell;
    q.program.MAINFORM->setPointer(2);
    s.SOUND_FILE_LIST.fill("");
    const rt::Bytes windows = q.rt.env().windowsFolder();
    const rt::Bytes folderListFile = windows + "\\TEMP\\dirs.txt";
    rt::listSubfolders(windows + "\\media", folderListFile);
    s.SOUND_FILE_COUNT = 0;
    // A list that cannot be read ends the collection here (the error goes to the program-wide
    // handler, which passes it over); start-up goes on with an empty list.
    rt::TextListReader folders(folderListFile);
    while (!folders.atEnd()) {
        const rt::Bytes folder = folders.readLine();
        bool overflow = false;
        const std::vector<rt::Bytes> paths = rt::fileNames(folder, kMaxFilesPerFolder, overflow);
        if (overflow) continue;  // a folder with more files than that adds nothing
        for (const rt::Bytes& path : paths) {
            if (!shell::isOfferedSound(path) || s.SOUND_FILE_COUNT >= kMaxSoundFiles) continue;
            ++s.SOUND_FILE_COUNT;
            s.SOUND_FILE_LIST(s.SOUND_FILE_COUNT) = path;
        }
    }
}

void fillSoundChooser(Quorvex& q) {
    ShellState& s = q.shell;
    setMinchoFace(*s.COMBO3, 14);
    // Entry 0 is empty (no sound), then the list.
    std::vector<rt::Bytes> entries(1);
    entries.reserve(static_cast<size_t>(s.SOUND_FILE_COUNT) + 1);
    for (int k = 1; k <= s.SOUND_FILE_COUNT; ++k) entries.push_back(s.SOUND_FILE_LIST(k));
    s.COMBO3->setItems(std::move(entries));
}

void applyStoredSound(Quorvex& q) {
    rt::Control& chooser = *q.shell.COMBO3;
    const int entry = shell::storedSoundEntry(kisodata::waveSound(q.program), chooser.itemCount() - 1);
    chooser.setSelection(entry);
    q.counting.WAVE_FILE = rt::trim(chooser.item(chooser.selection()));
}

void COMBO3_CHANGE(Quorvex& q) {
    rt::Control& chooser = *q.shell.COMBO3;
    q.counting.WAVE_FILE = rt::trim(chooser.item(chooser.selection()));
    kisodata::waveSound(q.program) = rt::str(chooser.selection());
    KISODATA_SAVE(q);
    EDI7_FOCUSIDOU(q);
}

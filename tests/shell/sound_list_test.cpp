// The wave sounds offered for counting: which paths are offered, in which order, which entry a
// stored choice selects, and what a pick stores.
#include <filesystem>

#include "running_fixture.hpp"
#include "shell/wave_chooser.hpp"

namespace {

using testing_support::Harness;
using testing_support::RunningProgram;

// Each case pairs a path with whether isOfferedSound accepts it. The cases pin these rules: the
// extension must be all "WAV" or all "wav"; "mid" anywhere in the path, even inside a folder name,
// rejects it; "wav" anywhere else is enough. The length limit is 190 bytes after the surrounding
// blanks are dropped, counted in encoded bytes, so 186 x's plus ".wav" pass, and a double-byte
// character plus 184 x's plus ".wav" reach the same 190.
TEST(SoundList, WhichPathsAreOffered) {
    const rt::Bytes media = "WINDOWS\\media\\";
    const struct {
        rt::Bytes path;
        bool offered;
    } cases[] = {
        {media + "chimes.wav", true},
        {media + "TADA.WAV", true},
        {media + "Tada.Wav", false},  // neither "WAV" nor "wav"
        {media + "flourish.mid", false},
        {media + "humid\\rain.wav", false},  // "mid" anywhere in the path
        {media + "MIDI\\ding.wav", false},
        {media + "wavetable\\readme.txt", true},                  // "wav" in a folder name
        {std::string(186, 'x') + ".wav", true},                   // 190 bytes
        {std::string(187, 'x') + ".wav", false},                  // 191 bytes
        {"  " + std::string(186, 'x') + ".wav  ", true},          // blanks around do not count
        {rt::sj(u8"音") + std::string(184, 'x') + ".wav", true},  // a double-byte character counts 2
        {rt::sj(u8"音") + std::string(185, 'x') + ".wav", false},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::isOfferedSound(c.path), c.offered) << rt::toUtf8(c.path);
}

// storedSoundEntry turns slot text and the last entry index into an entry. Blank, zero, negative
// or non-numeric text gives 0, and so does anything with `last` at 0. Trailing blanks are ignored.
// Values round half up (2.5 gives 3, 2.4 gives 2). A value above `last` gives 0 even when it would
// round down to `last`, as "3.2" and "3.4" show.
TEST(SoundList, WhichEntryAStoredChoiceSelects) {
    const struct {
        const char* slot;
        int last;
        int entry;
    } cases[] = {
        {"", 3, 0},
        {"   ", 3, 0},
        {"0", 3, 0},
        {"3", 3, 3},
        {"3"
         "                             ",
         3, 3},
        {"4", 3, 0},
        {"2.4", 3, 2},
        {"2.5", 3, 3},
        {"3.2", 3, 0},
        {"3.4", 3, 0},
        {"2.6", 3, 3},
        {"-0.4", 3, 0},
        {"-1", 3, 0},
        {"-99999999999", 3, 0},
        {"1", 0, 0},
        {"abc", 3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::storedSoundEntry(c.slot, c.last), c.entry) << "\"" << c.slot << "\"";
}

// Seven media files are laid out, and a stored choice of "2" sits in slot 50 of KISODATA. The
// empty entry comes first, then the top-level files in name order, then the subfolders' files with
// "A" before "sub". Tada.Wav, flourish.mid and humid\d.wav are left out, so entry 2 is b.wav.
TEST(SoundList, TheChooserOffersTheMediaFilesInNameOrderAndAppliesTheStoredChoice) {
    RunningProgram r([](Harness& h) {
        // The run writes dirs.txt into WINDOWS/TEMP, read back below, so the folder exists before
        // start-up.
        std::filesystem::create_directories(h.folder.path() / "WINDOWS/TEMP");
        for (const char* f : {"media/b.wav", "media/a.WAV", "media/Tada.Wav", "media/flourish.mid", "media/sub/c.wav",
                              "media/humid/d.wav", "media/A/e.wav"})
            h.folder.write(std::string("WINDOWS/") + f, "RIFF");
        std::string record(2000, '\0');
        // Slot 50 starts at byte 50 * 30 = 1500 and is 30 bytes wide, blank-padded.
        record.replace(50 * 30, 30, "2" + std::string(29, ' '));
        h.folder.write("XR_SYSTEM/KISODATA", record);
    });
    ASSERT_TRUE(r.started);
    const rt::Bytes m = "WINDOWS\\media";
    const std::vector<rt::Bytes> expected = {"", m + "\\a.WAV", m + "\\b.wav", m + "\\A\\e.wav", m + "\\sub\\c.wav"};
    rt::Control& chooser = r.control("COMBO3");
    EXPECT_EQ(chooser.items(), expected);
    EXPECT_EQ(chooser.selection(), 2);
    EXPECT_EQ(r.h.q->counting.WAVE_FILE, m + "\\b.wav");
    // dirs.txt lists the media folder and every subfolder, humid included, each ending in CRLF,
    // with a single \x1a byte after the last.
    EXPECT_EQ(r.h.folder.read("WINDOWS/TEMP/dirs.txt"),
              m + "\r\n" + m + "\\A\r\n" + m + "\\humid\r\n" + m + "\\sub\r\n\x1a");

    // A pick plays nothing and stores its position in slot 50 of "KISODATA".
    chooser.userSelect(4);
    // One pass of the loop lets the pick be handled before its effects are checked.
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.h.q->counting.WAVE_FILE, m + "\\sub\\c.wav");
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/KISODATA").substr(50 * 30, 30), "4" + std::string(29, ' '));
    EXPECT_TRUE(r.h.svc.media.commands.empty());
    // After the pick, focus is back on the count entry box.
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
}

// With only WINDOWS/TEMP present, dirs.txt still names the media folder, and the chooser holds
// nothing but its empty entry.
TEST(SoundList, NoMediaFolderOffersTheEmptyEntryAlone) {
    RunningProgram r([](Harness& h) { std::filesystem::create_directories(h.folder.path() / "WINDOWS/TEMP"); });
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.control("COMBO3").items(), std::vector<rt::Bytes>{""});
    EXPECT_EQ(r.h.folder.read("WINDOWS/TEMP/dirs.txt"), "WINDOWS\\media\r\n\x1a");
    EXPECT_EQ(r.h.q->counting.WAVE_FILE, "");
}

}  // namespace

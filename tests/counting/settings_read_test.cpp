// The counting settings read at start-up: the sound flag and its box, and the KISODATA slots
// kept as stored.
#include <gtest/gtest.h>

#include "counting/sound_switch.hpp"
#include "program/kisodata_file.hpp"
#include "support/prepared_window.hpp"
#include "support/stored_settings.hpp"

namespace {

using namespace testing_support;
using Prepared = PreparedWindow;

// A positive number turns the sound on: "1" and "2" read as on, while "0", "-1", blanks and
// letters read as off. A full-width blank before the digit is dropped from the flag text, so that
// case still turns the sound on.
TEST(SettingsRead, SoundFlagAndItsBox) {
    const FlagCase cases[] = {
        {"missing", missing(), "", 0},
        {"empty", content(""), "", 0},
        {"1", content(flagRecord("1", 3, 256)), "1", 1},
        {"0", content(flagRecord("0", 3, 256)), "0", 0},
        {"2", content(flagRecord("2", 3, 256)), "2", 1},
        {"-1", content(flagRecord("-1", 3, 256)), "-1", 0},
        {"blanks", content(flagRecord("", 3, 256)), "", 0},
        {"letters", content(flagRecord("on", 3, 256)), "on", 0},
        {"full-width blanks around 1",
         content(flagRecord("\x81\x40"
                            "1",
                            3, 256)),
         "1", 1},
        {"a folder of that name", folder(), "", 0, true},
        {"shorter than a record", content("1"), "", 0, true},
    };
    // Each case is stored at "XR_SYSTEM/sound" and read with readSoundSwitch. The two lambdas then
    // give SOUND_ON and the state of the CHECK33 box, and both are compared with that case's
    // expected values.
    expectFlagReads<Prepared>(
        "XR_SYSTEM/sound", cases, readSoundSwitch, [](Quorvex& q) { return q.counting.SOUND_ON; },
        [](Quorvex& q) { return q.counting.CHECK33->check(); });
}

TEST(SettingsRead, KisodataSlotsAreKeptAsStored) {
    // Slot n takes the 30 bytes from offset 30*n: slot 1 is at 30, slot 2 at 60, slot 50 at 1500
    // and slot 60 at 1800-1829. The x's at 0-29 and "trail" at 1830 fall outside every slot.
    std::string record(2000, ' ');
    record.replace(0, 30, std::string(30, 'x'));   // before slot 1: not read
    record.replace(30, 6, "Neutro");               // slot 1: a short name
    record.replace(60, 30, std::string(30, 'N'));  // slot 2: the whole slot
    record.replace(1500, 3, "3  ");                // slot 50
    record.replace(1800, 4, "keep");               // slot 60: loaded to be written back
    record.replace(1830, 5, "trail");              // after slot 60: not read
    Prepared h;
    // The 2000 'y' bytes lie past slot 60, so none of them may show in any slot.
    h.folder.write("XR_SYSTEM/KISODATA", record + std::string(2000, 'y'));
    readKisodata(*h.q);
    const ProgramState& p = h.q->program;
    // Each slot keeps its stored 30 bytes, trailing blanks included. Slot 3 was never written and
    // stays all blanks.
    EXPECT_EQ(p.KISODATA_FIELD(1), "Neutro" + std::string(24, ' '));
    EXPECT_EQ(p.KISODATA_FIELD(2), std::string(30, 'N'));
    EXPECT_EQ(p.KISODATA_FIELD(3), std::string(30, ' '));
    EXPECT_EQ(p.KISODATA_FIELD(50), "3" + std::string(29, ' '));
    EXPECT_EQ(p.KISODATA_FIELD(60), "keep" + std::string(26, ' '));
    EXPECT_TRUE(p.KISODATA_LOADED);
    // A good read raises no box.
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());
}

}  // namespace

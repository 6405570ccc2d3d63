// The settings records read at start-up: what each stored value gives, what a missing, empty,
// short, damaged or unreadable file gives, and that start-up never rewrites a settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "rt/text.hpp"
#include "prepared_window.hpp"
#include "counting/kisodata_file.hpp"
#include "counting/sound_switch.hpp"
#include "groups/display_mode.hpp"
#include "histogram/chart_face.hpp"
#include "histogram/chart_switch.hpp"
#include "keys/key_assignment.hpp"
#include "keys/key_display.hpp"
#include "shell/facility_names.hpp"

using testing_support::Harness;

namespace {

using Prepared = testing_support::PreparedWindow;

// What lies at a settings file's place before start-up.
struct Stored {
    enum Kind { Missing, Folder, Content } kind = Missing;
    std::string bytes;
};
Stored missing() { return {}; }
Stored folder() { return {Stored::Folder, {}}; }
Stored content(std::string bytes) { return {Stored::Content, std::move(bytes)}; }

// A one-field record as its writer stores it: the text blank-padded to `width`, zeros after.
std::string flagRecord(const std::string& text, size_t width, size_t length) {
    std::string r = text + std::string(width - text.size(), ' ');
    return r + std::string(length - r.size(), '\0');
}

void place(Harness& h, const std::string& file, const Stored& s) {
    if (s.kind == Stored::Folder) std::filesystem::create_directories(h.folder.path() / file);
    if (s.kind == Stored::Content) h.folder.write(file, s.bytes);
}

// The file is as start-up found it; `createdEmpty`: a missing file is left behind empty.
void expectUntouched(Harness& h, const std::string& file, const Stored& s, bool createdEmpty, const std::string& what) {
    const auto p = h.folder.path() / file;
    switch (s.kind) {
        case Stored::Missing:
            EXPECT_EQ(std::filesystem::exists(p), createdEmpty) << what;
            if (createdEmpty) {
                EXPECT_EQ(std::filesystem::file_size(p), 0u) << what;
            }
            break;
        case Stored::Folder: EXPECT_TRUE(std::filesystem::is_directory(p)) << what; break;
        case Stored::Content: EXPECT_EQ(h.folder.read(file), s.bytes) << what; break;
    }
}

// Exactly one "ERROR" box naming the file when it could not be read, none otherwise.
void expectErrorBoxFor(Harness& h, const char* programName, bool expected, const std::string& what) {
    const auto& boxes = h.svc.dialogs.boxes;
    if (!expected) {
        EXPECT_TRUE(boxes.empty()) << what;
        return;
    }
    ASSERT_EQ(boxes.size(), 1u) << what;
    EXPECT_EQ(boxes[0].title, "ERROR") << what;
    EXPECT_EQ(boxes[0].text, rt::sj(u8"ファイルに関するエラーが発生しました。") + "\r\n" + programName) << what;
}

TEST(SettingsRead, GroupDisplayModeAndItsBoxes) {
    struct Case {
        const char* what;
        Stored stored;
        const char* mode;
        int check45;
        bool damaged = false;
    };
    const Case cases[] = {
        {"missing", missing(), "1", 1},
        {"a folder of that name", folder(), "1", 1},
        {"empty", content(""), "1", 1},
        // A short record is damaged: reported, the default kept.
        {"shorter than a record", content("0"), "1", 1, true},
        {"1", content(flagRecord("1", 3, 256)), "1", 1},
        {"0", content(flagRecord("0", 3, 256)), "0", 0},
        // Anything but 1 shows the sums as counts, and the mode says so too.
        {"2", content(flagRecord("2", 3, 256)), "0", 0},
        {"blanks", content(flagRecord("", 3, 256)), "0", 0},
        {"letters", content(flagRecord("abc", 3, 256)), "0", 0},
        {"not cp932", content(flagRecord("\x81\xff\x81", 3, 256)), "0", 0},
        {"several records", content(flagRecord("1", 3, 256) + flagRecord("0", 3, 256)), "1", 1},
    };
    for (const Case& c : cases) {
        Prepared h;
        place(h, "XR_SYSTEM/SUMOI_HYOU", c.stored);
        readGroupDisplayMode(*h.q);
        EXPECT_EQ(h.q->groups.GROUP_DISPLAY_MODE, c.mode) << c.what;
        EXPECT_EQ(h.q->shell.CHECK45->check(), c.check45) << c.what;
        EXPECT_EQ(h.q->shell.CHECK46->check(), 1 - c.check45) << c.what;
        EXPECT_EQ(h.q->groups.DISPLAY_MODE_LOADED, !c.damaged) << c.what;
        expectUntouched(h, "XR_SYSTEM/SUMOI_HYOU", c.stored, false, c.what);
        expectErrorBoxFor(h, "XR_SYSTEM\\SUMOI_HYOU", c.damaged, c.what);
    }
}

TEST(SettingsRead, SoundFlagAndItsBox) {
    struct Case {
        const char* what;
        Stored stored;
        const char* sound;
        int ticked;
        bool unreadable;
    };
    const Case cases[] = {
        {"missing", missing(), "", 0, false},
        {"empty", content(""), "", 0, false},
        {"1", content(flagRecord("1", 3, 256)), "1", 1, false},
        {"0", content(flagRecord("0", 3, 256)), "0", 0, false},
        {"2", content(flagRecord("2", 3, 256)), "2", 1, false},
        {"-1", content(flagRecord("-1", 3, 256)), "-1", 0, false},
        {"blanks", content(flagRecord("", 3, 256)), "", 0, false},
        {"letters", content(flagRecord("on", 3, 256)), "on", 0, false},
        {"full-width blanks around 1", content(flagRecord("\x81\x40" "1", 3, 256)), "1", 1, false},
        {"a folder of that name", folder(), "", 0, true},
        {"shorter than a record", content("1"), "", 0, true},
    };
    for (const Case& c : cases) {
        Prepared h;
        place(h, "XR_SYSTEM/sound", c.stored);
        readSoundSwitch(*h.q);
        EXPECT_EQ(h.q->counting.SOUND_ON, c.sound) << c.what;
        EXPECT_EQ(h.q->shell.CHECK33->check(), c.ticked) << c.what;
        expectUntouched(h, "XR_SYSTEM/sound", c.stored, true, c.what);
        expectErrorBoxFor(h, "XR_SYSTEM\\sound", c.unreadable, c.what);
    }
}

TEST(SettingsRead, KeyAssignmentTakesTheFirstByteOfEachTrimmedField) {
    struct Field {
        const char* what;
        std::string stored;  // the field, blank-padded to 10 bytes in the record
        std::string key;
    };
    const Field fields[] = {
        {"a letter", "a", "a"},
        {"three letters", "abc", "a"},
        {"blanks first", "  b", "b"},
        {"a full-width blank first", "\x81\x40x", "x"},
        {"blanks only", "", ""},
        {"a full-width letter", "\x82\x60", "\x82"},
        {"a half-width kana", "\xb1", "\xb1"},
        {"a zero byte first", std::string("\0z", 2), std::string(1, '\0')},
    };
    std::string record(1000, ' ');
    for (size_t f = 0; f < std::size(fields); ++f) {
        const int item = static_cast<int>(f) + 1;
        record.replace(20 * item, fields[f].stored.size(), fields[f].stored);   // add key
        record.replace(20 * item + 10, 1, "Z");                                  // subtract key
    }
    Prepared h;
    h.folder.write("XR_SYSTEM/KEYBOAD", record);
    readKeyAssignment(*h.q);
    const KeysState& k = h.q->keys;
    std::string assigned;
    for (size_t f = 0; f < std::size(fields); ++f) {
        const int item = static_cast<int>(f) + 1;
        EXPECT_EQ(k.ADD_KEY(item), fields[f].key) << fields[f].what;
        EXPECT_EQ(k.SUBTRACT_KEY(item), "Z") << fields[f].what;
        assigned += fields[f].key + "Z";
    }
    for (int item = 9; item <= 32; ++item) EXPECT_EQ(k.ADD_KEY(item), "") << item;
    EXPECT_EQ(k.ASSIGNED_KEYS, assigned);
    EXPECT_TRUE(k.KEY_ASSIGN_LOADED);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), record);
}

TEST(SettingsRead, KisodataSlotsAreKeptAsStored) {
    std::string record(2000, ' ');
    record.replace(0, 30, std::string(30, 'x'));                 // before slot 1: not read
    record.replace(30, 6, "Neutro");                             // slot 1: a short name
    record.replace(60, 30, std::string(30, 'N'));                // slot 2: the whole slot
    record.replace(1500, 3, "3  ");                              // slot 50
    record.replace(1800, 4, "keep");                             // slot 60: loaded to be written back
    record.replace(1830, 5, "trail");                            // after slot 60: not read
    Prepared h;
    h.folder.write("XR_SYSTEM/KISODATA", record + std::string(2000, 'y'));
    readKisodata(*h.q);
    const CountingState& c = h.q->counting;
    EXPECT_EQ(c.KISODATA_FIELD(1), "Neutro" + std::string(24, ' '));
    EXPECT_EQ(c.KISODATA_FIELD(2), std::string(30, 'N'));
    EXPECT_EQ(c.KISODATA_FIELD(3), std::string(30, ' '));
    EXPECT_EQ(c.KISODATA_FIELD(50), "3" + std::string(29, ' '));
    EXPECT_EQ(c.KISODATA_FIELD(60), "keep" + std::string(26, ' '));
    EXPECT_TRUE(c.KISODATA_LOADED);
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());
}

TEST(SettingsRead, HistogramSwitch) {
    struct Case {
        const char* what;
        Stored stored;
        const char* on;
        int ticked;
        bool unreadable;
    };
    const Case cases[] = {
        {"missing", missing(), "", 0, false},
        {"empty", content(""), "", 0, false},
        {"1", content(flagRecord("1", 10, 50)), "1", 1, false},
        {"0", content(flagRecord("0", 10, 50)), "0", 0, false},
        {"blanks", content(flagRecord("", 10, 50)), "", 0, false},
        {"full-width blanks around 1", content(flagRecord("\x81\x40" "1\x81\x40", 10, 50)), "1", 1, false},
        {"2: kept, box clear", content(flagRecord("2", 10, 50)), "2", 0, false},
        {"letters", content(flagRecord("yes", 10, 50)), "yes", 0, false},
        {"shorter than a record", content("1"), "", 0, true},
        {"a folder of that name", folder(), "", 0, true},
    };
    for (const Case& c : cases) {
        Prepared h;
        place(h, "XR_SYSTEM/HISTOG", c.stored);
        readHistogramSwitch(*h.q);
        EXPECT_EQ(h.q->histogram.HISTOGRAM_ON, c.on) << c.what;
        EXPECT_EQ(h.q->histogram.CHECK42->check(), c.ticked) << c.what;
        expectUntouched(h, "XR_SYSTEM/HISTOG", c.stored, true, c.what);
        expectErrorBoxFor(h, "XR_SYSTEM\\HISTOG", c.unreadable, c.what);
    }
}

TEST(SettingsRead, BarCountFromKisodata) {
    struct Case {
        std::string slot;
        const char* classes;
        const char* ticked;  // the one box ticked, or nullptr
    };
    const Case cases[] = {
        {"8", "8", "CHECK36"},        {"16", "16", "CHECK34"},   {"24", "24", "CHECK37"},
        {"32", "32", "CHECK35"},      {"", "16", "CHECK34"},     {"0", "16", "CHECK34"},
        {"abc", "16", "CHECK34"},     {"08", "08", "CHECK36"},   {"8.0", "8.0", "CHECK36"},
        {"12", "12", nullptr},        {"40", "40", nullptr},     {"16.5", "16.5", nullptr},
        {"\x81\x40" "24" + std::string(26, ' '), "24", "CHECK37"},
    };
    for (const Case& c : cases) {
        Prepared h;
        h.q->counting.KISODATA_FIELD(37) = c.slot;
        restoreBarCount(*h.q);
        EXPECT_EQ(h.q->histogram.HISTOGRAM_CLASSES, c.classes) << c.slot;
        EXPECT_EQ(h.q->counting.KISODATA_FIELD(37), c.slot);  // the default is never stored
        for (const char* box : {"CHECK34", "CHECK35", "CHECK36", "CHECK37"})
            EXPECT_EQ(h.rt->mainForm()->control(box).check(), c.ticked && std::string(box) == c.ticked ? 1 : 0)
                << c.slot << " " << box;
    }
}

TEST(SettingsRead, FacilityRecordFieldsAreKeptWhole) {
    std::string record;
    for (int k = 1; k <= 11; ++k) {
        std::string text = "field" + std::to_string(k);
        record += text + std::string(100 - text.size(), ' ');
    }
    record.replace(100, 100, std::string(100, 'M'));  // a field filled to its end
    record += std::string(100, 'z');                   // bytes 1100..1199: no field
    Prepared h;
    h.folder.write("XR_SYSTEM/sisetu", record);
    readFacilityRecord(*h.q);
    const ShellState& s = h.q->shell;
    EXPECT_EQ(s.FACILITY_NAME, "field1" + std::string(94, ' '));
    EXPECT_EQ(s.MEASUREMENT_NAME, std::string(100, 'M'));
    EXPECT_EQ(h.q->people.OPTION_LIST_CAPTION(1), "field3" + std::string(94, ' '));
    EXPECT_EQ(h.q->people.OPTION_LIST_CAPTION(2), "field4" + std::string(94, ' '));
    EXPECT_EQ(s.COMMENT_NAME(3), "field7" + std::string(94, ' '));
    EXPECT_EQ(s.IMAGE_FOLDER, "field8" + std::string(94, ' '));
    EXPECT_EQ(s.FACILITY_SPARE_TEXT(11), "field11" + std::string(93, ' '));
    EXPECT_TRUE(s.FACILITY_LOADED);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/sisetu"), record);
}

// The records of many fields: nothing is read from a missing, empty or short file; one that
// exists but cannot be read, or is shorter than its record, is reported and kept from being
// rewritten in this run.
TEST(SettingsRead, RecordsWithNothingToRead) {
    struct Reader {
        const char* file;
        const char* programName;
        void (*read)(Quorvex&);
        std::function<rt::Bytes(const Quorvex&)> loaded;  // everything the reader fills, joined
        std::function<bool(const Quorvex&)> rewritable;
    };
    const Reader readers[] = {
        {"XR_SYSTEM/KEYBOAD", "XR_SYSTEM\\KEYBOAD", readKeyAssignment,
         [](const Quorvex& q) {
             rt::Bytes all = q.keys.ASSIGNED_KEYS;
             for (int i = 1; i <= 32; ++i) all += q.keys.ADD_KEY(i) + q.keys.SUBTRACT_KEY(i);
             return all;
         },
         [](const Quorvex& q) { return q.keys.KEY_ASSIGN_LOADED; }},
        {"XR_SYSTEM/KISODATA", "XR_SYSTEM\\KISODATA", readKisodata,
         [](const Quorvex& q) {
             rt::Bytes all;
             for (int i = 1; i <= 60; ++i) all += q.counting.KISODATA_FIELD(i);
             return all;
         },
         [](const Quorvex& q) { return q.counting.KISODATA_LOADED; }},
        {"XR_SYSTEM/sisetu", "XR_SYSTEM\\sisetu", readFacilityRecord,
         [](const Quorvex& q) {
             const ShellState& s = q.shell;
             rt::Bytes all = s.FACILITY_NAME + s.MEASUREMENT_NAME + s.IMAGE_FOLDER;
             for (int k = 1; k <= 2; ++k) all += q.people.OPTION_LIST_CAPTION(k);
             for (int k = 1; k <= 3; ++k) all += s.COMMENT_NAME(k);
             for (int k = 9; k <= 11; ++k) all += s.FACILITY_SPARE_TEXT(k);
             return all;
         },
         [](const Quorvex& q) { return q.shell.FACILITY_LOADED; }},
    };
    struct Case {
        const char* what;
        Stored stored;
        bool unreadable;
    };
    const Case cases[] = {
        {"missing", missing(), false},
        {"empty", content(""), false},
        {"shorter than a record", content(std::string(40, ' ') + "Neutro q"), true},
        {"a folder of that name", folder(), true},
    };
    for (const Reader& r : readers) {
        for (const Case& c : cases) {
            const std::string what = std::string(r.file) + ", " + c.what;
            Prepared h;
            place(h, r.file, c.stored);
            r.read(*h.q);
            EXPECT_EQ(r.loaded(*h.q), "") << what;
            EXPECT_EQ(r.rewritable(*h.q), !c.unreadable) << what;
            expectUntouched(h, r.file, c.stored, true, what);
            expectErrorBoxFor(h, r.programName, c.unreadable, what);
        }
    }
}

TEST(SettingsRead, KeyDisplaySetting) {
    struct Case {
        const char* what;
        Stored stored;
        const char* flag;
    };
    const Case cases[] = {
        {"missing", missing(), "0"},
        {"empty", content(""), "0"},
        {"1", content(flagRecord("1", 3, 256)), "1"},
        {"2", content(flagRecord("2", 3, 256)), "2"},
        {"blanks", content(flagRecord("", 3, 256)), ""},
    };
    for (const Case& c : cases) {
        Prepared h;
        place(h, "XR_SYSTEM/key_di", c.stored);
        readKeyDisplaySetting(*h.q);
        EXPECT_EQ(h.q->keys.KEY_DISPLAY_FLAG, c.flag) << c.what;
        expectUntouched(h, "XR_SYSTEM/key_di", c.stored, true, c.what);
    }
}

}  // namespace

// Every settings file through its one description: the bytes of a record into the variables,
// the variables into the bytes, and a record that could not be read (a folder of that name, or
// a file shorter than one record) reported and never overwritten.
#include <gtest/gtest.h>

#include <filesystem>

#include "counting/kisodata_file.hpp"
#include "counting/sound_switch.hpp"
#include "groups/display_mode.hpp"
#include "histogram/chart_switch.hpp"
#include "keys/key_assignment.hpp"
#include "keys/key_display.hpp"
#include "results/data_folder_file.hpp"
#include "rt/text.hpp"
#include "shell/facility_names.hpp"
#include "support/fixture.hpp"

namespace {

using settings::Reading;
using settings::SettingsFile;
using testing_support::Harness;

const SettingsFile* const kFiles[] = {
    &kisodataFile(),  &soundSwitchFile(), &histogramSwitchFile(), &displayModeFile(),
    &facilityFile(),  &keyAssignmentFile(), &keyDisplayFile(),    &dataFolderFile(),
};

// Where the file lies in the test folder.
std::string pathOf(const SettingsFile& f) {
    std::string p = f.name();
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// A distinct text for field k that fits its width: "k3" or, for one-byte keys, one letter.
std::string textFor(const settings::Field& f, size_t k) {
    if (f.reading == Reading::FirstByte) return std::string(1, static_cast<char>('!' + k % 90));
    std::string t = "v" + std::to_string(k);
    return t.substr(0, static_cast<size_t>(f.width));
}

// The record a writer of this layout stores: each text left-justified and blank-padded in its
// field, zero bytes where no field lies.
std::string recordWith(const SettingsFile& f) {
    std::string r(static_cast<size_t>(f.recordLength()), '\0');
    for (size_t k = 0; k < f.fields().size(); ++k) {
        const settings::Field& field = f.fields()[k];
        std::string t = textFor(field, k);
        t.resize(static_cast<size_t>(field.width), ' ');
        r.replace(static_cast<size_t>(field.offset), t.size(), t);
    }
    return r;
}

struct Prepared : Harness {
    Prepared() { std::filesystem::create_directories(folder.path() / "XR_SYSTEM"); }
};

void expectOneErrorBoxNaming(const Harness& h, const SettingsFile& f, const std::string& what) {
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u) << what;
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR") << what;
    EXPECT_EQ(h.svc.dialogs.boxes[0].text, rt::sj(u8"ファイルに関するエラーが発生しました。") + "\r\n" + f.name()) << what;
}

TEST(SettingsFiles, EachFileNameAndLayoutIsItsOwn) {
    for (const SettingsFile* f : kFiles) {
        for (const SettingsFile* g : kFiles)
            if (f != g) {
                EXPECT_NE(f->name(), g->name());
            }
        // Fields lie inside the record and never overlap.
        std::string used(static_cast<size_t>(f->recordLength()), '.');
        for (const settings::Field& field : f->fields()) {
            ASSERT_LE(field.offset + field.width, f->recordLength()) << f->name();
            for (int b = field.offset; b < field.offset + field.width; ++b) {
                EXPECT_EQ(used[static_cast<size_t>(b)], '.') << f->name() << " byte " << b;
                used[static_cast<size_t>(b)] = 'x';
            }
        }
    }
}

TEST(SettingsFiles, BytesInVariablesOut) {
    for (const SettingsFile* f : kFiles) {
        Prepared h;
        // A second record after the first is never read.
        h.folder.write(pathOf(*f), recordWith(*f) + std::string(static_cast<size_t>(f->recordLength()), 'z'));
        EXPECT_EQ(f->read(*h.q), settings::ReadResult::Stored) << f->name();
        for (size_t k = 0; k < f->fields().size(); ++k) {
            const settings::Field& field = f->fields()[k];
            std::string expected = textFor(field, k);
            if (field.reading == Reading::AsStored) expected.resize(static_cast<size_t>(field.width), ' ');
            EXPECT_EQ(field.variable(*h.q), expected) << f->name() << " field " << k;
        }
        EXPECT_TRUE(f->loaded(*h.q)) << f->name();
        EXPECT_TRUE(h.svc.dialogs.boxes.empty()) << f->name();
    }
}

TEST(SettingsFiles, VariablesInBytesOutKeepingWhatFollows) {
    for (const SettingsFile* f : kFiles) {
        Prepared h;
        const std::string tail = "second record";
        h.folder.write(pathOf(*f), std::string(static_cast<size_t>(f->recordLength()), '#') + tail);
        ASSERT_EQ(f->read(*h.q), settings::ReadResult::Stored) << f->name();
        for (size_t k = 0; k < f->fields().size(); ++k) f->fields()[k].variable(*h.q) = textFor(f->fields()[k], k);
        EXPECT_TRUE(f->write(*h.q)) << f->name();
        EXPECT_EQ(h.folder.read(pathOf(*f)), recordWith(*f) + tail) << f->name();
        EXPECT_FALSE(h.folder.exists(pathOf(*f) + ".qvtmp")) << f->name();
        EXPECT_TRUE(h.svc.dialogs.boxes.empty()) << f->name();
    }
}

TEST(SettingsFiles, MissingOrEmptyHoldsNothingAndMayBeWritten) {
    for (const SettingsFile* f : kFiles) {
        for (const bool empty : {false, true}) {
            Prepared h;
            if (empty) h.folder.write(pathOf(*f), "");
            EXPECT_EQ(f->read(*h.q), settings::ReadResult::NothingStored) << f->name();
            EXPECT_TRUE(f->loaded(*h.q)) << f->name();
            EXPECT_TRUE(f->write(*h.q)) << f->name();
            EXPECT_EQ(h.folder.read(pathOf(*f)).size(), static_cast<size_t>(f->recordLength())) << f->name();
            EXPECT_TRUE(h.svc.dialogs.boxes.empty()) << f->name();
        }
    }
}

// A record that could not be read is reported once when read and once for each refused write,
// and the file stays exactly as it was: a short record still holds the stored names.
TEST(SettingsFiles, AnUnreadOrShortRecordIsReportedAndNeverOverwritten) {
    struct Damage {
        const char* what;
        bool folder;
        int missingBytes;
    };
    const Damage damages[] = {{"one byte short", false, 1}, {"half a record", false, -1}, {"a folder of that name", true, 0}};
    for (const SettingsFile* f : kFiles) {
        for (const Damage& d : damages) {
            const std::string what = f->name() + ", " + d.what;
            Prepared h;
            std::string stored = recordWith(*f);
            if (d.missingBytes > 0) stored.resize(stored.size() - static_cast<size_t>(d.missingBytes));
            if (d.missingBytes < 0) stored.resize(stored.size() / 2);
            if (d.folder)
                std::filesystem::create_directories(h.folder.path() / pathOf(*f));
            else
                h.folder.write(pathOf(*f), stored);

            EXPECT_EQ(f->read(*h.q), settings::ReadResult::NotRead) << what;
            EXPECT_FALSE(f->loaded(*h.q)) << what;
            expectOneErrorBoxNaming(h, *f, what);

            h.svc.dialogs.boxes.clear();
            EXPECT_FALSE(f->write(*h.q)) << what;
            expectOneErrorBoxNaming(h, *f, what + ", write");
            if (d.folder)
                EXPECT_TRUE(std::filesystem::is_directory(h.folder.path() / pathOf(*f))) << what;
            else
                EXPECT_EQ(h.folder.read(pathOf(*f)), stored) << what;
        }
    }
}

}  // namespace

#include "shell/running_fixture.hpp"

namespace {

// A record cut short on the disk (KISODATA of 1999 bytes, "sisetu" under 1200): start-up reports
// it, and the settings writes later in the run refuse rather than rebuild it from blank fields.
TEST(SettingsFiles, AShortRecordAtStartUpKeepsEveryStoredNameThroughLaterWrites) {
    std::string kisodata, facility;
    testing_support::RunningProgram r([&](Harness& h) {
        kisodata = h.folder.read("DUM_KISODATA").substr(0, 1999);
        facility = h.folder.read("DUM_sisetu").substr(0, 1100);
        h.folder.write("XR_SYSTEM/KISODATA", kisodata);
        h.folder.write("XR_SYSTEM/sisetu", facility);
    });
    ASSERT_TRUE(r.started);
    ASSERT_EQ(kisodata.size(), 1999u);
    std::vector<rt::Bytes> named;
    for (const auto& b : r.startBoxes) {
        EXPECT_EQ(b.title, "ERROR");
        named.push_back(b.text.substr(b.text.rfind('\n') + 1));
    }
    EXPECT_EQ(named, (std::vector<rt::Bytes>{"XR_SYSTEM\\KISODATA", "XR_SYSTEM\\sisetu"}));

    // A sound choice and an item name would rewrite KISODATA, a facility name "sisetu".
    r.control("COMBO3").userSelect(0);
    ASSERT_TRUE(r.h.runLoop());
    r.h.svc.dialogs.answerInput("Neutro");
    r.control("BUTTON7").userClick();
    ASSERT_TRUE(r.h.runLoop());
    r.h.svc.dialogs.answerInput("Central Lab");
    r.control("BUTTON151").userClick();
    ASSERT_TRUE(r.h.runLoop());

    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/KISODATA"), kisodata);
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/sisetu"), facility);
    EXPECT_EQ(r.boxTitles(), (std::vector<rt::Bytes>{"ERROR", "ERROR", "ERROR"}));
}

}  // namespace

// Every settings file through its one description: the bytes of a record into the variables,
// the variables into the bytes, and a record that could not be read (a folder of that name, or
// a file shorter than one record) reported and never overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/wiring/settings_files.hpp"
#include "keys/key_assignment.hpp"
#include "program/kisodata_file.hpp"
#include "shell/facility_names.hpp"
#include "support/fixture.hpp"
#include "support/prepared_window.hpp"
#include "support/stored_settings.hpp"

namespace {

using settings::Reading;
using settings::SettingsFile;
using testing_support::expectErrorBoxFor;
using testing_support::Harness;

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

TEST(SettingsFiles, EachFileNameAndLayoutIsItsOwn) {
    for (const SettingsFile* f : settingsFiles()) {
        for (const SettingsFile* g : settingsFiles())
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
    for (const SettingsFile* f : settingsFiles()) {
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
    for (const SettingsFile* f : settingsFiles()) {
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
    for (const SettingsFile* f : settingsFiles()) {
        for (const bool empty : {false, true}) {
            Prepared h;
            if (empty) h.folder.write(pathOf(*f), "");
            EXPECT_EQ(f->read(*h.q), settings::ReadResult::NothingStored) << f->name();
            // A missing file is left behind empty, or left alone where its owner says so.
            const bool there = empty || f->missing() == settings::MissingFile::Create;
            EXPECT_EQ(h.folder.exists(pathOf(*f)), there) << f->name() << (empty ? ", empty" : ", missing");
            if (there) {
                EXPECT_EQ(h.folder.read(pathOf(*f)), "") << f->name();
            }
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
    const Damage damages[] = {
        {"one byte short", false, 1}, {"half a record", false, -1}, {"a folder of that name", true, 0}};
    for (const SettingsFile* f : settingsFiles()) {
        for (const Damage& d : damages) {
            const std::string what = f->name() + ", " + d.what;
            Prepared h;
            std::string stored = recordWith(*f);
            if (d.missingBytes > 0) stored.resize(stored.size() - static_cast<size_t>(d.missingBytes));
            if (d.missingBytes < 0) stored.resize(stored.size() / 2);
            if (d.folder) std::filesystem::create_directories(h.folder.path() / pathOf(*f));
            else h.folder.write(pathOf(*f), stored);

            EXPECT_EQ(f->read(*h.q), settings::ReadResult::NotRead) << what;
            EXPECT_FALSE(f->loaded(*h.q)) << what;
            expectErrorBoxFor(h, f->name(), true, what);

            h.svc.dialogs.boxes.clear();
            EXPECT_FALSE(f->write(*h.q)) << what;
            expectErrorBoxFor(h, f->name(), true, what + ", write");
            if (d.folder) EXPECT_TRUE(std::filesystem::is_directory(h.folder.path() / pathOf(*f))) << what;
            else EXPECT_EQ(h.folder.read(pathOf(*f)), stored) << what;
        }
    }
}

// The same through the readers of the records of many fields, as start-up reads them: nothing is
// read from a missing, empty or short file; one that exists but cannot be read, or is shorter
// than its record, is reported and kept from being rewritten in this run.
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
             for (int i = 1; i <= 60; ++i) all += q.program.KISODATA_FIELD(i);
             return all;
         },
         [](const Quorvex& q) { return q.program.KISODATA_LOADED; }},
        {"XR_SYSTEM/sisetu", "XR_SYSTEM\\sisetu", readFacilityRecord,
         [](const Quorvex& q) {
             const ProgramState& s = q.program;
             rt::Bytes all = s.FACILITY_NAME + s.MEASUREMENT_NAME + s.IMAGE_FOLDER;
             for (int k = 1; k <= 2; ++k) all += q.people.OPTION_LIST_CAPTION(k);
             for (int k = 1; k <= 3; ++k) all += s.COMMENT_NAME(k);
             for (int k = 9; k <= 11; ++k) all += s.FACILITY_SPARE_TEXT(k);
             return all;
         },
         [](const Quorvex& q) { return q.program.FACILITY_LOADED; }},
    };
    struct Case {
        const char* what;
        testing_support::Stored stored;
        bool unreadable;
    };
    const Case cases[] = {
        {"missing", testing_support::missing(), false},
        {"empty", testing_support::content(""), false},
        {"shorter than a record", testing_support::content(std::string(40, ' ') + "Neutro q"), true},
        {"a folder of that name", testing_support::folder(), true},
    };
    for (const Reader& r : readers) {
        for (const Case& c : cases) {
            const std::string what = std::string(r.file) + ", " + c.what;
            testing_support::PreparedWindow h;
            testing_support::place(h, r.file, c.stored);
            r.read(*h.q);
            EXPECT_EQ(r.loaded(*h.q), "") << what;
            EXPECT_EQ(r.rewritable(*h.q), !c.unreadable) << what;
            testing_support::expectUntouched(h, r.file, c.stored, true, what);
            expectErrorBoxFor(h, r.programName, c.unreadable, what);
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

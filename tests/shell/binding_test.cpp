// Binding the main window's controls: shortened captions, the key display, and the staff lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "counting/item_rows.hpp"
#include "people/staff_lists.hpp"
#include "program/kisodata_file.hpp"
#include "rt/text.hpp"
#include "shell/binding.hpp"
#include "shell/main_face.hpp"
#include "shell/working_folders.hpp"
#include "support/prepared_window.hpp"

namespace {

using Prepared = testing_support::PreparedWindow;

// Appended after a shortened caption; every cut case below expects the kept bytes followed by
// these three.
const rt::Bytes kDots = "\xa5\xa5\xa5";  // "･･･"

// Each case stores text in one slot and checks its button's caption, with limits of 12 bytes for a
// group, 36 for the facility and 20 for the measurement. For example, "a" plus seven two-byte
// characters is 15 bytes, and a 12-byte cut would split the sixth character, so the caption keeps
// 11 bytes ("a" and five characters) before the dots. The two-byte blank is trimmed like an ASCII
// one, and bytes that are not cp932 come back unchanged.
TEST(Binding, CaptionsAreTrimmedAndShortenedAtCharacterBoundaries) {
    const rt::Bytes sevenWide = rt::sj(u8"好中球桿状核球");  // 7 full-width characters, 14 bytes
    struct Case {
        const char* what;
        const char* button;
        // Writes the case's text into the program slot that the button's caption is taken from.
        std::function<void(Quorvex&, const rt::Bytes&)> store;
        rt::Bytes stored, caption;
    };
    const auto group1 = [](Quorvex& q, const rt::Bytes& t) { kisodata::groupName(q.program, 1) = t; };
    const auto optional1 = [](Quorvex& q, const rt::Bytes& t) { kisodata::optionalValueName(q.program, 1) = t; };
    const auto facility = [](Quorvex& q, const rt::Bytes& t) { q.program.FACILITY_NAME = t; };
    const auto measurement = [](Quorvex& q, const rt::Bytes& t) { q.program.MEASUREMENT_NAME = t; };
    const Case cases[] = {
        {"group, 12 bytes", "BUTTON129", group1, "abcdefghijkl" + rt::Bytes(18, ' '), "abcdefghijkl"},
        {"group, 13 bytes", "BUTTON129", group1, "abcdefghijklm", "abcdefghijkl" + kDots},
        {"group, 7 full-width", "BUTTON129", group1, sevenWide, sevenWide.substr(0, 12) + kDots},
        {"group, cut inside a character", "BUTTON129", group1, "a" + sevenWide, "a" + sevenWide.substr(0, 10) + kDots},
        {"group, blanks around", "BUTTON129", group1, "\x81\x40 ab \x81\x40", "ab"},
        {"group, blanks only", "BUTTON129", group1, rt::Bytes(30, ' '), ""},
        {"group, not cp932", "BUTTON129", group1, "\xff\xfe\x81", "\xff\xfe\x81"},
        {"optional value, whole slot", "BUTTON139", optional1, rt::Bytes(30, 'x'), rt::Bytes(30, 'x')},
        {"facility, 36 bytes", "BUTTON151", facility, rt::Bytes(36, 'f') + rt::Bytes(64, ' '), rt::Bytes(36, 'f')},
        {"facility, 37 bytes", "BUTTON151", facility, rt::Bytes(37, 'f'), rt::Bytes(36, 'f') + kDots},
        {"measurement, 20 bytes", "BUTTON152", measurement, rt::Bytes(20, 'm'), rt::Bytes(20, 'm')},
        {"measurement, 21 bytes", "BUTTON152", measurement, rt::Bytes(21, 'm'), rt::Bytes(20, 'm') + kDots},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh window, so no caption or slot carries over from the case
        // before.
        Prepared h;
        bindItemRows(*h.q);
        c.store(*h.q, c.stored);
        // The text is stored after bindItemRows and before this call, so this is the call whose
        // reading of the slot the caption shows.
        bindOtherControls(*h.q);
        EXPECT_EQ(h.control(c.button).text(), c.caption) << c.what;
    }
}

// A leading ASCII blank and a trailing two-byte blank are trimmed, giving the same folder as the
// plain name; an empty name leaves an empty segment between two backslashes.
TEST(Binding, PerUserDataFoldersFollowTheTrimmedUserName) {
    const struct {
        rt::Bytes user, first;
    } cases[] = {
        {"labuser", "C:\\Users\\labuser\\AppData\\Local\\VirtualStore\\Program Files\\Quorvex\\Zornak_F"},
        {" labuser\x81\x40", "C:\\Users\\labuser\\AppData\\Local\\VirtualStore\\Program Files\\Quorvex\\Zornak_F"},
        {"", "C:\\Users\\\\AppData\\Local\\VirtualStore\\Program Files\\Quorvex\\Zornak_F"},
    };
    for (const auto& c : cases) {
        Prepared h;
        h.svc.env.user = c.user;
        buildVirtualStorePaths(*h.q);
        EXPECT_EQ(h.q->program.VIRTUAL_STORE_DATA_FOLDER(1), c.first) << c.user;
        // The 13 added to the position of "Program Files" is that phrase's length, so the second
        // folder is the first cut just after "Program Files", with " (x86)" and the same tail
        // appended.
        EXPECT_EQ(h.q->program.VIRTUAL_STORE_DATA_FOLDER(2),
                  c.first.substr(0, c.first.find("Program Files") + 13) + " (x86)\\Quorvex\\Zornak_F")
            << c.user;
    }
}

// BUTTON166 keeps 8 bytes and BUTTON167 keeps 16. For "a" plus four two-byte characters (9 bytes),
// an 8-byte cut would split the fourth character, so the first caption keeps "a" and three
// characters before the dots.
TEST(Binding, StaffListCaptions) {
    const rt::Bytes fourWide = rt::sj(u8"担当医師");    // 8 bytes
    const rt::Bytes fiveWide = rt::sj(u8"担当医師名");  // 10 bytes
    struct Case {
        rt::Bytes stored, caption1, caption2;
    };
    const Case cases[] = {
        {fourWide + rt::Bytes(92, ' '), fourWide, fourWide},
        {fiveWide, fourWide + kDots, fiveWide},
        {"a" + fourWide, "a" + fourWide.substr(0, 6) + kDots, "a" + fourWide},
        {rt::sj(u8"　　　") + fourWide, fourWide, fourWide},
        {rt::Bytes(17, 'x'), rt::Bytes(8, 'x') + kDots, rt::Bytes(16, 'x') + kDots},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        Prepared h;
        h.q->people.OPTION_LIST_CAPTION(1) = c.stored;
        h.q->people.OPTION_LIST_CAPTION(2) = c.stored;
        paintTitleAndHeader(*h.q);
        captionStaffLists(*h.q);
        EXPECT_EQ(h.control("BUTTON166").text(), c.caption1) << rt::toUtf8(c.stored);
        EXPECT_EQ(h.control("BUTTON167").text(), c.caption2) << rt::toUtf8(c.stored);
        // Only the caption is trimmed and shortened; the slot keeps its trailing blanks.
        EXPECT_EQ(h.q->people.OPTION_LIST_CAPTION(1), c.stored);  // the stored text is kept as read
    }
}

// Only a setting whose first byte is "1" ticks CHECK43 and shows each key in parentheses. A
// missing file, "2", or blanks leave the box unticked and the captions plain.
TEST(Binding, KeyDisplayFollowsTheStoredSetting) {
    struct Case {
        const char* stored;
        int ticked;
        const char8_t* add1;
        const char8_t* subtract32;
    };
    const Case cases[] = {
        {nullptr, 0, u8"△", u8"▽"},
        {"1  ", 1, u8"△(a)", u8"▽()"},
        {"2  ", 0, u8"△", u8"▽"},
        {"   ", 0, u8"△", u8"▽"},
    };
    for (const Case& c : cases) {
        Prepared h;
        // The file is written as 256 bytes: the case's three bytes, then zeros.
        if (c.stored) h.folder.write("XR_SYSTEM/key_di", c.stored + std::string(253, '\0'));
        h.q->keys.ADD_KEY(1) = "a";
        bindItemRows(*h.q);
        const char* what = c.stored ? c.stored : "missing";
        EXPECT_EQ(h.control("CHECK43").check(), c.ticked) << what;
        EXPECT_EQ(h.control("BUTTON1").text(), rt::sj(c.add1)) << what;
        EXPECT_EQ(h.control("BUTTON98").text(), rt::sj(c.subtract32)) << what;
        // Binding leaves the settings file in place in every case, including the case where it was
        // missing beforehand.
        EXPECT_TRUE(h.folder.exists("XR_SYSTEM/key_di"));
    }
}

// A list that is present puts a single blank entry at the top of its chooser, so two names give
// three entries. Names stop at 200, so 205 lines give 201 entries.
TEST(Binding, StaffListsFillTheChoosers) {
    const std::string named = "\"1\",\"Dr A\"\r\n\"2\",\"  Dr B\x81\x40\"\r\n\x1a";
    std::string many;
    for (int i = 1; i <= 205; ++i) many += "\"" + std::to_string(i) + "\",\"N" + std::to_string(i) + "\"\r\n";
    struct Case {
        const char* what;
        std::function<void(testing_support::TempFolder&)> prepare;
        std::vector<rt::Bytes> doctors;
        size_t lastNames;  // how many entries COMBO2 holds
    };
    const Case cases[] = {
        {"no lists", [](auto&) {}, {}, 0},
        {"empty doctor list", [](auto& f) { f.write("XR_SYSTEM/ADD_DOC", ""); }, {" "}, 0},
        {"two names, blanks trimmed", [&](auto& f) { f.write("XR_SYSTEM/ADD_DOC", named); }, {" ", "Dr A", "Dr B"}, 0},
        // An unnamed line shifts nothing: the names keep their order and none is lost.
        {"an unnamed line first",
         [](auto& f) { f.write("XR_SYSTEM/ADD_DOC", "\"1\",\"\"\r\n\"2\",\"Dr B\"\r\n\"3\",\"Dr C\"\r\n"); },
         {" ", "Dr B", "Dr C"},
         0},
        {"the line of the last deletion", [](auto& f) { f.write("XR_SYSTEM/ADD_DOC", "\"\",\"\"\r\n\x1a"); }, {" "}, 0},
        {"a folder of that name",
         [](auto& f) { std::filesystem::create_directories(f.path() / "XR_SYSTEM/ADD_DOC"); },
         {" "},
         0},
        {"technicians only", [&](auto& f) { f.write("XR_SYSTEM/ADD_TEC", named); }, {}, 3},
        {"more than 200 names", [&](auto& f) { f.write("XR_SYSTEM/ADD_TEC", many); }, {}, 201},
    };
    for (const Case& c : cases) {
        Prepared h;
        c.prepare(h.folder);
        paintTitleAndHeader(*h.q);
        captionStaffLists(*h.q);
        fillStaffLists(*h.q);
        // No case ends the program or shows a box, including an empty file, a deletion line, or a
        // folder where the file is expected. Nothing is selected, and the record counts stay at
        // zero.
        EXPECT_FALSE(h.ended()) << c.what;
        EXPECT_EQ(h.control("COMBO1").items(), c.doctors) << c.what;
        EXPECT_EQ(h.control("COMBO2").itemCount(), static_cast<int>(c.lastNames)) << c.what;
        EXPECT_EQ(h.control("COMBO1").selection(), -1) << c.what;
        EXPECT_EQ(h.q->people.RECORD_COUNT + h.q->people.OPTION_LIST2_COUNT, 0) << c.what;
        EXPECT_TRUE(h.svc.dialogs.boxes.empty()) << c.what;
    }
    // Entry p of the list is chooser position p.
    Prepared h;
    h.folder.write("XR_SYSTEM/ADD_DOC", "\"1\",\"\"\r\n\"7\",\"Dr B\"\r\n");
    paintTitleAndHeader(*h.q);
    captionStaffLists(*h.q);
    fillStaffLists(*h.q);
    // The unnamed first line takes no entry. "Dr B" becomes entry 1 and keeps the number "7" from
    // its own line rather than being renumbered.
    EXPECT_EQ(h.q->people.OPTION_LIST_NAME(1)(1), "Dr B");
    EXPECT_EQ(h.q->people.OPTION_LIST_NUMBER(1)(1), "7");
}

}  // namespace

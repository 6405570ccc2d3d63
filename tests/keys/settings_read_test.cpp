// The key settings read at start-up: each key is the first byte of its trimmed field, and the
// key display flag as stored.
#include <gtest/gtest.h>

#include <string>

#include "keys/key_assignment.hpp"
#include "keys/key_display.hpp"
#include "support/prepared_window.hpp"
#include "support/stored_settings.hpp"

namespace {

using namespace testing_support;
using Prepared = PreparedWindow;

// Eight fields, one per item from 1 to 8, each a case of trimming; item n's add key starts at byte
// 20 × n and its subtract key at byte 20 × n + 10, so item 1 uses bytes 20 to 39 and bytes 0 to 19
// stay blank.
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
    // Every byte not overwritten stays a blank, which is the padding the reader trims.
    std::string record(1000, ' ');
    for (size_t f = 0; f < std::size(fields); ++f) {
        const int item = static_cast<int>(f) + 1;
        // The stored bytes overwrite blanks of the same length, so item 3's "  b" fills bytes 60
        // to 62 and the rest of its field stays blank.
        record.replace(20 * item, fields[f].stored.size(), fields[f].stored);  // add key
        record.replace(20 * item + 10, 1, "Z");                                // subtract key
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
        // ASSIGNED_KEYS is each item's add key and then its subtract key, in item order; the empty
        // add key of "blanks only" adds only its "Z".
        assigned += fields[f].key + "Z";
    }
    for (int item = 9; item <= 32; ++item) EXPECT_EQ(k.ADD_KEY(item), "") << item;
    EXPECT_EQ(k.ASSIGNED_KEYS, assigned);
    EXPECT_TRUE(k.KEY_ASSIGN_LOADED);
    // Reading leaves the file's bytes exactly as they were.
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), record);
}

// A missing or empty file reads as "0", but a stored field of blanks reads as "" rather than "0".
TEST(SettingsRead, KeyDisplaySetting) {
    const FlagCase cases[] = {
        {"missing", missing(), "0"},
        {"empty", content(""), "0"},
        {"1", content(flagRecord("1", 3, 256)), "1"},
        {"2", content(flagRecord("2", 3, 256)), "2"},
        {"blanks", content(flagRecord("", 3, 256)), ""},
    };
    expectFlagReads<Prepared>("XR_SYSTEM/key_di", cases, keys::readKeyDisplaySetting,
                              [](Quorvex& q) { return q.keys.KEY_DISPLAY_FLAG; });
}

}  // namespace

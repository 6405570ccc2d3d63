// RECORD of the key window: the typed keys stored in "KEYBOAD" byte for byte, put in force only
// once stored, and counted from the next key on; every way the store can fail.
#include <filesystem>

#include "keys/key_assignment.hpp"
#include "keys_fixture.hpp"

namespace keys_test {
namespace {

using namespace forms;
namespace fs = std::filesystem;

// The texts the fixture's generator types (make_keys_fixtures.py, TYPED), item by item.
struct Typed {
    int item;
    rt::Bytes add, subtract;
};
std::vector<Typed> typedKeys() {
    return {{1, "ab", " b "}, {2, "", rt::sj(u8"　 ")}, {3, rt::sj(u8"あ"), rt::sj(u8"ｱ")},
            {4, "1", "!"},    {31, "A", "a"},           {32, "Z", "Z"}};
}

class Record : public KeysProgram {
protected:
    // Opens the key window, empties every field and types the fixture's keys.
    void typeTheFixturesKeys() {
        openKeyWindow();
        for (int n = kFirstKeyField; n <= kLastKeyField; ++n) field(n).setText("");
        for (const Typed& t : typedKeys()) {
            typeInto(addField(t.item), t.add);
            typeInto(subtractField(t.item), t.subtract);
        }
    }
    // The key table, ASSIGNED_KEYS and the captions as they stand, to see that a failure kept them.
    rt::Bytes inForce() {
        rt::Bytes all = q.keys.ASSIGNED_KEYS + "|";
        for (int i = 1; i <= 32; ++i)
            all += q.keys.ADD_KEY(i) + "," + q.keys.SUBTRACT_KEY(i) + "," + item(i).add->text() +
                   item(i).subtract->text();
        return all;
    }
    void expectStillOpenWithTheTypedKeys(const std::string& what) {
        ASSERT_TRUE(h.rt->alive(q.keys.FORM4)) << what;
        EXPECT_FALSE(main().enabled()) << what;
        EXPECT_EQ(addField(1).text(), "ab") << what;
        EXPECT_EQ(subtractField(1).text(), " b ") << what;
    }
};

TEST(RecordFieldRule, TheFirstByteOfTheTrimmedText) {
    const struct {
        const char* what;
        rt::Bytes typed, key;
    } cases[] = {
        {"one letter", "a", "a"},
        {"several characters", "ab", "a"},
        {"blanks around", " b ", "b"},
        {"empty", "", ""},
        {"half-width blanks", "   ", ""},
        {"full-width blanks", rt::sj(u8"　 　"), ""},
        {"a full-width character", rt::sj(u8"あ"), "\x82"},
        {"a half-width kana", rt::sj(u8"ｱ"), "\xb1"},
        {"a digit", "7", "7"},
        {"a sign", "+", "+"},
        {"a line break left inside", "x\r\ny", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(keys::keyFromText(c.typed), c.key) << c.what;
}

TEST_F(Record, StoresTheKeysThenPutsThemInForce) {
    typeTheFixturesKeys();
    record();

    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), fixture("keyboad_typed.bin"));
    EXPECT_TRUE(boxTitles().empty());
    const struct {
        int item;
        rt::Bytes add, subtract;
    } keys[] = {{1, "a", "b"}, {2, "", ""},    {3, "\x82", "\xb1"}, {4, "1", "!"},
                {5, "", ""},   {31, "A", "a"}, {32, "Z", "Z"}};
    for (const auto& k : keys) {
        EXPECT_EQ(q.keys.ADD_KEY(k.item), k.add) << k.item;
        EXPECT_EQ(q.keys.SUBTRACT_KEY(k.item), k.subtract) << k.item;
    }
    EXPECT_EQ(q.keys.ASSIGNED_KEYS,
              "ab\x82\xb1"
              "1!AaZZ");
    // The window is gone and the main window counts with the new keys at once.
    EXPECT_FALSE(h.rt->alive(q.keys.FORM4));
    EXPECT_TRUE(main().enabled());
    EXPECT_EQ(h.rt->focusedControl(), q.counting.bound.key);
    EXPECT_EQ(main().imeMode(), 2);
    typeAtMain("aa1q");  // "q" was item 1's subtract key until now
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 2);
    EXPECT_EQ(q.counting.ITEM_COUNT(4), 1);
    typeAtMain("b");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
    // A key typed as the same character on both fields of one item always adds.
    typeAtMain("Z");
    EXPECT_EQ(q.counting.ITEM_COUNT(32), 1);
    // Upper and lower case are two keys.
    typeAtMain("a");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 2);
    EXPECT_EQ(q.counting.ITEM_COUNT(31), 0);
    typeAtMain("A");
    EXPECT_EQ(q.counting.ITEM_COUNT(31), 1);
}

TEST_F(Record, AFullWidthKeyKeepsItsFirstByteAndNeverCounts) {
    typeTheFixturesKeys();
    record();
    ASSERT_EQ(q.keys.ADD_KEY(3), "\x82");
    rt::Control& key = *q.counting.bound.key;
    h.rt->postInput([&key] { key.userSetText(rt::sj(u8"あ")); });  // the character arrives whole
    settle();
    EXPECT_EQ(q.counting.ITEM_COUNT(3), 0);
    EXPECT_EQ(key.text(), "");
}

TEST_F(Record, DuplicateKeysAreStoredTheFirstInOrderCounts) {
    openKeyWindow();
    retype(addField(5), "k");
    retype(subtractField(2), "k");
    record();
    EXPECT_TRUE(boxTitles().empty());
    q.counting.ITEM_COUNT(2) = 3;
    item(2).count->setText("3");
    settle();
    typeAtMain("k");  // item 2's subtract key comes before item 5's add key
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 2);
    EXPECT_EQ(q.counting.ITEM_COUNT(5), 0);
}

TEST_F(Record, AllFieldsEmptyStoresNoKeys) {
    openKeyWindow();
    for (int n = kFirstKeyField; n <= kLastKeyField; ++n) field(n).setText("");
    record();
    std::string expected(1000, '\0');
    expected.replace(20, 640, std::string(640, ' '));
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), expected);
    EXPECT_EQ(q.keys.ASSIGNED_KEYS, "");
    typeAtMain("1q");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 0);
}

TEST_F(Record, WithoutAChangeTheSameRecordIsWrittenAgain) {
    const rt::Bytes assigned = q.keys.ASSIGNED_KEYS;
    openKeyWindow();
    record();
    const rt::Bytes once = h.folder.read("XR_SYSTEM/KEYBOAD");
    ASSERT_EQ(once.size(), 1000u);
    EXPECT_EQ(q.keys.ASSIGNED_KEYS, assigned);
    openKeyWindow();
    record();
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), once);
    EXPECT_EQ(q.keys.ASSIGNED_KEYS, assigned);
}

TEST_F(Record, AMissingFileIsCreatedWithOneRecord) {
    fs::remove(h.folder.path() / "XR_SYSTEM" / "KEYBOAD");
    typeTheFixturesKeys();
    record();
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), fixture("keyboad_typed.bin"));
    EXPECT_TRUE(boxTitles().empty());
}

class RecordOverALongerFile : public Record {
protected:
    void prepare() override { h.folder.write("XR_SYSTEM/KEYBOAD", fixture("keyboad_longer.bin")); }
};

TEST_F(RecordOverALongerFile, ReplacesTheFirstRecordAndKeepsTheTail) {
    EXPECT_TRUE(startBoxes.empty());
    EXPECT_EQ(q.keys.ADD_KEY(1), "x");
    typeTheFixturesKeys();
    record();
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), fixture("keyboad_longer_typed.bin"));
}

// "KEYBOAD" that start-up could not read (shorter than its record): its keys are never replaced.
class RecordAfterAnUnreadableStart : public Record {
protected:
    void prepare() override { h.folder.write("XR_SYSTEM/KEYBOAD", std::string(40, ' ') + "1         q"); }
};

TEST_F(RecordAfterAnUnreadableStart, IsRefusedAndTheWindowStaysOpen) {
    ASSERT_EQ(startBoxes, std::vector<rt::Bytes>{"ERROR"});
    const rt::Bytes before = inForce();
    typeTheFixturesKeys();
    record();
    ASSERT_EQ(boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(h.svc.dialogs.boxes[0].text, fileErrorText("XR_SYSTEM\\KEYBOAD"));
    EXPECT_EQ(inForce(), before);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), std::string(40, ' ') + "1         q");
    expectStillOpenWithTheTypedKeys("unreadable at start");
    cancel();
    EXPECT_TRUE(main().enabled());
    EXPECT_EQ(inForce(), before);
}

// A store that fails while the program runs: reported, nothing put in force, the window open with
// the typed keys; once the cause is gone, RECORD again stores them.
TEST_F(Record, AFailedStoreChangesNothingAndCanBeRepeated) {
    const rt::Bytes stored = h.folder.read("XR_SYSTEM/KEYBOAD");
    for (const StoreFailure& f : storeFailures(h.folder, "KEYBOAD", stored)) {
        const char* what = f.what.c_str();
        h.svc.dialogs.boxes.clear();
        const rt::Bytes before = inForce();
        typeTheFixturesKeys();
        underFailure(f, [this] { record(); });
        f.mend();
        ASSERT_EQ(boxTitles(), std::vector<rt::Bytes>{"ERROR"}) << what;
        EXPECT_EQ(h.svc.dialogs.boxes[0].text, fileErrorText("XR_SYSTEM\\KEYBOAD")) << what;
        EXPECT_EQ(inForce(), before) << what;
        EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), stored) << what;
        expectStillOpenWithTheTypedKeys(what);
        EXPECT_FALSE(h.folder.exists("XR_SYSTEM/KEYBOAD.qvtmp")) << what;

        record();
        EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), fixture("keyboad_typed.bin")) << what;
        EXPECT_EQ(q.keys.ASSIGNED_KEYS,
                  "ab\x82\xb1"
                  "1!AaZZ")
            << what;
        EXPECT_FALSE(h.rt->alive(q.keys.FORM4)) << what;
        // Back to the template's keys for the next case.
        h.folder.write("XR_SYSTEM/KEYBOAD", stored);
        readKeyAssignment(q);
    }
}

}  // namespace
}  // namespace keys_test

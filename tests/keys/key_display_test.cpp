// The key display: the 64 captions, "Show Key" and its setting "key_di" byte for byte, the one
// reading of that setting at start-up and at RECORD, and what a failed store leaves.
#include <filesystem>

#include "keys/key_display.hpp"
#include "keys_fixture.hpp"

namespace keys_test {
namespace {

using namespace forms;
namespace fs = std::filesystem;

// Builds the caption shown while the keys are displayed: the triangle, then the key's display text
// in brackets. With an empty key this is the triangle followed by "()".
rt::Bytes up(const rt::Bytes& key) { return rt::sj(u8"△") + "(" + key + ")"; }
rt::Bytes down(const rt::Bytes& key) { return rt::sj(u8"▽") + "(" + key + ")"; }

class KeyDisplay : public KeysProgram {
protected:
    // The "off" state: every one of the 32 items shows only the bare triangles.
    bool plainCaptions() {
        for (int i = 1; i <= 32; ++i)
            if (item(i).add->text() != rt::sj(u8"△") || item(i).subtract->text() != rt::sj(u8"▽")) return false;
        return true;
    }
    // Compares against the keys as they stand now, so the check still holds after RECORD has
    // changed them.
    bool captionsShowTheKeys() {
        for (int i = 1; i <= 32; ++i)
            if (item(i).add->text() != up(keys::keyDisplayText(q.keys.ADD_KEY(i))) ||
                item(i).subtract->text() != down(keys::keyDisplayText(q.keys.SUBTRACT_KEY(i))))
                return false;
        return true;
    }
};

// Printable ASCII and the half-width kana byte pass through, and no key stays empty. Lead bytes,
// control characters, a zero byte and a non-character all become "?".
TEST(KeyDisplayText, WhatShowsBetweenTheBrackets) {
    const struct {
        const char* what;
        rt::Bytes key, shown;
    } cases[] = {
        {"a letter", "a", "a"},
        {"a digit", "0", "0"},
        {"a sign", "~", "~"},
        {"a half-width kana", "\xb1", "\xb1"},
        {"no key", "", ""},
        {"the first byte of a full-width character", "\x82", "?"},
        {"another first byte", "\xe0", "?"},
        {"a tab", "\t", "?"},
        {"a zero byte", std::string(1, '\0'), "?"},
        {"no character at all", "\xfd", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(keys::keyDisplayText(c.key), c.shown) << c.what;
}

TEST_F(KeyDisplay, ShowKeySwitchesAllCaptionsAndStoresTheSetting) {
    ASSERT_EQ(check43().check(), 0);
    ASSERT_TRUE(plainCaptions());
    ASSERT_EQ(h.folder.read("XR_SYSTEM/key_di"), "");  // created empty at the first start
    // Item 2 gets a lead byte and no key, so its captions become up("?") and down(""), as the
    // button table below expects.
    q.keys.ADD_KEY(2) = "\x82";
    q.keys.SUBTRACT_KEY(2) = "";
    const int counts = q.program.CHANGE_COUNTER;
    // Focus is put on the tick first, as a real click would do. The click must then hand focus
    // back to the key-capture control.
    check43().setFocus();
    click(check43());
    EXPECT_EQ(check43().check(), 1);
    EXPECT_TRUE(captionsShowTheKeys());
    // Each item's own buttons: items 1 and 2 kept their first numbers.
    const struct {
        const char* up;
        const char* down;
        rt::Bytes upCaption, downCaption;
    } buttons[] = {
        {"BUTTON1", "BUTTON2", up("1"), down("q")},
        {"BUTTON4", "BUTTON5", up("?"), down("")},
        {"BUTTON39", "BUTTON69", up("3"), down("e")},
        {"BUTTON68", "BUTTON98", up(""), down("")},
    };
    // From item 3 onward the add button is BUTTON(36+item) and the subtract button is
    // BUTTON(66+item). For example, item 3 uses 39 and 69, and item 32 uses 68 and 98.
    for (const auto& b : buttons) {
        EXPECT_EQ(main().control(b.up).text(), b.upCaption) << b.up;
        EXPECT_EQ(main().control(b.down).text(), b.downCaption) << b.down;
    }
    // The file is compared byte for byte with the stored fixture.
    EXPECT_EQ(h.folder.read("XR_SYSTEM/key_di"), fixture("key_di_on.bin"));
    EXPECT_EQ(h.rt->focusedControl(), q.counting.bound.key);
    EXPECT_EQ(q.counting.KEYBOARD_MODE, 1);
    EXPECT_EQ(q.program.CHANGE_COUNTER, counts);  // no refresh, no change

    click(check43());
    EXPECT_EQ(check43().check(), 0);
    EXPECT_TRUE(plainCaptions());
    EXPECT_EQ(h.folder.read("XR_SYSTEM/key_di"), fixture("key_di_off.bin"));
    EXPECT_EQ(h.rt->focusedControl(), q.counting.bound.key);
    EXPECT_TRUE(boxTitles().empty());
    // The keys still count.
    typeAtMain("1");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
}

class KeyDisplayOverALongerFile : public KeyDisplay {
protected:
    // prepare writes the file before start-up, so the program starts over this longer file.
    void prepare() override { h.folder.write("XR_SYSTEM/key_di", fixture("key_di_longer.bin")); }
};

TEST_F(KeyDisplayOverALongerFile, OnlyTheFirstRecordIsRewritten) {
    // No box at start-up means the longer file was read without error.
    EXPECT_TRUE(startBoxes.empty());
    click(check43());
    EXPECT_EQ(h.folder.read("XR_SYSTEM/key_di"), fixture("key_di_longer_on.bin"));
}

// The setting as start-up reads it: the tick and the first captions follow it.
TEST(KeyDisplayAtStart, StoredValues) {
    // The stored field is 3 bytes, followed by 253 zero bytes, which makes a 256-byte record. Only
    // a value reading as the number 1 turns the display on, so "01", " 1" and "1.0" are on. "2",
    // "-1", a word and blanks are off, with no box. A file shorter than 3 bytes, or shorter than
    // 256 bytes, is reported.
    const struct {
        const char* what;
        bool present;
        rt::Bytes stored;
        bool on;
        bool reported;  // unreadable: the "ERROR" box
    } cases[] = {
        {"missing", false, "", false, false},
        {"empty", true, "", false, false},
        {"1", true, fixture("key_di_on.bin"), true, false},
        {"0", true, fixture("key_di_off.bin"), false, false},
        {"01", true, "01 " + std::string(253, '\0'), true, false},
        {" 1", true, " 1 " + std::string(253, '\0'), true, false},
        {"1.0", true, "1.0" + std::string(253, '\0'), true, false},
        {"2", true, "2  " + std::string(253, '\0'), false, false},
        {"-1", true, "-1 " + std::string(253, '\0'), false, false},
        {"a word", true, "on " + std::string(253, '\0'), false, false},
        {"blanks", true, std::string(3, ' ') + std::string(253, '\0'), false, false},
        {"shorter than the field", true, "1 ", false, true},
        {"shorter than a record", true, "1  ", false, true},
    };
    for (const auto& c : cases) {
        // Each case needs its own Harness, because start-up itself is what is being tested.
        Harness h;
        testing_support::copyTemplates(h.folder);
        if (c.present) h.folder.write("XR_SYSTEM/key_di", c.stored);
        ASSERT_TRUE(h.startUp()) << c.what;
        ASSERT_TRUE(h.runLoop()) << c.what;
        Quorvex& q = *h.q;
        EXPECT_EQ(q.keys.CHECK43->check(), c.on ? 1 : 0) << c.what;
        const rt::Bytes firstUp = q.counting.bound.items[1].add->text();
        EXPECT_EQ(firstUp, c.on ? up("1") : rt::sj(u8"△")) << c.what;
        EXPECT_EQ(h.svc.dialogs.boxes.size(), c.reported ? 1u : 0u) << c.what;
        if (c.reported) {
            EXPECT_EQ(h.svc.dialogs.boxes[0].text, fileErrorText("XR_SYSTEM\\key_di")) << c.what;
        }
        // Start-up never rewrites the file, even one it reported. For "missing", reading back ""
        // shows that the file was created empty.
        EXPECT_EQ(h.folder.read("XR_SYSTEM/key_di"), c.stored) << c.what;
    }
}

// RECORD reads the setting afresh: the captions take the new keys when it is on, and are never
// switched off by RECORD.
TEST_F(KeyDisplay, RecordRenewsTheCaptionsWhenTheStoredSettingIsOn) {
    const struct {
        const char* what;
        bool present;
        rt::Bytes stored;
        bool renewed;
    } cases[] = {
        {"missing", false, "", false},
        {"empty", true, "", false},
        {"1", true, fixture("key_di_on.bin"), true},
        {" 1", true, " 1 " + std::string(253, '\0'), true},
        {"1.0", true, "1.0" + std::string(253, '\0'), true},
        {"01", true, "01 " + std::string(253, '\0'), true},
        {"2", true, "2  " + std::string(253, '\0'), false},
        {"a word", true, "key" + std::string(253, '\0'), false},
    };
    // Each case types a different key ('A', 'B', ...) into item 1, so a renewed caption can only
    // have come from this RECORD.
    int key = 0;
    for (const auto& c : cases) {
        ASSERT_EQ(check43().check(), 0);
        // The file is removed first, so the "missing" case really has no file while the other
        // cases write their own.
        fs::remove(h.folder.path() / "XR_SYSTEM" / "key_di");
        if (c.present) h.folder.write("XR_SYSTEM/key_di", c.stored);
        const rt::Bytes newKey(1, static_cast<char>('A' + key++));
        openKeyWindow();
        addField(1).setText(newKey);
        record();
        EXPECT_EQ(q.keys.ADD_KEY(1), newKey) << c.what;
        // RECORD never turns the display on by itself. With a stored "off", the caption stays the
        // plain triangle.
        EXPECT_EQ(item(1).add->text(), c.renewed ? up(newKey) : rt::sj(u8"△")) << c.what;
        if (c.renewed) {
            EXPECT_TRUE(captionsShowTheKeys()) << c.what;
        }
        EXPECT_TRUE(boxTitles().empty()) << c.what;
        EXPECT_EQ(h.folder.read("XR_SYSTEM/key_di"), c.stored) << c.what;  // a missing one is created empty
        KEYDISP_OFF(q);
    }
}

TEST_F(KeyDisplay, RecordWithTheKeysShownPutsTheNewKeysOnTheButtons) {
    click(check43());
    ASSERT_TRUE(captionsShowTheKeys());
    openKeyWindow();
    // Only the first byte of the trimmed text becomes the key, so the line break leaves the
    // caption as up("#").
    retype(addField(3), "#\r\n");
    retype(subtractField(32), "/");
    record();
    // BUTTON39 is item 3's add button and BUTTON98 is item 32's subtract button.
    EXPECT_EQ(main().control("BUTTON39").text(), up("#"));
    EXPECT_EQ(main().control("BUTTON98").text(), down("/"));
    EXPECT_TRUE(captionsShowTheKeys());
    EXPECT_EQ(h.rt->focusedControl(), q.counting.bound.key);
}

// A store of the setting that fails: reported; the captions follow the tick for this run; the
// keyboard goes back to the key-capture field all the same, so the next key counts. RECORD
// meanwhile keeps the shown captions following the tick.
TEST_F(KeyDisplay, AFailedStoreIsReportedAndTheKeysStillCount) {
    // Each round types a new letter into item 1, so every RECORD really changes a key.
    char newKey = 'A';
    // The last argument is the file's content expected to survive a failure. Here it is empty,
    // because start-up created the file empty.
    for (const StoreFailure& f : storeFailures(h.folder, "key_di", "")) {
        const char* what = f.what.c_str();
        h.svc.dialogs.boxes.clear();
        // The click runs while the failure is in force. The cause is removed before the checks, so
        // later file reads work.
        underFailure(f, [this] { click(check43()); });
        f.mend();
        ASSERT_EQ(boxTitles(), std::vector<rt::Bytes>{"ERROR"}) << what;
        EXPECT_EQ(h.svc.dialogs.boxes[0].text, fileErrorText("XR_SYSTEM\\key_di")) << what;
        EXPECT_EQ(h.folder.read("XR_SYSTEM/key_di"), "") << what;
        // A failed store leaves neither a changed file nor its temporary copy behind.
        EXPECT_FALSE(h.folder.exists("XR_SYSTEM/key_di.qvtmp")) << what;
        EXPECT_TRUE(captionsShowTheKeys()) << what;
        EXPECT_EQ(h.rt->focusedControl(), q.counting.bound.key) << what;
        typeAtMain(q.keys.ADD_KEY(1));
        EXPECT_EQ(q.counting.ITEM_COUNT(1), 1) << what;

        // The stored setting still says off; RECORD renews the shown captions all the same.
        h.svc.dialogs.boxes.clear();
        openKeyWindow();
        addField(1).setText(std::string(1, newKey++));
        record();
        EXPECT_TRUE(boxTitles().empty()) << what;
        EXPECT_TRUE(captionsShowTheKeys()) << what;

        // With the cause gone, unticking stores "off" normally and reports nothing.
        click(check43());
        EXPECT_TRUE(plainCaptions()) << what;
        EXPECT_TRUE(boxTitles().empty()) << what;
        EXPECT_EQ(h.folder.read("XR_SYSTEM/key_di"), fixture("key_di_off.bin")) << what;
        // The file and item 1's count, both the value and its field, are reset so the next failure
        // starts like the first.
        h.folder.write("XR_SYSTEM/key_di", "");
        q.counting.ITEM_COUNT(1) = 0;
        item(1).count->setText("");
        settle();
    }
}

// "key_di" that start-up could not read is never rewritten in that run.
class KeyDisplayAfterAnUnreadableStart : public KeyDisplay {
protected:
    // A file holding only "1" is shorter than the 3-byte field, so start-up reports it and leaves
    // the tick clear.
    void prepare() override { h.folder.write("XR_SYSTEM/key_di", "1"); }
};

TEST_F(KeyDisplayAfterAnUnreadableStart, TheTickActsTheFileStays) {
    ASSERT_EQ(startBoxes, std::vector<rt::Bytes>{"ERROR"});
    EXPECT_EQ(check43().check(), 0);
    // The tick still switches the captions. The store is refused with a box and the file keeps its
    // "1".
    click(check43());
    EXPECT_EQ(boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_TRUE(captionsShowTheKeys());
    EXPECT_EQ(h.folder.read("XR_SYSTEM/key_di"), "1");
    EXPECT_EQ(h.rt->focusedControl(), q.counting.bound.key);
}

}  // namespace
}  // namespace keys_test

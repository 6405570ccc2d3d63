#pragma once
// Quorvex started in a folder with the shipped templates and its first loop pass run, so the main
// window counts; then a known set of names, keys and bounds for the counting tests.
#include <gtest/gtest.h>

#include <string>

#include "counting/register.hpp"
#include "counting/refresh.hpp"
#include "forms/item_controls.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "rt/text.hpp"
#include "support/fixture.hpp"

namespace counting_test {

using testing_support::Harness;

struct Counting : ::testing::Test {
    Harness h;
    Quorvex& q = *h.q;

    void SetUp() override {
        testing_support::copyTemplates(h.folder);
        ASSERT_TRUE(h.startUp());
        ASSERT_TRUE(h.runLoop());
        configure();
    }

    // Items 1..32 named "I1".."I32", add keys 'a'.. and subtract keys 'A'.. for items 1..26, no
    // bounds, no counts, sound off, target 100, the group sums as percentages.
    void configure() {
        for (int i = 1; i <= 32; ++i) {
            q.counting.ITEM_COUNT(i) = 0;
            item(i).count->setText("");
        }
        KeysState& k = q.keys;
        k.ASSIGNED_KEYS.clear();
        for (int i = 1; i <= 32; ++i) {
            kisodata::itemName(q.program, i) = "I" + std::to_string(i);
            k.ADD_KEY(i) = i <= 26 ? std::string(1, static_cast<char>('a' + i - 1)) : "";
            k.SUBTRACT_KEY(i) = i <= 26 ? std::string(1, static_cast<char>('A' + i - 1)) : "";
            k.ASSIGNED_KEYS += k.ADD_KEY(i) + k.SUBTRACT_KEY(i);
        }
        for (int i = 0; i <= 50; ++i) {
            q.reference.REF_LOWER_MALE(i) = q.reference.REF_UPPER_MALE(i) = "";
            q.reference.REF_LOWER_FEMALE(i) = q.reference.REF_UPPER_FEMALE(i) = "";
        }
        q.program.SUBJECT_SEX = 0;
        q.counting.SOUND_ON = "0";
        q.counting.TARGET_COUNT = "100";
        q.groups.TARGET_EXCLUDED_GROUP = "";
        q.groups.GROUP_DISPLAY_MODE = "1";
        q.program.CHANGE_COUNTER = 0;
        h.svc.dialogs.boxes.clear();
        h.svc.media.commands.clear();
        h.svc.media.beeps = 0;
    }

    rt::Form& main() { return *h.rt->mainForm(); }
    ItemControlRefs& item(int i) { return q.counting.bound.items[static_cast<size_t>(i)]; }
    rt::Control& key() { return *q.counting.bound.key; }
    rt::Control& total() { return *q.counting.bound.total; }
    std::string countText(int i) { return item(i).count->text(); }
    std::string percentText(int i) { return item(i).percent->text(); }

    // Key presses as the view delivers them: each one its own change of the key-capture field.
    void press(const std::string& keys) {
        for (char c : keys) h.rt->postInput([this, c] { key().userSetText(key().text() + std::string(1, c)); });
    }
    // Runs every pending event and input (what one pass of the loop does).
    void settle() { h.rt->runPending(); }
    void typeKeys(const std::string& keys) {
        press(keys);
        settle();
    }
    // A mouse click on a button or box: the control takes the focus, then its ON event runs.
    void click(rt::Control& c) {
        c.setFocus();
        c.userClick();
        settle();
    }
    void pressAt(float x, float y) {
        main().userMouseDown(x, y);
        settle();
    }
    // Gives item i the count n through its field (typed and confirmed with Enter).
    void typeCount(int i, const std::string& text) {
        item(i).count->userSetText(text);
        settle();
    }
};

}  // namespace counting_test

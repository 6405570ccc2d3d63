#pragma once
// Quorvex started in a temporary folder with the shipped templates, its main window counting, and
// the key window reached as the operator reaches it: a press on the "keyboard" spot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"
#include "rt/text.hpp"
#include "support/fixture.hpp"

namespace keys_test {

using testing_support::Harness;

class KeysProgram : public ::testing::Test {
protected:
    Harness h;
    Quorvex& q = *h.q;

    // Files laid into the folder before start-up.
    virtual void prepare() {}

    void SetUp() override {
        testing_support::copyTemplates(h.folder);
        prepare();
        ASSERT_TRUE(h.startUp());
        ASSERT_TRUE(h.runLoop());
        startBoxes = boxTitles();
        h.svc.dialogs.boxes.clear();
    }

    rt::Form& main() { return *q.shell.MAINFORM; }
    rt::Form& keyWindow() { return *q.shell.FORM4; }
    rt::Control& field(int n) { return keyWindow().control(forms::editName(n)); }
    rt::Control& addField(int item) { return field(forms::addKeyField(item)); }
    rt::Control& subtractField(int item) { return field(forms::subtractKeyField(item)); }
    ItemControlRefs& item(int i) { return q.counting.bound.items[static_cast<size_t>(i)]; }
    rt::Control& check43() { return *q.keys.CHECK43; }

    // Runs every pending event and waiting input.
    void settle() { h.rt->runPending(); }
    // The press on the "keyboard" spot, and the key window's start.
    void openKeyWindow() {
        main().userMouseDown(90, 690);
        settle();
    }
    // The operator clicks into a field and types `text` (a line break as "\r\n", as Enter puts it).
    void typeInto(rt::Control& c, const rt::Bytes& text) {
        c.setFocus();
        settle();
        c.userSetText(c.text() + text);
        settle();
    }
    // The same over a field whose text the operator selected first: the typing replaces it.
    void retype(rt::Control& c, const rt::Bytes& text) {
        c.setText("");
        typeInto(c, text);
    }
    void click(rt::Control& c) {
        c.setFocus();
        c.userClick();
        settle();
    }
    void record() { click(keyWindow().control(forms::kKeyRecordButton)); }
    void cancel() { click(keyWindow().control(forms::kKeyCancelButton)); }
    // A key typed at the main window, as the view delivers it.
    void typeAtMain(const std::string& keys) {
        rt::Control& key = *q.counting.bound.key;
        for (char c : keys) h.rt->postInput([&key, c] { key.userSetText(key.text() + std::string(1, c)); });
        settle();
    }

    std::vector<rt::Bytes> boxTitles() const {
        std::vector<rt::Bytes> titles;
        for (const auto& b : h.svc.dialogs.boxes) titles.push_back(b.title);
        return titles;
    }
    std::vector<rt::Bytes> startBoxes;
};

// The "ERROR" box's text for a file.
inline rt::Bytes fileErrorText(const char* programName) {
    return rt::sj(u8"ファイルに関するエラーが発生しました。") + "\r\n" + programName;
}

}  // namespace keys_test

#pragma once
// Quorvex started in a temporary folder with the shipped templates, its main window counting, and
// the key window reached as the operator reaches it: a press on the "keyboard" spot.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"
#include "rt/rt_test_util.hpp"
#include "rt/text.hpp"
#include "support/fixture.hpp"
#include "support/stored_settings.hpp"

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

    rt::Form& main() { return *q.program.MAINFORM; }
    rt::Form& keyWindow() { return *q.keys.FORM4; }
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

// A fixture made by tests/fixtures/keys/make_keys_fixtures.py.
inline std::string fixture(const char* name) {
    std::ifstream in(std::string(QV_FIXTURES) + "/keys/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A way a store into a settings file fails while the program runs, and its mend.
struct StoreFailure {
    std::string what;
    std::function<void()> fail, mend;
    bool fullDisk = false;  // no file may grow during the store itself
};

// The failures of a store into "XR_SYSTEM/<file>"; a mend puts `content` back as the file. A
// read-only settings folder is left out for the superuser, who writes into it anyway: the full
// disk stands in for it.
inline std::vector<StoreFailure> storeFailures(const testing_support::TempFolder& folder, const std::string& file,
                                               const rt::Bytes& content) {
    namespace fs = std::filesystem;
    const fs::path settings = folder.path() / "XR_SYSTEM";
    const fs::path path = settings / file;
    const fs::path moved = folder.path() / "XR_SYSTEM moved";
    std::vector<StoreFailure> failures = {
        {"a full disk", [] {}, [] {}, true},
        {"a folder named like the file",
         [path] {
             fs::remove(path);
             fs::create_directory(path);
         },
         [path, content, &folder, file] {
             fs::remove(path);
             folder.write("XR_SYSTEM/" + file, content);
         }},
        {"the settings folder removed", [settings, moved] { fs::rename(settings, moved); },
         [settings, moved] { fs::rename(moved, settings); }},
    };
    if (geteuid() != 0)
        failures.push_back({"a read-only settings folder",
                            [settings] { fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_exec); },
                            [settings] { fs::permissions(settings, fs::perms::owner_all); }});
    return failures;
}

// Runs `store` with the failure in place (its file-size limit only around the store).
inline void underFailure(const StoreFailure& f, const std::function<void()>& store) {
    f.fail();
    {
        std::unique_ptr<rt::test::FileSizeLimit> full;
        if (f.fullDisk) full = std::make_unique<rt::test::FileSizeLimit>(100);
        store();
    }
}

// The "ERROR" box's text for a file.
using testing_support::fileErrorText;

}  // namespace keys_test

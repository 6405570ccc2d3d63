#pragma once
// Quorvex running in a temporary folder with a named patient, the picture fixtures beside it, and
// ways to open the image sheet, the comment window and the picture view as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "shell/running_fixture.hpp"

namespace images_test {

using testing_support::RunningProgram;

// The fixtures (made by tests/fixtures/make_image_fixtures.py) laid into the current folder.
inline void layPictures(testing_support::Harness& h) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(QV_FIXTURES) / "images"))
        fs::copy_file(entry.path(), h.folder.path() / entry.path().filename(), fs::copy_options::overwrite_existing);
}

struct Sheet : ::testing::Test {
    RunningProgram r{[](testing_support::Harness& h) { layPictures(h); }};
    Quorvex& q = *r.h.q;
    testing_support::ScriptedDialogs& dialogs = r.h.svc.dialogs;

    void SetUp() override {
        ASSERT_TRUE(r.started);
        r.control("EDIT84").setText("Sato");
        ASSERT_TRUE(r.h.runLoop());
        q.program.CHANGE_COUNTER = 1;  // the clean value after start-up, Save and Open
    }

    rt::Form& sheet() { return *q.images.FORM8; }
    rt::Control& control(const char* name) { return sheet().control(name); }
    bool sheetOpen() { return q.rt.alive(q.images.FORM8); }

    // The Image spot of the main window; the opening's drawing is forgotten unless kept.
    void openSheet(bool keepLog = false) {
        ASSERT_TRUE(r.press(775, 680));
        ASSERT_TRUE(r.h.runLoop());
        ASSERT_TRUE(sheetOpen());
        if (!keepLog) sheet().canvas().clearLog();
    }
    void pressSheet(float x, float y) {
        sheet().userMouseDown(x, y);
        ASSERT_TRUE(r.h.runLoop());
    }
    void click(const char* name) {
        control(name).userClick();
        ASSERT_TRUE(r.h.runLoop());
    }
    void type(const char* edit, const rt::Bytes& text) {
        control(edit).userSetText(text);
        ASSERT_TRUE(r.h.runLoop());
    }
    void returnFromSheet() { click("BUTTON173"); }

    // A press in slot n that picks `file` (or cancels the chooser).
    void pick(int n, std::optional<rt::Bytes> file) {
        dialogs.answerFile(std::move(file));
        pressSheet(static_cast<float>(420 + 270 * ((n - 1) % 2) + 100),
                   static_cast<float>(30 + 259 * ((n - 1) / 2) + 90));
    }

    // Whether a picture was stretched onto the sheet at slot n's picture area.
    bool pictureDrawn(int n) {
        const float left = static_cast<float>(422 + 270 * ((n - 1) % 2)),
                    top = static_cast<float>(32 + 259 * ((n - 1) / 2));
        const auto& log = sheet().canvas().log();
        return std::any_of(log.begin(), log.end(), [&](const rt::DrawOp& op) {
            return op.kind == rt::DrawOp::Kind::Blit && op.x == left && op.y == top;
        });
    }
    std::vector<rt::Bytes> sheetTexts() { return sheet().canvas().textsDrawn(); }
    std::vector<rt::Bytes> boxTitles() { return r.boxTitles(); }
    bool exists(const char* file) { return r.h.folder.exists(file); }
};

}  // namespace images_test

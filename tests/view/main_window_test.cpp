// The real main window: opened from its definition by the whole start-up, at its size, released
// for input at the end, and what it looks like.
#include <QApplication>
#include <QWidget>

#include "keys/key_window_spot.hpp"
#include "program/windows.hpp"
#include "program_harness.hpp"
#include "shell/window_spots.hpp"

namespace view_testing {
namespace {

class MainWindow : public ProgramViewTest {};

TEST_F(MainWindow, StartsUpToAnEnabledWindowOfItsDefinedSize) {
    startProgram();
    rt::Form& main = *q.program.MAINFORM;
    ASSERT_TRUE(rt.alive(&main));
    EXPECT_TRUE(main.enabled());
    EXPECT_FALSE(rt.alive(q.shell.FORM7));  // the splash is gone
    QWidget* window = view.window(main);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // 1024 x 800 outside, so 1018 x 772 of client area in the fixed frame model.
    const QWidget* client = view.clientArea(main);
    EXPECT_EQ(client->width(), 1018);
    EXPECT_EQ(client->height(), 772);
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.width(), 1018);
    saveScreenshot(shot, "main_window.png");
}

// The two windows of the main window's hot spots that this build has: opened over the held main
// window at the sizes of their definitions, with what they draw.
TEST_F(MainWindow, DataFolderAndVersionWindowsOpenAtTheirSizes) {
    startProgram();
    const struct {
        float x, y;  // a press inside the hot spot
        rt::FormRef ShellState::*holder;
        int clientWidth, clientHeight;
        const char* screenshot;
    } windows[] = {
        {900, 30, &ShellState::FORM3, 648 - 6, 289 - 28, "data_folder_window.png"},
        {700, 30, &ShellState::FORM12, 390 - 6, 253 - 6, "version_window.png"},
    };
    for (const auto& w : windows) {
        q.program.MAINFORM->userMouseDown(w.x, w.y);
        runLoop();
        rt::Form* form = q.shell.*w.holder;
        ASSERT_TRUE(rt.alive(form)) << w.screenshot;
        EXPECT_FALSE(q.program.MAINFORM->enabled()) << w.screenshot;
        const QWidget* client = view.clientArea(*form);
        ASSERT_NE(client, nullptr) << w.screenshot;
        EXPECT_EQ(client->width(), w.clientWidth) << w.screenshot;
        EXPECT_EQ(client->height(), w.clientHeight) << w.screenshot;
        saveScreenshot(view.window(*form)->grab().toImage(), w.screenshot);
        // Back to the main window: CANCEL of the data-folder window, O K of the version window.
        form->control(w.holder == &ShellState::FORM3 ? "BUTTON158" : "BUTTON239").userClick();
        runLoop();
        EXPECT_TRUE(q.program.MAINFORM->enabled()) << w.screenshot;
    }
}

// Every window opened over the main window and closed again hands the keyboard back by itself:
// the main window is the active window of the window system and the key-capture field has the
// focus, so the operator counts on at once (the test activates nothing after the close).
TEST_F(MainWindow, ClosingAWindowGivesTheKeyboardBackToTheKeyField) {
    startCountingQuietly();
    const struct {
        const char* name;
        PaintedSpot spot;
        WindowHolder holder;
        const char* close;
    } windows[] = {
        {"data folder", shell::kDataFolderSpot, windowHolder<&Quorvex::shell, &ShellState::FORM3>, "BUTTON158"},
        {"version", shell::kVersionSpot, windowHolder<&Quorvex::shell, &ShellState::FORM12>, "BUTTON239"},
        {"group editor", shell::groupEditorSpot(1), windowHolder<&Quorvex::groups, &GroupsState::FORM2>, "BUTTON135"},
        {"reference intervals", shell::kReferenceSpot, windowHolder<&Quorvex::reference, &ReferenceState::FORM14>,
         "button242"},
        {"keys", kKeyWindowSpot, windowHolder<&Quorvex::keys, &KeysState::FORM4>, "BUTTON161"},
    };
    for (const auto& w : windows) {
        const Box& b = w.spot.bounds;
        q.program.MAINFORM->userMouseDown((b.left + b.right) / 2.0f, (b.top + b.bottom) / 2.0f);
        runLoop();
        rt::Form* form = w.holder(q);
        ASSERT_TRUE(rt.alive(form)) << w.name;
        settle();
        form->control(w.close).userClick();
        runLoop();
        settle();
        ASSERT_FALSE(rt.alive(w.holder(q))) << w.name;
        EXPECT_TRUE(q.program.MAINFORM->enabled()) << w.name;
        EXPECT_TRUE(q.program.MAINFORM->active()) << w.name;
        EXPECT_EQ(QApplication::activeWindow(), view.window(*q.program.MAINFORM)) << w.name;
        EXPECT_EQ(view.control(QApplication::focusWidget()), q.counting.bound.key) << w.name;
    }
}

}  // namespace
}  // namespace view_testing

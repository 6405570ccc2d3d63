// The real main window: opened from its definition by the whole start-up, at its size, released
// for input at the end, and what it looks like.
#include <QWidget>

#include "program_harness.hpp"

namespace view_testing {
namespace {

class MainWindow : public ProgramViewTest {};

TEST_F(MainWindow, StartsUpToAnEnabledWindowOfItsDefinedSize) {
    startProgram();
    rt::Form& main = *q.shell.MAINFORM;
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

}  // namespace
}  // namespace view_testing

// The chart in the real window: the switch and the 24-bar box clicked with the mouse, keys
// typed, and the chart's pixels read from a screenshot of the main window.
#include <QApplication>
#include <QTest>

#include "program_harness.hpp"

namespace view_testing {
namespace {

class HistogramView : public ProgramViewTest {
protected:
    void SetUp() override {
        startProgram();
        activate(*q.program.MAINFORM);
        q.counting.SOUND_ON = "0";
        q.counting.TARGET_COUNT = "5000";  // no count-reached box here
    }
    void clickBox(const char* name) {
        QTest::mouseClick(view.widget(q.program.MAINFORM->control(name)), Qt::LeftButton, {}, QPoint(7, 7));
        runLoop();
    }
    void type(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            QTest::keyClick(QApplication::focusWidget(), *k);
            runLoop();
        }
    }
};

QColor palette(int index) {
    const rt::Rgb c = rt::paletteColour(index);
    return {c.r, c.g, c.b};
}

// Whether any pixel of the rectangle (both corners included) shows a label's colour over the
// black plot: labels are drawn smoothed, so their thin strokes are darker than the colour itself.
bool anyPixel(const QImage& shot, QRect r, const QColor& colour) {
    const auto near = [&](const QColor& c) {
        const auto channel = [](int seen, int wanted) { return wanted > 0 ? seen >= wanted / 2 : seen <= 60; };
        return channel(c.red(), colour.red()) && channel(c.green(), colour.green()) && channel(c.blue(), colour.blue());
    };
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (near(shot.pixelColor(x, y))) return true;
    return false;
}

TEST_F(HistogramView, ChartOfTheCountsInTheRunningWindow) {
    if (q.histogram.CHECK42->check() == 1) clickBox("CHECK42");  // start from the chart off
    clickBox("CHECK42");
    ASSERT_EQ(q.histogram.HISTOGRAM_ON, "1");
    clickBox("CHECK37");
    ASSERT_EQ(q.histogram.HISTOGRAM_CLASSES, "24");
    EXPECT_EQ(q.histogram.CHECK37->check(), 1);
    EXPECT_EQ(q.histogram.CHECK34->check(), 0);
    q.reference.REF_UPPER_MALE(2) = "20";  // item 2's 25 % lies above: a red label
    q.program.SUBJECT_SEX = 0;
    EXPECT_EQ(view.control(QApplication::focusWidget()), q.counting.bound.key);

    type("11112233");  // 50 %, 25 %, 25 %: the scale tops at 60
    ASSERT_EQ(q.counting.ITEM_COUNT(1), 4);
    ASSERT_EQ(q.counting.ITEM_COUNT(3), 2);

    const QImage shot = view.clientArea(*q.program.MAINFORM)->grab().toImage();
    saveScreenshot(view.window(*q.program.MAINFORM)->grab().toImage(), "histogram_chart.png");
    // Item 1: columns 729-738, top 227 - INT(87 x 50 / 60) = 155; items 2 and 3 from 191.
    const struct {
        int x, y, colour;
        const char* what;
    } kPixels[] = {
        {733, 200, 5, "item 1's fill"},         {733, 155, 4, "item 1's top edge"},
        {738, 200, 4, "item 1's right edge"},   {739, 200, 4, "item 2's left edge"},
        {744, 200, 5, "item 2's fill"},         {744, 175, 0, "above item 2: the plot"},
        {733, 154, 0, "above item 1"},          {800, 200, 0, "no bar for item 5"},
        {729, 200, 0, "the frame over item 1"}, {733, 227, 0, "the frame's bottom row over the bars"},
        {900, 140, 0, "the frame's top row"},   {900, 228, 15, "the sunken ring below the plot"},
        {986, 200, 15, "the ring right of it"}, {987, 200, 15, "the outer ring"},
    };
    for (const auto& p : kPixels) EXPECT_EQ(shot.pixelColor(p.x, p.y), palette(p.colour)) << p.what;
    // Labels three rows above their bars: item 1's in white, item 2's in red.
    EXPECT_TRUE(anyPixel(shot, QRect(QPoint(730, 152), QPoint(737, 165)), palette(15))) << "item 1's label";
    EXPECT_TRUE(anyPixel(shot, QRect(QPoint(740, 186), QPoint(747, 190)), palette(5))) << "item 2's label";
    EXPECT_FALSE(anyPixel(shot, QRect(QPoint(740, 186), QPoint(747, 190)), palette(15)));
    EXPECT_EQ(view.control(QApplication::focusWidget()), q.counting.bound.key);

    // Switched off with the mouse: the plot goes black.
    clickBox("CHECK42");
    const QImage off = view.clientArea(*q.program.MAINFORM)->grab().toImage();
    EXPECT_EQ(off.pixelColor(733, 200), palette(0));
    EXPECT_EQ(q.histogram.HISTOGRAM_ON, "0");
}

}  // namespace
}  // namespace view_testing

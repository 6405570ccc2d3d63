// The persistent drawing surface: palette, corners, text anchor, pictures, drawing area, log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "rt/canvas.hpp"
#include "rt/paths.hpp"
#include "rt/raster.hpp"
#include "rt/text.hpp"

namespace {

using rt::Canvas;
using rt::Rgb;

// These are the pixel values the canvases read back, and the probes below compare against them.
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};

// Every canvas here starts in this gothic face; only the size varies.
rt::FontSpec gothic(float size) { return {rt::sj(u8"ＭＳ ゴシック"), size}; }

TEST(Canvas, ColourNumbersAndIntensitiesPickThePaletteEntries) {
    struct Case {
        int colour, intensity;
        Rgb rgb;
    };
    // Intensity 4 gives full 255 channels and intensity 0 gives 128. The exceptions are colour 7,
    // which is 192 grey at intensity 0, and colour 0, which is 128 grey. The colour bits add up: 1
    // blue, 2 red, 4 green, so 6 = red+green = yellow.
    const Case cases[] = {
        {0, 4, {0, 0, 0}},        {1, 4, {0, 0, 255}},     {2, 4, {255, 0, 0}},   {3, 4, {255, 0, 255}},
        {4, 4, {0, 255, 0}},      {5, 4, {0, 255, 255}},   {6, 4, {255, 255, 0}}, {7, 4, {255, 255, 255}},
        {0, 0, {128, 128, 128}},  {1, 0, {0, 0, 128}},     {2, 0, {128, 0, 0}},   {3, 0, {128, 0, 128}},
        {4, 0, {0, 128, 0}},      {5, 0, {0, 128, 128}},   {6, 0, {128, 128, 0}}, {7, 0, {192, 192, 192}},
        {15, 4, {255, 255, 255}}, {8, 0, {128, 128, 128}},  // 8..15 act as 0..7
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::paletteColour(rt::colourIndex(c.colour, c.intensity)), c.rgb) << c.colour << "/" << c.intensity;
}

TEST(Canvas, LinesAndBoxesIncludeBothCorners) {
    // As the probes show, drawing colour 5 comes out red, 3 blue and 0 black.
    Canvas canvas(40, 40, 15, gothic(12));
    canvas.line(2, 2, 8, 2, 5);              // red, left to right
    canvas.box(30, 30, 20, 20, 3);           // blue, corners reversed
    canvas.filledBox(10, 10, 14, 12, 0, 5);  // black outline, red inside
    struct Probe {
        int x, y;
        Rgb rgb;
    };
    // Both end corners are painted and the pixel just past each is white. For example, the line
    // from x 2 to 8 is red at 2 and 8, and white at 1 and 9. The reversed box still spans 20..30.
    const Probe probes[] = {
        {2, 2, kRed},     {8, 2, kRed},    {9, 2, kWhite},   {1, 2, kWhite},   {20, 20, kBlue},
        {30, 30, kBlue},  {30, 20, kBlue}, {25, 25, kWhite}, {31, 30, kWhite}, {10, 10, kBlack},
        {14, 12, kBlack}, {12, 11, kRed},  {15, 11, kWhite}, {12, 13, kWhite},
    };
    for (const Probe& p : probes) EXPECT_EQ(canvas.pixel(p.x, p.y), p.rgb) << p.x << "," << p.y;

    // Each drawing call adds one log entry, so three calls give three. The last entry is the
    // filled box, and it records its fill colour.
    ASSERT_EQ(canvas.log().size(), 3u);
    EXPECT_EQ(canvas.log()[2].kind, rt::DrawOp::Kind::FilledBox);
    EXPECT_EQ(canvas.log()[2].fill, 5);
}

TEST(Canvas, TextHangsFromItsTopLeftCornerAndDrawsOnlyGlyphs) {
    Canvas canvas(200, 60, 15, gothic(20));
    canvas.filledBox(0, 0, 199, 59, 3, 3);  // blue ground, to see that only glyphs change
    canvas.setColor(2);
    canvas.setPosition(20, 20);
    canvas.print("HH");
    // textWidth measures without drawing. It is used below to show that the second print began
    // where the first one ended.
    const float afterFirst = canvas.textWidth("HH");
    canvas.print(rt::sj(u8"血"));
    // The bounds start at impossible extremes, so the first pixel that is not blue sets all four.
    int top = 60, bottom = -1, left = 200, right = -1, red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (canvas.pixel(x, y) != kBlue) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
                red += canvas.pixel(x, y) == kRed;
            }
    EXPECT_GE(top, 20) << "nothing above the drawing position";
    EXPECT_LE(bottom, 20 + 20) << "a 20-pixel font stays within 20 rows";
    EXPECT_GE(left, 20);
    // The ink must reach past 20 plus the width of "HH", so the second print started after the
    // first.
    EXPECT_GT(right, 20 + static_cast<int>(afterFirst)) << "the second text follows the first";
    EXPECT_GT(red, 20) << "the glyphs are drawn in the text colour";
    // Each print's bytes are recorded in the order they were drawn.
    EXPECT_EQ(canvas.textsDrawn(), (std::vector<rt::Bytes>{"HH", rt::sj(u8"血")}));
    // Half-width letters of the stand-in for the fixed-pitch faces are half as wide as full-width.
    EXPECT_FLOAT_EQ(canvas.textWidth("HH"), canvas.textWidth(rt::sj(u8"血")));
}

TEST(Canvas, ADashedLineHasGapsAndBothEnds) {
    Canvas canvas(60, 10, 15, gothic(12));
    canvas.line(0, 5, 59, 5, 5, rt::LineStyle::Dashed);
    int red = 0;
    // Counts the red pixels on the 60-pixel row. A count between 20 and 50 means there are both
    // dashes and gaps.
    for (int x = 0; x < 60; ++x) red += canvas.pixel(x, 5) == kRed;
    EXPECT_GT(red, 20);
    EXPECT_LT(red, 50) << "gaps between the dashes";
    EXPECT_EQ(canvas.pixel(0, 5), kRed);
    EXPECT_EQ(canvas.pixel(59, 5), kRed);
    // The dash style is kept in the log entry.
    EXPECT_TRUE(canvas.log().back().dashed);
}

TEST(Canvas, TheDrawingAreaClipsUntilReset) {
    Canvas canvas(40, 40, 15, gothic(12));
    // The area includes both corners: 20,20 is painted and 21,21 is not.
    canvas.setDrawingArea(10, 10, 20, 20);
    canvas.filledBox(0, 0, 39, 39, 5, 5);
    EXPECT_EQ(canvas.pixel(5, 5), kWhite);
    EXPECT_EQ(canvas.pixel(10, 10), kRed);
    EXPECT_EQ(canvas.pixel(20, 20), kRed);
    EXPECT_EQ(canvas.pixel(21, 21), kWhite);
    canvas.resetDrawingArea();
    canvas.filledBox(0, 0, 39, 39, 3, 3);
    EXPECT_EQ(canvas.pixel(5, 5), kBlue);
}

TEST(Canvas, PicturesFromResourcesAndFiles) {
    rt::Picture panel;
    ASSERT_TRUE(panel.loadResource("PNEL3")) << "resource names ignore case";
    EXPECT_EQ(panel.width(), 900);
    EXPECT_EQ(panel.height(), 632);
    rt::Picture splash, missing;
    ASSERT_TRUE(splash.loadResource("pnel5"));
    EXPECT_EQ(splash.width(), 845);
    // An unknown resource fails and leaves the picture empty.
    EXPECT_FALSE(missing.loadResource("nothing"));
    EXPECT_TRUE(missing.empty());

    // The splash section is larger than the splash's client area and covers all of it.
    Canvas form7(383, 197, 15, gothic(18));
    // The 400×230 section starting at 95,290 is clipped to the 383×197 canvas. Each canvas pixel p
    // must equal source pixel p+(95,290).
    form7.bitBlt(0, 0, 400, 230, splash, 95, 290);
    const QImage source(QStringLiteral(":/quorvex/pictures/pnel5"));
    for (QPoint p : {QPoint(0, 0), QPoint(382, 196), QPoint(200, 100)}) {
        const QColor c = source.pixelColor(p + QPoint(95, 290));
        EXPECT_EQ(form7.pixel(p.x(), p.y()),
                  (Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                       static_cast<std::uint8_t>(c.blue())}));
    }

    // A BMP file by its program name; a stretched source reaching past the picture's last row
    // leaves the rows it would feed as they were.
    QTemporaryDir dir;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = QDir(dir.path()).filePath(QStringLiteral("red.bmp"));
    ASSERT_TRUE(red.save(file, "BMP"));
    rt::Picture pic;
    ASSERT_EQ(pic.load(rt::programName(file.toStdString())), rt::PictureResult::Done);
    Canvas canvas(100, 100, 15, gothic(12));
    // A 10×20 source stretched to 100×100 gives each source row 5 canvas rows. Rows 0..9 exist and
    // fill canvas rows 0..49 red. Rows 10..19 lie past the 10-row picture, so canvas rows 50..99
    // stay white.
    canvas.stretchBlt(0, 0, 100, 100, pic, 0, 0, 10, 20);
    EXPECT_EQ(canvas.pixel(50, 25), kRed);
    EXPECT_EQ(canvas.pixel(50, 75), kWhite);
    EXPECT_EQ(rt::Picture().load(rt::programName(dir.path().toStdString() + "/none.bmp")),
              rt::PictureResult::Unreadable);
    // A named pipe in place of a picture is no picture, and never blocks the program.
    const std::string pipe = dir.path().toStdString() + "/pipe.bmp";
    // A FIFO with no writer would block an ordinary open. Loading it must instead report
    // Unreadable.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(rt::Picture().load(rt::programName(pipe)), rt::PictureResult::Unreadable);
}

TEST(Canvas, TheLogKeepsTheLatestDrawings) {
    Canvas canvas(10, 10, 15, gothic(12));
    // 10000 line calls, with colours cycling 0..15.
    for (int i = 0; i < 10000; ++i) canvas.line(0, 0, static_cast<float>(i % 10), 0, i % 16);
    // The log is trimmed to the latest entries, keeping 4096 to 6000 of them. The last entry is
    // the final call, whose colour is 9999 % 16 = 15.
    EXPECT_GE(canvas.log().size(), 4096u);
    EXPECT_LE(canvas.log().size(), 6000u);
    EXPECT_EQ(canvas.log().back().colour, 9999 % 16);
    // revision counts every call, including those trimmed from the log.
    EXPECT_EQ(canvas.revision(), 10000u);
    canvas.clearLog();
    EXPECT_TRUE(canvas.log().empty());
}

// ---- the lazy raster -----------------------------------------------------------------------------

// One run of a chart: the plot filled, 32 bars and 32 counts on it.
void drawChart(rt::Surface& s, int round) {
    // The plot background covers 10..409 × 10..209. It is drawn first in each run, so it hides
    // everything from the run before.
    s.filledBox(10, 10, 409, 209, 0, 15);
    for (int i = 0; i < 32; ++i) {
        // Bar i spans x 16+12i to 24+12i; for example, bar 31 spans 388..396. Its top is 200 -
        // (i+round)%150, so i=3 in round 10 gives 187. Each run makes 1 + 32*2 = 65 calls.
        const float x = 16 + 12.0f * static_cast<float>(i), top = 200 - static_cast<float>((i + round) % 150);
        s.filledBox(x, top, x + 8, 205, 0, 3);
        s.drawTextAt(x, 20, std::to_string((i + round) % 100), 0);
    }
}

TEST(LazyRaster, DrawingsWaitUntilReadAndThenShowAsDrawnInOrder) {
    Canvas canvas(100, 100, 15, gothic(12));
    canvas.filledBox(0, 0, 50, 50, 5, 5);  // red
    canvas.line(0, 60, 99, 60, 3);         // blue
    canvas.box(20, 20, 30, 30, 3);         // blue, over the red
    // Drawing only queues work. Reading a pixel paints the queue in call order.
    EXPECT_EQ(canvas.pendingDraws(), 3u) << "nothing painted before it is read";
    // The blue box drawn over the red fill shows on its outline at x 20, while the inside at 25,25
    // stays red.
    EXPECT_EQ(canvas.pixel(20, 25), kBlue);
    EXPECT_EQ(canvas.pixel(25, 25), kRed);
    EXPECT_EQ(canvas.pixel(50, 60), kBlue);
    EXPECT_EQ(canvas.pendingDraws(), 0u) << "painted once, on the first read";
    canvas.filledBox(0, 0, 10, 10, 3, 3);
    EXPECT_EQ(canvas.pixel(5, 5), kBlue) << "what is drawn after a read shows at the next";
    EXPECT_EQ(canvas.pixel(25, 25), kRed);
}

TEST(LazyRaster, AChartDrawnAgainAndAgainKeepsTheWaitingListShort) {
    Canvas lazy(420, 220, 15, gothic(12));
    for (int round = 0; round < 500; ++round) drawChart(lazy, round);
    // Each run's background wholly covers the previous run, so the queue never holds more than one
    // run's 65 calls.
    EXPECT_LE(lazy.pendingDraws(), 65u) << "every run hides the one before";
    EXPECT_EQ(lazy.revision(), 500u * 65u) << "every call is still a change for the view";

    // The same picture as the last run drawn alone.
    Canvas once(420, 220, 15, gothic(12));
    drawChart(once, 499);
    // Samples every third pixel in both directions and compares it with a single run drawn alone.
    for (int y = 0; y < 220; y += 3)
        for (int x = 0; x < 420; x += 3) ASSERT_EQ(lazy.pixel(x, y), once.pixel(x, y)) << x << "," << y;
}

TEST(LazyRaster, AFillDropsOnlyWhatItCoversWholly) {
    Canvas canvas(100, 100, 15, gothic(12));
    canvas.box(5, 5, 60, 60, 3);             // reaches beyond the fill: kept
    canvas.filledBox(40, 40, 50, 50, 5, 5);  // inside the fill: dropped
    canvas.setColor(2);
    canvas.setPosition(15, 15);
    canvas.print("HHHHHHHHHH");  // runs past the fill's right side: kept
    canvas.setDrawingArea(10, 10, 30, 30);
    canvas.filledBox(0, 0, 99, 99, 0, 15);  // clipped: covers only 10..30
    canvas.resetDrawingArea();
    canvas.filledBox(20, 20, 70, 70, 0, 15);  // white, black outline
    // Five drawings were queued. Only the red fill at 40..50 is wholly inside the last fill, so it
    // is dropped and 4 remain. The clipped fill reaches 10..19, outside the last fill, so it
    // stays.
    EXPECT_EQ(canvas.pendingDraws(), 4u);
    // x 5 is the box's left side, which no fill covers.
    EXPECT_EQ(canvas.pixel(5, 30), kBlue) << "the box's left side, outside every fill";
    EXPECT_EQ(canvas.pixel(45, 45), kWhite);
    EXPECT_EQ(canvas.pixel(10, 10), kWhite) << "the clipped fill's outline falls outside its area";
    int red = 0;
    // Scans rows 10..19, above the last fill's top edge at 20, from x 31, just right of the
    // clipped area. Any reddish pixel there can only come from the text.
    for (int y = 10; y < 20; ++y)
        for (int x = 31; x < 100; ++x) {
            const Rgb c = canvas.pixel(x, y);
            red += c.r > 128 && c.g < 128;
        }
    EXPECT_GT(red, 5) << "the text above the last fill is drawn";
}

// Every pixel a drawing changes lies in the part of the picture the raster reports as touched,
// which is what the view compares to find what to repaint; the part is no larger than the drawing
// needs (the rest of the picture is not compared).
TEST(LazyRaster, EveryChangedPixelLiesInThePartTheDrawingTouched) {
    rt::Picture splash;
    ASSERT_TRUE(splash.loadResource("pnel5"));
    const struct Case {
        const char* what;
        std::function<void(Canvas&)> draw;
    } cases[] = {
        {"text", [](Canvas& c) { c.setPosition(40, 30), c.print(rt::sj(u8"計数 Quorvex")); }},
        {"bold italic text",
         [](Canvas& c) {
             // Large bold italic letters, including g and j, reach below the baseline and lean
             // past their advance. The touched part must still hold them.
             c.setFontSize(40), c.setFontBold(true), c.setFontItalic(true);
             c.setPosition(20, 10), c.print(rt::sj(u8"Wfgj計数"));
         }},
        {"mincho text",
         [](Canvas& c) {
             c.setFontName(rt::sj(u8"ＭＳ 明朝")), c.setFontSize(30), c.setPosition(100, 60);
             c.print("Ag]");
         }},
        {"line", [](Canvas& c) { c.line(10, 100, 150, 20, 3); }},
        {"dashed line", [](Canvas& c) { c.line(10, 10, 10, 90, 2, rt::LineStyle::Dashed); }},
        {"box", [](Canvas& c) { c.box(30, 30, 80, 70, 2); }},
        {"filled box", [](Canvas& c) { c.filledBox(50, 20, 90, 60, 0, 5); }},
        {"picture", [&](Canvas& c) { c.bitBlt(60, 40, 50, 30, splash, 95, 290); }},
        {"stretched picture", [&](Canvas& c) { c.stretchBlt(13.5f, 21.25f, 77, 41, splash, 100, 300, 40, 30); }},
        {"clipped text",
         [](Canvas& c) {
             // The text starts at 30,25, outside the 40..70 × 30..45 area, so only its clipped
             // glyphs change pixels.
             c.setDrawingArea(40, 30, 70, 45), c.setFontSize(30), c.setPosition(30, 25), c.print("WWWW");
         }},
    };
    for (const Case& k : cases) {
        Canvas canvas(200, 120, 15, gothic(16));
        rt::Raster& raster = canvas.raster();
        // copy() takes a detached snapshot, so the drawing below cannot alter the baseline.
        const QImage before = raster.image().copy();
        // The first take reports the whole picture and clears it, so the next take reports only
        // this case's drawing.
        EXPECT_EQ(raster.takeTouched(), before.rect()) << "at first, all of it";
        k.draw(canvas);
        const QImage& after = raster.image();
        const QRect touched = raster.takeTouched();
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    // Every pixel that changed must fall inside the reported part. Otherwise the
                    // view would skip repainting it.
                    EXPECT_TRUE(touched.contains(x, y)) << k.what << ": " << x << "," << y;
                }
        EXPECT_GT(changed, 0) << k.what;
        // The touched part must be smaller than the whole 200×120 picture.
        EXPECT_LT(touched.width() * touched.height(), 200 * 120) << k.what;
        // Taking clears the part, so a second take with no drawing in between is empty.
        EXPECT_TRUE(raster.takeTouched().isEmpty()) << k.what << ": nothing drawn since";
    }
}

}  // namespace

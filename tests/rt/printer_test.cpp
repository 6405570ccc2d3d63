// The printer's page surface through the scripted printer: each page's draw log in page units,
// documents sent only when ended, and a printer failing in the middle of a page.
#include <gtest/gtest.h>

#include "rt/error.hpp"
#include "rt/printer.hpp"
#include "rt/text.hpp"
#include "rt_test_util.hpp"
#include "support/scripted_printer.hpp"

namespace rt {
namespace {

using testing_support::ScriptedPrinter;
using Kind = DrawOp::Kind;

// A small report: a title, a dashed rule, a framed and a filled box, a picture, a clipped text.
void drawReportPage(Page& page) {
    page.setFontSize(12);  // points
    page.setColor(2);      // red
    page.setPosition(1000, 500);
    page.print("AB");
    page.print("C");
    page.line(1000, 800, 7000, 800, 0, LineStyle::Dashed);
    page.box(1000, 1000, 4000, 2000, 2);
    page.filledBox(4000, 1000, 7000, 2000, 0, 14);
    page.stretchBlt(1000, 2500, 2000, 1500, Picture(), 0, 0, 10, 10);
    page.setDrawingArea(1000, 4500, 2000, 5000);
    page.drawTextAt(1500, 4600, "clipped", 1);
}

TEST(PagePrinter, OnePagesDrawLogIsInThousandthsOfAnInchWithFontsInPoints) {
    ScriptedPrinter printer;
    printer.setUp();
    printer.startDocument("report", "");
    Page& page = printer.startPage();
    EXPECT_EQ(page.width(), kA4WidthMils);
    EXPECT_EQ(page.height(), kA4HeightMils);
    drawReportPage(page);
    const float em12 = 12 * 1000.0f / 72;  // a 12-point em in thousandths of an inch
    EXPECT_FLOAT_EQ(page.positionX(), 1000 + 3 * em12 / 2) << "the position follows the texts";
    printer.endDocument();

    ASSERT_EQ(printer.printed.size(), 1u);
    ASSERT_EQ(printer.printed[0].pages.size(), 1u);
    const std::vector<DrawOp>& log = printer.printed[0].pages[0];
    struct Expected {
        Kind kind;
        float x, y, x2, y2;
        int colour;
    };
    const Expected expected[] = {
        {Kind::Text, 1000, 500, 0, 0, 5},
        {Kind::Text, 1000 + em12, 500, 0, 0, 5},
        {Kind::Line, 1000, 800, 7000, 800, 0},
        {Kind::Box, 1000, 1000, 4000, 2000, 2},
        {Kind::FilledBox, 4000, 1000, 7000, 2000, 0},
        {Kind::Blit, 1000, 2500, 3000, 4000, 0},
        {Kind::Text, 1500, 4600, 0, 0, 1},
    };
    ASSERT_EQ(log.size(), std::size(expected));
    for (size_t i = 0; i < log.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(log[i].kind, e.kind) << i;
        EXPECT_FLOAT_EQ(log[i].x, e.x) << i;
        EXPECT_FLOAT_EQ(log[i].y, e.y) << i;
        EXPECT_FLOAT_EQ(log[i].x2, e.x2) << i;
        EXPECT_FLOAT_EQ(log[i].y2, e.y2) << i;
        EXPECT_EQ(log[i].colour, e.colour) << i;
    }
    EXPECT_EQ(log[0].font.size, 12.0f);
    EXPECT_EQ(log[0].font.face, sj(u8"ＭＳ ゴシック")) << "a page starts in the Gothic face";
    EXPECT_TRUE(log[2].dashed);
    EXPECT_EQ(log[4].fill, 14);
}

// A text printed within a right edge: as it is when it fits, narrowed across to end at the edge
// when it does not, as it is when it starts at or beyond the edge; the position follows.
TEST(PagePrinter, PrintWithinNarrowsOnlyWhatWouldPassTheEdge) {
    ScriptedPrinter printer;
    printer.startDocument("report", "");
    Page& page = printer.startPage();
    page.setFontSize(10);
    const float byte = 10 * 1000.0f / 72 / 2;  // half a 10-point em
    const struct {
        float x, right;
        const char* text;
        float scale, end;
    } cases[] = {
        {1000, 2000, "ABC", 1, 1000 + 3 * byte},
        {1000, 1000 + 4 * byte, "ABCD", 1, 1000 + 4 * byte},  // exactly fills
        {1000, 1000 + 4 * byte, "ABCDEFGH", 0.5f, 1000 + 4 * byte},
        {3000, 3000, "AB", 1, 3000 + 2 * byte},  // no room at all: printed as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        page.clearLog();
        page.setPosition(c.x, 500);
        page.printWithin(c.text, c.right);
        ASSERT_EQ(page.log().size(), 1u);
        EXPECT_EQ(page.log()[0].text, c.text);
        EXPECT_EQ(page.log()[0].x, c.x);
        EXPECT_FLOAT_EQ(page.log()[0].scaleX, c.scale);
        EXPECT_FLOAT_EQ(page.positionX(), c.end);
    }
}

TEST(PagePrinter, EachPageKeepsItsOwnLogAndOnlyAnEndedDocumentIsSent) {
    ScriptedPrinter printer;
    printer.startDocument("two pages", "out.pdf");
    printer.startPage().drawTextAt(0, 0, "one", 0);
    printer.endPage();
    Page& second = printer.startPage();
    second.drawTextAt(0, 0, "two", 0);
    second.drawTextAt(0, 200, "three", 0);
    EXPECT_TRUE(printer.printed.empty()) << "nothing is sent before the document ends";
    printer.endDocument();  // ends the open page too
    ASSERT_EQ(printer.printed.size(), 1u);
    const auto& pages = printer.printed[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[1].size(), 2u);
    EXPECT_EQ(pages[1][1].text, "three");
    EXPECT_EQ(printer.printed[0].pdfFile, "out.pdf");

    printer.startDocument("dropped", "");
    printer.startPage().drawTextAt(0, 0, "half", 0);
    printer.abort();
    EXPECT_EQ(printer.printed.size(), 1u) << "an aborted document is not sent";
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_EQ(test::errorOf([&] { printer.startPage(); }), err::PrinterError) << "no page without a document";
}

TEST(PagePrinter, APrinterFailingAtTheNthDrawingCallRaisesThereAndLogsOnlyWhatWasDrawn) {
    for (int n : {1, 4, 7}) {
        ScriptedPrinter printer;
        printer.failAtDrawCall(n);
        printer.startDocument("report", "");
        Page& page = printer.startPage();
        EXPECT_EQ(test::errorOf([&] { drawReportPage(page); }), err::PrinterError) << n;
        EXPECT_EQ(page.log().size(), static_cast<size_t>(n - 1)) << n;
        printer.abort();
        EXPECT_TRUE(printer.printed.empty()) << n;
    }
}

TEST(PagePrinter, TheDialogAnswersAsScripted) {
    ScriptedPrinter printer;
    printer.answerDialog(0);
    printer.answerDialog(1);
    EXPECT_EQ(printer.printDialog(nullptr), 0) << "cancelled";
    EXPECT_EQ(printer.printDialog(nullptr), 1);
    EXPECT_EQ(printer.dialogsShown, 2);
}

// A page laid out for A4 (less a quarter inch all round) is shrunk whole to a smaller printable
// area, alike in both directions, and printed as laid out where it fits.
TEST(PagePrinter, APageIsShrunkWholeToASmallerPrintableArea) {
    const struct {
        double width, height, scale;
    } cases[] = {
        {kLaidOutWidthMils, kLaidOutHeightMils, 1},            // A4 with its quarter-inch margins
        {kLaidOutWidthMils + 200, kLaidOutHeightMils + 9, 1},  // narrower margins
        {kLaidOutWidthMils - 5, kLaidOutHeightMils, 1},        // a rounding short: as laid out
        {8000, 10000, 10000.0 / kLaidOutHeightMils},           // Letter less a quarter inch
        {3884, 11193, 0.5},                                    // half as wide
        {0, 0, 1},                                             // no printable area known
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_NEAR(fitToPrintableScale(c.width, c.height), c.scale, 1e-9);
    }
}

}  // namespace
}  // namespace rt

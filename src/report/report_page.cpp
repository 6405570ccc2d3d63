/*
 * Runs the report's print job. INSATU wraps printer setup, the print dialog and one page around
 * drawReportPage, which lays the page out part by part in a fixed order; the comment box and the
 * group rule use the row counts the item table returns.
 */
#include "report/report_page.hpp"

#include "report/report_layout.hpp"
#include "rt/error.hpp"
#include "rt/services.hpp"
#include "rt/text.hpp"

namespace report {

void drawReportPage(Quorvex& q, rt::Page& page) {
    drawHeader(q, page);
    drawResultsFrame(q, page);
    drawOptionalTable(q, page);
    const TableRows rows = drawItemTable(q, page);
    drawCommentBox(q, page, rows);
    const int mode = q.report.PRINT_MODE;
    // Mode 2 skips both the panel and the images, mode 0 keeps the panel without images, and mode
    // 1 draws both.
    if (mode != 2) drawCommentPanel(q, page);
    if (mode != 2 && mode != 0) drawImages(q, page);
    drawFooter(q, page);
}

}  // namespace report

void INSATU(Quorvex& q) {
    rt::Printer& printer = q.rt.printer();
    printer.setUp();
    if (printer.printDialog(q.program.MAINFORM) == 0) return;
    try {
        printer.startDocument("PRINTER", "");
        report::drawReportPage(q, printer.startPage());
        printer.endPage();
        printer.endDocument();
    } catch (const rt::Error&) {
        // Nothing half printed is sent, and the operator is told.
        printer.abort();
        q.rt.messageBox(q.program.MAINFORM, "PRINT ERROR",
                        rt::sj(u8"印刷中にエラーが発生したため、印刷を中止しました。"), rt::box::Ok,
                        rt::box::IconInformation);
    }
    printer.setUp();
}

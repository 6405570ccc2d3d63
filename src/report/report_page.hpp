#pragma once
// The one-page report: title, patient header, the optional values' table and the item table in
// the left column, the comment panel and the images in the right one, the facility at the foot.
// Page units are thousandths of an inch from the printable area's top-left corner, y down.
#include "program/quorvex.hpp"
#include "rt/printer.hpp"

// The report of the examination on screen: the print dialog, then the page as PRINT_MODE says
// (1 with images, 0 without, 2 without images and comment panel). A cancelled dialog prints
// nothing. A failure while printing drops the whole job (nothing half printed is sent) and says so
// in the "PRINT ERROR" box.
void INSATU(Quorvex& q);

namespace report {

// Draws the whole page (everything but the job around it) onto page.
void drawReportPage(Quorvex& q, rt::Page& page);

}  // namespace report

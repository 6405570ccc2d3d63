#pragma once
// The parts of the report page, in page order, and what they share (report's own header).
#include "program/quorvex.hpp"
#include "rt/printer.hpp"

namespace report {

// Faces of the report: "ＭＳ ゴシック" for the tables and texts, "ＭＳ 明朝" for title and footer.
const rt::Bytes& gothic();
const rt::Bytes& mincho();

// Colours: text colours are SETCOLOR colours at full intensity; lines and fills palette indexes.
inline constexpr int kTextBlack = 0, kTextCyan = 5, kTextWhite = 7;
inline constexpr int kLineCyan = 11, kLineWhite = 15;

// Prints a text at (x, y) in the current font and colour.
void textAt(rt::Page& page, float x, float y, const rt::Bytes& text);
// The same inside a frame whose right edge is `frameRight`: the text keeps as much room from that
// edge as it has from the frame's left edge `frameLeft`, and a text too long for that is narrowed
// to end there (its place and size stay), so nothing typed runs past the frame or off the paper.
void textInFrame(rt::Page& page, float x, float y, const rt::Bytes& text, float frameLeft, float frameRight);

// Entry k of the item table (1..32 items, 33..35 the SUM OF ITEM groups) has a row when it is
// named. The results frame is counted with this very test, so shade and frame meet.
bool entryNamed(const Quorvex& q, int k);
// Rows the item table prints: every named entry.
int namedEntryCount(const Quorvex& q);

// What the item table leaves for the parts below it.
struct TableRows {
    int ITEM_ROW_COUNT = 0;   // rows printed, 0..35
    int GROUP_ROW_COUNT = 0;  // how many of them are group rows (always the last)
};

// Title, patient header and examination date.
void drawHeader(Quorvex& q, rt::Page& page);
// The shaded name column and the column rule, as tall as the rows the item table will print.
void drawResultsFrame(Quorvex& q, rt::Page& page);
// The twelve optional values.
void drawOptionalTable(Quorvex& q, rt::Page& page);
// The 32 items and three groups.
TableRows drawItemTable(Quorvex& q, rt::Page& page);
// The comment box, the group rule and the frame of both tables.
void drawCommentBox(Quorvex& q, rt::Page& page, const TableRows& rows);
// The right column: comment panel, memo band, images (as PRINT_MODE says).
void drawCommentPanel(Quorvex& q, rt::Page& page);
// The memo band heading the images' area.
void drawMemoBand(rt::Page& page);
void drawImages(Quorvex& q, rt::Page& page);
// The facility's name at the foot.
void drawFooter(Quorvex& q, rt::Page& page);

}  // namespace report

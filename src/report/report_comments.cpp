// The report below and beside the tables: the comment box, the group rule and the frame of the left
// column; the comment panel and memo band of the right column; the facility's name at the foot.
#include <algorithm>

#include "report/report_layout.hpp"
#include "rt/text.hpp"

namespace report {

namespace {

constexpr float kColumnBottom = 11008;
// The left column's comment box and the right column's panel, across.
constexpr float kBoxLeft = 80, kBoxRight = 4000;
constexpr float kPanelLeft = 4200, kPanelRight = 7680;
// Room for the comment box: only while the item table leaves at least this many rows free.
constexpr int kMostRowsWithCommentBox = 31;
// A comment name prints its first 46 bytes, never half a character.
constexpr size_t kCommentTitleBytes = 46;

// The three named comments of the image sheet: band top, lines, first sheet slot.
struct CommentBox {
    float top;
    int lines, firstSlot;
};
constexpr CommentBox kCommentBoxes[] = {{560, 9, 9}, {2100, 5, 18}, {3048, 5, 23}};

}  // namespace

void drawCommentBox(Quorvex& q, rt::Page& page, const TableRows& rows) {
    const int n = rows.ITEM_ROW_COUNT;
    const float frameBottom = 180.0f * static_cast<float>(n) + 4700;
    if (n <= kMostRowsWithCommentBox) {
        const float top = 180.0f * static_cast<float>(n) + 4820;
        page.box(kBoxLeft, top, kBoxRight, kColumnBottom, kLineCyan);
        const int lines = std::min(30, static_cast<int>((kColumnBottom - top) / 140) - 2);
        page.setColor(kTextCyan);
        page.setFontSize(9);
        textAt(page, 160, top + 40, rt::sj(u8"COMMENT： "));
        page.setColor(kTextBlack);
        for (int i = 1; i <= lines; ++i)
            textInFrame(page, 180, top + 60 + 140.0f * static_cast<float>(i), q.images.COMMENT_LINE(i), kBoxLeft,
                        kBoxRight);
    }
    page.setColor(kTextCyan);
    page.setFontSize(10);
    const float groupRule = 180.0f * static_cast<float>(n - rows.GROUP_ROW_COUNT) + 4684;
    page.line(kBoxLeft, groupRule, kBoxRight, groupRule, kLineCyan);
    page.box(kBoxLeft, 2080, kBoxRight, frameBottom, kLineCyan);
}

void drawMemoBand(rt::Page& page) { page.filledBox(kPanelLeft, 4000, kPanelRight, 4180, kLineCyan, kLineCyan); }

void drawCommentPanel(Quorvex& q, rt::Page& page) {
    page.line(4100, 560, 4100, kColumnBottom, kLineCyan, rt::LineStyle::Dashed);
    for (int k = 1; k <= 3; ++k) {
        const CommentBox& box = kCommentBoxes[k - 1];
        page.setFontName(gothic());
        page.filledBox(kPanelLeft, box.top, kPanelRight, box.top + 180, kLineCyan, kLineCyan);
        page.setColor(kTextWhite);
        textAt(page, 4280, box.top + 20,
               rt::cutAtCharBoundary(rt::trim(q.program.COMMENT_NAME(k)), kCommentTitleBytes));
        page.setFontName(gothic());
        page.setFontSize(11);
        page.setColor(kTextBlack);
        for (int i = 1; i <= box.lines; ++i)
            textInFrame(page, 4280, box.top + 40 + 148.0f * static_cast<float>(i),
                        q.images.IMAGE_SHEET_TEXT(box.firstSlot + i - 1), kPanelLeft, kPanelRight);
        page.setFontSize(10);
    }
    page.setFontName(gothic());
    drawMemoBand(page);
    page.setColor(kTextWhite);
    if (q.report.PRINT_MODE == 0) {
        page.setFontSize(12);
        textAt(page, 4280, 4000, "memo");
    }
    page.box(kPanelLeft, 560, kPanelRight, kColumnBottom, kLineCyan);
    page.setFontSize(10);
}

void drawFooter(Quorvex& q, rt::Page& page) {
    page.setFontName(mincho());
    page.setFontSize(12);
    page.setFontBold(true);
    page.setColor(kTextCyan);
    rt::Bytes name = q.program.FACILITY_NAME;
    name.erase(name.find_last_not_of(' ') + 1);  // trailing blanks only; leading ones print
    textAt(page, 80, 11044, name);
}

}  // namespace report

// The head of the report: title, patient header, examination date, and the shaded name column.
#include <algorithm>

#include "forms/faces.hpp"
#include "people/patient_header.hpp"
#include "program/kisodata_file.hpp"
#include "report/report_layout.hpp"
#include "rt/text.hpp"

namespace report {

const rt::Bytes& gothic() {
    static const rt::Bytes face = rt::sj(u8"ＭＳ ゴシック");
    return face;
}

const rt::Bytes& mincho() { return forms::mincho(); }

void textAt(rt::Page& page, float x, float y, const rt::Bytes& text) {
    page.setPosition(x, y);
    page.print(text);
}

void textInFrame(rt::Page& page, float x, float y, const rt::Bytes& text, float frameLeft, float frameRight) {
    page.setPosition(x, y);
    page.printWithin(text, frameRight - (x - frameLeft));
}

bool entryNamed(const Quorvex& q, int k) { return !rt::trim(kisodata::rowName(q.program, k)).empty(); }

int namedEntryCount(const Quorvex& q) {
    int n = 0;
    for (int k = 1; k <= 35; ++k) n += entryNamed(q, k) ? 1 : 0;
    return n;
}

namespace {

constexpr float kLabelX = 120, kValueX = 920;
constexpr float rowY(int r) { return 580 + 180.0f * static_cast<float>(r - 1); }

// The title is centred about x 2048 at 228 units per two bytes; a long one starts at the edge
// rather than off the paper.
float titleX(const rt::Bytes& title) {
    const long cells = (static_cast<long>(title.size()) + 1) / 2;
    return static_cast<float>(std::max(0L, 2048 - 114 * cells));
}

}  // namespace

void drawHeader(Quorvex& q, rt::Page& page) {
    const PeopleState& p = q.people;
    const people::Header header = people::Header::read(q);
    page.setFontName(mincho());
    page.setFontSize(16);
    page.setFontBold(true);
    page.setColor(kTextCyan);
    const rt::Bytes title = rt::trim(q.program.MEASUREMENT_NAME);
    textAt(page, titleX(title), 140, title);

    page.setFontName(gothic());
    page.setFontSize(10);
    page.setFontBold(false);
    page.setColor(kTextCyan);
    const rt::Bytes labels[] = {rt::sj(u8"氏　　名"), rt::sj(u8"I D－No."), rt::sj(u8"生年月日"), rt::sj(u8"性    別"),
                                rt::sj(u8"年    齢")};
    for (int r = 1; r <= 5; ++r) textAt(page, kLabelX, rowY(r), labels[r - 1]);
    // The staff rows: the caption, three blanks, then the chosen name on the same line.
    for (int k = 1; k <= 2; ++k) {
        textAt(page, kLabelX, rowY(5 + k), rt::trim(p.OPTION_LIST_CAPTION(k)) + "   ");
        page.setColor(kTextBlack);
        page.print(k == 1 ? header.doctorName(q) : header.technicianName(q));
        page.setColor(kTextCyan);
    }
    textAt(page, kLabelX, rowY(8), rt::sj(u8"検査実施日"));

    page.setColor(kTextBlack);
    if (!header.name.empty()) textAt(page, kValueX, rowY(1), header.name + rt::sj(u8"    殿"));
    textAt(page, kValueX, rowY(2), header.id);
    textAt(page, kValueX, rowY(3), header.birthday);
    textAt(page, kValueX, rowY(4), header.sex);
    if (!header.age.empty()) textAt(page, kValueX, rowY(5), header.age + rt::sj(u8"  歳"));
    // The date as the field holds it, untrimmed.
    textAt(page, kValueX, rowY(8), header.date);
}

void drawResultsFrame(Quorvex& q, rt::Page& page) {
    const float bottom = 180.0f * static_cast<float>(namedEntryCount(q)) + 4700;
    page.setPaletteEntry(15, {254, 241, 254});
    page.filledBox(81, 2081, 1231, bottom, kLineCyan, 15);
    page.setPaletteEntry(15, {255, 255, 255});
    page.line(2480, 2081, 2480, bottom, kLineCyan);
}

}  // namespace report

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
    // The patient's rows, then the two staff rows and the date's.
    constexpr int kPatientRows = static_cast<int>(people::kHeaderFields.size());
    constexpr int kDateRow = kPatientRows + 3;
    for (int r = 1; r <= kPatientRows; ++r)
        textAt(page, kLabelX, rowY(r), rt::sj(people::headerFieldOnReportRow(r).report.label));
    // The staff rows: the caption, three blanks, then the chosen name on the same line.
    for (int k = 1; k <= 2; ++k) {
        textAt(page, kLabelX, rowY(kPatientRows + k), rt::trim(p.OPTION_LIST_CAPTION(k)) + "   ");
        page.setColor(kTextBlack);
        page.print(k == 1 ? header.doctorName(q) : header.technicianName(q));
        page.setColor(kTextCyan);
    }
    textAt(page, kLabelX, rowY(kDateRow), rt::sj(u8"検査実施日"));

    page.setColor(kTextBlack);
    for (int r = 1; r <= kPatientRows; ++r) {
        const people::HeaderField& f = people::headerFieldOnReportRow(r);
        const rt::Bytes& text = header.*f.text;
        if (!f.report.after) {
            textAt(page, kValueX, rowY(r), text);
        } else if (!text.empty()) {
            textAt(page, kValueX, rowY(r), text + rt::sj(f.report.after));
        }
    }
    // The date as the field holds it, untrimmed.
    textAt(page, kValueX, rowY(kDateRow), header.date);
}

void drawResultsFrame(Quorvex& q, rt::Page& page) {
    const float bottom = 180.0f * static_cast<float>(namedEntryCount(q)) + 4700;
    page.setPaletteEntry(15, {254, 241, 254});
    page.filledBox(81, 2081, 1231, bottom, kLineCyan, 15);
    page.setPaletteEntry(15, {255, 255, 255});
    page.line(2480, 2081, 2480, bottom, kLineCyan);
}

}  // namespace report

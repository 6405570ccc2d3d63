// The report page as the scripted printer keeps it: the left column's heights for a mixed set of
// rows (gaps, groups), the header, the three print modes, the images' layouts and their failures,
// and the footer.
#include <array>
#include <fstream>

#include "program/kisodata_file.hpp"
#include "report_fixture.hpp"

namespace report_test {
namespace {

struct Shape {
    rt::DrawOp::Kind kind;
    float x, y, x2, y2;
    int colour, fill;
    bool dashed;
    friend bool operator==(const Shape&, const Shape&) = default;
};

std::ostream& operator<<(std::ostream& os, const Shape& s) {
    return os << static_cast<int>(s.kind) << " (" << s.x << ", " << s.y << ")-(" << s.x2 << ", " << s.y2 << ") c"
              << s.colour << " f" << s.fill << (s.dashed ? " dashed" : "");
}

std::vector<Shape> shapes(const std::vector<rt::DrawOp>& log) {
    std::vector<Shape> out;
    for (const rt::DrawOp& op : shapesOf(log))
        out.push_back({op.kind, op.x, op.y, op.x2, op.y2, op.colour, op.fill, op.dashed});
    return out;
}

using K = rt::DrawOp::Kind;

struct Page : Report {
    std::vector<TextAt> texts() { return textsOf(printedPage()); }
    std::vector<TextAt> textsIn(float left, float right) {
        std::vector<TextAt> out;
        for (const TextAt& t : texts())
            if (t.x >= left && t.x < right) out.push_back(t);
        return out;
    }
    bool drawn(const std::string& text) {
        const auto all = texts();
        return std::any_of(all.begin(), all.end(), [&](const TextAt& t) { return t.text == text; });
    }
};

// Items 1, 2 and 4 to 20 named (3 is a gap), groups 1 and 3 (2 is a gap): 21 rows, 2 of them group
// rows. The shade and the frame end on the same height, the group rule 16 above the first group
// row, the comment box below with its 15 lines.
TEST_F(Page, MixedRowsGolden) {
    nameOnly({1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 33, 35});
    q.reference.REF_LOWER_MALE(35) = "1";
    q.reference.REF_LOWER_FEMALE(35) = "2";
    for (int i = 1; i <= 30; ++i) q.images.COMMENT_LINE(i) = "line " + std::to_string(i);
    printWith("BUTTON252");
    const int rows = 21, groups = 2;
    const float frame = 180 * rows + 4700, top = 180 * rows + 4820, rule = 180 * (rows - groups) + 4684;
    const std::vector<Shape> expected = {
        {K::FilledBox, 81, 2081, 1231, frame, kCyan, 15, false},  // the shade
        {K::Line, 2480, 2081, 2480, frame, kCyan, 0, false},
        {K::FilledBox, 80, 2080, 4000, 2260, kCyan, kCyan, false},  // optional values' band
        {K::Line, 1231, 2080, 1231, 2260, kWhite, 0, false},
        {K::Line, 1232, 2080, 1232, 2260, kWhite, 0, false},
        {K::Line, 2479, 2080, 2479, 2260, kWhite, 0, false},
        {K::Line, 2480, 2080, 2480, 2260, kWhite, 0, false},
        {K::FilledBox, 80, 4480, 4000, 4660, kCyan, kCyan, false},  // item band
        {K::Line, 1231, 4480, 1231, 4660, kWhite, 0, false},
        {K::Line, 1232, 4480, 1232, 4660, kWhite, 0, false},
        {K::Line, 2479, 4480, 2479, 4660, kWhite, 0, false},
        {K::Line, 2480, 4480, 2480, 4660, kWhite, 0, false},
        {K::Box, 80, top, 4000, 11008, kCyan, 0, false},   // comment box
        {K::Line, 80, rule, 4000, rule, kCyan, 0, false},  // group rule
        {K::Box, 80, 2080, 4000, frame, kCyan, 0, false},  // frame
    };
    EXPECT_EQ(shapes(printedPage()), expected);
    EXPECT_EQ(frame, 8480);
    EXPECT_EQ(rule, 8104);  // 16 above row 20's top, the first group row

    std::vector<TextAt> rowsDrawn;
    for (const TextAt& t : texts())
        if (t.x == 180 && t.y >= 4700 && t.y <= frame) rowsDrawn.push_back(t);
    ASSERT_EQ(rowsDrawn.size(), 21u);
    EXPECT_EQ(rowsDrawn[2], (TextAt{"N4", 180, 5060, 10, kCyan}));
    EXPECT_EQ(rowsDrawn[19], (TextAt{"N33", 180, 8120, 10, kCyan}));
    EXPECT_EQ(rowsDrawn[20], (TextAt{"N35", 180, 8300, 10, kCyan}));
    // Group 3's range: the female line of the last row.
    EXPECT_TRUE(drawn(U(u8"♀ 2 ～ ")));
    // The comment box: label, then min(30, (11008 - top) / 140 - 2) lines.
    const int lines = std::min(30, static_cast<int>((11008 - top) / 140) - 2);
    EXPECT_EQ(lines, 15);
    const auto all = texts();
    const auto label = std::find(all.begin(), all.end(), TextAt{U(u8"COMMENT： "), 160, top + 40, 9, kCyan});
    ASSERT_NE(label, all.end());
    for (int i = 1; i <= lines; ++i)
        EXPECT_EQ(*(label + i),
                  (TextAt{"line " + std::to_string(i), 180, top + 60 + 140.0f * static_cast<float>(i), 9, kBlack}));
    EXPECT_FALSE(drawn("line 16"));
}

TEST_F(Page, CommentBoxOnlyUpTo31Rows) {
    struct Case {
        std::vector<int> named;
        bool box;
        int lines;
    };
    std::vector<int> all31, all32;
    for (int k = 1; k <= 31; ++k) all31.push_back(k);
    all32 = all31;
    all32.push_back(32);
    const Case cases[] = {{{}, true, 30}, {all31, true, 2}, {all32, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.size());
        for (int k = 1; k <= 35; ++k) kisodata::rowName(q.program, k) = "";
        for (int k : c.named) kisodata::rowName(q.program, k) = "X";
        for (int i = 1; i <= 30; ++i) q.images.COMMENT_LINE(i) = "c" + std::to_string(i);
        printer().printed.clear();
        printWith("BUTTON252");
        EXPECT_EQ(drawn(U(u8"COMMENT： ")), c.box);
        int printedLines = 0;
        for (const TextAt& t : texts()) printedLines += (t.text.size() > 1 && t.text[0] == 'c' && t.x == 180) ? 1 : 0;
        EXPECT_EQ(printedLines, c.lines);
        // The frame closes on the rows in every case.
        const float frame = 180.0f * static_cast<float>(c.named.size()) + 4700;
        const auto s = shapes(printedPage());
        EXPECT_EQ(s.back(), (Shape{K::Box, 80, 2080, 4000, frame, kCyan, 0, false}));
    }
}

TEST_F(Page, TitleCentredAndNeverOffThePaper) {
    struct Case {
        int bytes;
        float x;
    };
    for (const Case& c : {Case{0, 2048}, Case{8, 1592}, Case{9, 1478}, Case{34, 110}, Case{35, 0}, Case{50, 0}}) {
        SCOPED_TRACE(c.bytes);
        q.program.MEASUREMENT_NAME = rt::Bytes(static_cast<size_t>(c.bytes), 'T') + "   ";
        rt::Page& page = freshPage();
        report::drawHeader(q, page);
        const TextAt title = textsOf(page.log()).front();
        EXPECT_EQ(title, (TextAt{std::string(static_cast<size_t>(c.bytes), 'T'), c.x, 140, 16, kCyan}));
        EXPECT_TRUE(page.log().front().font.bold);
    }
}

TEST_F(Page, HeaderRows) {
    q.people.EDIT84->setText(rt::sj(u8"　山田 花子 "));
    q.people.EDIT85->setText("1980/01/02");
    q.people.EDIT86->setText("");
    q.people.EDIT87->setText(rt::sj(u8"女"));
    q.people.EDIT88->setText(" A-7 ");
    q.program.EDIT156->setText(" 2026/12/12");
    q.people.OPTION_LIST_CAPTION(1) = rt::sj(u8"医師  ");
    q.people.OPTION_LIST_CAPTION(2) = rt::sj(u8"技師");
    q.people.COMBO1->setItems({" ", rt::sj(u8"佐藤")});
    q.people.COMBO1->setSelection(1);
    q.people.COMBO2->setItems({" ", rt::sj(u8"鈴木")});
    q.people.COMBO2->setSelection(0);
    rt::Page& page = freshPage();
    report::drawHeader(q, page);
    auto texts = textsOf(page.log());
    texts.erase(texts.begin());  // the title
    // Rows 6 and 7 continue after the caption: half an em per byte on the scripted page.
    const float em = 10 * 1000.0f / 72, after6 = 120 + 7 * em / 2, after7 = 120 + 7 * em / 2;
    const std::vector<TextAt> expected = {
        {U(u8"氏　　名"), 120, 580, 10, kCyan},
        {U(u8"I D－No."), 120, 760, 10, kCyan},
        {U(u8"生年月日"), 120, 940, 10, kCyan},
        {U(u8"性    別"), 120, 1120, 10, kCyan},
        {U(u8"年    齢"), 120, 1300, 10, kCyan},
        {U(u8"医師   "), 120, 1480, 10, kCyan},
        {U(u8"佐藤"), after6, 1480, 10, kBlack},
        {U(u8"技師   "), 120, 1660, 10, kCyan},
        {U(u8""), after7, 1660, 10, kBlack},
        {U(u8"検査実施日"), 120, 1840, 10, kCyan},
        {U(u8"山田 花子    殿"), 920, 580, 10, kBlack},
        {U(u8"A-7"), 920, 760, 10, kBlack},
        {U(u8"1980/01/02"), 920, 940, 10, kBlack},
        {U(u8"女"), 920, 1120, 10, kBlack},
        {U(u8" 2026/12/12"), 920, 1840, 10, kBlack},  // the date untrimmed; no age row
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(Page, PrintModes) {
    struct Case {
        const char* button;
        int mode;
        int memo, memoBands;
        bool panel;
    };
    q.program.COMMENT_NAME(1) = rt::sj(u8"  所見 ");
    for (const Case& c :
         {Case{"BUTTON244", 1, 1, 2, true}, Case{"BUTTON245", 0, 1, 1, true}, Case{"BUTTON252", 2, 0, 0, false}}) {
        SCOPED_TRACE(c.button);
        printer().printed.clear();
        printWith(c.button);
        EXPECT_EQ(q.report.PRINT_MODE, c.mode);
        const auto all = texts();
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const TextAt& t) { return t.text == "memo"; }), c.memo);
        EXPECT_EQ(drawn(U(u8"所見")), c.panel);
        // Mode 2 leaves the right column blank.
        const auto s = shapes(printedPage());
        // With images the memo band is drawn again over the panel's frame.
        EXPECT_EQ(std::count(s.begin(), s.end(), Shape{K::FilledBox, 4200, 4000, 7680, 4180, kCyan, kCyan, false}),
                  c.memoBands);
        EXPECT_EQ(std::any_of(s.begin(), s.end(), [](const Shape& x) { return x.x >= 4100; }), c.panel);
        EXPECT_EQ(std::any_of(s.begin(), s.end(), [](const Shape& x) { return x.dashed; }), c.panel);
        // The footer closes every page.
        EXPECT_EQ(all.back().y, 11044);
    }
}

TEST_F(Page, FooterAndPanelTitles) {
    q.program.FACILITY_NAME = "  Clinic" + std::string(92, ' ');
    q.program.COMMENT_NAME(2) = std::string(50, 'C');
    q.program.COMMENT_NAME(3) = rt::sj(u8"　") + std::string(45, 'D') +
                                rt::sj(u8"字");  // the character straddles byte 46
    q.images.IMAGE_SHEET_TEXT(18) = "  first line of two  ";
    printWith("BUTTON245");
    const auto all = texts();
    EXPECT_EQ(all.back(), (TextAt{"  Clinic", 80, 11044, 12, kCyan}));
    EXPECT_TRUE(printedPage().back().font.bold);
    EXPECT_TRUE(drawn(std::string(46, 'C')));
    EXPECT_TRUE(drawn(std::string(45, 'D')));
    EXPECT_NE(std::find(all.begin(), all.end(), TextAt{"  first line of two  ", 4280, 2288, 11, kBlack}), all.end());
}

// Comment lines too long for their frame print whole, narrowed to end where the frame leaves them
// the room they have on its left: the right-hand panel (frame 4200..7680, lines at 4280, 11 pt)
// and the comment box (frame 80..4000, lines at 180, 9 pt). A line that fits is not narrowed.
TEST_F(Page, CommentLinesTooLongForTheirFrameArePrintedWholeInsideIt) {
    const std::string panelLong(50, 'P'), panelFits(43, 'p'), boxLong(99, 'B'), boxFits(59, 'b');
    q.images.IMAGE_SHEET_TEXT(9) = panelLong;
    q.images.IMAGE_SHEET_TEXT(10) = panelFits;
    q.images.COMMENT_LINE(1) = boxLong;
    q.images.COMMENT_LINE(2) = boxFits;
    nameOnly({1});
    printWith("BUTTON245");
    const struct {
        const std::string& text;
        float right;  // the frame's right edge less the line's room on the left
        bool narrowed;
    } cases[] = {{panelLong, 7600, true}, {panelFits, 7600, false}, {boxLong, 3900, true}, {boxFits, 3900, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto& log = printedPage();
        const auto op = std::find_if(log.begin(), log.end(), [&](const rt::DrawOp& d) { return d.text == c.text; });
        ASSERT_NE(op, log.end()) << "not printed whole";
        const float width = testing_support::ScriptedPrinter::advance(op->font, op->text) * op->scaleX;
        EXPECT_LE(op->x + width, c.right + 0.01f);
        EXPECT_EQ(op->scaleX < 1, c.narrowed);
        if (c.narrowed) {
            EXPECT_NEAR(op->x + width, c.right, 0.5f);
        }
    }
}

// A 4 x 3 pixel 24-bit BMP file.
void writeBmp(const std::string& path) {
    std::string b(54, '\0');
    const auto le32 = [&](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    le32(2, 54 + 36);
    le32(10, 54);
    le32(14, 40);
    le32(18, 4);
    le32(22, 3);
    b[26] = 1;
    b[28] = 24;
    b += std::string(36, '\x80');
    std::ofstream(path, std::ios::binary) << b;
}

struct Images : Page {
    // Blits of the page, as (x, y, width, height).
    std::vector<std::array<float, 4>> blits() {
        std::vector<std::array<float, 4>> out;
        for (const rt::DrawOp& op : printedPage())
            if (op.kind == K::Blit) out.push_back({op.x, op.y, op.x2 - op.x, op.y2 - op.y});
        return out;
    }
    void slots(std::initializer_list<const char*> paths) {
        int n = 0;
        for (const char* p : paths) q.images.IMAGE_PATH(++n) = p;
        for (int i = 1; i <= 8; ++i) q.images.IMAGE_SHEET_TEXT(i) = "t" + std::to_string(i);
    }
};

TEST_F(Images, PlacesByLayout) {
    writeBmp("a.bmp");
    struct Case {
        std::vector<const char*> paths;
        std::vector<std::array<float, 4>> places;
        std::vector<TextAt> captions;
    };
    const Case cases[] = {
        {{"", "", " a.bmp ", ""},
         {{4240, 4220, 3400, 2552}},
         {{"t5t6", 4240, 6792, 14, kBlack}, {"", 4240, 6968, 14, kBlack}}},
        {{"", "a.bmp", "", "a.bmp"},
         {{4240, 4220, 3400, 2552}, {4240, 7616, 3400, 2552}},
         {{"t3t4", 4240, 6792, 14, kBlack},
          {"", 4240, 6968, 14, kBlack},
          {"t7t8", 4240, 10188, 14, kBlack},
          {"", 4240, 10364, 14, kBlack}}},
        {{"a.bmp", "a.bmp", "", "a.bmp"},
         {{4240, 4220, 1848, 1388}, {4240, 5916, 1848, 1388}, {4240, 9308, 1848, 1388}},
         {{"t1t2", 4240, 5628, 10, kBlack},
          {"", 4240, 5756, 10, kBlack},
          {"t3t4", 4240, 7324, 10, kBlack},
          {"", 4240, 7452, 10, kBlack},
          {"t7t8", 4240, 10716, 10, kBlack},
          {"", 4240, 10844, 10, kBlack}}},
        {{"", "", "", ""}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.places.size());
        for (int n = 1; n <= 4; ++n) q.images.IMAGE_PATH(n) = c.paths[static_cast<size_t>(n - 1)];
        for (int i = 1; i <= 8; ++i) q.images.IMAGE_SHEET_TEXT(i) = "t" + std::to_string(i);
        printer().printed.clear();
        printWith("BUTTON244");
        EXPECT_EQ(blits(), c.places);
        EXPECT_EQ(textsIn(4240, 4241), c.captions);
    }
}

// A picture that cannot be drawn leaves only its own place blank: its caption prints, the later
// slots follow, and no earlier conversion stands in for it.
TEST_F(Images, FailuresLeaveOnlyTheirOwnPlaceBlank) {
    writeBmp("a.bmp");
    std::ofstream("fake.jpg") << "not a picture";
    std::ofstream("empty.bmp") << "";
    std::filesystem::create_directory("folder.bmp");
    writeBmp("test1.bmp");  // an earlier conversion, perhaps another patient's
    std::vector<const char*> unusable = {"a.gif", "a.Jpg", "fake.jpg", "missing.bmp", "empty.bmp", "folder.bmp"};
    // A picture larger than any machine holds at once, as a JPEG and as a BMP.
    if (testing_support::makeHugeSparseCopy("a.bmp", "huge64.jpg") &&
        testing_support::makeHugeSparseCopy("a.bmp", "huge64.bmp"))
        unusable.insert(unusable.begin(), {"huge64.jpg", "huge64.bmp"});
    for (const char* bad : unusable) {
        SCOPED_TRACE(bad);
        slots({"a.bmp", bad, "a.bmp"});
        printer().printed.clear();
        printWith("BUTTON244");
        EXPECT_EQ(blits(), (std::vector<std::array<float, 4>>{{4240, 4220, 1848, 1388}, {4240, 7612, 1848, 1388}}));
        const auto captions = textsIn(4240, 4241);
        EXPECT_NE(std::find(captions.begin(), captions.end(), TextAt{"t3t4", 4240, 7324, 10, kBlack}), captions.end());
        EXPECT_TRUE(boxTitles().empty());
    }
    EXPECT_FALSE(std::filesystem::exists("test1.bmp"));  // the failed conversion removed the old one
}

// A JPEG is converted into "test1.bmp" and drawn from it (a BMP named ".jpg" converts alike: the
// conversion reads the content); each conversion replaces the one before.
TEST_F(Images, JpegsAreConvertedThenDrawn) {
    writeBmp("photo.jpg");
    writeBmp("second.JPEG");
    slots({"", "photo.jpg", "", "second.JPEG"});
    printWith("BUTTON244");
    EXPECT_EQ(blits(), (std::vector<std::array<float, 4>>{{4240, 4220, 3400, 2552}, {4240, 7616, 3400, 2552}}));
    EXPECT_TRUE(std::filesystem::exists("test1.bmp"));
    EXPECT_EQ(q.images.DRAWN_IMAGE_FILE, "test1.bmp");
}

TEST_F(Images, CaptionCutKeepsCharactersWhole) {
    writeBmp("a.bmp");
    slots({"a.bmp"});
    q.images.IMAGE_SHEET_TEXT(1) = std::string(33, 'x');
    q.images.IMAGE_SHEET_TEXT(2) = rt::sj(u8"字の続き");
    printWith("BUTTON244");
    const auto captions = textsIn(4240, 4241);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].text, std::string(33, 'x'));
    EXPECT_EQ(captions[1].text, U(u8"字の続き"));
}

}  // namespace
}  // namespace report_test

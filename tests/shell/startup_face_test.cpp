// The whole start-up in a folder with the shipped templates: the settings in memory, the bound
// controls with their captions and fonts, and what is painted on the main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "app/wiring/startup.hpp"
#include "program/kisodata_file.hpp"
#include "rt/text.hpp"
#include "support/fixture.hpp"

using testing_support::Harness;

namespace {

using Draw = std::tuple<float, float, int>;  // x, y, palette index

// Every text draw of `text`, in order.
std::vector<Draw> drawsOf(const rt::Canvas& c, const rt::Bytes& text) {
    std::vector<Draw> out;
    for (const rt::DrawOp& op : c.log())
        if (op.kind == rt::DrawOp::Kind::Text && op.text == text) out.emplace_back(op.x, op.y, op.colour);
    return out;
}

const rt::DrawOp* firstDrawOf(const rt::Canvas& c, const rt::Bytes& text) {
    for (const rt::DrawOp& op : c.log())
        if (op.kind == rt::DrawOp::Kind::Text && op.text == text) return &op;
    return nullptr;
}

rt::Bytes padded(const char* utf8, size_t width) {
    rt::Bytes s = rt::sj(reinterpret_cast<const char8_t*>(utf8));
    return s + rt::Bytes(width - s.size(), ' ');
}

constexpr int kWhite = 15, kBlack = 0, kBlue = 3, kGrey = 1;

struct StartedWithTemplates : ::testing::Test {
    Harness h;
    void SetUp() override {
        testing_support::copyTemplates(h.folder);
        ASSERT_TRUE(h.startUp());
    }
    rt::Form& main() { return *h.q->program.MAINFORM; }
    rt::Control& control(const char* name) { return main().control(name); }
};

TEST_F(StartedWithTemplates, SettingsAreInMemory) {
    const Quorvex& q = *h.q;
    EXPECT_EQ(kisodata::itemName(q.program, 1), padded("分葉核球", 30));
    EXPECT_EQ(kisodata::targetCount(q.program), padded("100", 30));
    EXPECT_EQ(q.program.CHANGE_COUNTER, 0);
    EXPECT_EQ(q.keys.ASSIGNED_KEYS.substr(0, 8), "1q2w3e4r");
    EXPECT_EQ(q.groups.GROUP_DISPLAY_MODE, "1");  // no "SUMOI_HYOU": percentages
    EXPECT_EQ(q.counting.SOUND_ON, "");
    EXPECT_EQ(q.histogram.HISTOGRAM_ON, "");
    EXPECT_EQ(q.histogram.HISTOGRAM_CLASSES, "16");
    EXPECT_EQ(q.program.FACILITY_NAME, padded("（施設名）", 100));
    EXPECT_EQ(q.program.VIRTUAL_STORE_DATA_FOLDER(1),
              "C:\\Users\\labuser\\AppData\\Local\\VirtualStore\\Program Files\\Quorvex\\Zornak_F");
    EXPECT_EQ(q.program.VIRTUAL_STORE_DATA_FOLDER(2),
              "C:\\Users\\labuser\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Quorvex\\Zornak_F");
    EXPECT_TRUE(q.program.KISODATA_LOADED && q.keys.KEY_ASSIGN_LOADED && q.program.FACILITY_LOADED);
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());

    // The flag files the start-up opens are left behind empty; the display mode is never created.
    for (const char* made : {"sound", "HISTOG", "key_di"})
        EXPECT_EQ(std::filesystem::file_size(h.folder.path() / "XR_SYSTEM" / made), 0u) << made;
    EXPECT_FALSE(h.folder.exists("XR_SYSTEM/SUMOI_HYOU"));
}

TEST_F(StartedWithTemplates, ControlsCarryTheirCaptionsAndFonts) {
    const rt::Bytes mincho = rt::sj(u8"ＭＳ 明朝");
    struct Expected {
        const char* name;
        rt::Bytes caption;
        float size;
        bool bold, italic;
    };
    const Expected expected[] = {
        {"BUTTON7", rt::sj(u8"分葉核球"), 16, false, false},  // item 1's name
        {"BUTTON20", "", 16, false, false},                   // item 14: no name stored
        {"BUTTON1", rt::sj(u8"△"), 14, false, false},         // item 1's add button, keys not shown
        {"BUTTON98", rt::sj(u8"▽"), 14, false, false},        // item 32's subtract button
        {"BUTTON129", rt::sj(u8"好中球計"), 14, false, false},
        {"BUTTON151", rt::sj(u8"（施設名）"), 12, false, false},
        {"BUTTON152", rt::sj(u8"白血球分類"), 12, false, false},
        {"BUTTON166", rt::sj(u8"担当医"), 12, false, false},
        {"BUTTON167", rt::sj(u8"検査担当者"), 12, false, false},
        {"BUTTON139", "", 15, true, true},
        {"EDIT84", "", 16, true, false},
        {"EDIT85", "", 16, true, true},
        {"EDIT88", "", 14, false, false},
        {"EDIT156", "2026/12/12", 14, false, false},
        {"BUTTON157", "NEW", 16, false, true},
        {"BUTTON170", "EXPORT this data", 16, false, true},
        {"BUTTON250", "EXPORT database", 16, false, true},
    };
    for (const Expected& e : expected) {
        const rt::Control& c = control(e.name);
        EXPECT_EQ(c.text(), e.caption) << e.name;
        EXPECT_EQ(c.font().face, mincho) << e.name;
        EXPECT_EQ(c.font().size, e.size) << e.name;
        EXPECT_EQ(c.font().bold, e.bold) << e.name;
        EXPECT_EQ(c.font().italic, e.italic) << e.name;
    }
    EXPECT_EQ(control("CHECK45").check(), 1);
    EXPECT_EQ(control("CHECK34").check(), 1);
    EXPECT_EQ(control("CHECK43").check(), 0);
    EXPECT_EQ(control("COMBO1").itemCount(), 0);  // no staff lists yet
    // Every item row is bound, item 1 and 2 by their old numbers.
    const auto& items = h.q->counting.bound.items;
    EXPECT_EQ(items[1].count, &control("EDIT2"));
    EXPECT_EQ(items[2].percent, &control("EDIT6"));
    EXPECT_EQ(items[32].subtract, &control("BUTTON98"));
}

TEST_F(StartedWithTemplates, TitleAndLabelsArePaintedAtTheirPlaces) {
    const rt::Canvas& c = main().canvas();
    // The title: dark below right, light above left, dark on top; bold italic 28.
    EXPECT_EQ(drawsOf(c, "Quorvex "), (std::vector<Draw>{{29, 17, kBlack}, {27, 15, kWhite}, {28, 16, kBlack}}));
    const rt::DrawOp* title = firstDrawOf(c, "Quorvex ");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold && title->font.italic);
    EXPECT_EQ(title->font.size, 28);
    EXPECT_EQ(drawsOf(c, "Name"), (std::vector<Draw>{{41, 72, kWhite}, {40, 71, kBlue}}));

    // Item labels: pitch 118.5, halves up; shadows exactly one pixel right and below.
    const float columnX[] = {65, 184, 302, 421, 539, 658, 776, 895};
    for (int col = 0; col < 8; ++col) {
        const rt::Bytes label = "ITEM_0" + std::to_string(col + 1);
        EXPECT_EQ(drawsOf(c, label), (std::vector<Draw>{{columnX[col] + 1, 282, kWhite}, {columnX[col], 281, kBlack}}))
            << label;
    }
    EXPECT_EQ(drawsOf(c, "ITEM_32"), (std::vector<Draw>{{896, 534, kWhite}, {895, 533, kBlack}}));
    EXPECT_EQ(drawsOf(c, "SUM OF ITEM_3"), (std::vector<Draw>{{654, 629, kWhite}, {653, 628, kBlack}}));

    // "%" and "Co": both shadows before both labels.
    std::vector<std::pair<rt::Bytes, int>> checkLabels;
    for (const rt::DrawOp& op : c.log())
        if (op.kind == rt::DrawOp::Kind::Text && (op.text == "%" || op.text == "Co"))
            checkLabels.emplace_back(op.text, op.colour);
    EXPECT_EQ(checkLabels,
              (std::vector<std::pair<rt::Bytes, int>>{{"%", kWhite}, {"Co", kWhite}, {"%", kBlack}, {"Co", kBlack}}));

    // Upright "S" and version label, italic "Data Folder"; the chart's number row inherits italic.
    EXPECT_FALSE(firstDrawOf(c, "S")->font.italic);
    EXPECT_FALSE(firstDrawOf(c, rt::sj(u8"ｳﾞｧｰｼﾞｮﾝ情報"))->font.italic);
    EXPECT_EQ(firstDrawOf(c, rt::sj(u8"ｳﾞｧｰｼﾞｮﾝ情報"))->font.size, 13);
    EXPECT_TRUE(firstDrawOf(c, "Data Folder")->font.italic);
    const rt::DrawOp* numbers = firstDrawOf(c, "                    8   16   24   32");
    ASSERT_NE(numbers, nullptr);
    EXPECT_TRUE(numbers->font.italic);
    EXPECT_EQ(numbers->font.face, rt::sj(u8"ＭＳ 明朝"));
    EXPECT_EQ(drawsOf(c, "(%)"), (std::vector<Draw>{{692, 138, kWhite}, {691, 137, kBlack}}));

    // The target label as stored, and the badge in its off look.
    EXPECT_EQ(drawsOf(c, "100 counts"), (std::vector<Draw>{{465, 656, kWhite}, {464, 655, kBlack}}));
    EXPECT_EQ(drawsOf(c, "Keyboard on"), (std::vector<Draw>{{862, 681, kWhite}, {861, 680, kGrey}}));
    EXPECT_EQ(drawsOf(c, "C").size(), 64u);
}

TEST_F(StartedWithTemplates, TheChartIsSunkenAndEmpty) {
    const rt::Canvas& c = main().canvas();
    const rt::Rgb grey = rt::paletteColour(kGrey), white = rt::paletteColour(kWhite), black = rt::paletteColour(kBlack);
    for (auto [x, y] : {std::pair{728, 139}, {985, 139}, {728, 227}, {727, 138}, {986, 138}, {727, 228}})
        EXPECT_EQ(c.pixel(x, y), grey) << x << "," << y;
    for (auto [x, y] : {std::pair{986, 139}, {728, 228}, {986, 228}, {987, 138}, {727, 229}, {987, 229}})
        EXPECT_EQ(c.pixel(x, y), white) << x << "," << y;
    for (auto [x, y] : {std::pair{729, 140}, {985, 140}, {729, 227}, {985, 227}, {850, 180}})
        EXPECT_EQ(c.pixel(x, y), black) << x << "," << y;
}

TEST(StartupFace, AnUnreadableKisodataIsReportedAndTheRestStillLoads) {
    Harness h;
    testing_support::copyTemplates(h.folder);
    std::filesystem::remove(h.folder.path() / "DUM_KISODATA");
    std::filesystem::create_directories(h.folder.path() / "XR_SYSTEM" / "KISODATA");
    ASSERT_TRUE(h.startUp());
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
    EXPECT_NE(h.svc.dialogs.boxes[0].text.find("XR_SYSTEM\\KISODATA"), rt::Bytes::npos);
    EXPECT_FALSE(h.q->program.KISODATA_LOADED);
    EXPECT_TRUE(std::filesystem::is_directory(h.folder.path() / "XR_SYSTEM" / "KISODATA"));
    // Everything else goes on: keys, the facility record, the painted face.
    EXPECT_EQ(h.q->keys.ASSIGNED_KEYS.substr(0, 2), "1q");
    EXPECT_EQ(h.q->people.BUTTON166->text(), rt::sj(u8"担当医"));
    EXPECT_EQ(h.q->histogram.HISTOGRAM_CLASSES, "16");
    // Nothing usable stored: the target box shows the target in force, never " counts" alone.
    EXPECT_TRUE(drawsOf(h.q->program.MAINFORM->canvas(), " counts").empty());
    EXPECT_GE(drawsOf(h.q->program.MAINFORM->canvas(), "100 counts").size(), 2u);
    EXPECT_EQ(drawsOf(h.q->program.MAINFORM->canvas(), "Keyboard on").size(), 2u);
}

}  // namespace

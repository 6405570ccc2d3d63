// The CSV exports: a golden file each, the mark cut, the failures, and the unsaved-changes
// counter left as it was.
#include <filesystem>

#include "program/kisodata_file.hpp"
#include "results/exports.hpp"
#include "results_fixture.hpp"
#include "rt/records.hpp"

namespace {

using namespace results_test;

struct Exporting : Station {
    // The names, captions and staff lists the golden files were made with.
    Exporting() {
        for (int i = 1; i <= 32; ++i) kisodata::itemName(q.program, i) = "I" + std::to_string(i);
        for (int g = 1; g <= 3; ++g) kisodata::groupName(q.program, g) = "G" + std::to_string(g);
        for (int k = 1; k <= 12; ++k) kisodata::optionalValueName(q.program, k) = "V" + std::to_string(k);
        q.people.OPTION_LIST_CAPTION(1) = "Doctor" + std::string(94, ' ');
        q.people.OPTION_LIST_CAPTION(2) = "Tech";
        q.people.COMBO1->setItems({" ", "Dr A"});
        q.people.COMBO2->setItems({" ", "Tec B"});
        for (int i = 0; i <= 50; ++i) {
            q.reference.REF_LOWER_MALE(i) = q.reference.REF_UPPER_MALE(i) = "";
            q.reference.REF_LOWER_FEMALE(i) = q.reference.REF_UPPER_FEMALE(i) = "";
        }
    }
    void screen() {
        control("EDIT156").setText("2026/12/12");
        control("EDIT84").setText(rt::sj(u8"山田　太郎"));
        control("EDIT85").setText("S50.01.01");
        control("EDIT86").setText("51");
        control("EDIT87").setText(rt::sj(u8"男"));
        control("EDIT88").setText("ID0001");
        control("EDIT72").setText("12.5");
        control("EDIT73").setText("0.8");
        q.people.COMBO1->setSelection(1);
        q.people.COMBO2->setSelection(0);
        control("EDIT2").setText("3");
        control("EDIT4").setText("7");
        settle();
    }
};

// The items of a CSV line (no quote or comma inside items in these files).
std::vector<std::string> items(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        out.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

TEST(Exports, TheScreenExportIsTheGoldenFile) {
    Exporting s;
    s.screen();
    s.q.program.CHANGE_COUNTER = 7;
    s.click("BUTTON170", {AnsYes});
    EXPECT_EQ(s.r.h.svc.shell.opened, std::vector<rt::Bytes>{"BOOK_01.CSV"});
    const std::string written = s.r.h.folder.read("BOOK_01.CSV");
    const std::string golden = fixture("book_01.csv");
    const size_t split = written.find("\r\n") + 2, goldenSplit = golden.find("\r\n") + 2;
    EXPECT_EQ(written.substr(0, split), golden.substr(0, goldenSplit));
    std::vector<std::string> got = items(written.substr(split, written.size() - split - 2));
    std::vector<std::string> want = items(golden.substr(goldenSplit, golden.size() - goldenSplit - 2));
    ASSERT_EQ(got.size(), 57u);
    // The group sums are whatever the window shows as percentages, marks cut.
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(got[51 + g],
                  "\"" + results::cutReferenceMark(s.control(("EDIT" + std::to_string(67 + g)).c_str()).text()) + "\"");
        got[51 + g] = want[51 + g];
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(written.back(), '\n');           // no end mark
    EXPECT_EQ(s.q.program.CHANGE_COUNTER, 7);  // unsaved stays unsaved
}

TEST(Exports, TheDatabaseExportIsTheGoldenFile) {
    Exporting s;
    s.r.h.folder.write("Zornak_F/DATA_A.QV", fixture("record_a.bin") + fixture("record_a.bin"));
    {
        rt::RecordFile a("Zornak_F\\DATA_A.QV", 2000);
        results::RecordA rec = results::decodeA(a.read(2));
        rec.name = results::kDeletedMark;
        a.write(2, results::encode(rec));
    }
    s.q.program.CHANGE_COUNTER = 5;
    s.click("BUTTON250", {AnsYes});
    EXPECT_TRUE(s.r.h.folder.read("B_DATABASE.CSV") == fixture("b_database.csv"));
    EXPECT_EQ(s.r.h.svc.shell.opened, std::vector<rt::Bytes>{"B_DATABASE.CSV"});
    EXPECT_EQ(s.q.program.CHANGE_COUNTER, 5);
}

TEST(Exports, ReferenceMarksAreCut) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"30.0 H", "30.0"}, {" 2.5 L ", "2.5"}, {"", ""}, {"100.0", "100.0"}, {"12345678901", "1234567890"}};
    for (const auto& c : cases) EXPECT_EQ(results::cutReferenceMark(c.in), c.out) << c.in;
}

struct ExportFailure {
    const char* what;
    const char* button;
    std::function<void(Exporting&)> arrange;
    std::vector<rt::Bytes> titles;  // after the question
    bool opened;
};

// An export that cannot be written keeps the old file and opens nothing; no program for CSV
// files is told ("BAD FILE") with the file written; an empty or unreadable database is told.
TEST(Exports, FailuresAreTold) {
    const ExportFailure cases[] = {
        // A folder in its place: the file cannot be replaced (as when another program holds it).
        {"screen file locked",
         "BUTTON170",
         [](Exporting&) { std::filesystem::create_directory("BOOK_01.CSV"); },
         {"File Already Open"},
         false},
        {"no CSV program",
         "BUTTON170",
         [](Exporting& s) { s.r.h.svc.shell.associationMissing = true; },
         {"BAD FILE"},
         false},
        {"empty database", "BUTTON250", [](Exporting&) {}, {"NOT EXIST Database"}, false},
        {"unreadable database",
         "BUTTON250",
         [](Exporting&) {
             std::filesystem::remove("Zornak_F/DATA_A.QV");
             std::filesystem::create_directories("Zornak_F/DATA_A.QV");
         },
         {"File Not Found"},
         false},
    };
    for (const ExportFailure& c : cases) {
        SCOPED_TRACE(c.what);
        Exporting s;
        s.screen();
        s.q.program.CHANGE_COUNTER = 4;
        c.arrange(s);
        s.click(c.button, {AnsYes});
        std::vector<rt::Bytes> shown = s.titles();
        ASSERT_FALSE(shown.empty());
        shown.erase(shown.begin());
        EXPECT_EQ(shown, c.titles);
        if (std::string(c.what) == "screen file locked") {
            EXPECT_TRUE(std::filesystem::is_directory("BOOK_01.CSV"));
        }
        if (std::string(c.what) == "no CSV program") {
            EXPECT_TRUE(s.r.h.folder.exists("BOOK_01.CSV"));
        }
        EXPECT_FALSE(s.r.h.folder.exists("B_DATABASE.CSV"));
        EXPECT_EQ(s.q.program.CHANGE_COUNTER, 4);
        EXPECT_EQ(s.q.program.MAINFORM->pointer(), 0);
    }
}

}  // namespace

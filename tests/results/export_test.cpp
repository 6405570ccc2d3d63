// The CSV exports: a golden file each, the mark cut, the failures, and the unsaved-changes
// counter left as it was.
#include <filesystem>
#include <map>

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

// The items of a stored record's values as the database export writes them: the given value
// slots' texts, the others empty, then the two blank columns.
std::string valueItems(const std::map<int, std::string>& bySlot = {}) {
    std::string out;
    auto put = [&](int slot) {
        const auto found = bySlot.find(slot);
        out += ",\"" + (found == bySlot.end() ? std::string() : found->second) + "\"";
    };
    for (int k = 1; k <= 12; ++k) put(k);
    for (int i = 1; i <= 32; ++i) put(results::percentSlot(i));
    for (int g = 1; g <= 3; ++g) put(results::groupSlot(g));
    return out + ",\" \",\" \"";
}

// A stored record naming only its staff, by their stored positions.
rt::Bytes staffRecord(const char* doctor, const char* technician) {
    results::RecordA a;
    a.doctor = doctor;
    a.technician = technician;
    return results::encode(a);
}

// Each line of the database export is read from the record's bytes: texts trimmed of half- and
// full-width blanks on both sides but not of a second byte that looks like one, commas kept inside
// the quotes, a quote as the full-width quote, CR and LF as blanks, zero bytes left out, staff
// named by their stored positions ("" outside the lists), marks kept on the percentages.
TEST(Exports, DatabaseLinesFromAwkwardRecords) {
    const std::string fwQuote = "\xFA\x57";  // the full-width quote a '"' is written as
    const struct {
        const char* what;
        std::function<rt::Bytes()> record;
        std::string line;  // as written, without the record number and CR LF
    } cases[] = {
        {"cp932 name with a comma and quotes",
         [] {
             results::RecordA a;
             a.date = "2026/12/12";
             a.name = rt::sj(u8"山田,\"太郎\"");
             a.doctor = "1";
             a.technician = "1";
             return results::encode(a);
         },
         "\"2026/12/12\",\"" + rt::sj(u8"山田,") + fwQuote + rt::sj(u8"太郎") + fwQuote +
             "\",\"\",\"\",\"\",\"\",\"Dr A\",\"Tec B\"" + valueItems()},
        {"every field blank", [] { return results::encode(results::RecordA{}); },
         "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"" + valueItems()},
        {"every byte zero", [] { return rt::Bytes(2000, '\0'); },
         "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"" + valueItems()},
        {"blanks around the texts, half- and full-width",
         [] {
             results::RecordA a;
             a.date = " 2026/12/12";
             a.name = rt::sj(u8"　佐藤　花子　") + "  ";
             a.birthday = "  S50.01.01 ";
             a.age = " 51";
             a.sex = rt::sj(u8"女　");
             a.id = "  ID 7  ";
             a.doctor = " 1 ";
             a.technician = "  ";
             return results::encode(a);
         },
         "\"2026/12/12\",\"" + rt::sj(u8"佐藤　花子") + "\",\"S50.01.01\",\"51\",\"" + rt::sj(u8"女") +
             "\",\"ID 7\",\"Dr A\",\"\"" + valueItems()},
        {"a last character whose second byte is 0x40",
         [] {
             results::RecordA a;
             a.name = rt::sj(u8"ァ");  // 0x83 0x40
             a.id = "\x81\x81\x40";    // "＝@": its 0x81 0x40 is no full-width blank
             return results::encode(a);
         },
         "\"\",\"" + rt::sj(u8"ァ") + "\",\"\",\"\",\"\",\"\x81\x81\x40\",\"\",\"\"" + valueItems()},
        {"CR, LF and zero bytes inside a name",
         [] {
             results::RecordA a;
             a.name = std::string("A\r\nB") + '\0' + "C";
             return results::encode(a);
         },
         "\"\",\"A  BC\",\"\",\"\",\"\",\"\",\"\",\"\"" + valueItems()},
        {"staff positions outside the lists",
         [] {
             results::RecordA a;
             a.doctor = "5";
             a.technician = "-1";
             return results::encode(a);
         },
         "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"" + valueItems()},
        {"values: trimmed, marks kept",
         [] {
             results::RecordA a;
             a.value(1) = " 12.5";
             a.value(12) = "7";
             a.value(results::percentSlot(1)) = "30.0 H";
             a.value(results::percentSlot(32)) = " 2.5 L";
             a.value(results::groupSlot(3)) = "100.0";
             a.value(results::countSlot(1)) = "99";  // counts are not exported
             return results::encode(a);
         },
         "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"" + valueItems({{1, "12.5"},
                                                                 {12, "7"},
                                                                 {results::percentSlot(1), "30.0 H"},
                                                                 {results::percentSlot(32), "2.5 L"},
                                                                 {results::groupSlot(3), "100.0"}})},
        // A staff field like the record's before is named again, and one unlike it afresh.
        {"the same staff as the record before (1)", [] { return staffRecord("1", "1"); },
         "\"\",\"\",\"\",\"\",\"\",\"\",\"Dr A\",\"Tec B\"" + valueItems()},
        {"the same staff as the record before (2)", [] { return staffRecord("1", "1"); },
         "\"\",\"\",\"\",\"\",\"\",\"\",\"Dr A\",\"Tec B\"" + valueItems()},
        {"staff unlike the record's before", [] { return staffRecord(" 1", "5"); },
         "\"\",\"\",\"\",\"\",\"\",\"\",\"Dr A\",\"\"" + valueItems()},
    };
    Exporting s;
    std::string records;
    for (const auto& c : cases) records += c.record();
    s.r.h.folder.write("Zornak_F/DATA_A.QV", records);
    s.click("BUTTON250", {AnsYes});
    const std::string written = s.r.h.folder.read("B_DATABASE.CSV");
    std::vector<std::string> lines;
    for (size_t at = 0; at < written.size();) {
        const size_t end = written.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(written.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    EXPECT_EQ(lines[0].substr(0, 6), "\"No.\",");
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].what);
        EXPECT_EQ(lines[k + 1], "\" " + std::to_string(k + 1) + "\"," + cases[k].line);
    }
}

// Long files are read a stretch of records at a time: every record is exported once, in order,
// whatever the stretches' bounds, and a short tail (no whole record) is not.
TEST(Exports, EveryRecordOfALongFileOnceInOrder) {
    for (const int count : {255, 256, 257, 600}) {
        SCOPED_TRACE(count);
        Exporting s;
        std::string records;
        for (int r = 1; r <= count; ++r) {
            results::RecordA a;
            a.name = "P" + std::to_string(r);
            records += results::encode(a);
        }
        s.r.h.folder.write("Zornak_F/DATA_A.QV", records + "tail");
        s.click("BUTTON250", {AnsYes});
        const std::string written = s.r.h.folder.read("B_DATABASE.CSV");
        size_t at = written.find("\r\n") + 2;  // after the labels
        for (int r = 1; r <= count; ++r) {
            const std::string start = "\" " + std::to_string(r) + "\",\"\",\"P" + std::to_string(r) + "\",";
            ASSERT_EQ(written.compare(at, start.size(), start), 0) << "record " << r;
            at = written.find("\r\n", at) + 2;
        }
        EXPECT_EQ(at, written.size());
    }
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

// The reference-interval file: loaded whole or not at all, rewritten atomically with the lines it
// read, and every bound read back as it was recorded.
#include <gtest/gtest.h>

#include <filesystem>

#include "reference/kijun_file.hpp"
#include "reference/reference_fixture.hpp"
#include "rt/text.hpp"
#include "support/fixture.hpp"

namespace {

using reference::Row;
using reference_test::fixture;
using testing_support::Harness;

std::string rows(int n, const std::string& item = "") {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "\"" + item + std::to_string(i) + "\",\"\",\"\",\"\"\r\n";
    return s + "\x1a";
}

TEST(KijunFile, RecordedBoundsComeBackAsTheFileCanCarryThem) {
    Harness h;
    h.folder.write("XR_SYSTEM/KIJUN.DA", rows(47, "x"));
    Quorvex& q = *h.q;
    auto loaded = KIJUN_LOAD(q);
    ASSERT_EQ(loaded.size(), 47u);
    for (int k = 1; k <= 47; ++k) reference::setTableRow(q, k, {"", "", "", ""});
    reference::setTableRow(q, 5, {" 1,5 ", "a:b", "say \"x\"", "two\r\nlines"});
    KIJUN_SAVE(q, loaded);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KIJUN.DA"), fixture("recorded_row5.da"));

    reference::setTableRow(q, 5, {});
    loaded = KIJUN_LOAD(q);
    EXPECT_EQ(loaded.size(), 47u);
    // Commas, colons and blanks survive in quotes; a quote becomes the full-width one, a line
    // break a blank, so the file's layout stays whole.
    EXPECT_EQ(reference::tableRow(q, 5), (Row{" 1,5 ", "a:b", "say \xFA\x57x\xFA\x57", "two  lines"}));
    EXPECT_EQ(reference::tableRow(q, 6), (Row{"", "", "", ""}));
}

TEST(KijunFile, ALoadCommitsOnlyAWholeRead) {
    const struct {
        const char* what;
        std::string content;
        int error;
    } cases[] = {
        {"an item missing in the last line", rows(3) + "\"1\",\"2\",\"3\"\r\n", rt::err::ReadPastEnd},
        {"a second quote after a closing one", "\"9\",\"9\",\"9\",\"9\"\r\n\"1\"\"x,\"2\",\"3\",\"4\"\r\n",
         rt::err::BadQuote},
    };
    for (const auto& c : cases) {
        Harness h;
        h.folder.write("XR_SYSTEM/KIJUN.DA", c.content);
        h.q->reference.REF_LOWER_MALE(1) = "kept";
        try {
            KIJUN_LOAD(*h.q);
            ADD_FAILURE() << c.what;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, c.error) << c.what;
        }
        EXPECT_EQ(h.q->reference.REF_LOWER_MALE(1), "kept") << c.what;
    }
}

TEST(KijunFile, EmptyAndShortFilesAndFilesPastTheTable) {
    Harness h;
    Quorvex& q = *h.q;
    // An empty file loads no row and saves one: row 1 of the table.
    h.folder.write("XR_SYSTEM/KIJUN.DA", "");
    EXPECT_TRUE(KIJUN_EXISTS());
    reference::setTableRow(q, 1, {"a", "b", "c", "d"});
    auto loaded = KIJUN_LOAD(q);
    EXPECT_TRUE(loaded.empty());
    KIJUN_SAVE(q, loaded);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KIJUN.DA"), "\"a\",\"b\",\"c\",\"d\"\r\n\x1a");

    // 52 lines: the table takes 50, the two past it are written back as they were read.
    h.folder.write("XR_SYSTEM/KIJUN.DA", rows(52));
    q.reference.REF_LOWER_MALE(47) = "old";
    loaded = KIJUN_LOAD(q);
    EXPECT_EQ(loaded.size(), 52u);
    EXPECT_EQ(q.reference.REF_LOWER_MALE(50), "50");
    EXPECT_EQ(q.reference.REF_LOWER_MALE(47), "47");
    KIJUN_SAVE(q, loaded);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KIJUN.DA"), rows(52));

    std::filesystem::remove(h.folder.path() / "XR_SYSTEM/KIJUN.DA");
    EXPECT_FALSE(KIJUN_EXISTS());
}

TEST(KijunFile, AFailedRewriteLeavesTheOldFile) {
    Harness h;
    h.folder.write("XR_SYSTEM/KIJUN.DA", rows(3));
    auto loaded = KIJUN_LOAD(*h.q);
    h.q->reference.REF_LOWER_MALE(2) = "new";
    h.folder.write("XR_SYSTEM/KIJUN.DA.qvtmp/inside", "");  // a folder where the rewrite goes
    EXPECT_THROW(KIJUN_SAVE(*h.q, loaded), rt::Error);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KIJUN.DA"), rows(3));
}

}  // namespace

// The rollback journal's own record: read back as written, and never taken for whole when a kill
// or a power cut left only part of it, or a byte of it changed.
#include <gtest/gtest.h>

#include "results/journal/result_journal.hpp"

namespace {

using results::decodeJournal;
using results::encodeJournal;

results::Journal sample() {
    const std::string record(2000, 'n');
    results::Journal j;
    j.name = "Sato";
    j.id = "999";
    j.files[0] = {true, false, 6000, 6000, {{4000, std::string(2000, 'a'), record, 1}}};
    j.files[1] = {true, false, 6700, 10000, {{6000, std::string(700, 'b'), record, 2}}};
    j.files[2] = {true, true, 0, 2000, {{0, "", record, 1}}};
    return j;
}

bool same(const results::Journal& a, const results::Journal& b) {
    if (a.name != b.name || a.id != b.id || a.leftovers != b.leftovers) return false;
    for (size_t f = 0; f < a.files.size(); ++f) {
        const results::FileChange &x = a.files[f], &y = b.files[f];
        if (x.changed != y.changed || x.created != y.created || x.oldSize != y.oldSize || x.newSize != y.newSize ||
            x.stretches.size() != y.stretches.size())
            return false;
        for (size_t p = 0; p < x.stretches.size(); ++p) {
            const results::Stretch &s = x.stretches[p], &t = y.stretches[p];
            if (s.offset != t.offset || s.old != t.old || s.record != t.record || s.count != t.count) return false;
        }
    }
    return true;
}

// A journal of records alone, and one of a save's settling step, which says what it does to each
// leftover (DATA_B.QV set aside as its third kept copy, DATA_C.QV removed). A leftover is only ever
// DATA_B.QV or DATA_C.QV.
TEST(Journal, Rule4_ReadsBackAsWritten) {
    results::Journal step{"Sato", "999", {}, {{1, 3}, {2, 0}}};
    for (const results::Journal& written : {sample(), step}) {
        const auto back = decodeJournal(encodeJournal(written));
        ASSERT_TRUE(back);
        EXPECT_TRUE(same(*back, written));
        EXPECT_TRUE(results::consistent(written));
    }
    step.leftovers[0].file = 0;
    EXPECT_FALSE(results::consistent(step));
}

TEST(Journal, Rule8_APartOrAChangedByteIsNoJournal) {
    const std::string whole = encodeJournal(sample());
    for (size_t length = 0; length < whole.size(); ++length)
        ASSERT_FALSE(decodeJournal(std::string_view(whole).substr(0, length))) << length;
    EXPECT_FALSE(decodeJournal(whole + "x"));
    for (size_t at = 0; at < whole.size(); at += 97) {
        std::string changed = whole;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        EXPECT_FALSE(decodeJournal(changed)) << at;
    }
}

}  // namespace

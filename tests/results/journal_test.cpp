// The rollback journal's own record: read back as written, and never taken for whole when a kill
// or a power cut left only part of it, or a byte of it changed.
#include <gtest/gtest.h>

#include "results/result_journal.hpp"

namespace {

using results::decodeJournal;
using results::encodeJournal;

results::Journal sample() {
    results::Journal j;
    j.name = "Sato";
    j.id = "999";
    j.files[0] = {true, 6000, {{4000, std::string(2000, 'a')}}};
    j.files[1] = {true, 6700, {{4000, std::string(2000, '\0')}, {6000, std::string(700, 'b')}}};
    j.files[2] = {false, 0, {}};
    return j;
}

bool same(const results::Journal& a, const results::Journal& b) {
    if (a.name != b.name || a.id != b.id) return false;
    for (size_t f = 0; f < a.files.size(); ++f) {
        const results::FileBefore &x = a.files[f], &y = b.files[f];
        if (x.changed != y.changed || x.size != y.size || x.stretches.size() != y.stretches.size()) return false;
        for (size_t p = 0; p < x.stretches.size(); ++p)
            if (x.stretches[p].offset != y.stretches[p].offset || x.stretches[p].bytes != y.stretches[p].bytes)
                return false;
    }
    return true;
}

TEST(Journal, ReadsBackAsWritten) {
    const auto back = decodeJournal(encodeJournal(sample()));
    ASSERT_TRUE(back);
    EXPECT_TRUE(same(*back, sample()));
}

TEST(Journal, APartOrAChangedByteIsNoJournal) {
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

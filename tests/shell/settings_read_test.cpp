// The facility record read at start-up: each field kept whole, the bytes after the last field
// never read.
#include <gtest/gtest.h>

#include <string>

#include "shell/facility_names.hpp"
#include "support/prepared_window.hpp"

namespace {

using Prepared = testing_support::PreparedWindow;

TEST(SettingsRead, FacilityRecordFieldsAreKeptWhole) {
    std::string record;
    for (int k = 1; k <= 11; ++k) {
        std::string text = "field" + std::to_string(k);
        record += text + std::string(100 - text.size(), ' ');
    }
    record.replace(100, 100, std::string(100, 'M'));  // a field filled to its end
    record += std::string(100, 'z');                  // bytes 1100..1199: no field
    Prepared h;
    h.folder.write("XR_SYSTEM/sisetu", record);
    readFacilityRecord(*h.q);
    const ProgramState& s = h.q->program;
    EXPECT_EQ(s.FACILITY_NAME, "field1" + std::string(94, ' '));
    EXPECT_EQ(s.MEASUREMENT_NAME, std::string(100, 'M'));
    EXPECT_EQ(h.q->people.OPTION_LIST_CAPTION(1), "field3" + std::string(94, ' '));
    EXPECT_EQ(h.q->people.OPTION_LIST_CAPTION(2), "field4" + std::string(94, ' '));
    EXPECT_EQ(s.COMMENT_NAME(3), "field7" + std::string(94, ' '));
    EXPECT_EQ(s.IMAGE_FOLDER, "field8" + std::string(94, ' '));
    EXPECT_EQ(s.FACILITY_SPARE_TEXT(11), "field11" + std::string(93, ' '));
    EXPECT_TRUE(s.FACILITY_LOADED);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/sisetu"), record);
}

}  // namespace

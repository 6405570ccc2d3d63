// Zivedo until its deleting is built: it refuses, says so, and touches no file.
#include "deleter/zivedo.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixture.hpp"

namespace {

TEST(Zivedo, RefusesAndDeletesNothing) {
    testing_support::TempFolder folder;
    folder.write("Zornak_F/DATA_A.QV", "results");
    deleter::Zivedo program;
    std::string report;
    EXPECT_EQ(program.run(report), deleter::kNothingDeleted);
    EXPECT_NE(report.find("nothing was deleted"), std::string::npos) << report;
    EXPECT_EQ(folder.read("Zornak_F/DATA_A.QV"), "results");
}

}  // namespace

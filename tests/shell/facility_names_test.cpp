// The facility and measurement names: asked for, shown shortened on their buttons, stored with
// every other text of "sisetu".
#include <filesystem>

#include "running_fixture.hpp"

namespace {

using testing_support::Harness;
using testing_support::RunningProgram;

// A "sisetu" record whose eleven fields hold "f1" .. "f11", blank-padded to 100 bytes.
std::string facilityRecord(const std::string& first) {
    std::string record;
    for (int k = 1; k <= 11; ++k) {
        const std::string text = k == 1 ? first : "f" + std::to_string(k);
        record += text + std::string(100 - text.size(), ' ');
    }
    return record + std::string(100, '\0');
}

TEST(FacilityNames, AnAnswerIsShownKeptAndStoredWithTheOtherTexts) {
    const struct {
        rt::Bytes typed;
        rt::Bytes caption;
    } cases[] = {
        {"  Central Lab  ", "Central Lab"},
        {std::string(36, 'a'), std::string(36, 'a')},
        {std::string(37, 'a'), std::string(36, 'a') + "\xA5\xA5\xA5"},
        {rt::sj(u8"　"), ""},
    };
    for (const auto& c : cases) {
        RunningProgram r([](Harness& h) { h.folder.write("XR_SYSTEM/sisetu", facilityRecord("old")); });
        ASSERT_TRUE(r.started);
        const int changes = r.h.q->program.CHANGE_COUNTER;
        r.h.svc.dialogs.answerInput(c.typed);
        r.control("BUTTON151").userClick();
        ASSERT_TRUE(r.h.runLoop());
        EXPECT_EQ(r.control("BUTTON151").text(), c.caption);
        EXPECT_EQ(r.h.q->program.FACILITY_NAME, rt::trim(c.typed));
        EXPECT_EQ(r.h.folder.read("XR_SYSTEM/sisetu"), facilityRecord(rt::trim(c.typed)));
        EXPECT_EQ(r.h.q->program.CHANGE_COUNTER, changes) << "a name is no change of the examination";
        EXPECT_TRUE(r.control("EDIT7").hasFocus());
    }
}

TEST(FacilityNames, TooLongAsksAgainWithTheOldNameAndCancelChangesNothing) {
    RunningProgram r([](Harness& h) { h.folder.write("XR_SYSTEM/sisetu", facilityRecord("x")); });
    ASSERT_TRUE(r.started);
    r.h.svc.dialogs.answerInput(rt::sj(u8"測") + std::string(49, 'm'));  // 51 bytes
    r.h.svc.dialogs.answerInput(rt::kInputCancelled);                    // then the input box is cancelled
    r.control("BUTTON152").userClick();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.boxTitles(), std::vector<rt::Bytes>{"BAD NAME"});
    EXPECT_EQ(r.h.svc.dialogs.boxes[0].text, rt::sj(u8"測定名が長すぎます。       "));
    ASSERT_EQ(r.h.svc.dialogs.inputBoxes.size(), 2u);
    EXPECT_EQ(r.h.svc.dialogs.inputBoxes[1].title, rt::sj(u8"測定名の入力"));
    EXPECT_EQ(r.h.q->program.MEASUREMENT_NAME, "f2" + std::string(98, ' '));
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/sisetu"), facilityRecord("x"));
    EXPECT_EQ(r.main().imeMode(), 2);
}

TEST(FacilityNames, ARecordThatCouldNotBeReadIsNeverOverwritten) {
    // A folder in the record's place (and no template to restore it from) cannot be read.
    RunningProgram r([](Harness& h) {
        std::filesystem::remove(h.folder.path() / "DUM_sisetu");
        std::filesystem::create_directories(h.folder.path() / "XR_SYSTEM/sisetu");
    });
    ASSERT_TRUE(r.started);
    const rt::Bytes caption = r.control("BUTTON151").text(), name = r.h.q->program.FACILITY_NAME;
    r.h.svc.dialogs.answerInput("New Lab");
    r.control("BUTTON151").userClick();
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_TRUE(std::filesystem::is_directory(r.h.folder.path() / "XR_SYSTEM/sisetu"));
    // Nothing shows or keeps a name the record does not hold.
    EXPECT_EQ(r.control("BUTTON151").text(), caption);
    EXPECT_EQ(r.h.q->program.FACILITY_NAME, name);
    EXPECT_TRUE(r.control("EDIT7").hasFocus());
}

}  // namespace

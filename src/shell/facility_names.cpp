// The facility and measurement names on the main window, kept with the other texts of the
// facility record "sisetu" (record 1: eleven fields of 100 bytes from byte 0).
#include <array>

#include "counting/counting.hpp"
#include "rt/records.hpp"
#include "rt/text.hpp"
#include "shell/file_error.hpp"
#include "shell/running.hpp"
#include "shell/settings_write.hpp"

namespace {

const rt::Bytes kFacilityRecord = "XR_SYSTEM\\sisetu";
constexpr int kRecordLength = 1200, kFieldWidth = 100;
constexpr size_t kLongestName = 50;

struct NameButton {
    const char8_t* title;
    const char8_t* prompt;
    const char8_t* tooLong;
    rt::Bytes ShellState::*name;
    rt::Control* ShellState::*button;
    size_t captionLimit;
};

const NameButton kFacility{u8"施設名の入力", u8"施設名を入力して下さい。", u8"施設名が長すぎます。       ",
                           &ShellState::FACILITY_NAME, &ShellState::BUTTON151, 36};
const NameButton kMeasurement{u8"測定名の入力", u8"測定名を入力して下さい。", u8"測定名が長すぎます。       ",
                              &ShellState::MEASUREMENT_NAME, &ShellState::BUTTON152, 20};

// Asks for a new name until one of at most 50 bytes comes or the box is cancelled; the name is
// shown, kept and stored at once. Changing it is no change of the examination.
void askName(Quorvex& q, const NameButton& b) {
    ShellState& s = q.shell;
    rt::Form& main = *s.MAINFORM;
    main.setImeMode(4);
    for (;;) {
        const rt::Bytes answer =
            rt::trim(q.rt.inputBox(&main, rt::sj(b.title), rt::sj(b.prompt), rt::trim(s.*b.name)));
        if (answer == rt::kInputCancelled) break;
        if (answer.size() > kLongestName) {
            q.rt.messageBox(&main, "BAD NAME", rt::sj(b.tooLong), rt::box::Ok, rt::box::IconInformation);
            continue;
        }
        (s.*b.button)->setText(rt::shortenCaption(answer, b.captionLimit));
        s.*b.name = answer;
        FACILITY_SAVE(q);
        break;
    }
    main.setImeMode(2);
    EDI7_FOCUSIDOU(q);
}

}  // namespace

bool FACILITY_SAVE(Quorvex& q) {
    const ShellState& s = q.shell;
    if (!s.FACILITY_LOADED) {  // never blank a record that start-up could not read
        reportFileError(q, kFacilityRecord);
        return false;
    }
    const std::array<const rt::Bytes*, 11> fields = {
        &s.FACILITY_NAME,   &s.MEASUREMENT_NAME,          &q.people.OPTION_LIST_CAPTION(1),
        &q.people.OPTION_LIST_CAPTION(2), &s.COMMENT_NAME(1), &s.COMMENT_NAME(2),
        &s.COMMENT_NAME(3), &s.IMAGE_FOLDER,              &s.FACILITY_SPARE_TEXT(9),
        &s.FACILITY_SPARE_TEXT(10), &s.FACILITY_SPARE_TEXT(11)};
    rt::Bytes record(kRecordLength, '\0');
    for (size_t k = 0; k < fields.size(); ++k)
        rt::setField(record, static_cast<int>(k) * kFieldWidth, kFieldWidth, *fields[k]);
    return rewriteSettingsRecord(q, kFacilityRecord, record);
}

void BUTTON151_ON(Quorvex& q) { askName(q, kFacility); }
void BUTTON152_ON(Quorvex& q) { askName(q, kMeasurement); }

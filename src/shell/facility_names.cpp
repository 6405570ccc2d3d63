#include "shell/facility_names.hpp"

#include "program/key_focus.hpp"
#include "rt/text.hpp"

namespace {

constexpr size_t kLongestName = 50;

struct NameButton {
    const char8_t* title;
    const char8_t* prompt;
    const char8_t* tooLong;
    rt::Bytes ProgramState::*name;
    rt::Control* ShellState::*button;
    size_t captionLimit;
};

const NameButton kFacility{u8"施設名の入力",
                           u8"施設名を入力して下さい。",
                           u8"施設名が長すぎます。       ",
                           &ProgramState::FACILITY_NAME,
                           &ShellState::BUTTON151,
                           36};
const NameButton kMeasurement{u8"測定名の入力",
                              u8"測定名を入力して下さい。",
                              u8"測定名が長すぎます。       ",
                              &ProgramState::MEASUREMENT_NAME,
                              &ShellState::BUTTON152,
                              20};

// Asks for a new name until one of at most 50 bytes comes or the box is cancelled; the name is
// shown, kept and stored at once. Changing it is no change of the examination.
void askName(Quorvex& q, const NameButton& b) {
    ShellState& s = q.shell;
    rt::Form& main = *q.program.MAINFORM;
    main.setImeMode(4);
    for (;;) {
        const rt::Bytes answer = rt::trim(
            q.rt.inputBox(&main, rt::sj(b.title), rt::sj(b.prompt), rt::trim(q.program.*b.name)));
        if (answer == rt::kInputCancelled) break;
        if (answer.size() > kLongestName) {
            q.rt.messageBox(&main, "BAD NAME", rt::sj(b.tooLong), rt::box::Ok, rt::box::IconInformation);
            continue;
        }
        (s.*b.button)->setText(rt::shortenCaption(answer, b.captionLimit));
        q.program.*b.name = answer;
        saveFacilityRecord(q);
        break;
    }
    main.setImeMode(2);
    EDI7_FOCUSIDOU(q);
}

}  // namespace

void readFacilityRecord(Quorvex& q) { facilityFile().read(q); }

void BUTTON151_ON(Quorvex& q) { askName(q, kFacility); }
void BUTTON152_ON(Quorvex& q) { askName(q, kMeasurement); }

/*
 * Lets the operator change the facility or measurement name from its main-window button. Each
 * NameButton entry holds the dialog texts, the ProgramState field that takes the name, the
 * ShellState button that shows it and a caption limit. askName passes these to askFacilityText,
 * then calls EDI7_FOCUSIDOU.
 */
#include "shell/facility_names.hpp"

#include "program/key_focus.hpp"
#include "rt/text.hpp"

namespace {

struct NameButton {
    const char8_t* title;
    const char8_t* prompt;
    const char8_t* tooLong;
    // Member pointers let one askName serve both buttons.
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

// A new name is shown, kept and stored at once. Changing it is no change of the examination.
void askName(Quorvex& q, const NameButton& b) {
    const FacilityTextQuestion question{
        .title = rt::sj(b.title), .prompt = rt::sj(b.prompt), .tooLong = rt::sj(b.tooLong)};
    // For kFacility, these resolve to q.program.FACILITY_NAME and q.shell.BUTTON151, with a
    // caption limit of 36.
    askFacilityText(q, *q.program.MAINFORM, question, q.program.*b.name, *(q.shell.*b.button), b.captionLimit);
    EDI7_FOCUSIDOU(q);
}

}  // namespace

void readFacilityRecord(Quorvex& q) { facilityFile().read(q); }

void BUTTON151_ON(Quorvex& q) { askName(q, kFacility); }
void BUTTON152_ON(Quorvex& q) { askName(q, kMeasurement); }

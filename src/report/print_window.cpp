#include "report/print_window.hpp"

#include "counting/group_view.hpp"
#include "forms/faces.hpp"
#include "people/patient_header.hpp"
#include "program/drawing.hpp"
#include "program/key_focus.hpp"
#include "program/unsaved_changes.hpp"
#include "program/windows.hpp"
#include "report/optional_marks.hpp"
#include "report/print_option.hpp"
#include "report/report_page.hpp"
#include "rt/text.hpp"

namespace {

// The refreshes of the print path are not the operator's changes: once their own change events
// have run, the unsaved-changes counter is back where the press of PRINTER found it.
void keepUnsavedState(Quorvex& q) { setCounterAfterOwnEvents(q, q.report.COUNTER_AT_PRESS); }

void printWith(Quorvex& q, std::int16_t mode) {
    q.program.FORM15->setImeMode(2);
    if (patientNameMissing(q)) {
        // The window stays open for the name to be typed first.
        showNoNameBox(q, q.program.FORM15);
        q.counting.bound.key->setText("");
        EDI7_FOCUSIDOU(q);
        return;
    }
    closeIntoMainWindow(q, q.program.FORM15, KeyField::LeftToCaller);  // back after the printing
    q.report.PRINT_MODE = mode;
    INSATU(q);
    counting::restoreGroupDisplayMode(q);
    EDI7_FOCUSIDOU(q);
    keepUnsavedState(q);
}

const ControlCaption kCaptions[] = {
    {"BUTTON244", 18, u8"画像も印刷する"},
    {"BUTTON245", 18, u8"画像は印刷しない"},
    {"BUTTON252", 18, u8"画像印刷・コメント欄を印刷しない"},
    {"BUTTON246", 20, u8"CANCEL"},
};

}  // namespace

void BUTTON171_ON(Quorvex& q) {
    people::takeSubjectSex(q, rt::trim(q.people.EDIT87->text()), people::UnknownSex::KeepsCode);
    report::markOptionalValues(q);
    q.report.COUNTER_AT_PRESS = changeCounterSnapshot(q);

    openOverMainWindow(q, q.program.FORM15, "FORM15", {.onTopAtOnce = true});
}

void FORM15_START(Quorvex& q) {
    rt::Form& form = *q.program.FORM15;
    rt::Canvas& c = form.canvas();
    rt::Picture panel;
    panel.loadResource("pnel5");
    c.stretchBlt(0, 0, 400, 290, panel, 50, 100, 620, 380);

    // The group sums as percentages while the window is open (the stored mode is not written).
    counting::forceGroupPercentages(q);

    captionControls(form, kCaptions);
    c.setFontName(forms::mincho());
    c.setFontSize(12);
    // Grey labels with a white edge below and to the right.
    for (const auto& [x, y, text] :
         {std::tuple{58.0f, 222.0f, u8"カウントされていない項目を空白で印刷する。"},
          std::tuple{18.0f, 252.0f, u8"* 注：項目名が設定されていない項目のデータは印刷されません"}}) {
        draw::text(c, x + 1, y + 1, rt::sj(text), 7, 4);
        draw::text(c, x, y, rt::sj(text), 0, 0);
    }

    report::readPrintOption(q);
    form.focusSelf();
    form.control("CHECK44").setCheck(report::printUncountedBlank(q) ? 1 : 0);
    keepUnsavedState(q);
}

void BUTTON244_ON(Quorvex& q) { printWith(q, 1); }
void BUTTON245_ON(Quorvex& q) { printWith(q, 0); }
void BUTTON252_ON(Quorvex& q) { printWith(q, 2); }

void BUTTON246_ON(Quorvex& q) {
    q.program.FORM15->setImeMode(2);
    counting::restoreGroupDisplayMode(q);
    closeIntoMainWindow(q, q.program.FORM15, KeyField::Focused);
    keepUnsavedState(q);
}

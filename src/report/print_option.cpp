/*
 * Keeps the print-blank flag in step between the print window's CHECK44 box, PRINT_UNCOUNTED_BLANK
 * and the "PRI_0" record: the window's opening reads the record into the flag, and each click on
 * the box writes it back.
 */
#include "report/print_option.hpp"

#include "rt/num.hpp"

void CHECK44_ON(Quorvex& q) {
    rt::Form& form = *q.program.FORM15;
    // Only a check state of exactly 1 stores "1"; any other state stores "0".
    q.report.PRINT_UNCOUNTED_BLANK = form.control("CHECK44").check() == 1 ? "1" : "0";
    report::printOptionFile().write(q, &form);
    form.focusSelf();
}

namespace report {

const settings::SettingsFile& printOptionFile() {
    static const settings::SettingsFile file = settings::flagFile(
        "XR_SYSTEM\\PRI_0", 256, 3, [](Quorvex& q) -> rt::Bytes& { return q.report.PRINT_UNCOUNTED_BLANK; },
        [](Quorvex& q) -> bool& { return q.report.PRINT_OPTION_LOADED; });
    return file;
}

void readPrintOption(Quorvex& q) {
    q.report.PRINT_UNCOUNTED_BLANK = "0";
    printOptionFile().read(q, q.program.FORM15);
}

// rt::val makes "1" 1 (on), and "0" or a text with no number 0 (off).
bool printUncountedBlank(const Quorvex& q) { return rt::val(q.report.PRINT_UNCOUNTED_BLANK) > 0; }

}  // namespace report

// Start values that no settings file supplies, and the main window held once more before the
// splash window is made topmost.
#include "shell/start_values.hpp"

namespace {
// Where operators' inquiries go; shown on the version window and used for the inquiry mail.
constexpr const char* kInquiryAddress = "support@quorvex.example";
}  // namespace

void setStartupDefaults(Quorvex& q) {
    ShellState& s = q.shell;
    q.rt.waitTicks(10);
    q.results.SEARCH_MODE = "1";
    s.PROGRAM_VERSION = "3.71";
    s.INQUIRY_ADDRESS = kInquiryAddress;
    q.results.DISPLAY_COUNT_CHOICE(1) = "50";
    q.results.DISPLAY_COUNT_CHOICE(2) = "100";
    q.results.DISPLAY_COUNT_CHOICE(3) = "200";
    q.results.DISPLAY_COUNT_CHOICE(4) = "500";
    q.program.MAINFORM->enable(false);
    q.program.MAINFORM->setTopmost(false);
}

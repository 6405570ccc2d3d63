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
    s.SEARCH_MODE = "1";
    s.PROGRAM_VERSION = "3.71";
    s.INQUIRY_ADDRESS = kInquiryAddress;
    s.DISPLAY_COUNT_CHOICE(1) = "50";
    s.DISPLAY_COUNT_CHOICE(2) = "100";
    s.DISPLAY_COUNT_CHOICE(3) = "200";
    s.DISPLAY_COUNT_CHOICE(4) = "500";
    s.MAINFORM->enable(false);
    s.MAINFORM->setTopmost(false);
}

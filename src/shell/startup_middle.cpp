// Small steps of the middle of start-up: the per-user copies of the data folder, the unsaved-
// changes counter and the focus request for the held main window.
#include "rt/text.hpp"
#include "shell/startup.hpp"

void buildVirtualStorePaths(Quorvex& q) {
    // Where the platform may have put result files written below an install folder "Quorvex".
    // The paths are built as they stand, whether they name anything or not.
    const rt::Bytes head = "C:\\Users\\" + rt::trim(q.rt.env().userName()) + "\\AppData\\Local\\VirtualStore\\";
    q.shell.VIRTUAL_STORE_DATA_FOLDER(1) = head + "Program Files\\Quorvex\\Zornak_F";
    q.shell.VIRTUAL_STORE_DATA_FOLDER(2) = head + "Program Files (x86)\\Quorvex\\Zornak_F";
}

void resetChangeCounter(Quorvex& q) { q.counting.CHANGE_COUNTER = 0; }

void requestMainWindowFocus(Quorvex& q) { q.shell.MAINFORM->focusSelf(); }

#pragma once
// A main window held as start-up holds it before the settings are read: bound and painted with
// its background, the settings folder made, the program-wide error handler armed.
#include "shell/error_handler.hpp"
#include "shell/main_window.hpp"
#include "shell/working_folders.hpp"
#include "support/fixture.hpp"

namespace testing_support {

struct PreparedWindow : Harness {
    PreparedWindow() {
        createMainWindow();
        prepareMainWindow(*q);
        makeWorkingFolders(*q);
        armErrorHandler(*q);
    }
    rt::Control& control(const char* name) { return rt->mainForm()->control(name); }
};

}  // namespace testing_support

// The shell's event procedures by name.
#include "program/main_window_controls.hpp"
#include "program/procedures.hpp"
#include "shell/close_request.hpp"
#include "shell/data_folder.hpp"
#include "shell/facility_names.hpp"
#include "shell/binding.hpp"
#include "shell/hot_spots.hpp"
#include "shell/main_window.hpp"
#include "shell/register.hpp"
#include "shell/splash.hpp"
#include "shell/version_window.hpp"
#include "shell/wave_chooser.hpp"

// Binds the shell's main-window controls, then maps each event name to its handler.
void registerShellProcedures(Quorvex& q) {
    addMainWindowBinding(q, shell::bindShellControls);
    // The loop's first event: it runs the start checks and releases the main window, which
    // start-up leaves disabled.
    addProcedure(q, "MAINFORM_START", MAINFORM_START);
    // Redraws the splash picture only while the splash window is still alive.
    addProcedure(q, "FORM7_START", FORM7_START);
    // The mouse handlers and the close request take the event arguments and so use the
    // ArgsProcedure overload; the rest use PlainProcedure.
    addProcedure(q, "MAINFORM_MOUSEDOWN", MAINFORM_MOUSEDOWN);
    addProcedure(q, "MAINFORM_MOUSEMOVE", MAINFORM_MOUSEMOVE);
    addProcedure(q, "MAINFORM_CLICK", MAINFORM_CLICK);
    addProcedure(q, "MAINFORM_QUERYCLOSE", MAINFORM_QUERYCLOSE);
    addProcedure(q, "COMBO3_CHANGE", COMBO3_CHANGE);
    // Data-folder window: its start, CREATE, RECORD, CANCEL, clear and the folder field's focus.
    addProcedure(q, "FORM3_START", FORM3_START);
    addProcedure(q, "BUTTON160_ON", BUTTON160_ON);
    addProcedure(q, "BUTTON159_ON", BUTTON159_ON);
    addProcedure(q, "BUTTON158_ON", BUTTON158_ON);
    addProcedure(q, "BUTTON247_ON", BUTTON247_ON);
    addProcedure(q, "EDIT89_SETFOCUS", EDIT89_SETFOCUS);
    // Version window: its start, O K, Readme.txt and its mouse handlers.
    addProcedure(q, "FORM12_START", FORM12_START);
    addProcedure(q, "BUTTON239_ON", BUTTON239_ON);
    addProcedure(q, "BUTTON248_ON", BUTTON248_ON);
    addProcedure(q, "FORM12_MOUSEMOVE", FORM12_MOUSEMOVE);
    addProcedure(q, "FORM12_MOUSEDOWN", FORM12_MOUSEDOWN);
    // The facility-name and measurement-name buttons.
    addProcedure(q, "BUTTON151_ON", BUTTON151_ON);
    addProcedure(q, "BUTTON152_ON", BUTTON152_ON);
}

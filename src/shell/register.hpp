#pragma once
// The application shell: the main window's start and end, its function keys and hot spots, the
// splash, the data-folder and version windows, the facility names and the wave chooser.
#include "program/quorvex.hpp"

void registerShellProcedures(Quorvex& q);

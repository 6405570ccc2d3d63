#pragma once
// Quorvex put together: its windows, every subsystem's procedures, start-up and the loop.
#include "program/quorvex.hpp"

// Registers every form definition and every event procedure of Quorvex with the run-time.
// Must run before the main window is created, since a form binds its procedures at creation.
void prepareQuorvex(Quorvex& q);

// Creates the main window, runs start-up and the event loop; returns the exit code.
int runQuorvex(Quorvex& q);

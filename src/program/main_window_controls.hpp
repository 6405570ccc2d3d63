#pragma once
// The main window's controls are bound by their owners. Each subsystem's registration names the
// routine that looks up, by name, the main-window controls it drives; start-up runs them all once,
// when it takes the main window, before any face or caption is set.
#include "program/quorvex.hpp"

using MainWindowBinding = void (*)(Quorvex& q, const rt::Form& main);

void addMainWindowBinding(Quorvex& q, MainWindowBinding bind);

// Binds the kit's own controls (the date field, the optional values' fields), then every owner's
// controls, in the order the owners registered.
void bindMainWindowControls(Quorvex& q);

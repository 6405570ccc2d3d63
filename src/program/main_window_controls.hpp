#pragma once
// The main window's controls are bound by their owners. Each subsystem's registration names the
// routine that looks up, by name, the main-window controls it drives; start-up runs them all once,
// when it takes the main window, before any face or caption is set.
#include <initializer_list>

#include "program/quorvex.hpp"

using MainWindowBinding = void (*)(Quorvex& q, const rt::Form& main);

void addMainWindowBinding(Quorvex& q, MainWindowBinding bind);

// A main-window control by name and the state member that holds it.
struct ControlBinding {
    rt::Control*& holder;
    const char* name;
};

// Puts each named control of the main window into its holder (for an owner's binding routine).
void bindControls(const rt::Form& main, std::initializer_list<ControlBinding> bindings);

// Binds the kit's own controls (the date field, the optional values' fields), then every owner's
// controls, in the order the owners registered.
void bindMainWindowControls(Quorvex& q);

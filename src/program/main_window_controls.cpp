/*
 * Registered routines are kept in the program state; binding fills the kit's own holders, then
 * runs each routine in registration order.
 */
#include "program/main_window_controls.hpp"

#include "forms/item_controls.hpp"

void addMainWindowBinding(Quorvex& q, MainWindowBinding bind) { q.program.mainWindowBindings.push_back(bind); }

void bindControls(const rt::Form& main, std::initializer_list<ControlBinding> bindings) {
    // The holder is a reference member, so assigning through a const binding still sets the state
    // member it names.
    for (const ControlBinding& b : bindings) b.holder = &main.control(b.name);
}

void bindMainWindowControls(Quorvex& q) {
    const rt::Form& main = *q.program.MAINFORM;
    q.program.EDIT156 = &main.control("EDIT156");
    // The optional values' fields EDIT72..EDIT83.
    for (int k = 1; k <= 12; ++k) q.program.OPTIONAL_VALUE_FIELD(k) = &main.control(forms::editName(71 + k));
    for (MainWindowBinding bind : q.program.mainWindowBindings) bind(q, main);
}

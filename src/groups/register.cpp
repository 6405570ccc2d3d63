/*
 * Registers the groups' event procedures by name, along with a main-window binding. That binding
 * fills the display-mode box pointers and the three name-button pointers.
 */
#include "groups/register.hpp"

#include "forms/form2_layout.hpp"
#include "forms/item_controls.hpp"
#include "groups/editor.hpp"
#include "program/main_window_controls.hpp"
#include "program/procedures.hpp"

namespace {

// The display-mode boxes and the three group name buttons.
void bindGroupControls(Quorvex& q, const rt::Form& main) {
    bindControls(main, {{q.groups.CHECK45, "CHECK45"}, {q.groups.CHECK46, "CHECK46"}});
    // showExcludedGroup and CHECK47_ON dereference these pointers, so this binding must have run
    // before either of them.
    for (int g = 1; g <= 3; ++g)
        q.groups.GROUP_NAME_BUTTON(g) = &main.control(forms::buttonName(forms::groupNameButton(g)));
}

}  // namespace

void registerGroupsProcedures(Quorvex& q) {
    addMainWindowBinding(q, bindGroupControls);
    addProcedure(q, "FORM2_START", FORM2_START);
    addProcedure(q, "BUTTON135_ON", BUTTON135_ON);
    addProcedure(q, "BUTTON136_ON", BUTTON136_ON);
    addProcedure(q, "CHECK47_ON", CHECK47_ON);
    // CHECK1_ON..CHECK32_ON: one routine told its item.
    for (int i = 1; i <= 32; ++i) addProcedure(q, forms::memberBoxName(i) + "_ON", groups::memberCheckOn, i);
}

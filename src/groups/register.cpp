#include "groups/register.hpp"

#include "forms/form2_layout.hpp"
#include "groups/editor.hpp"
#include "program/procedures.hpp"

void registerGroupsProcedures(Quorvex& q) {
    addProcedure(q, "FORM2_START", FORM2_START);
    addProcedure(q, "BUTTON135_ON", BUTTON135_ON);
    addProcedure(q, "BUTTON136_ON", BUTTON136_ON);
    addProcedure(q, "CHECK47_ON", CHECK47_ON);
    // CHECK1_ON..CHECK32_ON: one routine told its item.
    for (int i = 1; i <= 32; ++i) addProcedure(q, forms::memberBoxName(i) + "_ON", groups::memberCheckOn, i);
}

// Report printing's event procedures by name.
#include "program/procedures.hpp"
#include "report/print_option.hpp"
#include "report/print_window.hpp"
#include "report/register.hpp"

// Registers the seven print-path handlers, each under the event name it is declared with, from the
// PRINTER press through the print window's buttons to its CHECK44 box.
void registerReportProcedures(Quorvex& q) {
    addProcedure(q, "BUTTON171_ON", BUTTON171_ON);
    addProcedure(q, "FORM15_START", FORM15_START);
    addProcedure(q, "BUTTON244_ON", BUTTON244_ON);
    addProcedure(q, "BUTTON245_ON", BUTTON245_ON);
    addProcedure(q, "BUTTON252_ON", BUTTON252_ON);
    addProcedure(q, "BUTTON246_ON", BUTTON246_ON);
    addProcedure(q, "CHECK44_ON", CHECK44_ON);
}

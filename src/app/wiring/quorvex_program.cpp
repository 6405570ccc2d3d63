#include "app/wiring/quorvex_program.hpp"

#include "app/wiring/startup.hpp"
#include "counting/counting.hpp"
#include "forms/forms.hpp"
#include "histogram/histogram_procedures.hpp"
#include "keys/keys.hpp"
#include "reference/reference.hpp"
#include "images/images.hpp"
#include "groups/register.hpp"
#include "people/people.hpp"
#include "report/report.hpp"
#include "results/results.hpp"
#include "shell/shell.hpp"

void prepareQuorvex(Quorvex& q) {
    forms::addQuorvexForms(q.rt);
    registerShellProcedures(q);
    registerCountingProcedures(q);
    registerReferenceProcedures(q);
    registerGroupsProcedures(q);
    registerResultsProcedures(q);
    registerHistogramProcedures(q);
    registerKeysProcedures(q);
    registerImagesProcedures(q);
    registerPeopleProcedures(q);
    registerReportProcedures(q);
}

int runQuorvex(Quorvex& q) {
    try {
        // The run-time creates and shows the main window before the program starts; its START
        // event heads the queue.
        q.rt.setMainForm(q.rt.createWindow("MAINFORM"));
        runStartup(q);
        return q.rt.run();
    } catch (const rt::ProgramEnded& end) {
        return end.exitCode;
    }
}

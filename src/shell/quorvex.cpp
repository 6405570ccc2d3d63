#include "shell/quorvex.hpp"

#include "counting/counting.hpp"
#include "forms/forms.hpp"
#include "results/results.hpp"
#include "shell/startup.hpp"

void prepareQuorvex(Quorvex& q) {
    forms::addQuorvexForms(q.rt);
    registerShellProcedures(q);
    registerCountingProcedures(q);
    registerResultsProcedures(q);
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

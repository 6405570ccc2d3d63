/*
 * Puts Quorvex together for its main. prepareQuorvex registers the form definitions and then each
 * subsystem's event procedures with the run-time. runQuorvex creates the main window, runs the
 * ordered start-up steps and then the event loop. prepareQuorvex must run first, because a form
 * binds its procedures when it is created.
 */
#include "app/wiring/quorvex_program.hpp"

#include "app/wiring/startup.hpp"
#include "counting/register.hpp"
#include "forms/forms.hpp"
#include "histogram/register.hpp"
#include "keys/register.hpp"
#include "reference/register.hpp"
#include "images/register.hpp"
#include "groups/register.hpp"
#include "people/register.hpp"
#include "report/register.hpp"
#include "results/register.hpp"
#include "shell/register.hpp"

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
        // A ProgramEnded thrown during window creation, start-up or the loop ends the program with
        // the exit code it carries.
        return end.exitCode;
    }
}

/*
 * Brings the program up on the fixture's own runtime. The constructor fills the temporary folder
 * with templates and prepares q, startProgram creates the main window and runs start-up plus loop
 * passes, and the destructor destroys every window before the folder goes.
 */
#include "program_harness.hpp"

#include "app/wiring/startup.hpp"

namespace view_testing {

ProgramViewTest::ProgramViewTest() : ViewTest(false) {
    testing_support::copyTemplates(folder);
    prepareQuorvex(q);
}

ProgramViewTest::~ProgramViewTest() {
    // Windows go before the folder they were started in.
    std::vector<rt::Form*> forms;
    for (const auto& f : rt.forms()) forms.push_back(f.get());
    for (rt::Form* f : forms) rt.destroyWindow(f);
    settle();
}

void ProgramViewTest::startProgram() {
    rt.setMainForm(rt.createWindow("MAINFORM"));
    runStartup(q);
    runLoop(5);
}

void ProgramViewTest::startCountingQuietly() {
    startProgram();
    ASSERT_TRUE(q.program.MAINFORM->enabled());
    activate(*q.program.MAINFORM);
    q.counting.SOUND_ON = "0";
}

void ProgramViewTest::runLoop(int passes) {
    for (int i = 0; i < passes; ++i) rt.loopPass();
}

}  // namespace view_testing

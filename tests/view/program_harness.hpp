#pragma once
// Quorvex itself on the real services and view, started in a temporary current folder that holds
// the shipped templates, as the run command lays them out.
#include "app/wiring/quorvex_program.hpp"
#include "support/fixture.hpp"
#include "view_harness.hpp"

namespace view_testing {

class ProgramViewTest : public ViewTest {
protected:
    ProgramViewTest();
    ~ProgramViewTest() override;
    // Creates the main window, runs start-up and the first passes of the loop (the main window's
    // start event releases it).
    void startProgram();
    // startProgram, then the main window released and active with the count sounds off, as the
    // operator starts counting.
    void startCountingQuietly();
    void runLoop(int passes = 4);

    testing_support::TempFolder folder;  // holds the shipped templates
    Quorvex q{rt};
};

}  // namespace view_testing

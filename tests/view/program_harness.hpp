#pragma once
// Quorvex itself on the real services and view, started in a temporary current folder that holds
// the shipped templates, as the run command lays them out.
#include <filesystem>
#include <memory>

#include "shell/quorvex.hpp"
#include "view_harness.hpp"

namespace view_testing {

// A temporary current folder holding the shipped templates, for one test.
class TemplateFolder {
public:
    TemplateFolder();
    ~TemplateFolder();
    TemplateFolder(const TemplateFolder&) = delete;
    TemplateFolder& operator=(const TemplateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_, previous_;
};

class ProgramViewTest : public ViewTest {
protected:
    ProgramViewTest();
    ~ProgramViewTest() override;
    // Creates the main window, runs start-up and the first passes of the loop (the main window's
    // start event releases it).
    void startProgram();
    void runLoop(int passes = 4);

    TemplateFolder folder;
    Quorvex q{rt};
};

}  // namespace view_testing

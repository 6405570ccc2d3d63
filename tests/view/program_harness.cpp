#include "program_harness.hpp"

#include <unistd.h>

#include "shell/startup.hpp"

namespace fs = std::filesystem;

namespace view_testing {

TemplateFolder::TemplateFolder() : previous_(fs::current_path()) {
    static int serial = 0;
    path_ = fs::temp_directory_path() /
            ("quorvex-view-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(path_);
    fs::create_directories(path_);
    for (const auto& e : fs::directory_iterator(fs::path(QV_RESOURCES) / "templates"))
        fs::copy_file(e.path(), path_ / e.path().filename());
    fs::current_path(path_);
}

TemplateFolder::~TemplateFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

ProgramViewTest::ProgramViewTest() { prepareQuorvex(q); }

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

void ProgramViewTest::runLoop(int passes) {
    for (int i = 0; i < passes; ++i) rt.loopPass();
}

}  // namespace view_testing

// Quorvex: the real window system, the real services, the program.
#include <QApplication>

#include "rt/qt/services_qt.hpp"
#include "rt/qt/view.hpp"
#include "rt/runtime.hpp"
#include "app/wiring/quorvex_program.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the program ends only by its own end
    rt::qt::RealServices services;
    rt::Runtime runtime(services.services(), "Quorvex");
    int exitCode = 0;
    {
        rt::qt::View view(runtime);
        services.attachView(view);
        Quorvex program(runtime);
        prepareQuorvex(program);
        exitCode = runQuorvex(program);
    }
    return exitCode;
}

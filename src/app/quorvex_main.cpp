// Quorvex: the real window system, the real services, the program.
#include <QApplication>

#include "app/quorvex_identity.hpp"
#include "rt/broken_pipes.hpp"
#include "rt/qt/services_qt.hpp"
#include "rt/qt/session_client.hpp"
#include "rt/qt/view.hpp"
#include "rt/runtime.hpp"
#include "app/wiring/quorvex_program.hpp"

int main(int argc, char** argv) {
    rt::ignoreBrokenPipes();  // a closed socket is an error to handle, not the end of the program
    rt::setIdentity(app::quorvexIdentity());
    rt::qt::takeSessionFromToolkit();  // Quorvex answers the session manager itself
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the program ends only by its own end
    rt::qt::RealServices services;
    rt::Runtime runtime(services.services(), rt::identity().programName);
    int exitCode = 0;
    {
        rt::qt::View view(runtime);
        services.attachView(view);
        rt::qt::SessionClient session(view);
        Quorvex program(runtime);
        prepareQuorvex(program);
        exitCode = runQuorvex(program);
    }
    return exitCode;
}

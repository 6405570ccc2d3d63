// Zivedo, the result-file deleter that Quorvex starts when the whole result database is deleted.
// It works in Quorvex's world (the same environment variables) and has no pictures of its own.
// A Qt program with one hidden window, so that it can read the clipboard Quorvex wrote.
#include <QApplication>
#include <cstdio>
#include <utility>

#include "app/quorvex_identity.hpp"
#include "rt/broken_pipes.hpp"
#include "deleter/zivedo.hpp"
#include "forms/forms.hpp"
#include "results/data_folder_file.hpp"
#include "rt/identity.hpp"
#include "rt/qt/services_qt.hpp"
#include "rt/qt/view.hpp"
#include "rt/runtime.hpp"

int main(int argc, char** argv) {
    rt::ignoreBrokenPipes();  // a closed socket is an error to handle, not the end of the program
    // Quorvex's world and readme under its own name, without Quorvex's pictures.
    rt::Identity zivedo = app::quorvexIdentity();
    zivedo.programName = "Zivedo";
    zivedo.resourceRoot.clear();
    rt::setIdentity(std::move(zivedo));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Without a window system there is no clipboard shared with Quorvex, so no start token can
    // arrive: nothing is deleted and no box waits for a user who cannot see it.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        std::fputs("Zivedo: no window system, so no start token; nothing was deleted.\n", stderr);
        return deleter::kNothingDeleted;
    }
    rt::qt::RealServices services;
    rt::Runtime runtime(services.services(), rt::identity().programName);
    int exitCode = deleter::kNothingDeleted;
    {
        rt::qt::View view(runtime);
        services.attachView(view);
        runtime.addFormDef(forms::zivedoMainForm());
        rt::Form& window = runtime.createWindow("MAINFORM");
        runtime.setMainForm(window);
        deleter::Zivedo program(runtime, results::recordedResultFolder());
        exitCode = program.run();
    }
    return exitCode;
}

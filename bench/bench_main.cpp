#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "app/quorvex_identity.hpp"
#include "rt/gui_init.hpp"

int main(int argc, char** argv) {
    rt::setIdentity(app::quorvexIdentity());
    // The drawing surfaces render text and the view benchmarks open windows: one application
    // object with widgets, on the offscreen platform.
    static std::string platform = rt::offscreenPlatform();
    static char arg0[] = "quorvex_bench";
    static char arg1[] = "-platform";
    static char* qtArgv[] = {arg0, arg1, platform.data(), nullptr};
    static int qtArgc = 3;
    QApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include <benchmark/benchmark.h>

#include "app/quorvex_identity.hpp"
#include "rt/gui_init.hpp"

int main(int argc, char** argv) {
    rt::setIdentity(app::quorvexIdentity());
    // The drawing surfaces render text, which needs the GUI library (on the offscreen platform).
    rt::ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The event queue: posting and dispatching the 39 events one counted key queues.
#include <benchmark/benchmark.h>

#include "rt/runtime.hpp"
#include "support/scripted.hpp"

namespace {

// Times one round of 39 text writes and the dispatch of the CHANGE events they queue. Each handler
// is empty, so the time is the queue's own posting and dispatching.
void BM_Post39AndDispatch(benchmark::State& state) {
    testing_support::ScriptedServices svc;
    rt::Runtime runtime(svc.services(), "Quorvex");
    rt::FormDef def;
    def.name = "BENCHFORM";
    def.outerWidth = 200;
    def.outerHeight = 100;
    for (int i = 1; i <= 39; ++i) {
        rt::ControlDef c;
        c.name = "EDIT" + std::to_string(i);
        c.kind = rt::Kind::Edit;
        def.controls.push_back(c);
        // An empty procedure named after each field gives every queued CHANGE something to run.
        runtime.procedures().add(c.name + "_CHANGE", [](rt::EventArgs&) {});
    }
    runtime.addFormDef(def);
    rt::Form& form = runtime.createWindow("BENCHFORM");
    // Anything queued while the window is created is drained first, so the first timed round
    // dispatches only its own writes.
    while (runtime.dispatchOne()) {
    }
    for (auto _ : state) {
        for (const auto& c : form.controls()) c->setText("1");  // each write queues its CHANGE
        while (runtime.dispatchOne()) {
        }
    }
    // Counts 39 events per iteration and divides by the elapsed time, giving events per second.
    state.counters["events"] = benchmark::Counter(39.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Post39AndDispatch);

}  // namespace

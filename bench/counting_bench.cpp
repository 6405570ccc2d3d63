// One counted key from the key-capture field's change through the display refresh and the 39
// change events it queues, in the model (no window): all 32 items named, every reference bound
// set, sound off.
#include <benchmark/benchmark.h>

#include <string>

#include "counting/register.hpp"
#include "counting_setup.hpp"

namespace {

void BM_CountedKey(benchmark::State& state) {
    testing_support::Harness h;
    if (!bench_support::startCounting(h)) {
        state.SkipWithError("start-up failed");
        return;
    }
    long events = 0;
    int item = 0;
    for (auto _ : state) events += bench_support::countNextKey(h, item);
    state.counters["events_per_key"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(item));
    state.counters["dropped"] = static_cast<double>(h.rt->queue().dropped());
}
BENCHMARK(BM_CountedKey)->Unit(benchmark::kMicrosecond);

}  // namespace

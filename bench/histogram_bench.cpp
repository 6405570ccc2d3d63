// One counted key with the chart on: 32 bars, all 32 items named and counted, every reference
// bound set, a woman's sex; the whole refresh with both chart runs and the events they queue, in
// the model. Between keys the raster is painted (untimed), as the running view does at its next
// frame, so the waiting draws are those of one key, as on screen. Then one chart run alone, and
// the raster painted for the view after a key.
#include <benchmark/benchmark.h>

#include <string>

#include "counting/register.hpp"
#include "counting_setup.hpp"
#include "histogram/histogram.hpp"
#include "program/kisodata_file.hpp"

namespace {

// Quorvex started with every item named and counted once and the chart on at 32 bars.
bool prepareChart(testing_support::Harness& h) {
    if (!bench_support::startCounting(h)) return false;
    Quorvex& q = *h.q;
    for (int i = 1; i <= 32; ++i)
        q.counting.bound.items[static_cast<size_t>(i)].name->setText(kisodata::itemName(q.program, i));
    q.histogram.HISTOGRAM_ON = "1";
    q.histogram.HISTOGRAM_CLASSES = "32";
    for (int item = 0; item < 32;) bench_support::countNextKey(h, item);
    return true;
}

void BM_CountedKeyWithChart(benchmark::State& state) {
    testing_support::Harness h;
    if (!prepareChart(h)) {
        state.SkipWithError("start-up failed");
        return;
    }
    rt::Canvas& canvas = h.q->program.MAINFORM->canvas();
    int item = 0;
    double waiting = 0;
    for (auto _ : state) {
        bench_support::countNextKey(h, item);
        state.PauseTiming();
        waiting += static_cast<double>(canvas.pendingDraws());
        benchmark::DoNotOptimize(canvas.pixel(740, 200));  // the view's next frame
        state.ResumeTiming();
    }
    state.counters["waiting_draws_per_key"] = waiting / static_cast<double>(item);
}
BENCHMARK(BM_CountedKeyWithChart)->Unit(benchmark::kMicrosecond);

void BM_ChartRun(benchmark::State& state) {
    testing_support::Harness h;
    if (!prepareChart(h)) {
        state.SkipWithError("start-up failed");
        return;
    }
    rt::Canvas& canvas = h.q->program.MAINFORM->canvas();
    for (auto _ : state) {
        HISTOGRAM(*h.q);
        state.PauseTiming();
        benchmark::DoNotOptimize(canvas.pixel(740, 200));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChartRun)->Unit(benchmark::kMicrosecond);

// What the view paints after a key: the waiting draws of one counted key painted once.
void BM_ChartRasterAfterAKey(benchmark::State& state) {
    testing_support::Harness h;
    if (!prepareChart(h)) {
        state.SkipWithError("start-up failed");
        return;
    }
    int item = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::countNextKey(h, item);
        state.ResumeTiming();
        benchmark::DoNotOptimize(h.q->program.MAINFORM->canvas().pixel(740, 200));
    }
}
BENCHMARK(BM_ChartRasterAfterAKey)->Unit(benchmark::kMicrosecond);

}  // namespace

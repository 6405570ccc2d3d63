// The group sums' costs in the model (no window): one counted key through the whole refresh with
// three groups of members shown as percentages (all reference bounds set), the editor's opening
// (creation and its start) and RECORD without its own 20 ms pauses.
#include <benchmark/benchmark.h>

#include <string>

#include "counting/register.hpp"
#include "counting_setup.hpp"

namespace {

// Quorvex started with the shipped templates, then the groups and bounds above; false (the
// benchmark skipped) when start-up failed.
bool startWithGroups(testing_support::Harness& h, benchmark::State& state) {
    if (!bench_support::startCounting(h, 35)) {
        state.SkipWithError("start-up failed");
        return false;
    }
    Quorvex& q = *h.q;
    // Group 1 the first 8 items, group 2 items 5-28, group 3 every item.
    for (int i = 1; i <= 32; ++i) {
        q.groups.GROUP_MEMBER(1, i) = i <= 8 ? "1  " : "0  ";
        q.groups.GROUP_MEMBER(2, i) = i >= 5 && i <= 28 ? "1  " : "0  ";
        q.groups.GROUP_MEMBER(3, i) = "1  ";
    }
    q.counting.TARGET_COUNT = "1000000";
    q.groups.TARGET_EXCLUDED_GROUP = "2";
    return true;
}

void BM_CountedKeyWithGroups(benchmark::State& state) {
    testing_support::Harness h;
    if (!startWithGroups(h, state)) return;
    int item = 0;
    for (auto _ : state) bench_support::countNextKey(h, item);
}
BENCHMARK(BM_CountedKeyWithGroups)->Unit(benchmark::kMicrosecond);

// The editor opened by its group's spot and closed again by CANCEL; the spot's own 200 ms
// pressed look passes on the scripted clock.
void BM_EditorOpening(benchmark::State& state) {
    testing_support::Harness h;
    if (!startWithGroups(h, state)) return;
    Quorvex& q = *h.q;
    for (auto _ : state) {
        q.program.MAINFORM->userMouseDown(630, 630);
        h.rt->runPending();
        state.PauseTiming();
        q.groups.FORM2->control("BUTTON135").userClick();
        h.rt->runPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorOpening)->Unit(benchmark::kMillisecond);

// RECORD of group 2 with the option ticked (three flag files and the members written).
void BM_Record(benchmark::State& state) {
    testing_support::Harness h;
    if (!startWithGroups(h, state)) return;
    Quorvex& q = *h.q;
    for (auto _ : state) {
        state.PauseTiming();
        q.program.MAINFORM->userMouseDown(630, 630);
        h.rt->runPending();
        q.groups.FORM2->control("CHECK47").setCheck(1);
        state.ResumeTiming();
        q.groups.FORM2->control("BUTTON136").userClick();
        h.rt->runPending();
    }
}
BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond);

}  // namespace

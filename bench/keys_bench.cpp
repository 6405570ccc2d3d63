// Key assignment in the model (no window): RECORD of the key window with its 64 fields, the
// record and its atomic rewrite in the test's temporary folder, and the renewed captions; the
// 64 captions of "Show Key" alone, and its whole click with the flag's rewrite.
#include <benchmark/benchmark.h>

#include <string>

#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"
#include "keys/key_display.hpp"
#include "keys/key_window.hpp"
#include "support/fixture.hpp"

namespace {

using namespace forms;

// Before start-up, writes key_di as "1  " padded with 253 zero bytes, 256 bytes in all. Returns
// false and skips the benchmark when start-up or the first loop fails.
bool startWithKeysShown(testing_support::Harness& h, benchmark::State& state) {
    testing_support::copyTemplates(h.folder);
    h.folder.write("XR_SYSTEM/key_di", "1  " + std::string(253, '\0'));
    if (!h.startUp() || !h.runLoop()) {
        state.SkipWithError("start-up failed");
        return false;
    }
    return true;
}

void BM_RecordKeys(benchmark::State& state) {
    testing_support::Harness h;
    if (!startWithKeysShown(h, state)) return;
    Quorvex& q = *h.q;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round creates a fresh key window untimed and fills its fields, so the timed RECORD
        // always starts from a just-opened form.
        q.keys.FORM4 = q.rt.createWindow("form4");
        h.rt->runPending();
        rt::Form& form = *q.keys.FORM4;
        for (int n = kFirstKeyField; n <= kLastKeyField; ++n)
            form.control(editName(n)).setText(std::string(1, static_cast<char>('!' + (n + round) % 90)));
        ++round;
        state.ResumeTiming();
        // Only the handler itself is timed; the events it queues run afterwards with timing
        // paused.
        BUTTON162_ON(q);
        state.PauseTiming();
        h.rt->runPending();
        state.ResumeTiming();
    }
    // After the last round, a window still alive or any message box shown means RECORD did not
    // complete, and the result is marked as an error.
    if (h.rt->alive(q.keys.FORM4) || !h.svc.dialogs.boxes.empty()) state.SkipWithError("RECORD did not store");
}
BENCHMARK(BM_RecordKeys)->Unit(benchmark::kMicrosecond);

void BM_ShowKeyCaptions(benchmark::State& state) {
    testing_support::Harness h;
    if (!startWithKeysShown(h, state)) return;
    Quorvex& q = *h.q;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        // Switching between on and off means each call changes the captions instead of repeating
        // the same state.
        if (on) KEYDISP_ON(q);
        else KEYDISP_OFF(q);
    }
}
BENCHMARK(BM_ShowKeyCaptions)->Unit(benchmark::kMicrosecond);

void BM_ShowKeyClick(benchmark::State& state) {
    testing_support::Harness h;
    if (!startWithKeysShown(h, state)) return;
    Quorvex& q = *h.q;
    for (auto _ : state) {
        // 1 - check() flips the box between 0 and 1, so each handler call stores the opposite
        // value of the round before.
        q.keys.CHECK43->setCheck(1 - q.keys.CHECK43->check());
        CHECK43_ON(q);
        state.PauseTiming();
        h.rt->runPending();
        state.ResumeTiming();
    }
    // Any message box shown during the rounds marks the run as failed.
    if (!h.svc.dialogs.boxes.empty()) state.SkipWithError("the flag was not stored");
}
BENCHMARK(BM_ShowKeyClick)->Unit(benchmark::kMicrosecond);

}  // namespace

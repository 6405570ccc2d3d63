// One counted key from the key-capture field's change through the display refresh and the 39
// change events it queues, in the model (no window): all 32 items named, every reference bound
// set, sound off.
#include <benchmark/benchmark.h>

#include <string>

#include "counting/counting.hpp"
#include "support/fixture.hpp"

namespace {

void BM_CountedKey(benchmark::State& state) {
    testing_support::Harness h;
    testing_support::copyTemplates(h.folder);
    if (!h.startUp() || !h.runLoop()) {
        state.SkipWithError("start-up failed");
        return;
    }
    Quorvex& q = *h.q;
    q.keys.ASSIGNED_KEYS.clear();
    for (int i = 1; i <= 32; ++i) {
        q.counting.KISODATA_FIELD(i) = "ITEM" + std::to_string(i);
        q.keys.ADD_KEY(i) = std::string(1, static_cast<char>('!' + i));
        q.keys.SUBTRACT_KEY(i) = "";
        q.keys.ASSIGNED_KEYS += q.keys.ADD_KEY(i);
        q.reference.REF_LOWER_MALE(i) = "1";
        q.reference.REF_UPPER_MALE(i) = "5";
        q.reference.REF_LOWER_FEMALE(i) = "2";
        q.reference.REF_UPPER_FEMALE(i) = "4";
    }
    q.counting.SOUND_ON = "0";
    q.counting.SUBJECT_SEX = 2;
    q.groups.GROUP_DISPLAY_MODE = "1";
    rt::Control& key = *q.counting.bound.key;
    long events = 0;
    int item = 0;
    for (auto _ : state) {
        key.userSetText(q.keys.ADD_KEY(item % 32 + 1));
        ++item;
        while (h.rt->dispatchOne()) ++events;
    }
    state.counters["events_per_key"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(item));
    state.counters["dropped"] = static_cast<double>(h.rt->queue().dropped());
}
BENCHMARK(BM_CountedKey)->Unit(benchmark::kMicrosecond);

}  // namespace

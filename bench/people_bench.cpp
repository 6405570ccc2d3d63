// The patient master window with 10,000 patients, in the model (no window) in a temporary folder:
// the opening's load, a kana jump to the last patient, a row click, and add, insert and delete
// (each reads the file, rewrites it atomically and reloads the list).
#include <benchmark/benchmark.h>

#include <string>

#include "people/patient_master.hpp"
#include "rt/text.hpp"
#include "support/fixture.hpp"

namespace {

constexpr int kPatients = 10000;

// Patients "ア..." except the last one, the only "ワ".
std::string master() {
    std::string lines;
    const std::string kana = rt::sj(u8"アオキ"), last = rt::sj(u8"ワタナベ"), male = rt::sj(u8"男");
    for (int i = 1; i <= kPatients; ++i)
        lines += "\"" + (i == kPatients ? last : kana) + "\",\"Patient " + std::to_string(i) +
                 "\",\"S29/01/08\",\"\",\"" + male + "\",\"" + std::to_string(i) + "\"\r\n";
    return lines;
}

struct Started {
    testing_support::Harness h;
    bool ok = false;
    Started() {
        testing_support::copyTemplates(h.folder);
        h.folder.write("XR_SYSTEM/MEIBO_DOC", master());
        ok = h.startUp() && h.runLoop();
    }
    Quorvex& q() { return *h.q; }
    rt::Form& form9() { return *h.q->people.FORM9; }
    void open() {
        people::openPatientMaster(q());
        h.runLoop();
    }
    void close() {
        form9().control("BUTTON172").userClick();
        h.runLoop();
    }
};

void BM_OpenMaster(benchmark::State& state) {
    Started s;
    if (!s.ok) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        s.open();
        state.PauseTiming();
        s.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMaster)->Unit(benchmark::kMillisecond);

void BM_KanaJumpToTheLast(benchmark::State& state) {
    Started s;
    if (!s.ok) return state.SkipWithError("start-up failed");
    s.open();
    for (auto _ : state) people::kanaButton(s.q(), 44);
    if (s.form9().control("LIST3").selection() != kPatients - 1) state.SkipWithError("no jump");
}
BENCHMARK(BM_KanaJumpToTheLast)->Unit(benchmark::kMillisecond);

void BM_RowClick(benchmark::State& state) {
    Started s;
    if (!s.ok) return state.SkipWithError("start-up failed");
    s.open();
    rt::Control& list = s.form9().control("LIST3");
    for (auto _ : state) {
        list.userSelect(kPatients - 1);
        s.h.runLoop();
    }
}
BENCHMARK(BM_RowClick)->Unit(benchmark::kMillisecond);

// Add then delete the added row, so the master keeps its size; each reported time is one action.
void BM_AddThenDelete(benchmark::State& state) {
    Started s;
    if (!s.ok) return state.SkipWithError("start-up failed");
    s.open();
    rt::Form& f = s.form9();
    for (auto _ : state) {
        f.control("EDIT165").setText(rt::sj(u8"イトウ"));
        BUTTON177_ON(s.q());
        f.control("LIST3").setSelection(kPatients);
        s.h.svc.dialogs.answer(rt::box::AnsYes);
        BUTTON178_ON(s.q());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_AddThenDelete)->Unit(benchmark::kMillisecond);

void BM_InsertThenDelete(benchmark::State& state) {
    Started s;
    if (!s.ok) return state.SkipWithError("start-up failed");
    s.open();
    rt::Form& f = s.form9();
    for (auto _ : state) {
        f.control("LIST3").setSelection(5000);
        f.control("EDIT165").setText(rt::sj(u8"イトウ"));
        s.h.svc.dialogs.answer(rt::box::AnsYes);
        BUTTON179_ON(s.q());
        f.control("LIST3").setSelection(5000);
        s.h.svc.dialogs.answer(rt::box::AnsYes);
        BUTTON178_ON(s.q());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_InsertThenDelete)->Unit(benchmark::kMillisecond);

}  // namespace

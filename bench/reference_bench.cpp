// The reference intervals and optional values: one optional value confirmed with Enter (verdict,
// patch, two prints, focus move) and RECORD of one row on a 47-line file (load, atomic rewrite,
// refill) in the model; FORM14 from its creation to its painted window with 47 rows in the real
// view (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "app/wiring/quorvex_program.hpp"
#include "app/wiring/startup.hpp"
#include "reference/reference_window.hpp"
#include "rt/qt/services_qt.hpp"
#include "rt/qt/view.hpp"
#include "support/fixture.hpp"

namespace {

// Builds 47 rows, each holding four quoted fields separated by commas: k, 2k and two empty ones,
// ending in CRLF. For k = 3 the row is "3","6","","". One \x1a byte follows the last row.
std::string rows47() {
    std::string s;
    for (int k = 1; k <= 47; ++k) s += "\"" + std::to_string(k) + "\",\"" + std::to_string(k * 2) + "\",\"\",\"\"\r\n";
    return s + "\x1a";
}

// The 47-row file is written into the folder before startUp. If startUp fails, the && skips
// runLoop and start returns false.
bool start(testing_support::Harness& h) {
    testing_support::copyTemplates(h.folder);
    h.folder.write("XR_SYSTEM/KIJUN.DA", rows47());
    return h.startUp() && h.runLoop();
}

void BM_OptionalValueEnter(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h)) {
        state.SkipWithError("start-up failed");
        return;
    }
    Quorvex& q = *h.q;
    // Sex 1 with male bounds 15 to 40 on slots 36 to 47 (35 + k for k = 1..12), so each entered
    // value of 12 lies below its lower bound.
    q.program.SUBJECT_SEX = 1;
    for (int k = 1; k <= 12; ++k) {
        q.reference.REF_LOWER_MALE(35 + k) = "15";
        q.reference.REF_UPPER_MALE(35 + k) = "40";
    }
    int k = 1;
    for (auto _ : state) {
        rt::Control& field = *q.program.OPTIONAL_VALUE_FIELD(k);
        field.userSetText("12\r\n");
        // Drains every queued event until dispatchOne returns false, so the timing covers all the
        // work the Enter sets off.
        while (h.rt->dispatchOne()) {
        }
        // Steps through the twelve fields in turn: 12 % 12 + 1 wraps back to 1.
        k = k % 12 + 1;
    }
}
BENCHMARK(BM_OptionalValueEnter)->Unit(benchmark::kMicrosecond);

void BM_RecordRow(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h)) {
        state.SkipWithError("start-up failed");
        return;
    }
    Quorvex& q = *h.q;
    // FORM14 is dereferenced right after this click at (900, 660) and the loop run, so the click
    // must leave that window created.
    q.program.MAINFORM->userMouseDown(900, 660);
    h.runLoop();
    rt::Form& form = *q.reference.FORM14;
    int row = 0;
    for (auto _ : state) {
        // row % 47 keeps the selection within indices 0 to 46 of the 47 rows.
        form.control("LIST5").userSelect(row % 47);
        while (h.rt->dispatchOne()) {
        }
        // The field gets a new number every round, so each RECORD writes a changed value.
        form.control("EDIT175").setText(std::to_string(row));
        ++row;
        form.control("BUTTON243").userClick();
        while (h.rt->dispatchOne()) {
        }
    }
    state.SetLabel("row click + RECORD");
}
BENCHMARK(BM_RecordRow)->Unit(benchmark::kMillisecond);

void BM_ReferenceWindowPainted(benchmark::State& state) {
    testing_support::TempFolder folder;
    testing_support::copyTemplates(folder);
    folder.write("XR_SYSTEM/KIJUN.DA", rows47());
    rt::qt::RealServices services;
    rt::Runtime runtime{services.services(), "Quorvex"};
    rt::qt::View view{runtime};
    services.attachView(view);
    Quorvex q{runtime};
    prepareQuorvex(q);
    runtime.setMainForm(runtime.createWindow("MAINFORM"));
    runStartup(q);
    for (int i = 0; i < 5; ++i) runtime.loopPass();
    rt::Picture panel;
    panel.loadResource("pnel5");
    for (auto _ : state) {
        // What the R.I. spot does after its pressed look, then the window's start, then one paint.
        q.program.MAINFORM->enable(false);
        q.reference.FORM14 = runtime.createWindow("form14");
        q.reference.FORM14->show(true);
        // Stretches the 840 x 496 panel picture over the 960 x 660 window.
        q.reference.FORM14->canvas().stretchBlt(0, 0, 960, 660, panel, 0, 0, 840, 496);
        while (runtime.dispatchOne()) {
        }
        QApplication::processEvents();
        const QImage shot = view.window(*q.reference.FORM14)->grab().toImage();
        benchmark::DoNotOptimize(shot.bits());
        // The check and the closing through BUTTON242_ON are outside the timing, so each round
        // creates its window afresh.
        state.PauseTiming();
        if (q.reference.FORM14->control("LIST5").itemCount() != 47) state.SkipWithError("the list is not full");
        BUTTON242_ON(q);
        while (runtime.dispatchOne()) {
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
// A fixed 20 rounds, since each round builds and paints a whole window.
BENCHMARK(BM_ReferenceWindowPainted)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// A counted key in the real view (offscreen platform): from the key press on the key-capture
// field to the widgets of item 1's count and percentage fields showing it (the percentage field's
// change event, queued by that write, runs right after the counting run), the key handler's own
// 10 ms pause included. Quorvex runs on the real services in a folder with the shipped templates.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "counting/register.hpp"
#include "rt/qt/services_qt.hpp"
#include "rt/qt/view.hpp"
#include "app/wiring/quorvex_program.hpp"
#include "app/wiring/startup.hpp"
#include "support/fixture.hpp"

namespace {

void BM_KeyToCountFieldInTheView(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs the widgets application");
        return;
    }
    testing_support::TempFolder folder;
    testing_support::copyTemplates(folder);
    rt::qt::RealServices services;
    rt::Runtime rt{services.services(), "Quorvex"};
    rt::qt::View view{rt};
    services.attachView(view);
    Quorvex q{rt};
    prepareQuorvex(q);
    rt.setMainForm(rt.createWindow("MAINFORM"));
    runStartup(q);
    for (int i = 0; i < 10; ++i) rt.loopPass();
    q.counting.SOUND_ON = "0";
    QWidget* window = view.window(*rt.mainForm());
    window->activateWindow();
    for (int i = 0; i < 10; ++i) rt.loopPass();
    auto* count = qobject_cast<QPlainTextEdit*>(view.widget(*q.counting.bound.items[1].count));
    QWidget* key = view.widget(*q.counting.bound.key);
    if (!count || !key) {
        state.SkipWithError("no count field or key field");
        return;
    }
    QElapsedTimer timer;
    QString before;
    qint64 shownNs = -1;
    rt.procedures().replace("EDIT5_CHANGE", [&](rt::EventArgs&) {
        if (shownNs < 0 && count->toPlainText() != before) shownNs = timer.nsecsElapsed();
    });
    for (auto _ : state) {
        key->setFocus();
        before = count->toPlainText();
        shownNs = -1;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QApplication::sendEvent(key, &press);
        QApplication::sendEvent(key, &release);
        while (shownNs < 0 && timer.elapsed() < 2000) rt.loopPass();
        if (shownNs < 0) {
            state.SkipWithError("the key did not show within 2 s");
            break;
        }
        state.SetIterationTime(static_cast<double>(shownNs) / 1e9);
        for (int i = 0; i < 3; ++i) rt.loopPass();  // the handler's further queued runs
        if (q.counting.ITEM_COUNT(1) >= 9000) q.counting.ITEM_COUNT(1) = 0;
    }
    for (const auto& f : rt.forms()) view.window(*f)->hide();
}
BENCHMARK(BM_KeyToCountFieldInTheView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// Pictures on the image sheet and in the picture view, with a 12-megapixel JPEG (4000 x 3000,
// generated): a pick to its thumbnail drawn (convert, write, load, stretch, name), the view button
// to the picture and its caption, one resize of the view, and the sheet's opening with four such
// pictures. Scripted services in a temporary folder; each step reads a pixel, so the window's
// raster is painted as the view would paint it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QLinearGradient>

#include "support/fixture.hpp"

namespace {

using testing_support::Harness;

// A started program with a named patient and the picture "big.jpg" in its folder.
struct Bench {
    Harness h;
    bool ok = false;
    Bench() {
        testing_support::copyTemplates(h.folder);
        QImage picture(4000, 3000, QImage::Format_RGB32);
        QPainter p(&picture);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, Qt::darkRed);
        g.setColorAt(0.5, Qt::yellow);
        g.setColorAt(1, Qt::darkBlue);
        p.fillRect(picture.rect(), g);
        for (int i = 0; i < 400; ++i) p.fillRect((i * 97) % 3900, (i * 53) % 2900, 60, 40, QColor::fromHsv(i % 360, 200, 200));
        p.end();
        if (!picture.save(QString::fromStdString((h.folder.path() / "big.jpg").string()), "JPEG", 90)) return;
        ok = h.startUp() && h.runLoop();
        if (!ok) return;
        h.q->people.EDIT84->setText("Sato");
        ok = h.runLoop();
    }
    // False (and the benchmark skipped) when the program did not start.
    bool ready(benchmark::State& state) {
        if (!ok) state.SkipWithError("start-up failed");
        return ok;
    }
    void drain() {
        while (h.rt->dispatchOne()) {
        }
    }
    void openSheet() {
        h.q->shell.MAINFORM->userMouseDown(775, 680);
        drain();
    }
    void closeSheet() {
        h.q->shell.FORM8->control("BUTTON173").userClick();
        drain();
    }
};

void BM_PickToThumbnail(benchmark::State& state) {
    Bench b;
    if (!b.ready(state)) return;
    b.openSheet();
    rt::Form& sheet = *b.h.q->shell.FORM8;
    for (auto _ : state) {
        b.h.svc.dialogs.answerFile(rt::Bytes("big.jpg"));
        sheet.userMouseDown(500, 100);
        b.drain();
        benchmark::DoNotOptimize(sheet.canvas().pixel(500, 100));
    }
}
BENCHMARK(BM_PickToThumbnail)->Unit(benchmark::kMillisecond);

void BM_ViewButtonToPicture(benchmark::State& state) {
    Bench b;
    if (!b.ready(state)) return;
    b.h.q->images.IMAGE_PATH(1) = "big.jpg";
    b.openSheet();
    rt::Form& sheet = *b.h.q->shell.FORM8;
    for (auto _ : state) {
        sheet.control("BUTTON234").userClick();
        b.drain();
        benchmark::DoNotOptimize(b.h.q->shell.FORM11->canvas().pixel(100, 100));
        state.PauseTiming();
        b.h.q->shell.FORM11->userRequestClose();
        b.drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewButtonToPicture)->Unit(benchmark::kMillisecond);

void BM_ViewResize(benchmark::State& state) {
    Bench b;
    if (!b.ready(state)) return;
    b.h.q->images.IMAGE_PATH(1) = "big.jpg";
    b.openSheet();
    b.h.q->shell.FORM8->control("BUTTON234").userClick();
    b.drain();
    rt::Form& view = *b.h.q->shell.FORM11;
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 900 : 800;
        view.userResized(width, 500);
        b.drain();
        benchmark::DoNotOptimize(view.canvas().pixel(100, 100));
    }
}
BENCHMARK(BM_ViewResize)->Unit(benchmark::kMillisecond);

void BM_SheetOpeningWithFourPictures(benchmark::State& state) {
    Bench b;
    if (!b.ready(state)) return;
    for (int n = 1; n <= 4; ++n) b.h.q->images.IMAGE_PATH(n) = "big.jpg";
    for (auto _ : state) {
        b.openSheet();
        benchmark::DoNotOptimize(b.h.q->shell.FORM8->canvas().pixel(500, 100));
        state.PauseTiming();
        b.closeSheet();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetOpeningWithFourPictures)->Unit(benchmark::kMillisecond);

}  // namespace

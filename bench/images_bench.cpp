// Pictures on the image sheet and in the picture view, with a 12-megapixel JPEG (4000 x 3000,
// generated, with a photograph's grain): a pick to its thumbnail drawn (convert, write, load,
// stretch, name), the view button to the picture and its caption, one resize of the view, and the
// sheet's opening with four such pictures. Scripted services in a temporary folder; each step
// reads a pixel, so the window's raster is painted as the view would paint it.
//
// Beside them, in the same run and so under the same load: one conversion of the picture alone, as
// a pick makes it (`one_conversion_ms`, the yardstick of the others), and djpeg's decoding of the
// same file into a BMP file (`djpeg_ms`; skipped with a note when djpeg is not installed).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "photo_maker.hpp"
#include "support/fixture.hpp"

namespace {

using bench_support::msSince;
using testing_support::Harness;

// A started program with a named patient and the picture "big.jpg" in its folder.
struct Bench {
    Harness h;
    bool ok = false;
    Bench() {
        testing_support::copyTemplates(h.folder);
        if (!bench_support::makePhotoJpeg((h.folder.path() / "big.jpg").string())) return;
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
        h.q->program.MAINFORM->userMouseDown(775, 680);
        drain();
    }
    void closeSheet() {
        h.q->images.FORM8->control("BUTTON173").userClick();
        drain();
    }
};

void BM_PickToThumbnail(benchmark::State& state) {
    Bench b;
    if (!b.ready(state)) return;
    b.openSheet();
    rt::Form& sheet = *b.h.q->images.FORM8;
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
    rt::Form& sheet = *b.h.q->images.FORM8;
    for (auto _ : state) {
        sheet.control("BUTTON234").userClick();
        b.drain();
        benchmark::DoNotOptimize(b.h.q->images.FORM11->canvas().pixel(100, 100));
        state.PauseTiming();
        b.h.q->images.FORM11->userRequestClose();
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
    b.h.q->images.FORM8->control("BUTTON234").userClick();
    b.drain();
    rt::Form& view = *b.h.q->images.FORM11;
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
    double conversions = 0;
    for (auto _ : state) {
        b.openSheet();
        benchmark::DoNotOptimize(b.h.q->images.FORM8->canvas().pixel(500, 100));
        state.PauseTiming();
        b.closeSheet();
        conversions += bench_support::conversionMs(state, "big.jpg", "one.bmp");
        state.ResumeTiming();
    }
    state.counters["one_conversion_ms"] = conversions / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SheetOpeningWithFourPictures)->Unit(benchmark::kMillisecond);

// The program's conversion of the picture (the timed part) against djpeg writing a BMP file of the
// same picture, one after the other in each round.
void BM_ConversionBesideDjpeg(benchmark::State& state) {
    Bench b;
    if (!b.ready(state)) return;
    const bool djpeg = std::system("command -v djpeg >/dev/null 2>&1") == 0;
    const std::string command = "djpeg -bmp -outfile '" + (b.h.folder.path() / "djpeg.bmp").string() + "' '" +
                                (b.h.folder.path() / "big.jpg").string() + "'";
    double djpegMs = 0;
    for (auto _ : state) {
        if (!bench_support::convertAsAPick(state, "big.jpg", "one.bmp")) break;
        if (!djpeg) continue;
        state.PauseTiming();
        const auto t0 = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("djpeg failed");
        djpegMs += msSince(t0);
        state.ResumeTiming();
    }
    if (djpeg) state.counters["djpeg_ms"] = djpegMs / static_cast<double>(state.iterations());
    else state.SetLabel("djpeg not installed (libjpeg-turbo-progs): no comparison");
}
BENCHMARK(BM_ConversionBesideDjpeg)->Unit(benchmark::kMillisecond);

}  // namespace

// Drawing: one chart run standing in for the histogram (the plot filled, 32 bars and 32 counts,
// drawn twice per counted key) on a window's canvas, the raster painted for the view once after
// it; and a printed page of 200 texts and 50 boxes written to a PDF file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "rt/canvas.hpp"
#include "rt/paths.hpp"
#include "rt/qt/printer_qt.hpp"
#include "rt/text.hpp"

namespace {

rt::FontSpec chartFont() { return {rt::sj(u8"ＭＳ ゴシック"), 12}; }

void drawChart(rt::Surface& s, int key) {
    s.filledBox(40, 40, 639, 379, 0, 15);
    s.setFontSize(12);
    s.setColor(0);
    for (int i = 0; i < 32; ++i) {
        const float x = 50 + 18.0f * static_cast<float>(i);
        const float top = 370 - static_cast<float>((i * 7 + key) % 300);
        s.filledBox(x, top, x + 12, 370, 0, 3);
        s.setPosition(x, top - 14);
        s.print(std::to_string((i * 7 + key) % 300));
    }
}

// The front's own work for one counted key: two chart runs recorded, nothing painted.
void BM_ChartFrontPerKey(benchmark::State& state) {
    rt::Canvas canvas(680, 400, 15, chartFont());
    int key = 0;
    for (auto _ : state) {
        drawChart(canvas, key);
        drawChart(canvas, key);
        ++key;
    }
    state.counters["waiting_draws"] = static_cast<double>(canvas.pendingDraws());
}
BENCHMARK(BM_ChartFrontPerKey)->Unit(benchmark::kMicrosecond);

// The raster the view paints after a key: the waiting draws of two chart runs painted once.
void BM_ChartRasterForTheView(benchmark::State& state) {
    rt::Canvas canvas(680, 400, 15, chartFont());
    int key = 0;
    for (auto _ : state) {
        state.PauseTiming();
        drawChart(canvas, key);
        drawChart(canvas, key);
        ++key;
        state.ResumeTiming();
        benchmark::DoNotOptimize(canvas.pixel(100, 100));
    }
}
BENCHMARK(BM_ChartRasterForTheView)->Unit(benchmark::kMicrosecond);

// One A4 page of 200 texts and 50 boxes printed to a PDF file, from start to the file written.
void BM_PrinterPageToPdf(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quorvex_bench_page.pdf";
    const rt::Bytes pdf = rt::programName(file.string());
    rt::qt::QtPrinter printer;
    for (auto _ : state) {
        printer.startDocument("bench", pdf);
        rt::Page& page = printer.startPage();
        page.setFontSize(10);
        for (int i = 0; i < 50; ++i) {
            const float y = 500 + 200.0f * static_cast<float>(i);
            page.box(500, y, 7500, y + 180, 0);
        }
        for (int i = 0; i < 200; ++i) {
            const float x = 600 + 1800.0f * static_cast<float>(i % 4), y = 520 + 200.0f * static_cast<float>(i / 4);
            page.drawTextAt(x, y, "ITEM" + std::to_string(i) + " 123.4 %", 0);
        }
        printer.endDocument();
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_PrinterPageToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

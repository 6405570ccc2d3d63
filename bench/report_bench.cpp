// The report: a full page (32 items with two-line ranges, 12 optional values, full comment boxes,
// four 1024 x 768 JPEG images, with images) written to a PDF file, the first page and the pages
// after it; the same page with four 12-megapixel photographs (generated) beside one conversion of
// such a picture in the same run; and the same page drawn into a draw log only (no PDF), with and
// without the images.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <string>

#include "photo_maker.hpp"
#include "program/kisodata_file.hpp"
#include "report/report_page.hpp"
#include "rt/paths.hpp"
#include "rt/qt/printer_qt.hpp"
#include "support/fixture.hpp"
#include "support/scripted_printer.hpp"

namespace {

// Quorvex started in a temporary folder with a full report's worth of data.
struct FullReport {
    testing_support::Harness h;
    Quorvex* q = nullptr;

    // `photos`: the four images are one 12-megapixel photograph instead of 1024 x 768 pictures.
    bool start(int mode, bool photos = false) {
        testing_support::copyTemplates(h.folder);
        if (!h.startUp() || !h.runLoop()) return false;
        q = h.q.get();
        for (int k = 1; k <= 35; ++k) {
            kisodata::rowName(q->program, k) = "ITEM NAME " + std::to_string(k);
            q->reference.REF_LOWER_MALE(k) = "1.5";
            q->reference.REF_UPPER_MALE(k) = "5.5";
            q->reference.REF_LOWER_FEMALE(k) = "2.5";
            q->reference.REF_UPPER_FEMALE(k) = "4.5";
            if (k <= 32) q->counting.bound.items[static_cast<size_t>(k)].percent->setText("12.5 H");
        }
        for (int k = 1; k <= 12; ++k) {
            kisodata::optionalValueName(q->program, k) = "OPTION " + std::to_string(k);
            q->program.OPTIONAL_VALUE_FIELD(k)->setText("123.4");
            q->reference.REF_LOWER_MALE(35 + k) = "100";
            q->reference.REF_UPPER_MALE(35 + k) = "200";
        }
        for (int i = 1; i <= 30; ++i) q->images.COMMENT_LINE(i) = "comment line " + std::to_string(i);
        for (int i = 1; i <= 27; ++i) q->images.IMAGE_SHEET_TEXT(i) = "sheet text " + std::to_string(i);
        for (int k = 1; k <= 3; ++k) q->program.COMMENT_NAME(k) = "COMMENT " + std::to_string(k);
        q->program.MEASUREMENT_NAME = "MEASUREMENT";
        q->program.FACILITY_NAME = "FACILITY";
        if (photos && !bench_support::makePhotoJpeg((h.folder.path() / "photo.jpg").string())) return false;
        for (int n = 1; n <= 4; ++n) {
            if (photos) {
                q->images.IMAGE_PATH(n) = "photo.jpg";
                continue;
            }
            QImage image(1024, 768, QImage::Format_RGB32);
            image.fill(QColor(40 * n, 90, 200 - 30 * n));
            const std::string name = "image" + std::to_string(n) + ".jpg";
            image.save(QString::fromStdString((h.folder.path() / name).string()), "JPEG");
            q->images.IMAGE_PATH(n) = name;
        }
        q->report.PRINT_MODE = static_cast<std::int16_t>(mode);
        return true;
    }
};

void BM_ReportPageToPdf(benchmark::State& state) {
    FullReport r;
    if (!r.start(1)) {
        state.SkipWithError("start-up failed");
        return;
    }
    const rt::Bytes pdf = rt::programName((r.h.folder.path() / "report.pdf").string());
    rt::qt::QtPrinter printer;
    const auto print = [&] {
        printer.startDocument("PRINTER", pdf);
        report::drawReportPage(*r.q, printer.startPage());
        printer.endPage();
        printer.endDocument();
    };
    const auto t0 = std::chrono::steady_clock::now();
    print();
    const double first = bench_support::msSince(t0);
    for (auto _ : state) print();
    state.counters["first_page_ms"] = first;
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(r.h.folder.path() / "report.pdf"));
}
BENCHMARK(BM_ReportPageToPdf)->Unit(benchmark::kMillisecond);

// The page with four 12-megapixel photographs to PDF, and one conversion of the photograph alone,
// as a pick makes it, in each round (`one_conversion_ms`), so the two are measured under the same
// load.
void BM_ReportPageWithFourPhotosToPdf(benchmark::State& state) {
    FullReport r;
    if (!r.start(1, true)) {
        state.SkipWithError("start-up failed");
        return;
    }
    const rt::Bytes pdf = rt::programName((r.h.folder.path() / "report.pdf").string());
    rt::qt::QtPrinter printer;
    double conversions = 0;
    for (auto _ : state) {
        printer.startDocument("PRINTER", pdf);
        report::drawReportPage(*r.q, printer.startPage());
        printer.endPage();
        printer.endDocument();
        state.PauseTiming();
        conversions += bench_support::conversionMs(state, "photo.jpg", "one.bmp");
        state.ResumeTiming();
    }
    state.counters["one_conversion_ms"] = conversions / static_cast<double>(state.iterations());
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(r.h.folder.path() / "report.pdf"));
}
BENCHMARK(BM_ReportPageWithFourPhotosToPdf)->Unit(benchmark::kMillisecond);

// The page into the scripted printer's draw log: mode 0 (the page without images) and mode 1 (the
// four JPEG images converted and loaded too).
void BM_ReportDrawLog(benchmark::State& state) {
    FullReport r;
    if (!r.start(static_cast<int>(state.range(0)))) {
        state.SkipWithError("start-up failed");
        return;
    }
    testing_support::ScriptedPrinter printer;
    size_t ops = 0;
    for (auto _ : state) {
        printer.startDocument("PRINTER", "");
        rt::Page& page = printer.startPage();
        report::drawReportPage(*r.q, page);
        ops = page.log().size();
        printer.endDocument();
        printer.printed.clear();
    }
    state.counters["draw_calls"] = static_cast<double>(ops);
}
BENCHMARK(BM_ReportDrawLog)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

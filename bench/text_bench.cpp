// Speed of the text helpers the display refresh runs for every count: trim and numeric value of
// each field, the percentage format, and the caption shortener.
#include <benchmark/benchmark.h>

#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

const rt::Bytes kField = "\x81\x40  12.5 L" + rt::Bytes(20, ' ');
const rt::Bytes kName = "  \x8C\x9F\x8D\xB8\x92\x6C\x82\xCC\x96\xBC\x91\x4F\x82\xAA\x92\xB7\x82\xA2  ";

void BM_Trim(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rt::trim(kField));
}
BENCHMARK(BM_Trim);

void BM_Val(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rt::val(kField));
}
BENCHMARK(BM_Val);

void BM_FormatPercent(benchmark::State& state) {
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rt::format(v, "###.#"));
        v += 0.37;
        if (v > 100) v = 0;
    }
}
BENCHMARK(BM_FormatPercent);

void BM_ShortenCaption(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rt::shortenCaption(kName, 12));
}
BENCHMARK(BM_ShortenCaption);

void BM_ToUtf8(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rt::toUtf8(kName));
}
BENCHMARK(BM_ToUtf8);

}  // namespace

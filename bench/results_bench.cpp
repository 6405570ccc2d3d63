// Result records in the model (no window), over stored results in the test's temporary folder:
// the result list (display count 500, every other record deleted) and a name search with one hit
// over 10,000 records (with how often it reads the keyboard for its stop keys); the database
// export of 10,000 records against one plain flushed write of the same bytes; one SAVE under its
// journal against its three flushed record writes alone, and our own work of it without the
// files; a save that pads two files with 10,000 blank records; the data folder's lock alone.
#include <benchmark/benchmark.h>

#include <string>

#include "results/exports.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "results/result_records.hpp"
#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "results/search.hpp"
#include "rt/files.hpp"
#include "rt/textlist.hpp"
#include "support/fixture.hpp"

namespace {

constexpr long kRecords = 10000;

bool start(testing_support::Harness& h, benchmark::State& state) {
    testing_support::copyTemplates(h.folder);
    if (!h.startUp() || !h.runLoop()) {
        state.SkipWithError("start-up failed");
        return false;
    }
    return true;
}

// 10,000 stored results; every other one deleted when `deleteHalf`; one "Needle" at record 17.
void storeMany(testing_support::Harness& h, bool deleteHalf) {
    std::string values;
    values.reserve(kRecords * results::kRecordLength);
    for (long r = 1; r <= kRecords; ++r) {
        results::RecordA a;
        a.name = (deleteHalf && r % 2 == 0) ? results::kDeletedMark
                                            : (r == 17 ? "Needle" : "Patient " + std::to_string(r));
        a.date = "2026/12/12";
        a.id = std::to_string(r);
        a.value(results::percentSlot(1)) = "30.0 H";
        values += results::encode(a);
    }
    h.folder.write("Zornak_F/DATA_A.QV", values);
}

void BM_FillResultList(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    storeMany(h, true);
    h.q->results.DISPLAY_COUNT = "500";
    size_t lines = 0;
    for (auto _ : state) lines = results::resultListLines(*h.q).size();
    if (lines != 500) state.SkipWithError("not 500 lines");
}
BENCHMARK(BM_FillResultList)->Unit(benchmark::kMillisecond);

void BM_NameSearchOneHit(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    storeMany(h, false);
    h.q->results.DISPLAY_COUNT = "500";
    h.q->results.SEARCH_MODE = "1";
    size_t hits = 0;
    const long readings = h.svc.keys.readings;
    for (auto _ : state) hits = results::searchResults(*h.q, "Needle", false).lines.size();
    if (hits != 1) state.SkipWithError("not one hit");
    // How often one search reads the keyboard for its stop keys (each reading is at most one
    // question to the X server): a constant, however many records are read.
    state.counters["key_readings"] = static_cast<double>(h.svc.keys.readings - readings) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_NameSearchOneHit)->Unit(benchmark::kMillisecond);

void BM_DatabaseExport(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    storeMany(h, true);
    for (auto _ : state) rt::writeFileAtomic("B_DATABASE.CSV", results::databaseExport(*h.q).lines);
    state.counters["bytes"] = static_cast<double>(h.folder.read("B_DATABASE.CSV").size());
}
BENCHMARK(BM_DatabaseExport)->Unit(benchmark::kMillisecond);

// The same bytes written once, flushed, for the ratio.
void BM_PlainFlushedWriteOfTheExport(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    storeMany(h, true);
    const std::string bytes = results::databaseExport(*h.q).lines;
    for (auto _ : state) rt::writeFileAtomic("PLAIN.CSV", bytes);
}
BENCHMARK(BM_PlainFlushedWriteOfTheExport)->Unit(benchmark::kMillisecond);

// The examination "Bench" stored once: the result the saves below store again.
results::StoredResult storedOnce(testing_support::Harness& h) {
    h.q->people.EDIT84->setText("Bench");
    const results::StoredResult r = results::currentResult(*h.q);
    results::storeResult(*h.q, r, {});
    return r;
}

// A save's three flushed record writes alone, as a save cost before it had its journal: the
// yardstick for the save below.
void BM_SaveThreeFlushedWrites(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    const results::StoredResult r = storedOnce(h);
    const std::array<rt::Bytes, 3> records{results::encode(r.a), results::encode(r.b), results::encode(r.c)};
    for (auto _ : state) {
        for (size_t f = 0; f < records.size(); ++f) {
            rt::RecordFile file(std::string("Zornak_F\\") + results::kResultFiles[f], results::kRecordLength);
            file.write(1, records[f]);
        }
    }
}
BENCHMARK(BM_SaveThreeFlushedWrites)->Unit(benchmark::kMillisecond);

// One SAVE over the opened record under its journal: the journal with the three old records
// written and flushed with its folder, the three records, the journal removed.
void BM_SaveUnderJournal(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    const results::StoredResult r = storedOnce(h);
    results::SaveTarget overwrite;
    overwrite.overwrite = true;
    overwrite.openedRecord = 1;
    for (auto _ : state) {
        if (results::storeResult(*h.q, r, overwrite).record != 1) state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_SaveUnderJournal)->Unit(benchmark::kMillisecond);

// One SAVE onto 10,000 stored results whose images and comments files hold one record each: the
// two files padded with 9,999 blank records each (one write and one flush per file) under the
// journal. The two files are cut back between runs, outside the timing.
void BM_SavePadding10000(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    const results::StoredResult r = storedOnce(h);
    storeMany(h, false);
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* f : {"Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"}) {
            rt::RecordFile file(f, results::kRecordLength);
            file.truncate(results::kRecordLength);
        }
        state.ResumeTiming();
        if (results::storeResult(*h.q, r, {}).record != kRecords + 1) state.SkipWithError("not stored");
        state.PauseTiming();
        rt::RecordFile values("Zornak_F\\DATA_A.QV", results::kRecordLength);
        values.truncate(static_cast<long long>(kRecords) * results::kRecordLength);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SavePadding10000)->Unit(benchmark::kMillisecond);

// The data folder's lock that every save takes and releases (its file opened, locked, closed):
// the part of BM_SaveUnderJournal that two programs on one folder add.
void BM_FolderLock(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    for (auto _ : state) {
        results::Notices said;
        if (!results::lockResultFolder(*h.q, said, "DATA_A.QV")) state.SkipWithError("not had");
    }
}
BENCHMARK(BM_FolderLock)->Unit(benchmark::kMicrosecond);

void BM_SaveOwnWork(benchmark::State& state) {
    testing_support::Harness h;
    if (!start(h, state)) return;
    h.q->people.EDIT84->setText("Bench");
    for (auto _ : state) {
        const results::StoredResult r = results::currentResult(*h.q);
        benchmark::DoNotOptimize(results::encode(r.a));
        benchmark::DoNotOptimize(results::encode(r.b));
        benchmark::DoNotOptimize(results::encode(r.c));
    }
}
BENCHMARK(BM_SaveOwnWork)->Unit(benchmark::kMicrosecond);

}  // namespace

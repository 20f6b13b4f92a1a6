// Throughput of loading a large record file: many list elements, each with
// raw members and strings, as stage and database files hold them, beside
// reading and copying the same file's bytes. The load and the read and copy
// run in turn, so a busy machine slows both alike; the line printed at the
// end gives the load's speed as a share of the read and copy's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "file_reference.h"
#include "foundation/data_record.h"
#include "machine_reference.h"
#include "platform/files/files.h"
#include "run_folder.h"

namespace {

struct Entry : cDataRecord {
    std::int32_t id = 0;
    std::int32_t params[12] = {};
    double speed = 0;
    std::string name, text;
    Entry() { UseFields(DataVersion); }
    void RegisterFields(int) override {
        ClearFieldLists();
        AddField(&id);
        AddField(params, 12);
        AddField(&speed);
        AddString(&name);
        AddString(&text);
    }
};

struct Table : cDataRecord {
    cVector<Entry> entries;
    bool Load(cDataFile& f) override { return cDataRecord::Load(f) && ReadRecordList(f, entries); }
    void Save(cDataFile& f) override {
        cDataRecord::Save(f);
        SaveRecordList(f, entries);
    }
};

const char* kPath = "bench_record_load.dat";
// The load's speed is to be at least this share of the read and copy's.
constexpr double kGoalShare = 0.20;

std::int64_t WriteFixture(int count) {
    Table t;
    t.entries.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Entry& e = t.entries[i];
        e.id = i;
        for (int k = 0; k < 12; ++k) e.params[k] = i * k;
        e.speed = i * 0.5;
        e.name = "entry " + std::to_string(i);
        e.text = std::string(static_cast<std::size_t>(i % 40), 'x');
    }
    if (!t.SaveFile(kPath)) return 0;
    std::vector<std::uint8_t> bytes;
    platform::ReadWholeFile(kPath, bytes);
    return static_cast<std::int64_t>(bytes.size());
}

void BM_LoadRecordFile(benchmark::State& state) {
    RunFolder folder("bench_record_load");
    const int count = static_cast<int>(state.range(0));
    const std::int64_t size = WriteFixture(count);
    if (size == 0) {
        state.SkipWithError("could not write the fixture");
        return;
    }
    std::vector<std::uint8_t> bytes, copy;
    std::vector<double> loads, references;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        {
            Table t;
            if (!t.LoadFile(kPath)) {
                state.SkipWithError("load failed");
                break;
            }
            benchmark::DoNotOptimize(t.entries.data());
        }
        loads.push_back(ThreadSeconds() - start);
        state.PauseTiming();
        const double reference = ThreadSeconds();
        if (!ReadAndCopyOnce(kPath, bytes, copy)) {
            state.SkipWithError("could not read the file");
            break;
        }
        references.push_back(ThreadSeconds() - reference);
        state.ResumeTiming();
    }
    if (loads.empty() || references.empty()) return;
    state.SetBytesProcessed(state.iterations() * size);
    const double load = MedianOf(loads), reference = MedianOf(references);
    const double share = reference / load;
    state.counters["file_MB"] = static_cast<double>(size) / (1 << 20);
    state.counters["load_share_of_read_and_copy"] = share;
    std::printf(
        "record file, %d entries (%.1f MB): load %.2f GB/s = %.1f %% of read and copy (%.2f GB/s), goal %.0f %%: %s; "
        "medians of %zu turns\n",
        count, static_cast<double>(size) / (1 << 20), static_cast<double>(size) / load * 1e-9, share * 100.0,
        static_cast<double>(size) / reference * 1e-9, kGoalShare * 100.0, share >= kGoalShare ? "met" : "NOT met",
        loads.size());
}

}  // namespace

// Turns fixed, so that the line is printed once, after all of them.
BENCHMARK(BM_LoadRecordFile)->Arg(20000)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecordFile)->Arg(100000)->Iterations(80)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// The spreadsheet program's item engine, as the program runs it (its own
// wiring, the real registry, database, desktop and emulated spreadsheet;
// waits take no time):
//
// - BM_EngineNext: one Next: grade the item on screen (its result rows), close
//   its workbook and quit, end the process, start a fresh application, open,
//   prepare and convert the next item's starting workbook; the last Next of a
//   test ends it and shows the results screen. Every test is a fresh program
//   on a fresh machine and database, so no Next sees what an earlier test
//   left; the figure does not depend on how many Nexts are timed.
// - BM_TrainingTest: a whole 40-item training test, from the curtain's
//   hand-over to the engine until the results screen shows the score.
// - BM_WordEngineNext: one Next of the word-processor program: grade the
//   item on screen, close its documents and quit, end the process, start a
//   fresh word processor, write, open, stamp, prepare, reopen and convert the
//   next item's starting document, set Word up and dock its window.
//
// Between Nexts the program's pending events run, as its event loop runs
// them between the candidate's clicks (the windows a Next closed are deleted
// there); that time is counted apart (events_median_ms).
//
// The times are wall-clock times; the counters add the median and the CPU
// time of the program's own thread, which the disk and other programs on the
// machine do not stretch, and the peak of the process's resident memory
// while the benchmark ran (peak_rss_mb; run one benchmark per process, with
// --benchmark_filter, for a figure of its own). The temporary machine lives
// under TMPDIR: with TMPDIR on a memory file system (TMPDIR=/dev/shm) the
// disk's own latency (the forced writes of the exam database's log) stays
// out of the figures.
#include "ProgramDriver.h"

#include "engine/ItemEngine.h"
#include "shell/Results.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void timeNext(benchmark::State& bench, const core::Flavour& flavour) {
    std::unique_ptr<bench::ProgramDriver> run;
    engine::FrmMotordeReactivos* form = nullptr;
    std::vector<double> times, cpu, events;
    bench::resetPeakRss();
    for (auto _ : bench) {
        if (!form || form->isUnloaded()) {
            // A new test on a new machine (not timed).
            form = nullptr;
            run.reset();
            bench::runEvents();
            run = std::make_unique<bench::ProgramDriver>(flavour);
            form = run->startTest(false);
            if (!form) {
                bench.SkipWithError(run->problem().c_str());
                return;
            }
            bench::runEvents();
        }
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        form->CmdNext_Click();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu.push_back(threadCpuMs() - cpuStart);
        bench.SetIterationTime(seconds);
        times.push_back(seconds * 1e3);
        if (run->machine().boxes().size() != 1) {
            bench.SkipWithError(run->machine().boxes().back().prompt.toStdString().c_str());
            return;
        }
        // What the program's event loop does before the next click (timed
        // apart: the candidate does not wait for it).
        const auto eventsStart = Clock::now();
        bench::runEvents();
        events.push_back(std::chrono::duration<double, std::milli>(Clock::now() - eventsStart).count());
    }
    bench.counters["median_ms"] = median(times);
    bench.counters["cpu_median_ms"] = median(cpu);
    bench.counters["events_median_ms"] = median(events);
    bench.counters["peak_rss_mb"] = bench::peakRssMb();
}

void BM_EngineNext(benchmark::State& bench) { timeNext(bench, core::Flavour::spreadsheet()); }
BENCHMARK(BM_EngineNext)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WordEngineNext(benchmark::State& bench) { timeNext(bench, core::Flavour::wordProcessor()); }
BENCHMARK(BM_WordEngineNext)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TrainingTest(benchmark::State& bench) {
    int items = 0;
    bench::resetPeakRss();
    std::vector<double> cpu;
    for (auto _ : bench) {
        bench::ProgramDriver run;
        if (!run.reachLastScreen(true)) {
            bench.SkipWithError(run.problem().c_str());
            return;
        }
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        engine::FrmMotordeReactivos* form = run.startEngine();
        if (!form) {
            bench.SkipWithError(run.problem().c_str());
            return;
        }
        items = bench::nextToTheEnd(*form);
        shell::FrmResultados* results = run.results();
        if (!results) {
            bench.SkipWithError("no results screen");
            return;
        }
        results->Tmr1_Timer();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        cpu.push_back(threadCpuMs() - cpuStart);
        if (run.machine().boxes().size() != 1 || items != 40) {
            bench.SkipWithError(run.machine().boxes().size() != 1 ? run.machine().boxes().back().prompt.toStdString().c_str()
                                                                   : "the test did not have 40 items");
            return;
        }
    }
    bench.counters["items"] = items;
    bench.counters["cpu_median_ms"] = median(cpu);
    bench.counters["peak_rss_mb"] = bench::peakRssMb();
}
BENCHMARK(BM_TrainingTest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless told otherwise (QT_QPA_PLATFORM=xcb on a display
    // shows the windows as a candidate sees them).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

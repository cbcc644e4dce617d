// The spreadsheet program's item engine, as the program runs it (its own
// wiring, the real registry, database, desktop and emulated spreadsheet;
// waits take no time, so the curtain, which the program's waits put on
// screen during a Next, is taken away again before it reaches the screen):
//
// - BM_EngineNext: one Next, from the press of the button until the next
//   item's window has been painted: grade the item on screen (its result
//   rows), close its workbook and quit, end the process, start a fresh
//   application, open, prepare and convert the next item's starting
//   workbook; then the program's event loop deletes the windows the Next
//   closed and paints the next item's window, which the candidate waits for
//   as well. The last Next of a test ends it and waits for the results
//   screen to be painted. Every test is a fresh program on a fresh machine
//   and database, so no Next sees what an earlier test left; the figure
//   does not depend on how many Nexts are timed.
// - BM_TrainingTest: a whole 40-item training test, from the curtain's
//   hand-over to the engine until the results screen shows the score.
// - BM_WordEngineNext: one Next of the word-processor program, timed the
//   same way: grade the item on screen, close its documents and quit, end
//   the process, start a fresh word processor, write, open, stamp, prepare,
//   reopen and convert the next item's starting document, set Word up and
//   dock its window, until that window has been painted.
//
// The times are wall-clock times (median_ms: press to painted); the
// counters add the part of it that the button's handler takes before
// control is back in the event loop (click_median_ms), the CPU time of the
// program's own thread over the whole (cpu_median_ms), which the disk and
// other programs on the machine do not stretch, and the peak of the
// process's resident memory while the benchmark ran (peak_rss_mb; run one
// benchmark per process, with --benchmark_filter, for a figure of its own).
// The temporary machine lives under TMPDIR: with TMPDIR on a memory file
// system (TMPDIR=/dev/shm) the disk's own latency (the forced writes of the
// exam database's log) stays out of the figures.
//
// Offscreen by default; on a display (QT_QPA_PLATFORM=xcb, for example on
// Xvfb: `Xvfb :87 -screen 0 1366x768x24 &` then DISPLAY=:87) the figures
// include the round trips to the display server that showing and painting
// the windows take, as on a candidate's machine. VERANDEL_BENCH_SEED=n
// draws the same items in every run (to compare two builds' instruction
// counts over the same Nexts), and VERANDEL_BENCH_NEXTS=n adds a run of
// exactly n Nexts (BM_EngineNextCounted, BM_WordEngineNextCounted).
#include "Painting.h"
#include "Platform.h"
#include "ProgramDriver.h"

#include "engine/ItemEngine.h"
#include "platform/desktop/Desktop.h"
#include "runtime/Error.h"
#include "runtime/Runtime.h"
#include "shell/Results.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <random>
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

// The window of the item on screen: the desktop's main window of the
// running application, with the view the program drew in it; null while
// there is none.
QWidget* itemWindow(engine::FrmMotordeReactivos& form) {
    try {
        const std::int64_t h = form.application().applicationWindow(form.state(), form.services());
        const desktop::Window* w = desktop::of(form.state().machine).window(desktop::Handle(h));
        return w ? w->widget.data() : nullptr;
    } catch (const vb::Error&) {
        return nullptr;
    }
}

// One Next as the candidate waits for it. Kept out of line so that a
// profiler can count its instructions alone (valgrind --tool=callgrind
// --collect-atstart=no --toggle-collect='*pressNext*').
struct NextFigures {
    double ms = 0;       // press to painted
    double clickMs = 0;  // the button's handler
    double cpuMs = 0;    // the program's thread over the whole
    bool painted = false;
};

[[gnu::noinline]] NextFigures pressNext(QPointer<engine::FrmMotordeReactivos>& form, bench::ProgramDriver& run) {
    NextFigures f;
    bench::PaintLog painted;
    const auto start = Clock::now();
    const double cpuStart = threadCpuMs();
    form->CmdNext_Click();
    f.clickMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The next item's window painted, or (after the last item) the results
    // screen; then what the loop still has queued.
    f.painted = bench::runEventsUntil([&] {
        if (form && !form->isUnloaded()) return painted.painted(itemWindow(*form));
        return painted.painted(run.results());
    });
    bench::runEvents();
    f.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    f.cpuMs = threadCpuMs() - cpuStart;
    return f;
}

void timeNext(benchmark::State& bench, const core::Flavour& flavour) {
    std::unique_ptr<bench::ProgramDriver> run;
    // The events after a test's last Next delete the engine's window: it is
    // followed through a guarded pointer.
    QPointer<engine::FrmMotordeReactivos> form;
    std::vector<double> times, clicks, cpu;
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
        const NextFigures f = pressNext(form, *run);
        bench.SetIterationTime(f.ms / 1e3);
        times.push_back(f.ms);
        clicks.push_back(f.clickMs);
        cpu.push_back(f.cpuMs);
        if (run->machine().boxes().size() != 1) {
            bench.SkipWithError(run->machine().boxes().back().prompt.toStdString().c_str());
            return;
        }
        if (!f.painted) {
            bench.SkipWithError("the next item's window was not painted within two seconds");
            return;
        }
    }
    bench.counters["median_ms"] = median(times);
    bench.counters["click_median_ms"] = median(clicks);
    bench.counters["cpu_median_ms"] = median(cpu);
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
    bench::useOffscreenUnlessTold();
    QApplication app(argc, argv);
    // VERANDEL_BENCH_SEED draws the same items in every run, so that two
    // builds' instruction counts compare the same Nexts.
    bool seeded = false;
    const qulonglong seed = qEnvironmentVariable("VERANDEL_BENCH_SEED").toULongLong(&seeded);
    if (seeded) {
        auto engine = std::make_shared<std::mt19937_64>(seed);
        vb::rt().setRandomSource([engine] { return static_cast<double>((*engine)() >> 11) * (1.0 / 9007199254740992.0); });
    }
    // VERANDEL_BENCH_NEXTS=n adds BM_EngineNextCounted: exactly n Nexts
    // (with a seed, the same n in every run, for instruction counts), and
    // BM_WordEngineNextCounted the same for the word processor's program.
    if (const int nexts = qEnvironmentVariableIntValue("VERANDEL_BENCH_NEXTS"); nexts > 0) {
        benchmark::RegisterBenchmark("BM_EngineNextCounted", BM_EngineNext)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(nexts);
        benchmark::RegisterBenchmark("BM_WordEngineNextCounted", BM_WordEngineNext)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(nexts);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

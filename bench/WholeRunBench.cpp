// A whole run of a program (the spreadsheet one unless --word), as a
// candidate goes through it, and the memory it takes:
//
//   bench_whole_run [--word] [--simulation]
//
// From the splash through the terms, the candidate screen and the wizard to
// the engine, every item of a training test (or of a simulation) answered
// with Next, the results screen with its score and history line, and the
// certificate; the program's pending events run between the steps, as its
// event loop runs them between the candidate's clicks. Waits take no time
// and message boxes are answered at once (bench/ProgramDriver.h).
//
// It prints the number of items, the time of the run and the peak of the
// process's resident memory (what the system reports as its high-water
// mark), which is the figure of the run: run it on a real display (Xvfb,
// QT_QPA_PLATFORM=xcb) to count what the windows take on a candidate's
// machine; it uses Qt's offscreen platform when none is set.
#include "Platform.h"
#include "ProgramDriver.h"

#include "engine/ItemEngine.h"
#include "shell/Results.h"

#include <QApplication>
#include <memory>
#include <random>
#include "runtime/Runtime.h"
#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bench::useOffscreenUnlessTold();
    bool word = false, training = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--word") == 0) word = true;
        else if (std::strcmp(argv[i], "--simulation") == 0) training = false;
    }
    QApplication app(argc, argv);
    bool seeded = false;
    const qulonglong seed = qEnvironmentVariable("VERANDEL_BENCH_SEED").toULongLong(&seeded);
    if (seeded) {
        auto engine = std::make_shared<std::mt19937_64>(seed);
        vb::rt().setRandomSource([engine] { return static_cast<double>((*engine)() >> 11) * (1.0 / 9007199254740992.0); });
    }
    const auto start = std::chrono::steady_clock::now();
    int items = 0;
    {
        bench::ProgramDriver run(word ? core::Flavour::wordProcessor() : core::Flavour::spreadsheet());
        engine::FrmMotordeReactivos* form = run.startTest(training);
        if (!form) {
            std::fprintf(stderr, "the test did not start: %s\n", run.problem().c_str());
            return 1;
        }
        items = bench::nextToTheEnd(*form);
        shell::FrmResultados* results = run.results();
        if (!results) {
            std::fprintf(stderr, "no results screen\n");
            return 1;
        }
        results->Tmr1_Timer();
        bench::runEvents();
        results->CmdGen_Click();
        bench::runEvents();
        const machine::Machine& m = run.state().machine;
        if (m.listFiles(m.programFolder() + QStringLiteral("\\Constancias"), QStringLiteral("*.pdf")).isEmpty()) {
            std::fprintf(stderr, "no certificate was written\n");
            return 1;
        }
    }
    bench::runEvents();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s, %s: %d items, %.0f ms, peak resident memory %.1f MB\n", word ? "textalba" : "hojalba",
                training ? "training" : "simulation", items, ms, bench::peakRssMb());
    return 0;
}

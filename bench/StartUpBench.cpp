// The start of a program as a candidate sees it, without the splash's
// two-second wait: from the moment the process is started to the moment the
// candidate screen is on the screen.
//
//   bench_startup [--word] [--runs N] [--root DIR]
//
// --root installs the emulated Office into DIR (kept afterwards, as the
// install leaves it) instead of a temporary folder, so that one child can be
// run again by hand under a profiler on a copy of it:
// cp -a DIR RUN; bench_startup --child RUN 0 sheet|word
//
// Each run is a new process (this program started again with --child) on a
// fresh copy of one machine, with the emulated Office installed, as the run
// command leaves it: the start a candidate makes. A child is stopped at the
// candidate screen, with the exam database copied in and its mark held, as a
// test cut short leaves the machine; started there, the next run would first
// restore the machine after that test (keep its log, write the registry
// back) and measure that instead. The child does what the program's main() does
// (its own wiring, on the platform of QT_QPA_PLATFORM, offscreen where it is
// unset: run it on a real display, such as Xvfb, with QT_QPA_PLATFORM=xcb
// to see what a candidate's machine does), then plays the start: the
// splash's start-up step at once instead of two seconds later, the terms
// accepted, Start, and waits until the candidate screen has been painted. It
// reports, in milliseconds from the process's start:
//
//   main       the program's own code begins (the system has loaded and
//              linked the libraries)
//   app        the application object exists (platform connection, fonts)
//   splash     the splash is shown
//   painted    the splash has been painted
//   terms      the start-up step has shown the terms screen (and painted it)
//   candidate  Start has run the start routine (checks, folders, database
//              written and opened) and shown the candidate screen
//   total      the candidate screen has been painted
//   thread     the processor time of the program's thread up to then (the
//              loading of the libraries included): the work on the way to
//              the candidate screen, which a busy machine does not stretch
//              as it stretches the times above
//   cpu        the processor time of the whole process, its other threads
//              included
//
// The parent prints every run and the median of each figure.
#include "Painting.h"
#include "Platform.h"

#include "apps/ProgramWiring.h"
#include "core/Database.h"
#include "platform/machine/Machine.h"
#include "shell/OfficeInstallation.h"
#include "shell/Program.h"
#include "shell/StartUpForms.h"
#include "shell/WizardForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* const kPhases[] = {"main", "app", "splash", "painted", "terms", "candidate", "total"};
constexpr int kPhaseCount = 7;
constexpr int kRestMs = 300;

// The monotonic clock in nanoseconds, the same in every process.
long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int child(int argc, char** argv, const QString& root, long long started, bool word) {
    std::vector<long long> at;
    at.push_back(nowNs());
    const core::Flavour flavour = word ? core::Flavour::wordProcessor() : core::Flavour::spreadsheet();
    // As the program's main() does.
    shell::connectSessionBusAhead();
    core::prepareDatabaseKey(flavour);
    shell::readFontConfigurationAhead();
    shell::prepareWindowShapesAhead();
    QApplication app(argc, argv);
    at.push_back(nowNs());
    machine::Machine m(root);
    int boxes = 0;
    m.setMsgBox([&boxes](const QString&, int, const QString&) {
        ++boxes;
        return machine::kYes;
    });
    auto program = apps::startProgram(app, m, flavour, [](core::ProgramState& s) { s.endProgram = [] {}; });
    auto* splash = program->screens->find<shell::frmInicio>();
    if (!splash) return 3;
    at.push_back(nowNs());
    bench::runEventsUntilPainted(splash);
    at.push_back(nowNs());
    splash->TmrLoad_Timer();
    auto* terms = program->screens->find<shell::FrmAcuerdo>();
    if (!terms) return 4;
    bench::runEventsUntilPainted(terms);
    at.push_back(nowNs());
    terms->ChkAcepto->click();
    terms->CmdIniciar->click();
    auto* candidate = program->screens->find<shell::FrmUsuario>();
    if (!candidate) return 5;
    at.push_back(nowNs());
    bench::runEventsUntilPainted(candidate);
    at.push_back(nowNs());
    for (long long t : at) std::printf("%.2f ", static_cast<double>(t - started) / 1e6);
    timespec thread{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
    std::printf("%.2f %d\n", static_cast<double>(thread.tv_sec) * 1e3 + static_cast<double>(thread.tv_nsec) / 1e6, boxes);
    std::fflush(stdout);
    // Nothing of the program is torn down: the figures are taken.
    std::_Exit(0);
}

// Replaces `to` with a copy of the folder tree `from` (files, folders and
// their times as they are); false when a part could not be copied.
bool copyMachine(const QString& from, const QString& to) {
    if (QDir(to).exists() && !QDir(to).removeRecursively()) return false;
    if (!QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target)) return false;
    }
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the runs are started: each child inherits it.
    bench::useOffscreenUnlessTold();
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]), std::strcmp(argv[4], "word") == 0);

    bool word = false;
    int runs = 15;
    const char* kept = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--word") == 0) word = true;
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) kept = argv[++i];
    }
    QTemporaryDir temporary;
    const QString rootPath = kept ? QString::fromLocal8Bit(kept) : temporary.path() + QStringLiteral("/installed");
    const QString runPath = temporary.path() + QStringLiteral("/run");
    {
        int n = 1;
        QCoreApplication installer(n, argv);
        machine::Machine m(rootPath);
        if (!shell::installOffice2010(m)) {
            std::fprintf(stderr, "the emulated Office could not be installed\n");
            return 1;
        }
    }
    const std::string self = "/proc/self/exe";
    std::vector<std::vector<double>> figures(kPhaseCount);
    std::printf("%s start-up, ms from the process's start:\n", word ? "textalba" : "hojalba");
    for (const char* p : kPhases) std::printf("%10s", p);
    std::printf("%10s%10s\n", "thread", "cpu");
    std::vector<double> cpuTimes, threadTimes;
    for (int run = 0; run < runs; ++run) {
        // A candidate starts the program on a machine at rest, not in the
        // moment another program has ended: a bare virtual display server
        // resets itself when its last program leaves (compiling its
        // keyboard map again), and a run started meanwhile waits for that
        // some 40 ms, which would be measured instead of the program.
        if (!copyMachine(rootPath, runPath)) {
            std::fprintf(stderr, "the machine could not be copied to %s\n", qPrintable(runPath));
            return 1;
        }
        usleep(kRestMs * 1000);
        int out[2];
        if (pipe(out) != 0) return 1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string rootText = runPath.toStdString();
        const long long started = nowNs();
        const std::string startedText = std::to_string(started);
        std::vector<char*> args = {const_cast<char*>(self.c_str()), const_cast<char*>("--child"),
                                   const_cast<char*>(rootText.c_str()), const_cast<char*>(startedText.c_str()),
                                   const_cast<char*>(word ? "word" : "sheet"), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), environ) != 0) return 1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char buffer[512];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) line.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        cpuTimes.push_back(cpu);
        std::vector<double> values;
        const char* p = line.c_str();
        char* end = nullptr;
        for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
            values.push_back(v);
            p = end;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || values.size() != kPhaseCount + 2) {
            std::fprintf(stderr, "run %d failed (status %d): %s\n", run, status, line.c_str());
            return 1;
        }
        for (int i = 0; i < kPhaseCount; ++i) {
            figures[static_cast<std::size_t>(i)].push_back(values[static_cast<std::size_t>(i)]);
            std::printf("%10.1f", values[static_cast<std::size_t>(i)]);
        }
        threadTimes.push_back(values[kPhaseCount]);
        std::printf("%10.1f%10.1f", values[kPhaseCount], cpu);
        if (values.back() > 0) std::printf("   (%d message boxes answered)", static_cast<int>(values.back()));
        std::printf("\n");
    }
    std::printf("median:\n");
    for (int i = 0; i < kPhaseCount; ++i) std::printf("%10.1f", median(figures[static_cast<std::size_t>(i)]));
    std::printf("%10.1f%10.1f\n", median(threadTimes), median(cpuTimes));
    return 0;
}

// Two steps of every item, timed on their own:
//
// - BM_MSOPolicies: the Office policy set written over a registry that already
//   holds it (every call of a test after its first), and on a registry that
//   does not hold it yet (the first call of a test).
// - BM_GuardarResultados/N: one result row added to table Res with N rows
//   already stored. Each timed row stays, so the table grows by one row per
//   iteration (a fixed 200): the figure for N covers N to N + 200 rows.
#include "Platform.h"

#include "engine/Records.h"
#include "engine/ResultRows.h"
#include "environment/Policies.h"
#include "platform/ado/Ado.h"
#include "runtime/Convert.h"
#include "core/Database.h"
#include "shell/catalogue/DatabaseBuilder.h"
#include "support/TestMachine.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A program state on a fresh machine.
struct Program {
    testing_support::TestMachine machine;
    core::ProgramState state{*machine, core::Flavour::spreadsheet()};
};

void BM_MSOPolicies(benchmark::State& bench) {
    Program p;
    environment::MSOPolicies(p.state);
    for (auto _ : bench) environment::MSOPolicies(p.state);
    if (!p.machine.boxes().empty()) bench.SkipWithError(p.machine.boxes().front().prompt.toStdString().c_str());
}
BENCHMARK(BM_MSOPolicies)->Unit(benchmark::kMillisecond);

void BM_MSOPoliciesOnEmptyRegistry(benchmark::State& bench) {
    for (auto _ : bench) {
        Program p;
        const auto start = Clock::now();
        environment::MSOPolicies(p.state);
        bench.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(BM_MSOPoliciesOnEmptyRegistry)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GuardarResultados(benchmark::State& bench) {
    Program p;
    core::ProgramState& s = p.state;
    s.IdExamen = QStringLiteral("A1B2-C3D4-0042-E5F6");
    s.FechaExamen = QDate(2026, 12, 12);
    shell::catalogue::Catalogue c;
    c.categories.push_back({QStringLiteral("Libros"), 8, 8, std::nullopt});
    for (int id = 1; id <= 8; ++id)
        c.details.push_back({id, 1, QStringLiteral("Libros"), QStringLiteral("Tema %1").arg(id), {}});
    const QString path = p.machine->realPath(p.machine->programFolder() + QStringLiteral("\\MSODBExcel.accdb"));
    if (!shell::catalogue::writeDatabase(c, shell::catalogue::DatabaseFormat::Ace, false, path,
                                         core::databasePassword().toUtf8())
             .isEmpty() ||
        !core::AbreBasedeDatos2k7(s)) {
        bench.SkipWithError("no exam database");
        return;
    }
    const int stored = static_cast<int>(bench.range(0));
    for (int i = 0; i < stored; ++i)
        engine::GuardarResultados(s, static_cast<std::int16_t>(i % 8 + 1), 1, i % 3 ? QString() : QStringLiteral("Mal"));
    int i = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        engine::GuardarResultados(s, static_cast<std::int16_t>(i % 8 + 1), 1, QStringLiteral("La celda 'G20' no contiene"));
        bench.SetIterationTime(secondsSince(start));
        ++i;
    }
    // Every row was written (a failure would only have been logged).
    vb::Variant rs = engine::openRecords(s, QStringLiteral("SELECT count(*) as Total From Res;"));
    if (vb::toLong(engine::field(rs, QStringLiteral("Total"))) != stored + i) bench.SkipWithError("rows missing");
    engine::closeRecords(rs);
}
BENCHMARK(BM_GuardarResultados)->Arg(10)->Arg(500)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::useOffscreenUnlessTold();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

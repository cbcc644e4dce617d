// Times one Next of the spreadsheet program's engine: grade the item on
// screen, close its workbook, restart the application, open and prepare the
// next item, on the shipped exam database; every fixed wait takes no time.
#include "engine/ItemEngine.h"
#include "platform/ado/Ado.h"
#include "shell/Database.h"
#include "spreadsheet/SheetGrading.h"
#include "support/TestMachine.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

struct Run {
    testing_support::TestMachine machine;
    shell::ProgramState state{*machine, shell::Flavour::spreadsheet()};
    std::unique_ptr<engine::FrmMotordeReactivos> form;

    Run() {
        ado::registerClasses(*machine);
        state.IdExamen = QStringLiteral("A1B2-C3D4-0042-E5F6");
        state.FechaExamen = QDate::currentDate();
        state.AnchoPantalla = 1366;
        state.AltoPantalla = 768;
        state.RutaMisDocumentos = machine->programFolder() + QStringLiteral("\\Personales\\Mis Documentos");
        machine->createFolder(state.RutaMisDocumentos);
        if (!shell::AbreBasedeDatos2k7(state)) throw std::runtime_error("no exam database");
        shell::CuentaReactivos(state);
    }

    void startTest() {
        form = spreadsheet::makeEngine(state, engine::EngineServices{});
        form->Inicio();
    }
};

void BM_EngineNext(benchmark::State& bench) {
    Run run;
    run.startTest();
    for (auto _ : bench) {
        if (run.form->isUnloaded()) {
            bench.PauseTiming();
            run.startTest();
            bench.ResumeTiming();
        }
        run.form->CmdNext_Click();
    }
}
BENCHMARK(BM_EngineNext)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

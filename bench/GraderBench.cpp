// Times the spreadsheet graders. Each item that has a grader is opened from
// its starting workbook as the engine opens and prepares it, answered right
// through the object model, made ready as Next makes it, and then graded
// again and again: "Grade" as Next grades (the result rows written to the
// exam database each time), "Inspect" the same grading with the rows handed
// to nobody. The goal is under 5 ms for any item. Items whose starting workbook or catalogue row the
// program does not carry yet are reported as skipped.
//
// Adding an item is one line in rightAnswers().
#include "engine/Records.h"
#include "platform/automation/Automation.h"
#include "engine/spreadsheet/ExcelItems.h"
#include "platform/ado/Ado.h"
#include "platform/excel/Office.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "core/Database.h"
#include "core/Resources.h"
#include "spreadsheet/Branches.h"
#include "spreadsheet/SheetGrading.h"
#include "support/TestMachine.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vb::Variant;

// The right answer of an item, given through the object model.
struct RightAnswer {
    int id;
    std::function<void(const Variant& app)> answer;
};

// A formula typed into a cell with Spanish function names.
std::function<void(const Variant&)> localFormula(const char* cell, const char* formula) {
    const QString address = QString::fromLatin1(cell), text = QString::fromUtf8(formula);
    return [address, text](const Variant& app) { app.get(QStringLiteral("Range"), address).put(QStringLiteral("FormulaLocal"), text); };
}

const std::vector<RightAnswer>& rightAnswers() {
    static const std::vector<RightAnswer> answers = {
        {4, localFormula("K5", "=SUMAR.SI(D4:D24,\"Gerencia\",F4:F24)")},
        {10, localFormula("K10", "=CONTAR.SI(D4:D27,\"Gerencia\")")},
        {47, localFormula("G20", "=CONTARA(G5:G18)")},
        {48, localFormula("B8", "=BUSCARV(C8,J2:O11,2,FALSO)")},
        {7, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("'Estadisticas de vehículos'!B6:F14")).call(QStringLiteral("Copy"));
             app.get(QStringLiteral("Range"), QStringLiteral("Resumen!C9")).call(QStringLiteral("PasteSpecial"), automation::arg(QStringLiteral("Transpose"), true));
         }},
        {12, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("EMPLEADOS!B3")).call(QStringLiteral("AutoFilter"), 3, QStringLiteral("Operaciones")); }},
        {23, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("B3:G24")).call(QStringLiteral("Sort"), app.get(QStringLiteral("Range"), QStringLiteral("E3")), 1, Variant(), Variant(), Variant(), Variant(), Variant(), 1); }},
        {25, [](const Variant& app) {
             for (const char* cell : {"D4", "D11", "D24"})
                 app.get(QStringLiteral("Range"), QString::fromLatin1(cell)).put(QStringLiteral("Value"), QStringLiteral("Investigación"));
         }},
        {37, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("Ventas!E2:E13")).call(QStringLiteral("FillDown")); }},
        {45, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("B3:G21")).call(QStringLiteral("Sort"), app.get(QStringLiteral("Range"), QStringLiteral("F3")), 1, Variant(), Variant(), Variant(), Variant(), Variant(), 1); }},
        {65, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("Empleados!A1")).call(QStringLiteral("AutoFilter"), 1, Variant(), 13); }},
        {66, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("Hoja1!B2:B11")).call(QStringLiteral("TextToColumns"), app.get(QStringLiteral("Range"), QStringLiteral("Hoja1!B2")), 1, 1, false, false, false, true);
         }},
        {68, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("Empleados!B1:G6")).call(QStringLiteral("Copy"));
             app.get(QStringLiteral("Range"), QStringLiteral("'Respaldo Septiembre'!B1")).call(QStringLiteral("PasteSpecial"), -4122);
         }},
        {69, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("Nomina!A1")).call(QStringLiteral("Subtotal"), 4, -4106, vb::Array({6, 7}), true, true, 1); }},
        {70, [](const Variant& app) {
             for (int row : {22, 15, 9, 4}) app.get(QStringLiteral("Worksheets"), QStringLiteral("EMPLEADOS")).get(QStringLiteral("Rows"), row).call(QStringLiteral("Delete"));
         }},
        {88, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("EMPLEADOS!B3")).call(QStringLiteral("AutoFilter"), 3, QStringLiteral("Recursos Humanos")); }},
    };
    return answers;
}

// One item on a temporary machine with the program's own exam database.
struct GradedItem {
    testing_support::TestMachine machine;
    core::ProgramState state{*machine, core::Flavour::spreadsheet()};
    engine::EngineServices services;
    std::unique_ptr<engine::xl::ExcelItems> items;
    engine::Item item;

    // Opens and answers the item; an empty text when it is ready, else why not.
    std::string prepare(const RightAnswer& right) {
        ado::registerClasses(*machine);
        machine->service<excel::Office>().install();
        excel::registerExcelClass(*machine);
        state.IdExamen = QStringLiteral("A1B2-C3D4-0042-E5F6");
        state.FechaExamen = QDate::currentDate();
        state.AnchoPantalla = 1366;
        state.AltoPantalla = 768;
        state.RutaMisDocumentos = machine->programFolder() + QStringLiteral("\\Personales\\Mis Documentos");
        machine->createFolder(state.RutaMisDocumentos);
        if (!core::AbreBasedeDatos2k7(state)) return "no exam database";
        if (!core::loadResource(state.flavour, core::kScenarios, 1000 + right.id)) return "no starting workbook yet";
        Variant rs = engine::openRecords(state, QStringLiteral("SELECT * FROM Preg WHERE ID=%1;").arg(right.id));
        const bool listed = !engine::atEnd(rs);
        if (listed) {
            item.ID = static_cast<std::int16_t>(right.id);
            item.Incisos = vb::toInteger(engine::field(rs, QStringLiteral("Incisos")));
            item.Archivo = vb::trim(vb::toText(engine::field(rs, QStringLiteral("Archivo"))));
        }
        engine::closeRecords(rs);
        if (!listed) return "no catalogue row yet";
        services.completeDefaults(state);
        items = std::make_unique<engine::xl::ExcelItems>(state, services);
        spreadsheet::installGraders(*items);
        items->AbreExcel();
        items->AbreEscenario(item.ID, item.Incisos, item.Archivo);
        if (!machine.boxes().empty()) return machine.boxes().front().prompt.toStdString();
        right.answer(state.AppOffice);
        items->ValidaEscenario(item.ID, item.Incisos, item.Archivo);
        if (grade() != item.Incisos || inspect() != item.Incisos) return "the right answer does not score every sub-item";
        return {};
    }

    std::int16_t grade() { return items->grade(item, 20).value_or(-1); }

    // The same grading with the rows handed to nobody: the branch and the
    // frame alone, without the database.
    std::int16_t inspect() {
        spreadsheet::SheetGrading g(*items, engine::GradingCall{item.ID, item.Incisos, 20, item.Archivo});
        g.writeResult = [](std::int16_t, std::int16_t, const QString&) {};
        const bool first = item.ID <= 50;
        return spreadsheet::gradeWith(g, first ? QStringLiteral("CalificaReactivo") : QStringLiteral("CalificaReactivo2"),
                                      first ? spreadsheet::firstGraderBranches() : spreadsheet::secondGraderBranches());
    }
};

void gradeItem(benchmark::State& bench, const RightAnswer& right, bool storeRows) {
    GradedItem run;
    const std::string problem = run.prepare(right);
    if (!problem.empty()) {
        bench.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : bench) benchmark::DoNotOptimize(storeRows ? run.grade() : run.inspect());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const RightAnswer& right : rightAnswers()) {
        if (!spreadsheet::firstGraderBranches().count(right.id) && !spreadsheet::secondGraderBranches().count(right.id))
            continue;
        const std::string id = std::to_string(right.id);
        // The whole grading, result rows included, as Next runs it …
        benchmark::RegisterBenchmark(("Grade/item_" + id).c_str(), [&right](benchmark::State& s) { gradeItem(s, right, true); })
            ->Unit(benchmark::kMillisecond);
        // … and the inspection alone.
        benchmark::RegisterBenchmark(("Inspect/item_" + id).c_str(), [&right](benchmark::State& s) { gradeItem(s, right, false); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

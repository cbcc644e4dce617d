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

// A formula typed into a cell with English function names.
std::function<void(const Variant&)> formula(const char* cell, const char* text) {
    const QString address = QString::fromLatin1(cell), f = QString::fromUtf8(text);
    return [address, f](const Variant& app) { app.get(QStringLiteral("Range"), address).put(QStringLiteral("Formula"), f); };
}

// Several steps of one answer, in order.
std::function<void(const Variant&)> steps(std::vector<std::function<void(const Variant&)>> all) {
    return [all](const Variant& app) {
        for (const auto& step : all) step(app);
    };
}

// A number format given to a range.
std::function<void(const Variant&)> numberFormat(const char* cells, const char* format) {
    const QString address = QString::fromLatin1(cells), f = QString::fromUtf8(format);
    return [address, f](const Variant& app) { app.get(QStringLiteral("Range"), address).put(QStringLiteral("NumberFormat"), f); };
}

const std::vector<RightAnswer>& rightAnswers() {
    static const std::vector<RightAnswer> answers = {
        {4, localFormula("K5", "=SUMAR.SI(D4:D24,\"Gerencia\",F4:F24)")},
        {10, localFormula("K10", "=CONTAR.SI(D4:D27,\"Gerencia\")")},
        {13, formula("E2", "=D2*100/B2")},
        {14, formula("E26", "=MAX(F4:F24)")},
        {15, localFormula("G3", "=SI(F3>=E3,\"CUMPLIÓ\",\"NO CUMPLIÓ\")")},
        {20, formula("E8", "=D8/B8")},
        {22, steps({localFormula("G12", "=PROMEDIO(D3:D27)"), formula("G13", "=MAX(D3:D27)"), formula("G14", "=MIN(D3:D27)")})},
        {24, formula("E2", "=(C2-B2)/B2")},
        {27, steps({formula("B5", "=B4/$H$4"), formula("C5", "=C4/$H$4"), formula("D5", "=D4/$H$4"), formula("E5", "=E4/$H$4")})},
        {30, steps({formula("F6", "=(PRECIO-COSTO)/PRECIO"), localFormula("J6", "=SI(EXISTENCIA<=REORDEN,MAXIMO-EXISTENCIA,0)")})},
        {33, localFormula("E20", "=SUMA(F3:F18)")},
        {35, steps({formula("C5", "=C4/$H$4"), formula("D5", "=D4/$H$4"), formula("E5", "=E4/$H$4")})},
        {43, steps({formula("C6", "=C4/$H$5"), formula("D6", "=D4/$H$5"), formula("E6", "=E4/$H$5")})},
        {47, localFormula("G20", "=CONTARA(G5:G18)")},
        {48, localFormula("B8", "=BUSCARV(C8,J2:O11,2,FALSO)")},
        {52, numberFormat("A4:A24", "\"QZ\"0")},
        {59,
         [](const Variant& app) {
             app.get(QStringLiteral("ActiveWorkbook"))
                 .get(QStringLiteral("Names"), QStringLiteral("NOMBRE"))
                 .put(QStringLiteral("RefersTo"), QStringLiteral("=Empleados!$B$2:$B$60"));
         }},
        {77, formula("E5", "=D5/B5")},
        {80, steps({formula("F6", "=Desarrollo!F6+Gerencia!F6"), formula("G6", "=Desarrollo!G6+Gerencia!G6")})},
        {89, numberFormat("A4:A24", "\"GD\"0")},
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

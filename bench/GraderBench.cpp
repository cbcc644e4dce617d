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

// A member of the active sheet: Shapes(key), Hyperlinks, Charts(1) ...
Variant sheetMember(const Variant& app, const char* member, const Variant& key = Variant()) {
    const Variant sheet = app.get(QStringLiteral("ActiveSheet"));
    return key.isEmpty() ? sheet.get(QString::fromLatin1(member)) : sheet.get(QString::fromLatin1(member), key);
}

// A new chart sheet of a type, name and title from a block of the active sheet.
std::function<void(const Variant&)> chartSheet(const char* block, int type, const char* name, const char* title) {
    return [=](const Variant& app) {
        app.get(QStringLiteral("Range"), QString::fromLatin1(block)).call(QStringLiteral("Select"));
        app.get(QStringLiteral("Charts")).call(QStringLiteral("Add"));
        const Variant chart = app.get(QStringLiteral("ActiveChart"));
        chart.put(QStringLiteral("ChartType"), type);
        chart.put(QStringLiteral("Name"), QString::fromUtf8(name));
        chart.put(QStringLiteral("HasTitle"), true);
        chart.get(QStringLiteral("ChartTitle")).put(QStringLiteral("Text"), QString::fromUtf8(title));
    };
}

// A hyperlink on a drawing object of the active sheet.
std::function<void(const Variant&)> linkOn(Variant shape, const char* address) {
    return [=](const Variant& app) {
        sheetMember(app, "Hyperlinks").call(QStringLiteral("Add"), sheetMember(app, "Shapes", shape), QString::fromLatin1(address));
    };
}

const std::vector<RightAnswer>& rightAnswers() {
    static const std::vector<RightAnswer> answers = {
        {4, localFormula("K5", "=SUMAR.SI(D4:D24,\"Gerencia\",F4:F24)")},
        {6, [](const Variant& app) {
             const Variant p = sheetMember(app, "Shapes", QStringLiteral("Picture 2"));
             p.put(QStringLiteral("LockAspectRatio"), 0);
             p.put(QStringLiteral("Height"), 85.05);
             p.put(QStringLiteral("Width"), 85.05);
         }},
        {10, localFormula("K10", "=CONTAR.SI(D4:D27,\"Gerencia\")")},
        {16, chartSheet("A3:B12", -4102, "Gráfico circular", "% Automóviles")},
        {18, linkOn(QStringLiteral("Picture 2"), "mailto:nomina@verandel.com.mx")},
        {19, [](const Variant& app) {
             sheetMember(app, "Shapes").call(QStringLiteral("AddPicture"), QStringLiteral("C:\\ImagenesVRN\\Agente.png"), false, true,
                                           app.get(QStringLiteral("Range"), QStringLiteral("H2")).get(QStringLiteral("Left")), 15);
         }},
        {28, chartSheet("A3:B19", 80, "Objetivo", "Objetivos Alcanzados")},
        {39, linkOn(QStringLiteral("Picture 2"), "mailto:ventas@verandel.com.mx")},
        {46, linkOn(1, "http://www.verandel.com.mx/")},
        {47, localFormula("G20", "=CONTARA(G5:G18)")},
        {48, localFormula("B8", "=BUSCARV(C8,J2:O11,2,FALSO)")},
        {55, [](const Variant& app) {
             const Variant c = sheetMember(app, "Shapes").call(QStringLiteral("AddConnector"), 1, 0, 0, 10, 10);
             const Variant f = c.get(QStringLiteral("ConnectorFormat"));
             f.call(QStringLiteral("BeginConnect"), sheetMember(app, "Shapes", QStringLiteral("9 Flowchart: Decision")), 3);
             f.call(QStringLiteral("EndConnect"), sheetMember(app, "Shapes", QStringLiteral("10 Flowchart: Connector")), 1);
             c.get(QStringLiteral("Line")).put(QStringLiteral("EndArrowheadStyle"), 2);
             c.get(QStringLiteral("Line")).put(QStringLiteral("Weight"), 3);
         }},
        {60, [](const Variant& app) { app.get(QStringLiteral("Charts"), 1).put(QStringLiteral("ChartStyle"), 32); }},
        {75, [](const Variant& app) { sheetMember(app, "Shapes", 1).get(QStringLiteral("ThreeD")).put(QStringLiteral("BevelTopType"), 3); }},
        {78, [](const Variant& app) {
             const Variant series = app.get(QStringLiteral("Charts"), 1).get(QStringLiteral("SeriesCollection"), 1);
             series.put(QStringLiteral("XValues"), app.get(QStringLiteral("Worksheets"), QStringLiteral("Estadisticas de vehículos"))
                                                       .get(QStringLiteral("Range"), QStringLiteral("B6:B10")));
             series.get(QStringLiteral("Points"), 1).put(QStringLiteral("Explosion"), 25);
         }},
        {79, [](const Variant& app) {
             const Variant chart = app.get(QStringLiteral("Charts"), 1);
             chart.call(QStringLiteral("Axes"), 1).put(QStringLiteral("ReversePlotOrder"), true);
             chart.call(QStringLiteral("Axes"), 2).get(QStringLiteral("TickLabels")).put(QStringLiteral("NumberFormat"), QStringLiteral("#,##0"));
         }},
        {83, [](const Variant& app) {
             const Variant p = sheetMember(app, "Shapes", QStringLiteral("Picture 2"));
             p.call(QStringLiteral("ScaleHeight"), 1, -1);
             p.call(QStringLiteral("ScaleWidth"), 1, -1);
         }},
        {86, [](const Variant& app) { sheetMember(app, "Shapes").call(QStringLiteral("Range"), vb::Array({1, 2})).call(QStringLiteral("Group")); }},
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

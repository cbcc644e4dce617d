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
#include "engine/spreadsheet/HelperFunctions.h"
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
#include <QStringList>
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

// A property written on a range of the active sheet.
std::function<void(const Variant&)> put(const char* range, const char* member, Variant value) {
    const QString address = QString::fromLatin1(range), name = QString::fromLatin1(member);
    return [address, name, value](const Variant& app) {
        Variant target = app.get(QStringLiteral("Range"), address);
        const QStringList path = name.split(u'.');
        for (int i = 0; i + 1 < path.size(); ++i) target = target.get(path[i]);
        target.put(path.back(), value);
    };
}

// Several steps one after another.
std::function<void(const Variant&)> steps(std::vector<std::function<void(const Variant&)>> all) {
    return [all](const Variant& app) {
        for (const auto& step : all) step(app);
    };
}

// A table of the active sheet made from a range, in a style.
std::function<void(const Variant&)> tableOf(const char* range, const char* style) {
    const QString address = QString::fromLatin1(range), name = QString::fromLatin1(style);
    return [address, name](const Variant& app) {
        app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"))
            .call(QStringLiteral("Add"), 1, app.get(QStringLiteral("Range"), address), Variant(), 1)
            .put(QStringLiteral("TableStyle"), name);
    };
}

// A member of the table of the active sheet.
std::function<void(const Variant&)> tableFlag(const char* table, const char* member, bool value) {
    const QString name = QString::fromLatin1(table), flag = QString::fromLatin1(member);
    return [name, flag, value](const Variant& app) {
        app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), name).put(flag, value);
    };
}

const std::vector<RightAnswer>& rightAnswers() {
    static const std::vector<RightAnswer> answers = {
        {4, localFormula("K5", "=SUMAR.SI(D4:D24,\"Gerencia\",F4:F24)")},
        {10, localFormula("K10", "=CONTAR.SI(D4:D27,\"Gerencia\")")},
        {47, localFormula("G20", "=CONTARA(G5:G18)")},
        {48, localFormula("B8", "=BUSCARV(C8,J2:O11,2,FALSO)")},
        {1, steps({[](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("B1:F1")).call(QStringLiteral("Merge")); },
                   put("B1:F1", "Font.Color", 65535), put("B1:F1", "Interior.Color", 12611584)})},
        {3, tableOf("A2:E27", "TableStyleDark4")},
        {26, steps({put("G4", "Font.Color", 255), put("G6", "Font.Color", 255), put("G13", "Font.Color", 255), put("G18", "Font.Color", 255),
                    put("G22", "Font.Color", 255), put("G4", "Font.Bold", true), put("G6", "Font.Bold", true), put("G13", "Font.Bold", true),
                    put("G18", "Font.Bold", true), put("G22", "Font.Bold", true)})},
        {29, steps({put("D6:E32", "Style", QStringLiteral("Currency")), put("J6:J32", "Style", QStringLiteral("Currency")),
                    put("F6:F32", "Style", QStringLiteral("Percent")), put("F6:F32", "NumberFormat", QStringLiteral("0.00%")),
                    put("G6:I32", "Style", QStringLiteral("Comma")),
                    put("H2", "NumberFormat", QStringLiteral("[$-80A]d\" de \"mmmm\" de \"yyyy;@"))})},
        {34, put("B1", "Font.Color", 255)},
        {56, tableFlag("Nomina", "ShowTotals", true)},
        {58, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("I2:I31")).get(QStringLiteral("FormatConditions")).call(QStringLiteral("Delete"));
         }},
        {61, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("A6:A18")).get(QStringLiteral("Validation")).call(QStringLiteral("Add"), 6, 1, 3, 5);
         }},
        {71, tableFlag("Tabla1", "ShowTableStyleRowStripes", false)},
        {72, tableFlag("Tabla1", "ShowTableStyleColumnStripes", true)},
        {76, [](const Variant& app) {
             const QString folder = engine::xl::themeParentFolder(vb::toText(app.get(QStringLiteral("Path"))));
             app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Theme")).get(QStringLiteral("ThemeColorScheme"))
                 .call(QStringLiteral("Load"), folder + engine::xl::themeColourFile(11));
         }},
        {81, tableOf("B5:G14", "TableStyleMedium9")},
        {85, [](const Variant& app) { app.get(QStringLiteral("ActiveSheet")).call(QStringLiteral("CircleInvalid")); }},
        {87, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("G3:G18")).get(QStringLiteral("Validation"))
                 .call(QStringLiteral("Add"), 3, 1, 1, QStringLiteral("ALCANZADO,NO ALCANZADO"));
         }},
        {90, tableOf("A2:E27", "TableStyleDark4")},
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

// Times the graders of both programs. Each item that has a grader is opened
// from its starting document as the engine opens and prepares it, answered
// right through the object model, made ready as Next makes it, and then
// graded again and again: "Grade" as Next grades (the result rows written to
// the exam database each time, in one commit), "Inspect" the same grading with the rows
// handed to nobody, and for the spreadsheet "Untouched" the grading of the
// item left as it opened. The goal is under 5 ms for any item. Items whose
// starting document or catalogue row the program does not carry yet are
// reported as skipped.
//
// The right answers are the tests' own tables (tests/spreadsheet/RightAnswers.h,
// tests/wordprocessor/CandidateAnswers.h). A spreadsheet item whose grading
// undoes the answer (it quits the application, unprotects the sheet, puts
// options back, brings answer-key sheets in) is opened and answered again
// before each grading, outside the timing; so is every word-processor item,
// whose graders close, delete or put back what they judged.
#include "core/Database.h"
#include "core/Resources.h"
#include "engine/Records.h"
#include "engine/ResultRows.h"
#include "spreadsheet/engine/ExcelItems.h"
#include "platform/ado/Ado.h"
#include "platform/excel/Office.h"
#include "platform/registry/Registry.h"
#include "platform/word/Office.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "spreadsheet/Branches.h"
#include "spreadsheet/RightAnswers.h"
#include "spreadsheet/SheetGrading.h"
#include "support/ItemRows.h"
#include "support/TestMachine.h"
#include "wordprocessor/CandidateAnswers.h"
#include "wordprocessor/grading/Branches.h"
#include "wordprocessor/grading/WordGrading.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using sheet_answers::RightAnswer;
using vb::Variant;

// One item on a temporary machine with the program's own exam database.
struct GradedItem {
    testing_support::TestMachine machine;
    core::ProgramState state{*machine, core::Flavour::spreadsheet()};
    engine::EngineServices services;
    std::unique_ptr<engine::xl::ExcelItems> items;
    engine::Item item;

    // Opens and answers the item (or, untouched, leaves it as it opens); an
    // empty text when it is ready, else why not.
    std::string prepare(const RightAnswer& right, bool untouched = false) {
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
        answer = right;
        if (untouched) {
            answer.answer = [](const Variant&) {};
            answer.files = {};
        }
        answerAgain();
        if (!machine.boxes().empty()) return machine.boxes().front().prompt.toStdString();
        if (untouched) return {};
        if (grade() != item.Incisos) return "the right answer does not score every sub-item";
        if (answer.gradingUndoesIt) answerAgain();
        if (inspect() != item.Incisos) return "the right answer does not score every sub-item";
        return {};
    }

    // A fresh application with the item opened, answered and made ready.
    void answerAgain() {
        if (state.AppOffice.isObject()) items->CierraEscenario();
        items->AbreExcel();
        items->AbreEscenario(item.ID, item.Incisos, item.Archivo);
        if (answer.files) answer.files(*machine, state.RutaMisDocumentos);
        answer.answer(state.AppOffice);
        items->ValidaEscenario(item.ID, item.Incisos, item.Archivo);
    }
    RightAnswer answer;

    // As Next grades: the rows go into the Next's one commit.
    std::int16_t grade() {
        engine::ResultCommit writes(state);
        const std::int16_t score = items->grade(item, 20).value_or(-1);
        writes.commit(item.ID);
        return score;
    }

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

void gradeItem(benchmark::State& bench, const RightAnswer& right, bool storeRows, bool untouched = false) {
    GradedItem run;
    const std::string problem = run.prepare(right, untouched);
    if (!problem.empty()) {
        bench.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : bench) {
        if (right.gradingUndoesIt) {
            bench.PauseTiming();
            run.answerAgain();
            bench.ResumeTiming();
        }
        benchmark::DoNotOptimize(storeRows ? run.grade() : run.inspect());
    }
}

// ---- The word processor ----------------------------------------------------------

// One word-processor item on a temporary machine with the program's own exam
// database.
struct GradedWordItem {
    testing_support::TestMachine machine;
    core::ProgramState state{*machine, core::Flavour::wordProcessor()};
    engine::EngineServices services;
    std::unique_ptr<wordprocessor::WordItems> items;
    engine::Item item;
    word_answers::Answer answer;

    // Opens and answers the item; an empty text when it is ready, else why not.
    std::string prepare(int id) {
        ado::registerClasses(*machine);
        machine->service<word::Office>().install();
        word::registerWordClass(*machine);
        // What the engine form's loading writes (CambiaLlaves): programmatic
        // access to the macro project is trusted.
        registry::writeDword(*machine, QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\14.0\\Word\\Security"),
                             QStringLiteral("AccessVBOM"), 1);
        testing_support::prepareItemState(machine, state);
        if (!core::AbreBasedeDatos2k7(state)) return "no exam database";
        Variant rs = engine::openRecords(state, QStringLiteral("SELECT * FROM Preg WHERE ID=%1;").arg(id));
        const bool listed = !engine::atEnd(rs);
        if (listed) {
            item.ID = static_cast<std::int16_t>(id);
            item.Incisos = vb::toInteger(engine::field(rs, "Incisos"));
            item.Archivo = vb::trim(vb::toText(engine::field(rs, "Archivo")));
            item.Recurso = vb::toInteger(engine::field(rs, "Recurso"));
        }
        engine::closeRecords(rs);
        if (!listed) return "no catalogue row yet";
        services.completeDefaults(state);
        items = std::make_unique<wordprocessor::WordItems>(state, services);
        items->instructionText = [] { return QString(); };
        items->setInstructionText = [](const QString&) {};
        wordprocessor::installGraders(*items);
        items->adjustItem(item);
        answer = word_answers::rightAnswers().at(id);
        answerAgain();
        if (!machine.boxes().empty()) return machine.boxes().front().prompt.toStdString();
        if (grade() != item.Incisos) return "the right answer does not score every sub-item";
        answerAgain();
        if (inspect() != item.Incisos) return "the right answer does not score every sub-item";
        return {};
    }

    // A fresh word processor with the item opened and answered.
    void answerAgain() {
        if (state.AppOffice.isObject() && !state.AppOffice.isNothing()) items->CierraEscenario();
        items->AbreWord();
        items->AbreEscenario(item.ID, item.Recurso, item.Archivo);
        answer(*machine, state.AppOffice);
    }

    // As Next grades: the rows go into the Next's one commit.
    std::int16_t grade() {
        engine::ResultCommit writes(state);
        const std::int16_t score = items->grade(item, 20).value_or(-1);
        writes.commit(item.ID);
        return score;
    }

    std::int16_t inspect() {
        wordprocessor::WordGrading g(*items, engine::GradingCall{item.ID, item.Incisos, 20, item.Archivo});
        g.writeResult = [](std::int16_t, std::int16_t, const QString&) {};
        const int id = item.ID;
        if (id <= 50) return wordprocessor::gradeWith(g, "CalificaReactivo", wordprocessor::firstGraderBranches());
        if (id <= 100) return wordprocessor::gradeWith(g, "CalificaReactivo2", wordprocessor::secondGraderBranches());
        return wordprocessor::gradeWith(g, "CalificaReactivo3", wordprocessor::thirdGraderBranches());
    }
};

void gradeWordItem(benchmark::State& bench, int id, bool storeRows) {
    GradedWordItem run;
    const std::string problem = run.prepare(id);
    if (!problem.empty()) {
        bench.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : bench) {
        bench.PauseTiming();
        run.answerAgain();
        bench.ResumeTiming();
        benchmark::DoNotOptimize(storeRows ? run.grade() : run.inspect());
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const RightAnswer& right : sheet_answers::rightAnswers()) {
        if (!spreadsheet::firstGraderBranches().count(right.id) && !spreadsheet::secondGraderBranches().count(right.id))
            continue;
        const std::string id = std::to_string(right.id);
        // The whole grading, result rows included, as Next runs it …
        benchmark::RegisterBenchmark(("Grade/item_" + id).c_str(), [&right](benchmark::State& s) { gradeItem(s, right, true); })
            ->Unit(benchmark::kMillisecond);
        // … the inspection alone …
        benchmark::RegisterBenchmark(("Inspect/item_" + id).c_str(), [&right](benchmark::State& s) { gradeItem(s, right, false); })
            ->Unit(benchmark::kMillisecond);
        // … and the grading of the item left as it opened.
        benchmark::RegisterBenchmark(("Untouched/item_" + id).c_str(), [&right](benchmark::State& s) { gradeItem(s, right, true, true); })
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [id, answer] : word_answers::rightAnswers()) {
        if (!wordprocessor::allBranches().count(id)) continue;
        const std::string name = std::to_string(id);
        benchmark::RegisterBenchmark(("GradeWord/item_" + name).c_str(), [item = id](benchmark::State& s) { gradeWordItem(s, item, true); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("InspectWord/item_" + name).c_str(), [item = id](benchmark::State& s) { gradeWordItem(s, item, false); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

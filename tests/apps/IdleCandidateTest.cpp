// A candidate who answers nothing: both programs, both kinds of test, driven
// through their own wiring with the shipped catalogue from the splash to the
// results, pressing Next on every item without touching it. Only items that
// can be graded are drawn, so no row is right, the score is 0 and the results
// screen does not congratulate; the backup and the history line say the same.
// An item whose starting document cannot be written is recorded as not solved
// after one box, also when it is the last item of the test.
#include "ProgramWalk.h"
#include "RunningProgramTest.h"
#include "core/Resources.h"
#include "engine/ResultRows.h"
#include "engine/ShellWindows.h"
#include "shell/Results.h"
#include "spreadsheet/Branches.h"
#include "spreadsheet/SheetGrading.h"
#include "wordprocessor/engine/WordItems.h"
#include "wordprocessor/grading/Branches.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

using testing_support::StoredRow;

struct IdleCase {
    bool spreadsheet = true;
    bool training = false;
    // 0: every item the draw may take (all quotas raised); else the seed of the draw.
    std::uint64_t seed = 0;
};

std::string caseName(const ::testing::TestParamInfo<IdleCase>& info) {
    const IdleCase& c = info.param;
    return std::string(c.spreadsheet ? "Hojalba" : "Textalba") + (c.training ? "Training" : "Simulation") +
           (c.seed ? "Seed" + std::to_string(c.seed) : "EveryItem");
}

// What may be drawn, decided apart from the engine: a grader branch and the
// starting document carried (the word processor never draws 67).
bool gradableItem(bool spreadsheet, int id, int recurso) {
    if (spreadsheet)
        return (spreadsheet::firstGraderBranches().count(id) || spreadsheet::secondGraderBranches().count(id)) &&
               core::carriesResource(core::Flavour::spreadsheet(), core::kScenarios, 1000 + id);
    return id != 67 && wordprocessor::allBranches().count(id) &&
           core::carriesResource(core::Flavour::wordProcessor(), core::kScenarios,
                                 wordprocessor::startingDocumentResource(id, recurso));
}

class IdleCandidateTest : public testing_support::RunningProgramTest, public ::testing::WithParamInterface<IdleCase> {
protected:
    IdleCandidateTest()
        : RunningProgramTest(GetParam().spreadsheet ? core::Flavour::spreadsheet() : core::Flavour::wordProcessor()) {}

    void SetUp() override {
        RunningProgramTest::SetUp();
        if (GetParam().seed) {
            auto generator = std::make_shared<std::mt19937_64>(GetParam().seed);
            vb::rt().setRandomSource([generator] { return double((*generator)() >> 11) * (1.0 / 9007199254740992.0); });
        }
    }

    // The ids of the catalogue that the draw may take.
    QSet<int> gradableIds() {
        QSet<int> out;
        vb::Variant rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM Preg;"));
        while (!engine::atEnd(rs)) {
            const vb::Variant recurso = engine::field(rs, QStringLiteral("Recurso"));
            const int id = vb::toLong(engine::field(rs, QStringLiteral("ID")));
            if (gradableItem(GetParam().spreadsheet, id, recurso.isNull() ? 0 : vb::toLong(recurso))) out << id;
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return out;
    }
};

TEST_P(IdleCandidateTest, NothingAnsweredScoresZero) {
    const IdleCase c = GetParam();
    QSet<int> gradable;
    engine::FrmMotordeReactivos* form = testing_support::walkToEngine(screens(), tm, c.training, [&] {
        gradable = gradableIds();
        if (!c.seed) testing_support::raiseQuotasToEveryItem(s(), c.training);
    });
    ASSERT_NE(form, nullptr);
    const std::size_t startBoxes = tm.boxes().size();
    ASSERT_EQ(startBoxes, 1u) << tm.boxes().back().prompt.toStdString();

    const QMap<int, int> drawn = testing_support::drawnItems(s());
    ASSERT_FALSE(drawn.isEmpty());
    for (int id : drawn.keys()) EXPECT_TRUE(gradable.contains(id)) << "item " << id << " cannot be graded but was drawn";
    if (!c.seed) {
        EXPECT_EQ(QSet<int>(drawn.keyBegin(), drawn.keyEnd()), gradable) << "every gradable item is drawn";
    }

    QList<int> served;
    while (!form->isUnloaded() && served.size() <= drawn.size()) {
        served << form->ReactivoActual().ID;
        form->CmdNext_Click();
        ASSERT_EQ(tm.boxes().size(), startBoxes) << "item " << served.last() << ": " << tm.boxes().back().prompt.toStdString();
    }
    ASSERT_TRUE(form->isUnloaded());
    EXPECT_EQ(QSet<int>(served.begin(), served.end()), QSet<int>(drawn.keyBegin(), drawn.keyEnd()));
    EXPECT_EQ(served.size(), drawn.size()) << "each item is served once";

    const std::vector<StoredRow> rows = testing_support::storedRows(s());
    int subItems = 0;
    for (int n : drawn) subItems += n;
    EXPECT_EQ(int(rows.size()), subItems);
    for (const StoredRow& r : rows) {
        EXPECT_EQ(r.status, QStringLiteral("Incorrecto")) << "item " << r.idPregunta << "." << r.inciso << " left untouched";
        EXPECT_FALSE(r.resultado.isEmpty()) << "item " << r.idPregunta << "." << r.inciso;
        EXPECT_NE(r.resultado, engine::kUnopenedItemText) << "item " << r.idPregunta << " did not open";
    }

    // The backup holds the same rows, none of them right.
    const QStringList backup = testing_support::decodedBackup(tm, s());
    ASSERT_EQ(backup.size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(backup[qsizetype(i)], rows[i].fields.join(QLatin1Char(';')));
        EXPECT_TRUE(rows[i].fields.contains(QStringLiteral("Incorrecto")));
        EXPECT_FALSE(rows[i].fields.contains(QStringLiteral("Correcto")));
    }

    shell::FrmResultados* results = screens().find<shell::FrmResultados>();
    ASSERT_NE(results, nullptr);
    results->Tmr1_Timer();
    EXPECT_EQ(s().Puntaje, 0);
    EXPECT_EQ(results->LblPun->text(), QStringLiteral("Puntuación: 0"));
    EXPECT_EQ(results->Lblmsg->text(), shell::scoreMessage(0));
    EXPECT_FALSE(results->Lblmsg->text().contains(QStringLiteral("FELICIDADES")));
    const QStringList history = vb::fromAnsi(tm.readFile(shell::historyPath(s()))).trimmed().split(QStringLiteral("; "));
    ASSERT_EQ(history.size(), 6) << history.join("|").toStdString();
    EXPECT_EQ(history[0], s().IdExamen);
    EXPECT_EQ(history[2], c.spreadsheet ? QStringLiteral("2") : QStringLiteral("5"));
    EXPECT_EQ(history[3], QStringLiteral("0"));
}

std::vector<IdleCase> idleCases() {
    std::vector<IdleCase> out;
    for (bool spreadsheet : {true, false})
        for (bool training : {false, true}) {
            for (std::uint64_t seed : {1u, 2u, 3u}) out.push_back({spreadsheet, training, seed});
            if (training) out.push_back({spreadsheet, training, 0});
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, IdleCandidateTest, ::testing::ValuesIn(idleCases()), caseName);

// ---- An item whose starting document is missing --------------------------

class MissingDocumentTest : public testing_support::RunningProgramTest, public ::testing::WithParamInterface<bool> {
protected:
    MissingDocumentTest() : RunningProgramTest(GetParam() ? core::Flavour::spreadsheet() : core::Flavour::wordProcessor()) {}
};

// The last item's starting document is not written (as if the program did not
// carry it): its opening tells the candidate once, and Next records every
// sub-item as not solved and ends the test without another box.
TEST_P(MissingDocumentTest, IsRecordedAsNotSolvedAfterOneBox) {
    const bool spreadsheetProgram = GetParam();
    // The resource number whose writing is skipped (0: none).
    auto missing = std::make_shared<int>(0);
    screens().makeEngine = [missing, spreadsheetProgram](shell::Screens& sc) -> shell::ShellForm* {
        engine::EngineServices services;
        engine::useShellWindows(services, sc);
        core::ProgramState* st = &sc.state;
        services.GeneraRecursos = [st, missing](int resource, const QString& path) {
            if (resource == *missing) return;
            core::GeneraRecursos(*st, resource, path);
        };
        if (spreadsheetProgram) return spreadsheet::makeEngine(sc, std::move(services));
        return wordprocessor::makeEngine(sc, std::move(services));
    };
    engine::FrmMotordeReactivos* form = testing_support::walkToEngine(screens(), tm, false, [] {});
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(tm.boxes().size(), 1u);

    // The item served last: the drawn row with the highest number, and the
    // number its opening gives the resource writer.
    int lastId = 0, lastNo = 0, lastResource = 0;
    vb::Variant rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM Preg WHERE Ini=1;"));
    while (!engine::atEnd(rs)) {
        const int no = vb::toLong(engine::field(rs, QStringLiteral("No")));
        if (no > lastNo) {
            lastNo = no;
            lastId = vb::toLong(engine::field(rs, QStringLiteral("ID")));
            const vb::Variant recurso = engine::field(rs, QStringLiteral("Recurso"));
            lastResource = spreadsheetProgram || lastId <= 99
                               ? lastId
                               : wordprocessor::startingDocumentResource(lastId, recurso.isNull() ? 0 : vb::toLong(recurso));
        }
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    ASSERT_GT(lastNo, 1);

    const std::size_t boxes = tm.boxes().size();
    while (!form->isUnloaded() && form->ReactivoActual().No < lastNo - 1) {
        form->CmdNext_Click();
        ASSERT_EQ(tm.boxes().size(), boxes) << tm.boxes().back().prompt.toStdString();
    }
    ASSERT_FALSE(form->isUnloaded());
    *missing = lastResource;
    form->CmdNext_Click();
    ASSERT_EQ(form->ReactivoActual().ID, lastId);
    ASSERT_EQ(tm.boxes().size(), boxes + 1) << "the candidate is told once that the item did not open";
    form->CmdNext_Click();
    EXPECT_EQ(tm.boxes().size(), boxes + 1) << "Next goes on without another box";
    EXPECT_TRUE(form->isUnloaded());

    int rowsOfLast = 0;
    for (const StoredRow& r : testing_support::storedRows(s())) {
        if (r.idPregunta != lastId) continue;
        ++rowsOfLast;
        EXPECT_EQ(r.resultado, engine::kUnopenedItemText);
        EXPECT_EQ(r.status, QStringLiteral("Incorrecto"));
    }
    EXPECT_EQ(rowsOfLast, testing_support::drawnItems(s()).value(lastId));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, MissingDocumentTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Hojalba" : "Textalba"); });

}  // namespace

// The two spreadsheet graders' frame: dispatch by id, right rows for ids
// without a branch, the error path under each grader's name, and the
// message of an item that could not be graded.
#include "engine/ItemEngine.h"
#include "spreadsheet/engine/ExcelItems.h"
#include "runtime/Error.h"
#include "core/ErrorReporting.h"
#include "spreadsheet/Branches.h"
#include "spreadsheet/SheetGrading.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace spreadsheet;

// The fixture wires ExcelItems to a test machine and program state with no spreadsheet
// application. Branches that reach the workbook therefore raise error 91, as a test below shows.
class GradersFrameTest : public ::testing::Test {
protected:
    // Members are built in declaration order. The machine comes before state, which takes it, and
    // state and services come before items, which takes both; reordering the fields would pass
    // unbuilt objects.
    GradersFrameTest() : state(*machine, core::Flavour::spreadsheet()), items(state, services) {
        services.showCurtain = [this] { ++curtainShows; };
        services.completeDefaults(state);
    }
    // run grades one item under the given grader name and branch table. Each written row is
    // captured as "item/sub-item/text", so a right sub-item 2 of item 95 becomes "95/2/".
    std::int16_t run(int id, int incisos, const QString& name, const SheetBranches& branches) {
        SheetGrading g(items, engine::GradingCall{static_cast<std::int16_t>(id), static_cast<std::int16_t>(incisos), 20,
                                                  QStringLiteral("EC07Q%1").arg(id)});
        g.writeResult = [this](std::int16_t i, std::int16_t k, const QString& text) {
            rows << QStringLiteral("%1/%2/%3").arg(i).arg(k).arg(text);
        };
        return gradeWith(g, name, branches);
    }
    // The log is read back as Latin-1 from the test machine's file at the state's log path.
    QString log() const { return QString::fromLatin1(machine.readFile(core::logPath(state))); }

    testing_support::TestMachine machine;
    core::ProgramState state;
    engine::EngineServices services;
    engine::xl::ExcelItems items;
    int curtainShows = 0;
    QStringList rows;
};

// Item 95 has no branch in the second grader's table, whose ids stop at 90. Every sub-item still
// gets a right row and the curtain shows once, yet the returned score is 0.
TEST_F(GradersFrameTest, SecondGraderIdWithoutBranchWritesRightRows) {
    EXPECT_EQ(run(95, 3, QStringLiteral("CalificaReactivo2"), secondGraderBranches()), 0);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("95/1/"), QStringLiteral("95/2/"), QStringLiteral("95/3/")}));
    EXPECT_EQ(curtainShows, 1);
}

TEST_F(GradersFrameTest, BranchReachesTheWorkbookThroughTheApplication) {
    // No application: the first read raises 91 (object not set), which takes
    // the error path of the grader named.
    SheetBranches branches{{47, [](SheetGrading& g) { g.range(QStringLiteral("G20")).get(QStringLiteral("Value")); }}};
    // The error path writes no row and does not show the curtain, and the call still returns 0.
    EXPECT_EQ(run(47, 1, QStringLiteral("CalificaReactivo"), branches), 0);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(curtainShows, 0);
    EXPECT_TRUE(log().contains(QStringLiteral("; 91; ")));
    EXPECT_TRUE(log().contains(QStringLiteral("FrmMotordeReactivos; CalificaReactivo; 64; 0"))) << log().toStdString();
}

// A branch that catches the error itself and calls fail writes the not-graded message as its row.
// The row shows (5), while notGradedMessage puts the number in apostrophes as TextHelpers shows,
// so the written text has them removed.
TEST_F(GradersFrameTest, LocalErrorLabelWritesTheNotGradedMessage) {
    SheetBranches branches{{56, [](SheetGrading& g) {
                                try {
                                    vb::raise(5, QStringLiteral("Llamada a procedimiento no válida"));
                                } catch (const vb::Error& e) {
                                    g.fail(1, notGradedMessage(e.number(), e.description()));
                                }
                            }}};
    EXPECT_EQ(run(56, 1, QStringLiteral("CalificaReactivo2"), branches), 0);
    EXPECT_EQ(rows, QStringList{QStringLiteral("56/1/Se provoco el error No (5) Llamada a procedimiento no válida . Por lo "
                                               "tanto este ejercicio no se evalúa.")});
}

// Ids 1 to 50 go to CalificaReactivo and 51 to 100 to CalificaReactivo2. Ids 0, 101 and 150 give
// an empty optional and call neither grader, as the called list proves.
TEST_F(GradersFrameTest, DispatchByIdRange) {
    QStringList called;
    items.CalificaReactivo = [&](engine::xl::ExcelItems&, std::int16_t id, std::int16_t, std::int16_t, const QString&) {
        called << QStringLiteral("1:%1").arg(id);
        return std::int16_t(1);
    };
    items.CalificaReactivo2 = [&](engine::xl::ExcelItems&, std::int16_t id, std::int16_t, std::int16_t, const QString&) {
        called << QStringLiteral("2:%1").arg(id);
        return std::int16_t(2);
    };
    for (int id : {0, 1, 50, 51, 100, 101, 150}) {
        engine::Item item;
        item.ID = static_cast<std::int16_t>(id);
        const auto score = items.grade(item, 20);
        if (id >= 1 && id <= 100)
            EXPECT_EQ(score, id <= 50 ? 1 : 2) << id;
        else
            EXPECT_FALSE(score.has_value()) << id;
    }
    EXPECT_EQ(called, (QStringList{QStringLiteral("1:1"), QStringLiteral("1:50"), QStringLiteral("2:51"),
                                   QStringLiteral("2:100")}));
}

// errorOf returns the number an action raised, or 0 when none was raised, and withErrorLabel hands
// a raised error to its handler. Through notGradedLabel, error 9 writes the given text while error
// 13 writes the generic not-graded message. Only two rows are stored, so item 72's earlier pass
// leaves no row of its own.
TEST_F(GradersFrameTest, ErrorsAsAnswersAndLocalLabels) {
    SheetBranches branches{{71, [](SheetGrading& g) {
                                EXPECT_EQ(g.errorOf([] { vb::raise(1004); }), 1004);
                                EXPECT_EQ(g.errorOf([] {}), 0);
                                g.withErrorLabel([] { vb::raise(9); },
                                                 [&](const vb::Error& e) { g.notGradedLabel(e, QStringLiteral("No existe la tabla")); });
                            }},
                           {72, [](SheetGrading& g) {
                                g.pass();
                                g.withErrorLabel([] { vb::raise(13); },
                                                 [&](const vb::Error& e) { g.notGradedLabel(e, QStringLiteral("No existe la tabla")); });
                            }}};
    EXPECT_EQ(run(71, 1, QStringLiteral("CalificaReactivo2"), branches), 0);
    EXPECT_EQ(run(72, 1, QStringLiteral("CalificaReactivo2"), branches), 0);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("71/1/No existe la tabla"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("72/1/Se provoco el error No (13) "))) << rows[1].toStdString();
}

// gatherBranches joins the groups into one table. It throws logic_error on an id given twice, an
// id outside the grader's range, or an empty branch.
TEST(SheetBranchTables, GroupsJoinOnceIntoEachGradersRange) {
    const SheetBranch any = [](SheetGrading&) {};
    const SheetBranches joined = gatherBranches({{{4, any}, {10, any}}, {{47, any}}}, 1, 50);
    EXPECT_EQ(joined.size(), 3u);
    EXPECT_THROW(gatherBranches({{{4, any}}, {{4, any}}}, 1, 50), std::logic_error);
    EXPECT_THROW(gatherBranches({{{51, any}}}, 1, 50), std::logic_error);
    EXPECT_THROW(gatherBranches({{{30, any}}}, 51, 90), std::logic_error);
    EXPECT_THROW(gatherBranches({{{12, SheetBranch()}}}, 1, 50), std::logic_error);
    // The program's own tables are built without a fault, once.
    EXPECT_EQ(&firstGraderBranches(), &firstGraderBranches());
    // The same address on each call shows the table is built once. Its ids lie in 1 to 50 and the
    // second table's in 51 to 90, and each item of this group has exactly one branch.
    for (const auto& [id, branch] : firstGraderBranches()) EXPECT_TRUE(id >= 1 && id <= 50) << id;
    for (const auto& [id, branch] : secondGraderBranches()) EXPECT_TRUE(id >= 51 && id <= 90) << id;
    for (int id : {4, 10, 47, 48}) EXPECT_EQ(firstGraderBranches().count(id), 1u) << id;
}

TEST(SheetIdioms, TextHelpers) {
    // withoutParentheses drops every parenthesis, so =SUM(A1:A3)*(2) becomes =SUMA1:A3*2.
    EXPECT_EQ(withoutParentheses(QStringLiteral("=SUM(A1:A3)*(2)")), QStringLiteral("=SUMA1:A3*2"));
    EXPECT_EQ(notGradedMessage(9, QStringLiteral("Subíndice fuera del intervalo")),
              QStringLiteral("Se provoco el error No ('9') Subíndice fuera del intervalo . Por lo tanto este ejercicio no se evalúa."));
}

}  // namespace

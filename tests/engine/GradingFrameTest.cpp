// The grading frame: head, dispatch, epilogue and error path.
#include "engine/GradingFrame.h"
#include "runtime/Error.h"
#include "core/ErrorReporting.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

namespace {

using namespace engine;

// One row as the frame hands it to writeResult: the item's id, the sub-item's number counted from
// 1, and the feedback text after cleaning, where empty text means the sub-item is right.
struct Row {
    int id;
    int inciso;
    QString text;
};

// Each test gets a fresh test machine, a spreadsheet-flavour program state and engine services
// whose two curtain hooks record only whether the curtain is up and how often it was shown.
class GradingFrameTest : public ::testing::Test {
protected:
    // curtainUp starts true, so a test can tell when the frame lowers the curtain and whether it
    // raises it again; both hooks are set before completeDefaults is given the state.
    GradingFrameTest() : state(*machine, core::Flavour::spreadsheet()) {
        services.showCurtain = [this] {
            curtainUp = true;
            ++curtainShows;
        };
        services.unloadCurtain = [this] { curtainUp = false; };
        services.completeDefaults(state);
    }

    // grade builds an ItemGrading for item `id` with `incisos` sub-items and runs the frame under
    // `name`, returning the score. Rows land in `rows`, except the write whose sub-item equals
    // failWriteAt, which raises 3251 instead. For example, failWriteAt = 2 with three sub-items
    // stores row 1, and then the write of row 2 fails.
    std::int16_t grade(int id, int incisos, const BranchTable& branches,
                       const QString& name = QStringLiteral("CalificaReactivo")) {
        ItemGrading g(state, services, GradingCall{static_cast<std::int16_t>(id), static_cast<std::int16_t>(incisos), 20,
                                                   QStringLiteral("EC07Q01")});
        g.writeResult = [this](std::int16_t i, std::int16_t k, const QString& text) {
            if (failWriteAt == k) vb::raise(3251, QStringLiteral("write refused"));
            rows.push_back({i, k, text});
        };
        return runGradingFrame(g, name, branches);
    }

    // Reads the error log from the test machine's disk as Latin-1; error-path tests look for the
    // line "; number; description; form; procedure; 64; 0" in it.
    QString log() const { return QString::fromLatin1(machine.readFile(core::logPath(state))); }

    testing_support::TestMachine machine;
    core::ProgramState state;
    EngineServices services;
    bool curtainUp = true;
    int curtainShows = 0;
    // -1 fails no write, since sub-items are numbered from 1.
    int failWriteAt = -1;
    std::vector<Row> rows;
};

// The branch is chosen by the item id. Passing gives one empty row and a score of 1, the curtain
// goes back up, and the frame's name stays in ProcedimientoActual.
TEST_F(GradingFrameTest, RightBranchWritesOneCorrectRowAndScoresOne) {
    BranchTable t{{47, [](ItemGrading& g) { g.pass(); }}};
    EXPECT_EQ(grade(47, 1, t), 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 47);
    EXPECT_EQ(rows[0].inciso, 1);
    EXPECT_TRUE(rows[0].text.isEmpty());
    EXPECT_TRUE(curtainUp);
    EXPECT_EQ(state.ProcedimientoActual, QStringLiteral("CalificaReactivo"));
}

// The curtain is down while the branch runs and is shown exactly once afterwards.
TEST_F(GradingFrameTest, CurtainIsDownWhileTheBranchRuns) {
    bool downDuringBranch = false;
    BranchTable t{{3, [&](ItemGrading&) { downDuringBranch = !curtainUp; }}};
    grade(3, 1, t);
    EXPECT_TRUE(downDuringBranch);
    EXPECT_EQ(curtainShows, 1);
}

// As the expectations show, cleaning removes apostrophes and BEL characters, trims outer blanks
// and turns CR LF into {ENTER}. " 'A1' \a mal" loses its ' and \a to give " A1  mal", then trims
// to "A1  mal". The score still counts both sub-items as failed, so it is 0 even though row 2 is
// stored empty.
TEST_F(GradingFrameTest, FeedbackIsCleanedBeforeItIsStored) {
    BranchTable t{{6, [](ItemGrading& g) {
                       g.fail(1, QStringLiteral(" 'A1' \a mal\r\nhecho "));
                       g.fail(2, QStringLiteral("  ' \a "));
                   }}};
    EXPECT_EQ(grade(6, 2, t), 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, QStringLiteral("A1  mal{ENTER}hecho"));
    EXPECT_EQ(rows[1].text, QString());  // blanks, apostrophes and BEL only: stored empty, so right
}

// append joins its text onto the failed sub-item's text with no separator; only sub-item 1 passes,
// so the score is 1.
TEST_F(GradingFrameTest, AppendedFaultsShareTheSubItemText) {
    BranchTable t{{1, [](ItemGrading& g) {
                       g.fail(2, QStringLiteral("Primero. "));
                       g.append(2, QStringLiteral("Segundo."));
                       g.pass(1);
                   }}};
    EXPECT_EQ(grade(1, 2, t), 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, QStringLiteral("Primero. Segundo."));
}

// When no branch matches id 95, the frame still writes one empty row per sub-item, numbered 1 to
// 3, but scores 0.
TEST_F(GradingFrameTest, IdWithoutBranchWritesRightRowsAndScoresZero) {
    EXPECT_EQ(grade(95, 3, {}, QStringLiteral("CalificaReactivo2")), 0);
    ASSERT_EQ(rows.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rows[k].id, 95);
        EXPECT_EQ(rows[k].inciso, k + 1);
        EXPECT_TRUE(rows[k].text.isEmpty());
    }
}

// An error inside the branch writes no rows, leaves the curtain down and never shown, and opens no
// message box. The only trace is the log line with the error's number, description, form and
// procedure.
TEST_F(GradingFrameTest, ErrorInBranchIsLoggedWithoutBoxAndWritesNoRows) {
    BranchTable t{{12, [](ItemGrading&) { vb::raise(1004, QStringLiteral("Error definido por la aplicación")); }}};
    EXPECT_EQ(grade(12, 1, t), 0);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(curtainUp);
    EXPECT_EQ(curtainShows, 0);
    EXPECT_TRUE(machine.boxes().empty());
    EXPECT_TRUE(log().contains(
        QStringLiteral("; 1004; Error definido por la aplicación; FrmMotordeReactivos; CalificaReactivo; 64; 0")))
        << log().toStdString();
}

// The score already reached (1 after pass(1)) is returned even on the error path, which writes no
// rows.
TEST_F(GradingFrameTest, ErrorAfterAScoreReturnsTheScoreReached) {
    BranchTable t{{1, [](ItemGrading& g) {
                       g.pass(1);
                       vb::raise(13);
                   }}};
    EXPECT_EQ(grade(1, 2, t, QStringLiteral("CalificaReactivo2")), 1);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(log().contains(QStringLiteral("; 13; ")));
    EXPECT_TRUE(log().contains(QStringLiteral("; CalificaReactivo2; 64; 0")));
}

// The feedback table holds entries 0 to 10. Row 11 touches entry 11, which raises 9 after ten rows
// are written and sends the call to the error path with score 0.
TEST_F(GradingFrameTest, MoreThanTenSubItemsWritesTenRowsThenTakesTheErrorPath) {
    EXPECT_EQ(grade(20, 11, {}), 0);
    EXPECT_EQ(rows.size(), 10u);
    EXPECT_TRUE(log().contains(QStringLiteral("; 9; ")));
}

// The branch leaves its ignore scope open, so the epilogue skips the failing rows 11 and 12, logs
// nothing and raises the curtain again.
TEST_F(GradingFrameTest, ErrorsLeftIgnoredSkipFailingStatementsOfTheEpilogue) {
    BranchTable t{{55, [](ItemGrading& g) {
                       IgnoredErrors errors = g.ignoreErrors();
                       errors.attempt([] { vb::raise(1004); });
                       g.fail(1, QStringLiteral("mal"));
                   }}};
    EXPECT_EQ(grade(55, 12, t), 0);
    // Rows above 10 are skipped instead of ending the call.
    EXPECT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].text, QStringLiteral("mal"));
    EXPECT_TRUE(curtainUp);
    EXPECT_FALSE(log().contains(QStringLiteral("CalificaReactivo")));
}

// In the first half, the refused write of row 2 ends the call with one row stored. In the second
// half, the branch only turns ignoring on, so row 2 is skipped and row 3 is still written, leaving
// rows 1 and 3.
TEST_F(GradingFrameTest, FailingRowWriteEndsTheCallUnlessErrorsAreIgnored) {
    failWriteAt = 2;
    EXPECT_EQ(grade(30, 3, {}), 0);
    EXPECT_EQ(rows.size(), 1u);

    rows.clear();
    BranchTable t{{30, [](ItemGrading& g) { g.ignoreErrors(); }}};
    grade(30, 3, t);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].inciso, 3);
}

// With zero sub-items, pass() alone still scores 1 and no row is written.
TEST_F(GradingFrameTest, NoSubItemsWritesNoRows) {
    BranchTable t{{2, [](ItemGrading& g) { g.pass(); }}};
    EXPECT_EQ(grade(2, 0, t), 1);
    EXPECT_TRUE(rows.empty());
}

TEST_F(GradingFrameTest, ScoreCountsSubItemsRightAtTheEnd) {
    // A sub-item first passed and then failed no longer counts; one failed
    // and then passed does.
    BranchTable t{{1, [](ItemGrading& g) {
                       g.pass(1);
                       g.fail(1, QStringLiteral("Errores en la celda (G22)"));
                       g.fail(2, QStringLiteral("mal"));
                       // pass clears the feedback that sub-item 2 had, so its row is stored empty.
                       g.pass(2);
                       g.pass(3);
                       // Appending to the passed sub-item 3 gives it text and drops it from the
                       // score, so score() counts only sub-item 2.
                       g.append(3, QStringLiteral("Otra falta"));
                       EXPECT_FALSE(g.passed(1));
                       EXPECT_TRUE(g.passed(2));
                       EXPECT_EQ(g.score(), 1);
                   }}};
    EXPECT_EQ(grade(1, 3, t), 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, QStringLiteral("Errores en la celda (G22)"));
    EXPECT_EQ(rows[1].text, QString());
    EXPECT_EQ(rows[2].text, QStringLiteral("Otra falta"));
}

TEST_F(GradingFrameTest, IgnoredErrorsCoverStatementsAndConditionsAlike) {
    // Cleared first, so the closing check that the process-wide error is still 0 shows the
    // branch's errors never reached it.
    vb::err().clear();
    BranchTable t{{4, [](ItemGrading& g) {
                       IgnoredErrors errors = g.ignoreErrors();
                       // A failing statement is skipped; one that gives a value
                       // gives the empty value.
                       errors.attempt([] { vb::raise(1004); });
                       EXPECT_EQ(g.lastError(), 1004);
                       // A failing attempt that should give a value gives a default-constructed
                       // one, here an empty QString, and still records the error number.
                       const QString read = errors.attempt([]() -> QString { vb::raise(9); });
                       EXPECT_TRUE(read.isEmpty());
                       EXPECT_EQ(g.lastError(), 9);
                       EXPECT_EQ(errors.attempt([] { return 7; }), 7);
                       // A failing condition takes its true branch.
                       EXPECT_TRUE(errors.when([]() -> bool { vb::raise(13); }));
                       EXPECT_EQ(g.lastError(), 13);
                       EXPECT_EQ(g.lastErrorDescription(), vb::defaultDescription(13));
                       EXPECT_FALSE(errors.when([] { return false; }));
                       g.clearError();
                       EXPECT_EQ(g.lastError(), 0);
                       // Ending the scope clears the error; from then on a
                       // failing condition ends the branch.
                       errors.attempt([] { vb::raise(5); });
                       // end also clears the last error; after it, the raising condition below
                       // ends the branch, so the second fail never runs and the error path writes
                       // no rows.
                       errors.end();
                       EXPECT_EQ(g.lastError(), 0);
                       g.fail(1, QStringLiteral("alcanzado"));
                       errors.when([]() -> bool { vb::raise(1004, QStringLiteral("rechazado")); });
                       g.fail(1, QStringLiteral("no alcanzado"));
                   }}};
    EXPECT_EQ(grade(4, 1, t), 0);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(log().contains(QStringLiteral("; 1004; rechazado; FrmMotordeReactivos; CalificaReactivo; 64; 0")))
        << log().toStdString();
    // The process-wide error object is not involved.
    EXPECT_EQ(vb::err().number(), 0);
}

// A raise outside attempt/when ends the branch even with ignoring on. The rows are still written
// (kNotSolved for sub-item 1), nothing is logged and the curtain comes back up.
TEST_F(GradingFrameTest, AStatementOutsideTheStretchHelpersEndsTheBranchButNotTheRows) {
    bool afterwards = false;
    BranchTable t{{4, [&](ItemGrading& g) {
                       g.notSolved();
                       g.ignoreErrors();
                       vb::raise(1004);
                       afterwards = true;
                   }}};
    EXPECT_EQ(grade(4, 1, t), 0);
    EXPECT_FALSE(afterwards);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, kNotSolved);
    EXPECT_TRUE(curtainUp);
    EXPECT_FALSE(log().contains(QStringLiteral("CalificaReactivo")));
}

TEST_F(GradingFrameTest, IgnoringErrorsStartsWithNoLastError) {
    BranchTable t{{9, [](ItemGrading& g) {
                       // errorOf runs the call, returns its error number (0 if none) and sets
                       // lastError; ignoreErrors then resets lastError to 0.
                       EXPECT_EQ(g.errorOf([] { vb::raise(438); }), 438);
                       EXPECT_EQ(g.lastError(), 438);
                       g.ignoreErrors();
                       EXPECT_EQ(g.lastError(), 0);
                       EXPECT_EQ(g.errorOf([] {}), 0);
                       g.pass();
                   }}};
    EXPECT_EQ(grade(9, 1, t), 1);
    ASSERT_EQ(rows.size(), 1u);
}

TEST_F(GradingFrameTest, ErrorOfRecordsWithTheHandlerArmed) {
    // errorOf never lets the error through, whatever the mode.
    BranchTable t{{71, [](ItemGrading& g) {
                       // Errors are not ignored here, yet errorOf still catches the 9 and the
                       // branch goes on to fail sub-item 1.
                       EXPECT_FALSE(g.errorsIgnored());
                       EXPECT_EQ(g.errorOf([] { vb::raise(9); }), 9);
                       g.fail(1, QStringLiteral("No existe la tabla"));
                   }}};
    EXPECT_EQ(grade(71, 1, t, QStringLiteral("CalificaReactivo2")), 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, QStringLiteral("No existe la tabla"));
}

TEST_F(GradingFrameTest, NamedUsesOfTheScopeLeaveTheModeAsTheyFoundIt) {
    BranchTable t{{46, [](ItemGrading& g) {
                       IgnoredErrors errors = g.ignoreErrors();
                       // One statement read for its error inside an open scope:
                       // errors are still ignored afterwards.
                       EXPECT_EQ(g.errorOf([] { vb::raise(1004); }), 1004);
                       EXPECT_TRUE(g.errorsIgnored());
                       EXPECT_EQ(g.lastError(), 1004);
                       errors.end();
                       EXPECT_FALSE(g.errorsIgnored());
                       // A local label: the first failure skips the rest of
                       // the stretch and goes to the label; the handler stays
                       // armed after it.
                       QStringList seen;
                       // withErrorLabel runs the first function; on the first raise it skips the
                       // rest and passes the error to the second. Errors stay not ignored
                       // afterwards.
                       g.withErrorLabel(
                           [&] {
                               seen << QStringLiteral("antes");
                               vb::raise(9, QStringLiteral("falta"));
                               seen << QStringLiteral("después");
                           },
                           [&](const vb::Error& e) { seen << QStringLiteral("etiqueta %1 %2").arg(e.number()).arg(e.description()); });
                       EXPECT_EQ(seen, (QStringList{QStringLiteral("antes"), QStringLiteral("etiqueta 9 falta")}));
                       EXPECT_FALSE(g.errorsIgnored());
                       // A stretch that does not fail never reaches its label.
                       g.withErrorLabel([] {}, [&](const vb::Error&) { seen << QStringLiteral("no"); });
                       EXPECT_EQ(seen.size(), 2);
                       g.fail(1, QStringLiteral("visto"));
                   }}};
    EXPECT_EQ(grade(46, 1, t), 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, QStringLiteral("visto"));
}

// sentence fills %1, %2 in a single pass, so a value that contains "%2" stays literal. The number
// 1234567.0 prints as 1234567 and 0.5 prints as 0.5. A null value raises kInvalidUseOfNull.
TEST(FeedbackSentences, PlaceholdersAreFilledOnceWithTheLanguagesTexts) {
    EXPECT_EQ(sentence("La celda %1 no contiene una formula. ", QStringLiteral("E2")),
              QStringLiteral("La celda E2 no contiene una formula. "));
    EXPECT_EQ(sentence("Hay (%1) documentos abiertos", 3), QStringLiteral("Hay (3) documentos abiertos"));
    EXPECT_EQ(sentence("El resultado (%1) de %2", vb::Variant(0.5), "E20"), QStringLiteral("El resultado (0.5) de E20"));
    EXPECT_EQ(sentence("%1", 1234567.0), QStringLiteral("1234567"));
    // A value that holds a placeholder is not filled in again.
    EXPECT_EQ(sentence("(%1) y (%2)", QStringLiteral("%2"), QStringLiteral("x")), QStringLiteral("(%2) y (x)"));
    // Without values the text is kept as written, "%" included.
    EXPECT_EQ(sentence("en lugar de '125%1'"), QStringLiteral("en lugar de '125%1'"));
    // Null has no text, as in the language.
    try {
        sentence("(%1)", vb::Variant::null());
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kInvalidUseOfNull);
    }
}

// lastFolder returns the text after the last backslash, the whole text when there is none, and
// empty text when the path ends in a backslash.
TEST(SharedReads, LastFolderOfAPath) {
    EXPECT_EQ(lastFolder(QStringLiteral("C:\\Personales\\Mis Documentos")), QStringLiteral("Mis Documentos"));
    EXPECT_EQ(lastFolder(QStringLiteral("Mis Documentos")), QStringLiteral("Mis Documentos"));
    EXPECT_EQ(lastFolder(QStringLiteral("C:\\Personales\\")), QString());
}

// Built without the frame: MensajesInciso, pass and fail accept indices 0 to 10, and anything
// outside that range raises 9.
TEST_F(GradingFrameTest, FeedbackTableHasEntriesZeroToTen) {
    ItemGrading g(state, services, GradingCall{1, 1, 1, {}});
    EXPECT_NO_THROW(g.MensajesInciso(10));
    EXPECT_NO_THROW(g.MensajesInciso(0));
    for (auto touch : std::vector<std::function<void()>>{[&] { g.MensajesInciso(11); }, [&] { g.pass(11); },
                                                         [&] { g.fail(-1, QStringLiteral("x")); }}) {
        try {
            touch();
            ADD_FAILURE();
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
}

}  // namespace

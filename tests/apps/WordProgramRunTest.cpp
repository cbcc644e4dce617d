// The word-processor program driven as a candidate uses it, on a temporary
// machine with the emulated Office installed: the splash and the terms, the
// candidate screen, the wizard, the curtain's hand-over to the item engine, a
// whole test over the items that have their starting document and a grader
// (every other one answered as the instruction asks, the rest left as they
// started), a training test whose quotas are raised so that every such item
// is served and answered, and the results screen with its history line and
// certificate.
// The program is started through the same wiring as the real entry point;
// waits take no time and timers are driven by calling their tick handlers.
#include "ItemsWithWorkbooks.h"
#include "RunningProgramTest.h"
#include "apps/ProgramWiring.h"
#include "engine/ItemEngine.h"
#include "engine/Records.h"
#include "engine/ResultRows.h"
#include "platform/desktop/Desktop.h"
#include "platform/pdf/PdfWriter.h"
#include "platform/word/Office.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "core/ErrorReporting.h"
#include "shell/Backup.h"
#include "shell/Certificate.h"
#include "shell/Curtain.h"
#include "shell/OfficeInstallation.h"
#include "shell/Results.h"
#include "shell/StartUpForms.h"
#include "shell/StatusWindows.h"
#include "shell/WizardForms.h"
#include "support/PdfText.h"
#include "support/TestMachine.h"
#include "wordprocessor/CandidateAnswers.h"
#include "wordprocessor/grading/Branches.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using engine::FrmMotordeReactivos;

const QDateTime kNow = testing_support::kProgramNow;

// One row of the Res table as `resultRows` reads it; a null field arrives here as an empty string,
// so a null Resultado and an empty one look alike to the checks below.
struct Row {
    int idPregunta = 0;
    int inciso = 0;
    QString appIde;
    QString resultado;
    QString status;
};

// Each step of the run that may raise a message box compares `tm.boxes().size()` with `boxesSeen`,
// and `boxesSeen` moves up only where a box is expected. A box the program raises unasked
// therefore fails at the step that raised it.
class WordProgramRunTest : public testing_support::RunningProgramTest {
protected:
    WordProgramRunTest() : RunningProgramTest(core::Flavour::wordProcessor()) {}
    // Counts the emulated word-processor instances that the Office service lists as running,
    // whether or not they are visible.
    int runningWords() { return static_cast<int>(tm->service<word::Office>().running().size()); }

    // From the splash to the engine's first item, keeping in the draw only
    // the items with their starting document and a grader (item 67 is never
    // drawn in any case).
    FrmMotordeReactivos* startTest(bool training, bool everyItem = false) {
        // Screens that are missing return null here without a failed expectation of their own, so
        // every caller checks the result with `ASSERT_NE`.
        auto* splash = screens().find<shell::frmInicio>();
        if (!splash) return nullptr;
        // Calling the splash's timer handler directly stands in for its timer firing, and that
        // brings up the terms screen.
        splash->TmrLoad_Timer();
        auto* terms = screens().find<shell::FrmAcuerdo>();
        if (!terms) return nullptr;
        // The terms must be accepted before Iniciar is clicked.
        terms->ChkAcepto->click();
        terms->CmdIniciar->click();
        auto* candidate = screens().find<shell::FrmUsuario>();
        EXPECT_NE(candidate, nullptr);
        if (!candidate) return nullptr;
        // Trims the draw to the items that have a starting document and also pass this filter. The
        // filter keeps an item only if it is not 67 and has a grading branch. The count of items
        // kept becomes the number the engine is expected to serve.
        expectedDraw = testing_support::keepItemsWithWorkbooks(s(), training, [](int id) {
            return id != 67 && wordprocessor::allBranches().count(id) > 0;
        });
        EXPECT_GE(expectedDraw, 5);
        // With `everyItem` set, the expected draw becomes the total number of items in the
        // categories whose quotas were raised.
        if (everyItem) expectedDraw = raiseQuotasToTheCarriedItems(training);
        candidate->TxtNombre->setText(QStringLiteral("Ana"));
        candidate->TxtApellido->setText(QStringLiteral("Pérez"));
        // Index 0 of the type list starts a training test, and index 1 starts a simulation.
        candidate->CmbTipo->setCurrentIndex(training ? 0 : 1);
        candidate->CmdIniciar->click();
        // Training and simulation each show their own welcome form. Both forms are read through
        // their common `WelcomeScreen` base.
        shell::WelcomeScreen* welcome = training ? static_cast<shell::WelcomeScreen*>(screens().find<shell::FrmBienvenidaST>())
                                                 : screens().find<shell::FrmBienvenida>();
        EXPECT_NE(welcome, nullptr);
        if (!welcome) return nullptr;
        // The test's length is the sum of the quotas (doubled in training).
        EXPECT_EQ(welcome->LblPreguntas->text(), QString::number(everyItem ? testLength : training ? 40 : 20));
        welcome->CmdIniciar->click();
        // The instructions, controls and suggestions screens are clicked through in the order they
        // appear.
        screens().find<shell::FrmInstrucciones>()->CmdIniciar->click();
        screens().find<shell::FrmControles>()->CmdIniciar->click();
        screens().find<shell::FrmSugerencias>()->CmdIniciar->click();
        shell::FrmImportante* importante = screens().find<shell::FrmImportante>();
        EXPECT_NE(importante, nullptr);
        if (!importante) return nullptr;
        // Queues a Yes for the box the Importante screen raises when it starts. That box is the
        // first of the run, which is why `boxesSeen` is set to 1 just after.
        tm.answerBoxes({machine::kYes});
        importante->CmdIniciar->click();
        boxesSeen = 1;
        shell::FrmSponsorScreen* curtain = screens().find<shell::FrmSponsorScreen>();
        EXPECT_NE(curtain, nullptr);
        if (!curtain) return nullptr;
        // The curtain's timer tick hands control to the item engine. The deferred deletions run
        // next, so the forms closed in the hand-over are destroyed before the top-level widgets
        // are searched.
        curtain->Timer2_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // When a box appears unexpectedly, the failure message shows that box's prompt.
        EXPECT_EQ(tm.boxes().size(), boxesSeen) << tm.boxes().back().prompt.toStdString();
        FrmMotordeReactivos* form = nullptr;
        // If more than one top-level widget is an engine form, the last one found is kept.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FrmMotordeReactivos*>(w)) form = f;
        EXPECT_NE(form, nullptr);
        if (!form) return nullptr;
        EXPECT_TRUE(form->isVisible());
        // The engine runs with exactly one word-processor instance, whose window of class OpusApp
        // is on the desktop and visible.
        EXPECT_EQ(runningWords(), 1);
        const desktop::Handle window = desktop::of(*tm).FindWindowA(QStringLiteral("OpusApp"));
        EXPECT_NE(window, 0);
        EXPECT_TRUE(desktop::of(*tm).IsWindowVisible(window));
        // The engine's count of items left must equal the draw kept above.
        EXPECT_EQ(s().ReactivosRestantes, expectedDraw);
        return form;
    }

    // Raises every category's quota to at least the number of its items left
    // in the draw, so that the draw takes all of them. Returns how many.
    int raiseQuotasToTheCarriedItems(bool training) {
        // Counts the items in Preg under each trimmed category name.
        QMap<QString, int> carried;
        vb::Variant rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM Preg;"));
        while (!engine::atEnd(rs)) {
            ++carried[vb::trim(vb::toText(engine::field(rs, QStringLiteral("Categoria"))))];
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        int total = 0;
        testLength = 0;
        rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM TDF;"));
        while (!engine::atEnd(rs)) {
            const int items = carried.value(vb::trim(vb::toText(engine::field(rs, QStringLiteral("Categoria")))));
            const int factor = training ? 2 : 1;
            // The quota is rounded up, so that quota times factor covers every item. In training,
            // for example, 5 items give (5+1)/2 = 3, and the test announces 6. In a simulation the
            // factor is 1, so the quota is 5.
            const int quota = (items + factor - 1) / factor;
            engine::updateField(rs, QStringLiteral("Apariciones"), quota);
            // The length announced on the welcome screen is the sum of quota times factor. In
            // training it can exceed the item count by one per category with an odd number of
            // items.
            testLength += quota * factor;
            // Only categories that have a row in TDF add to the total. Items in a category without
            // a row there are not counted.
            total += items;
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return total;
    }

    // The candidate answers the item on screen as its instruction asks.
    void answer(int id) {
        // Each answer is a function that acts on the machine and on the program's Office object.
        // An item with no answer fails the test and leaves this method early.
        const auto& answers = word_answers::rightAnswers();
        ASSERT_TRUE(answers.count(id)) << "no answer for item " << id;
        answers.at(id)(*tm, s().AppOffice);
    }

    std::vector<Row> resultRows() {
        std::vector<Row> rows;
        vb::Variant rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM Res;"));
        while (!engine::atEnd(rs)) {
            auto text = [&](const char* name) {
                const vb::Variant v = engine::field(rs, QString::fromLatin1(name));
                return v.isNull() ? QString() : vb::toText(v);
            };
            rows.push_back({vb::toLong(engine::field(rs, QStringLiteral("IdPregunta"))), vb::toLong(engine::field(rs, QStringLiteral("Inciso"))),
                            text("App_Ide"), text("Resultado"), text("Status")});
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return rows;
    }

    // Lists the items drawn for this test (those with Ini=1), mapping each item's ID to its number
    // of sub-items.
    QMap<int, int> drawnItems() {
        QMap<int, int> out;
        vb::Variant rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM Preg WHERE Ini=1;"));
        while (!engine::atEnd(rs)) {
            out.insert(vb::toLong(engine::field(rs, QStringLiteral("ID"))), vb::toLong(engine::field(rs, QStringLiteral("Incisos"))));
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return out;
    }

    // One row per sub-item of every drawn item, of this program.
    void expectOneRowPerSubItem(const std::vector<Row>& rows, const QMap<int, int>& drawn) {
        QMap<int, QSet<int>> seen;
        for (const Row& r : rows) {
            // Every row must carry this program's App_Ide, 005.
            EXPECT_EQ(r.appIde, "005");
            EXPECT_TRUE(drawn.contains(r.idPregunta)) << r.idPregunta;
            // A row is Correcto exactly when its Resultado is empty.
            EXPECT_EQ(r.status == "Correcto", r.resultado.isEmpty()) << r.idPregunta << ": " << r.resultado.toStdString();
            EXPECT_FALSE(seen[r.idPregunta].contains(r.inciso)) << "twice: " << r.idPregunta << "." << r.inciso;
            seen[r.idPregunta].insert(r.inciso);
        }
        // Each drawn item must have exactly as many distinct sub-item rows as its Incisos value.
        // For an item with no rows at all, `seen.value` gives an empty set, so the count is 0.
        for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) EXPECT_EQ(seen.value(it.key()).size(), it.value()) << "item " << it.key();
    }

    // The results screen's score, the history line and the certificate.
    int expectResults(const std::vector<Row>& rows, const QString& clock, const QStringList& certificateLines) {
        shell::FrmResultados* results = screens().find<shell::FrmResultados>();
        EXPECT_NE(results, nullptr);
        if (!results) return -1;
        int right = 0;
        for (const Row& r : rows) right += r.status == "Correcto";
        // The score is the share of rows marked right, in thousandths and truncated. For example,
        // 7 of 12 right gives 583.33, which becomes 583. With no rows the score is 0.
        const int score = rows.empty() ? 0 : int(double(right) / double(rows.size()) * 1000.0);
        // The results timer tick is what stores the score and writes the history line checked
        // next.
        results->Tmr1_Timer();
        EXPECT_EQ(s().Puntaje, score);
        EXPECT_EQ(results->LblPun->text(), QStringLiteral("Puntuación: %1").arg(score));
        // The history line holds the exam id, a blank field, 5, the score, the clock, and a fixed
        // timestamp. It is written as ANSI text and ends in CRLF.
        EXPECT_EQ(tm.readFile(shell::historyPath(s())),
                  vb::toAnsi(s().IdExamen + QStringLiteral("; ; 5; ") + QString::number(score) + QStringLiteral("; ") + clock +
                             QStringLiteral("; 2026-12-12 10:20:30\r\n")));
        // The certificate's path is computed before it is generated, for the candidate's full name
        // and index 0.
        const QString path = shell::certificatePath(s(), QStringLiteral("Ana Pérez"), 0);
        results->CmdGen->click();
        // Generating the certificate raises one box.
        EXPECT_EQ(tm.boxes().size(), boxesSeen + 1);
        boxesSeen = tm.boxes().size();
        const QString pdf = testing_support::pdfText(tm->realPath(path));
        EXPECT_TRUE(pdf.contains(QStringLiteral("Puntaje: %1 de 1000").arg(score))) << pdf.toStdString();
        for (const QString& line : certificateLines) EXPECT_TRUE(pdf.contains(line)) << line.toStdString() << " in " << pdf.toStdString();
        // The database path is saved before ending, because the file is expected to be gone
        // afterwards.
        const QString database = s().RutaBaseDatos;
        // Ending the program throws `ProgramEnded`, counts one end and removes the database file.
        EXPECT_THROW(results->CmdEnd_Click(), core::ProgramEnded);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(tm->fileExists(database));
        return score;
    }

    // The number of message boxes the test has expected so far.
    std::size_t boxesSeen = 0;
    int expectedDraw = 0;
    int testLength = 0;  // the items the test announces, when the quotas were raised
};

TEST_F(WordProgramRunTest, AWholeSimulationAnsweredByACandidate) {
    FrmMotordeReactivos* form = startTest(false);
    ASSERT_NE(form, nullptr);
    // This tick brings up the first item.
    form->Tmr1_Timer();
    const QMap<int, int> drawn = drawnItems();
    EXPECT_EQ(drawn.size(), expectedDraw);
    QList<int> served;
    QSet<int> answered;
    // The cap of 30 stops the loop if the engine never unloads.
    while (!form->isUnloaded() && served.size() < 30) {
        const int id = form->ReactivoActual().ID;
        served << id;
        EXPECT_FALSE(form->instructionText().isEmpty()) << id;
        // Only the items served in odd positions (first, third and so on) are answered. The others
        // stay as they started.
        if (served.size() % 2 == 1) {
            answer(id);
            answered << id;
        }
        form->CmdNext_Click();
        // Moving to the next item must raise no box.
        ASSERT_EQ(tm.boxes().size(), boxesSeen) << "item " << id << ": " << tm.boxes().back().prompt.toStdString();
        if (!form->isUnloaded()) {
            EXPECT_EQ(runningWords(), 1) << "after item " << id;
            // Item 71's grader quits the word processor; the closing step
            // after it reports that instance, and every report takes the
            // curtain away. Otherwise the curtain closes by its own timer.
            if (id != 71) {
                EXPECT_TRUE(screens().exists<shell::FrmSponsorScreen>()) << "after item " << id;
            }
        }
    }
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(served.size(), expectedDraw);
    // Together with the size check above, this means each drawn item was served exactly once.
    EXPECT_EQ(QSet<int>(served.begin(), served.end()), QSet<int>(drawn.keyBegin(), drawn.keyEnd()));
    EXPECT_EQ(runningWords(), 0);
    EXPECT_EQ(desktop::of(*tm).FindWindowA(QStringLiteral("OpusApp")), 0);
    // Once the word processor has gone, the taskbar is visible again.
    EXPECT_TRUE(desktop::of(*tm).IsWindowVisible(desktop::of(*tm).taskbar()));

    const std::vector<Row> rows = resultRows();
    expectOneRowPerSubItem(rows, drawn);
    for (const Row& r : rows) {
        if (answered.contains(r.idPregunta))
            EXPECT_EQ(r.status, "Correcto") << "item " << r.idPregunta << ": " << r.resultado.toStdString();
        else
            EXPECT_EQ(r.status, "Incorrecto") << "item " << r.idPregunta << " was left as it started";
    }
    // Because only some items were answered, the score must lie strictly between 0 and 1000.
    const int score = expectResults(rows, QStringLiteral("49:58"), {QStringLiteral("Nombre: Ana Pérez")});
    EXPECT_GT(score, 0);
    EXPECT_LT(score, 1000);
}

TEST_F(WordProgramRunTest, EveryItemWithADocumentServedAndAnsweredInOneTrainingTest) {
    FrmMotordeReactivos* form = startTest(true, true);
    ASSERT_NE(form, nullptr);
    form->Tmr1_Timer();
    const QMap<int, int> drawn = drawnItems();
    EXPECT_EQ(drawn.size(), expectedDraw);
    // Because the quotas were raised, every item with a grading branch except 67 must be in the
    // draw.
    for (const auto& [id, branch] : wordprocessor::allBranches())
        if (id != 67) {
            EXPECT_TRUE(drawn.contains(id)) << "item " << id << " was not drawn";
        }
    EXPECT_FALSE(drawn.contains(67));
    QList<int> served;
    // The loop is bounded by the size of the draw, so a repeated item leaves others unserved and
    // the set check below fails.
    while (!form->isUnloaded() && served.size() < drawn.size()) {
        const int id = form->ReactivoActual().ID;
        served << id;
        answer(id);
        form->CmdNext_Click();
        ASSERT_EQ(tm.boxes().size(), boxesSeen) << "item " << id << ": " << tm.boxes().back().prompt.toStdString();
        if (!form->isUnloaded()) {
            EXPECT_EQ(runningWords(), 1) << "after item " << id;
        }
    }
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(QSet<int>(served.begin(), served.end()), QSet<int>(drawn.keyBegin(), drawn.keyEnd()));
    EXPECT_EQ(served.size(), drawn.size()) << "each item is served once";
    EXPECT_EQ(runningWords(), 0);

    const std::vector<Row> rows = resultRows();
    expectOneRowPerSubItem(rows, drawn);
    for (const Row& r : rows) EXPECT_EQ(r.status, "Correcto") << "item " << r.idPregunta << ": " << r.resultado.toStdString();
    // With every row answered right, the score is the full 1000.
    EXPECT_EQ(expectResults(rows, QStringLiteral("0:1"), {QStringLiteral("Prueba de Entrenamiento Verandel Doverazor")}), 1000);
}

TEST_F(WordProgramRunTest, ATrainingTestEndedByEnd) {
    FrmMotordeReactivos* form = startTest(true);
    ASSERT_NE(form, nullptr);
    form->Tmr1_Timer();
    QSet<int> answered;
    // Only the first two items served are answered before the test is ended.
    for (int i = 0; i < 2; ++i) {
        const int id = form->ReactivoActual().ID;
        answer(id);
        answered << id;
        form->CmdNext_Click();
        ASSERT_EQ(tm.boxes().size(), boxesSeen) << tm.boxes().back().prompt.toStdString();
    }
    // Queues the Yes that answers the engine's question on ending.
    tm.answerBoxes({machine::kYes});
    form->CmdEnd_Click();
    ASSERT_EQ(tm.boxes().size(), boxesSeen + 1);
    EXPECT_EQ(tm.boxes().back().prompt, engine::endQuestion());
    boxesSeen = tm.boxes().size();
    // The unload timer's tick closes the form and the word processor without raising another box.
    form->TmrUnload_Timer();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(runningWords(), 0);
    EXPECT_EQ(tm.boxes().size(), boxesSeen);

    const QMap<int, int> drawn = drawnItems();
    EXPECT_EQ(drawn.size(), expectedDraw);
    const std::vector<Row> rows = resultRows();
    expectOneRowPerSubItem(rows, drawn);
    for (const Row& r : rows) {
        if (answered.contains(r.idPregunta))
            EXPECT_EQ(r.status, "Correcto") << r.idPregunta << ": " << r.resultado.toStdString();
        else
            EXPECT_EQ(r.resultado, engine::endReasonText(engine::EndReason::Cancelled)) << r.idPregunta;
    }
    // The certificate of an ended training test shows a time used of 000:00.
    expectResults(rows, QStringLiteral("0:1"), {QStringLiteral("Prueba de Entrenamiento Verandel Doverazor"),
                                                QStringLiteral("Tiempo Utilizado: 000:00")});
}

}  // namespace

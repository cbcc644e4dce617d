// The engine's draw, navigation, result rows and ends on a real exam
// database made for each test; the office application is a recorder of what
// the engine asks of it.
#include "EngineRecorders.h"
#include "engine/ItemEngine.h"
#include "engine/Records.h"
#include "engine/ResultRows.h"
#include "platform/ado/Ado.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "shell/catalogue/DatabaseBuilder.h"
#include "support/TestMachine.h"

#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include "platform/machine/Disk.h"

#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using engine_test::Recorders;
using shell::catalogue::Catalogue;

class RecordingApplication : public ItemApplication {
public:
    explicit RecordingApplication(QStringList& calls) : calls_(calls) {}
    void applyCallSettings() override {}
    void startApplication() override { calls_ << QStringLiteral("startApplication"); }
    void openItem(const Item& item) override {
        calls_ << QStringLiteral("openItem:%1").arg(item.ID);
        stopped_ = stoppedByTheMachine.contains(item.ID);
        opened_ = !unopenable.contains(item.ID) && !stopped_;
    }
    bool itemOpened() const override { return opened_; }
    std::optional<QString> openingInterruption() const override {
        if (!stopped_) return std::nullopt;
        return kStoppedOpening;
    }
    bool validateItem(const Item&) override {
        ++validations;
        return true;
    }
    void closeItem() override { calls_ << QStringLiteral("closeItem"); }
    std::optional<std::int16_t> grade(const Item& item, std::int16_t) override {
        if (item.ID > 100) return std::nullopt;
        calls_ << QStringLiteral("grade:%1").arg(item.ID);
        if (writeRows) writeRows(item);
        return score;
    }
    std::int16_t score = 1;
    // What grading writes, as a grader's epilogue does (nothing when empty).
    std::function<void(const Item&)> writeRows;
    // Items whose document cannot be opened (a damaged installation).
    QSet<int> unopenable;
    // Items whose document the machine cannot write now (a full disk).
    QSet<int> stoppedByTheMachine;
    static inline const QString kStoppedOpening = QStringLiteral("No se pudo abrir el reactivo: el disco está lleno.");
    int validations = 0;

private:
    QStringList& calls_;
    bool opened_ = true;
    bool stopped_ = false;
};

struct Cat {
    QString name;
    int quota;
};
struct It {
    int id;
    QString categoria{};
    int incisos = 1;
};

Catalogue makeCatalogue(const std::vector<Cat>& cats, const std::vector<It>& items) {
    Catalogue c;
    for (const Cat& x : cats) c.categories.push_back({x.name, x.quota, x.quota, std::nullopt});
    for (const It& i : items) {
        shell::catalogue::Item item;
        item.id = i.id;
        item.no = i.id;
        item.archivo = QStringLiteral("EC07Q%1").arg(i.id, 2, 10, QLatin1Char('0'));
        item.incisos = i.incisos;
        item.categoria = i.categoria;
        item.quest = QStringLiteral("INSTRUCCIÓN DEL REACTIVO %1").arg(i.id);
        c.items.push_back(item);
        for (int k = 1; k <= i.incisos; ++k)
            c.details.push_back({i.id, k, QStringLiteral("Cat %1").arg(i.id), QStringLiteral("Tema %1.%2").arg(i.id).arg(k), {}});
    }
    return c;
}

class EngineDatabaseTest : public ::testing::Test {
protected:
    EngineDatabaseTest() : state(*machine, core::Flavour::spreadsheet()) {
        state.AnchoPantalla = 1024;
        state.AltoPantalla = 768;
        state.IdExamen = QStringLiteral("A1B2-C3D4-0042-E5F6");
        state.FechaExamen = QDate(2026, 12, 11);
        rec.appWindow = 7;
        ado::registerClasses(*machine);
    }
    ~EngineDatabaseTest() override { vb::rt().reset(); }

    void makeDatabase(const Catalogue& c) {
        const QString path = machine->realPath(machine->programFolder() + QStringLiteral("\\MSODBExcel.accdb"));
        const QString problem = shell::catalogue::writeDatabase(c, shell::catalogue::DatabaseFormat::Ace, false, path,
                                                                core::databasePassword().toUtf8());
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_TRUE(core::AbreBasedeDatos2k7(state));
        int total = 0;
        for (const auto& k : c.categories) total += k.apariciones;
        state.TotalReactivos = static_cast<std::int16_t>(state.ModoEntrenamiento ? total * 2 : total);
        auto application = std::make_unique<RecordingApplication>(rec.calls);
        app = application.get();
        form = new FrmMotordeReactivos(screens, rec.services(), std::move(application));
    }

    // Values of one column of Preg for the drawn rows in serving order, or
    // of a query's rows.
    QStringList column(const QString& sql, const QString& name) {
        QStringList out;
        vb::Variant rs = openRecords(state, sql, true);
        while (!atEnd(rs)) {
            const vb::Variant v = field(rs, name);
            out << (v.isNull() ? QStringLiteral("<null>") : vb::toText(v));
            rs.call(QStringLiteral("MoveNext"));
        }
        closeRecords(rs);
        return out;
    }
    QStringList drawnIds() { return column(QStringLiteral("SELECT * FROM Preg WHERE Ini=1 ORDER BY Preg.[NO];"), QStringLiteral("ID")); }
    QStringList results(const QString& name) { return column(QStringLiteral("SELECT * FROM Res;"), name); }
    QString cont(int id) {
        return column(QStringLiteral("SELECT * FROM Preg WHERE ID=%1;").arg(id), QStringLiteral("Cont")).value(0);
    }
    QString log() const { return QString::fromLatin1(machine.readFile(core::logPath(state))); }
    void keysInCatalogueOrder() {
        double next = 0;
        vb::rt().setRandomSource([next]() mutable {
            next += 0.0001;
            return next;
        });
    }

    testing_support::TestMachine machine;
    core::ProgramState state;
    Recorders rec;
    shell::Screens screens{state};
    RecordingApplication* app = nullptr;
    FrmMotordeReactivos* form = nullptr;  // held by `screens`
};

// ---- The draw --------------------------------------------------------------

TEST_F(EngineDatabaseTest, DrawTakesEachCategoryUpToItsQuotaAndServesTheFirst) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 2}, {QStringLiteral("Dos"), 1}},
                               {{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}, {3, QStringLiteral("Uno")},
                                {4, QStringLiteral("Dos")}, {5, QStringLiteral("Uno")}}));
    keysInCatalogueOrder();
    form->Inicio();
    EXPECT_EQ(drawnIds(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Preg WHERE Ini=1 ORDER BY Preg.[NO];"), QStringLiteral("No")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(form->ReactivoActual().ID, 1);
    EXPECT_EQ(form->ReactivoActual().No, 1);
    EXPECT_EQ(form->ReactivoActual().Archivo, QStringLiteral("EC07Q01"));
    EXPECT_EQ(form->instructionText(), QStringLiteral("INSTRUCCIÓN DEL REACTIVO 1"));
    EXPECT_EQ(state.MinutosReloj, 49);
    EXPECT_EQ(state.SegundosReloj, 59);
    EXPECT_EQ(state.PendientesAlFinal, 0);
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("MSOPolicies"), QStringLiteral("startApplication"),
                                      QStringLiteral("openItem:1")}));
    EXPECT_EQ(machine->sleptMs(), 500);
    // Every row starts the test pending with no right sub-items.
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Preg;"), QStringLiteral("Cont")).join(QString()), QStringLiteral("00000"));
}

TEST_F(EngineDatabaseTest, TrainingDoublesQuotasAndASmallCategoryGivesAllItsRows) {
    state.ModoEntrenamiento = true;
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 2}, {QStringLiteral("Dos"), 1}},
                               {{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}, {3, QStringLiteral("Uno")},
                                {4, QStringLiteral("Dos")}, {5, QStringLiteral("Dos")}}));
    keysInCatalogueOrder();
    form->Inicio();
    EXPECT_EQ(form->Categorias()[0].Apariciones, 4);
    EXPECT_EQ(form->Categorias()[1].Apariciones, 2);
    EXPECT_EQ(drawnIds().size(), 4);  // both of Uno, two of Dos
    EXPECT_EQ(form->Categorias()[0].Cuenta, 2);
    EXPECT_EQ(state.MinutosReloj, 0);
    EXPECT_EQ(state.SegundosReloj, 0);
}

TEST_F(EngineDatabaseTest, SixthCategoryCaseAndBlanksAndDuplicateNames) {
    makeDatabase(makeCatalogue({{QStringLiteral("A"), 1},
                                {QStringLiteral("Fórmulas"), 2},
                                {QStringLiteral("A"), 5},
                                {QStringLiteral("D"), 1},
                                {QStringLiteral("E"), 1},
                                {QStringLiteral("Sexta"), 3}},
                               {{1, QStringLiteral("A")},
                                {2, QStringLiteral("A")},
                                {3, QStringLiteral("fórmulas")},
                                {4, QStringLiteral("  Fórmulas ")},
                                {5, QStringLiteral("Sexta")},
                                {6, QStringLiteral("E")}}));
    keysInCatalogueOrder();
    form->Inicio();
    // A once (its second row of the same name gets nothing), Fórmulas only
    // with blanks around it, no item of the sixth category.
    EXPECT_EQ(drawnIds(), (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("6")}));
}

TEST_F(EngineDatabaseTest, EqualKeysAreServedInTheDatabaseOrder) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 3}},
                               {{7, QStringLiteral("Uno")}, {8, QStringLiteral("Uno")}, {9, QStringLiteral("Uno")}}));
    vb::rt().setRandomSource([] { return 0.5; });
    form->Inicio();
    EXPECT_EQ(drawnIds(), (QStringList{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
}

TEST_F(EngineDatabaseTest, KeysRunFrom1To10000AndStayOnRowsNotDrawn) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 1}},
                               {{7, QStringLiteral("Uno")}, {8, QStringLiteral("Uno")}, {9, QStringLiteral("Uno")}}));
    vb::rt().setRandomSource([] { return 0.99999; });
    form->Inicio();
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Preg WHERE Ini=0;"), QStringLiteral("No")),
              (QStringList{QStringLiteral("10000"), QStringLiteral("10000")}));
    vb::rt().setRandomSource([] { return 0.0; });
    form->Inicio();
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Preg;"), QStringLiteral("No")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
}

TEST_F(EngineDatabaseTest, ADrawOfNothingStartsNoApplication) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 2}}, {{1, QStringLiteral("Otra")}}));
    form->Inicio();
    EXPECT_TRUE(drawnIds().isEmpty());
    EXPECT_TRUE(rec.calls.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("FrmMotordeReactivos; Inicio; 64; 0"))) << log().toStdString();
    EXPECT_TRUE(machine.boxes().empty());
}

TEST_F(EngineDatabaseTest, MoreThan51CategoriesEndTheStartBeforeTheKeys) {
    std::vector<Cat> cats;
    for (int i = 0; i < 52; ++i) cats.push_back({QStringLiteral("C%1").arg(i), 1});
    makeDatabase(makeCatalogue(cats, {{1, QStringLiteral("C0")}}));
    form->Inicio();
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Preg;"), QStringLiteral("No")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(log().contains(QStringLiteral("; 9; "))) << log().toStdString();
    EXPECT_TRUE(rec.calls.isEmpty());
}

TEST_F(EngineDatabaseTest, LoadStartsTheTestInOrder) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 1}}, {{3, QStringLiteral("Uno")}}));
    form->Form_Load();
    const QStringList expected = {QStringLiteral("unloadCurtain"), QStringLiteral("CambiaLlaves"),
                                  QStringLiteral("InstalaLibrerias"), QStringLiteral("MSOPolicies"),
                                  QStringLiteral("startApplication"), QStringLiteral("openItem:3"),
                                  QStringLiteral("hideTaskbar"), QStringLiteral("unloadCurtain")};
    EXPECT_EQ(rec.calls, expected);
    EXPECT_TRUE(form->Tmr1()->isActive());
    EXPECT_TRUE(form->TmrAct()->isActive());
    EXPECT_TRUE(rec.clock->shown);
    EXPECT_TRUE(rec.counters->shown);
    EXPECT_EQ(form->LblVersion()->text(), versionCaption(state.IdExamen));
    EXPECT_TRUE(machine.boxes().empty());
}

// ---- Next, Send to the end and the ends ----------------------------------------

class EngineTestRun : public EngineDatabaseTest {
protected:
    // A test of the given items (all in one category), drawn in id order.
    void start(const std::vector<It>& items, int quota = -1) {
        std::vector<It> list = items;
        for (It& i : list) i.categoria = QStringLiteral("Uno");
        makeDatabase(makeCatalogue({{QStringLiteral("Uno"), quota < 0 ? static_cast<int>(items.size()) : quota}}, list));
        keysInCatalogueOrder();
        form->Inicio();
        rec.calls.clear();
    }
    void skip() {
        machine.answerBoxes({machine::kYes});
        form->CmdSkip_Click();
    }
};

TEST_F(EngineTestRun, NextGradesStoresTheScoreAndServesTheNextItem) {
    start({{11}, {12}, {13}});
    app->score = 1;
    form->CmdNext_Click();
    EXPECT_EQ(cont(11), QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Preg WHERE ID=11;"), QStringLiteral("Aciertos")).value(0), QStringLiteral("1"));
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_EQ(form->instructionText(), QStringLiteral("INSTRUCCIÓN DEL REACTIVO 12"));
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("showCurtain"), QStringLiteral("grade:11"), QStringLiteral("closeItem"),
                                      QStringLiteral("MostrarWindows"), QStringLiteral("startApplication"),
                                      QStringLiteral("openItem:12"), QStringLiteral("unloadCurtain")}));
    EXPECT_EQ(machine->sleptMs(), 500 + 1000);
    EXPECT_TRUE(form->Tmr1()->isActive());
    EXPECT_TRUE(state.TerminarOffice);
    EXPECT_FALSE(form->finalPhase());
}

TEST_F(EngineTestRun, LastItemAnsweredEndsTheTestWithoutRows) {
    start({{11}, {12}});
    form->CmdNext_Click();
    form->CmdNext_Click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("showResults")));
    EXPECT_TRUE(results(QStringLiteral("Resultado")).isEmpty());
    EXPECT_FALSE(form->Tmr1()->isActive());
}

TEST_F(EngineTestRun, FinalPhaseServesEachPostponedItemThenEnds) {
    start({{11}, {12}, {13}});
    skip();
    EXPECT_EQ(cont(11), QStringLiteral("2"));
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    skip();
    EXPECT_EQ(form->ReactivoActual().ID, 13);
    EXPECT_EQ(state.PendientesAlFinal, 2);
    EXPECT_FALSE(form->finalPhase());
    rec.calls.clear();
    form->CmdNext_Click();  // 13, the last item: the final phase begins
    EXPECT_TRUE(form->finalPhase());
    EXPECT_TRUE(state.UltimoReactivo);
    EXPECT_EQ(form->ReactivoActual().ID, 11);
    EXPECT_EQ(state.PendientesAlFinal, 1);
    form->CmdNext_Click();
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_EQ(state.PendientesAlFinal, 0);
    form->CmdNext_Click();
    EXPECT_EQ(rec.calls.filter(QStringLiteral("grade:")),
              (QStringList{QStringLiteral("grade:13"), QStringLiteral("grade:11"), QStringLiteral("grade:12")}));
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(results(QStringLiteral("Resultado")).isEmpty());
}

// An item whose document could not be opened is not served again and
// again: Next records each of its sub-items as not solved, with the reason,
// and serves the next item; nothing is graded or validated for it.
TEST_F(EngineTestRun, NextMovesOnFromAnItemThatCouldNotBeOpened) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 3}},
                               {{11, QStringLiteral("Uno"), 2}, {12, QStringLiteral("Uno")}, {13, QStringLiteral("Uno")}}));
    keysInCatalogueOrder();
    app->unopenable = {11};
    form->Inicio();
    rec.calls.clear();
    form->CmdNext_Click();
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("showCurtain"), QStringLiteral("closeItem"),
                                      QStringLiteral("MostrarWindows"), QStringLiteral("startApplication"),
                                      QStringLiteral("openItem:12"), QStringLiteral("unloadCurtain")}));
    EXPECT_EQ(cont(11), QStringLiteral("1"));
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_EQ(results(QStringLiteral("IdPregunta")), (QStringList{QStringLiteral("11"), QStringLiteral("11")}));
    EXPECT_EQ(results(QStringLiteral("Inciso")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(results(QStringLiteral("Resultado")), (QStringList{kUnopenedItemText, kUnopenedItemText}));
    EXPECT_EQ(results(QStringLiteral("Status")), (QStringList{QStringLiteral("Incorrecto"), QStringLiteral("Incorrecto")}));
    EXPECT_EQ(app->validations, 0);
    EXPECT_TRUE(machine.boxes().empty()) << "told once, when the opening failed";
    // The rest of the test is graded as usual, and the item gets no second row.
    form->CmdNext_Click();
    form->CmdNext_Click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(rec.calls.filter(QStringLiteral("grade:")), (QStringList{QStringLiteral("grade:12"), QStringLiteral("grade:13")}));
    EXPECT_EQ(results(QStringLiteral("IdPregunta")).size(), 2);
}

// In the final phase, where Send to the end is gone, a postponed item that
// cannot be opened does not leave only the End button: Next records it and
// the test ends.
TEST_F(EngineTestRun, FinalPhaseMovesOnFromAnItemThatCouldNotBeOpened) {
    start({{11}, {12}});
    app->unopenable = {11};
    skip();  // 11 postponed, 12 on screen
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    form->CmdNext_Click();  // 12 graded, the final phase serves 11, which fails to open
    EXPECT_TRUE(form->finalPhase());
    EXPECT_EQ(form->ReactivoActual().ID, 11);
    EXPECT_FALSE(form->isUnloaded());
    form->CmdNext_Click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(cont(11), QStringLiteral("1"));
    EXPECT_EQ(results(QStringLiteral("Resultado")), QStringList{kUnopenedItemText});
    EXPECT_EQ(rec.calls.filter(QStringLiteral("grade:")), QStringList{QStringLiteral("grade:12")});
}

// An item that the machine kept from opening (its document could not be
// written: a full disk) was never on screen. The panel says why in place of
// its instruction; Next opens it again in a fresh application, grading and
// recording nothing, for as long as the machine refuses; once it opens, its
// instruction is back and the following Next grades it as usual. What was
// stored before is kept.
TEST_F(EngineTestRun, NextOpensAgainAnItemTheMachineKeptFromOpening) {
    start({{11}, {12, {}, 2}, {13}});
    app->stoppedByTheMachine = {12};
    form->CmdNext_Click();  // 11 graded; 12 cannot be written
    ASSERT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_EQ(form->instructionText(), RecordingApplication::kStoppedOpening);
    EXPECT_EQ(cont(11), QStringLiteral("1"));

    for (int attempt = 0; attempt < 2; ++attempt) {
        rec.calls.clear();
        form->CmdNext_Click();
        EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("showCurtain"), QStringLiteral("MostrarWindows"),
                                          QStringLiteral("startApplication"), QStringLiteral("openItem:12"),
                                          QStringLiteral("unloadCurtain")}));
        EXPECT_EQ(form->ReactivoActual().ID, 12);
        EXPECT_EQ(cont(12), QStringLiteral("0"));
        EXPECT_EQ(form->instructionText(), RecordingApplication::kStoppedOpening);
        EXPECT_TRUE(form->Tmr1()->isActive());
    }
    EXPECT_EQ(app->validations, 1) << "only item 11 was looked at";

    app->stoppedByTheMachine.clear();  // room again
    rec.calls.clear();
    form->CmdNext_Click();
    EXPECT_EQ(rec.calls.filter(QStringLiteral("grade:")), QStringList{});
    EXPECT_EQ(rec.calls.filter(QStringLiteral("openItem:")), QStringList{QStringLiteral("openItem:12")});
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_EQ(form->instructionText(), QStringLiteral("INSTRUCCIÓN DEL REACTIVO 12"));
    EXPECT_EQ(cont(12), QStringLiteral("0"));
    EXPECT_TRUE(results(QStringLiteral("IdPregunta")).isEmpty());

    form->CmdNext_Click();
    EXPECT_EQ(rec.calls.filter(QStringLiteral("grade:")), QStringList{QStringLiteral("grade:12")});
    EXPECT_EQ(cont(12), QStringLiteral("1"));
    EXPECT_EQ(cont(11), QStringLiteral("1"));
    EXPECT_EQ(form->ReactivoActual().ID, 13);
}

// Reset opens such an item again too; in the final phase, where Send to the
// end is gone, Next does the same rather than end the test over it.
TEST_F(EngineTestRun, ResetAndTheFinalPhaseOpenAgainAnItemTheMachineKeptFromOpening) {
    start({{11}, {12}});
    skip();  // 11 postponed, 12 on screen
    app->stoppedByTheMachine = {11};
    form->CmdNext_Click();  // 12 graded; the final phase serves 11, which cannot be written
    ASSERT_TRUE(form->finalPhase());
    ASSERT_EQ(form->ReactivoActual().ID, 11);
    EXPECT_EQ(form->instructionText(), RecordingApplication::kStoppedOpening);

    form->CmdNext_Click();
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_EQ(form->ReactivoActual().ID, 11);
    EXPECT_EQ(cont(11), QStringLiteral("2"));

    app->stoppedByTheMachine.clear();
    rec.calls.clear();
    machine.answerBoxes({machine::kYes});
    form->CmdReset_Click();
    EXPECT_EQ(rec.calls.filter(QStringLiteral("openItem:")), QStringList{QStringLiteral("openItem:11")});
    EXPECT_EQ(form->instructionText(), QStringLiteral("INSTRUCCIÓN DEL REACTIVO 11"));
    EXPECT_TRUE(results(QStringLiteral("IdPregunta")).isEmpty());
    form->CmdNext_Click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(rec.calls.filter(QStringLiteral("grade:")), (QStringList{QStringLiteral("grade:11")}));
    EXPECT_EQ(cont(11), QStringLiteral("1"));
}

TEST_F(EngineTestRun, ItemAbove100IsMarkedAnsweredWithoutGrading) {
    start({{105}, {12}});
    form->CmdNext_Click();
    EXPECT_EQ(cont(105), QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Preg WHERE ID=105;"), QStringLiteral("Aciertos")).value(0), QStringLiteral("0"));
    EXPECT_TRUE(rec.calls.filter(QStringLiteral("grade:")).isEmpty());
    EXPECT_EQ(form->ReactivoActual().ID, 12);
}

TEST_F(EngineTestRun, SendToTheEndOnTheLastItemReopensItAndHidesTheButton) {
    start({{11}, {12}});
    form->CmdNext_Click();
    rec.calls.clear();
    skip();
    EXPECT_EQ(cont(12), QStringLiteral("0"));
    EXPECT_TRUE(form->finalPhase());
    EXPECT_TRUE(state.UltimoReactivo);
    EXPECT_EQ(state.PendientesAlFinal, 1);
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("openItem:12")));
    // Next then grades the item on screen and the test ends.
    form->CmdNext_Click();
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("grade:12")));
    EXPECT_EQ(cont(12), QStringLiteral("1"));
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(results(QStringLiteral("Resultado")).isEmpty());
}

TEST_F(EngineTestRun, FewerItemsThanTheTotalEndTheTestWithPostponedItemsTimedOut) {
    start({{11, {}, 2}, {12}}, 5);  // 2 drawn, TotalReactivos 5
    skip();                         // 11 postponed, 12 on screen
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    form->CmdNext_Click();          // 12 is not the last item by number: no final phase
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(results(QStringLiteral("IdPregunta")), (QStringList{QStringLiteral("11"), QStringLiteral("11")}));
    EXPECT_EQ(results(QStringLiteral("Resultado")).value(0), endReasonText(EndReason::TimeOut));
}

TEST_F(EngineTestRun, SendToTheEndOfTheLastPendingItemBeginsTheFinalPhase) {
    start({{11}, {12}}, 5);
    form->CmdNext_Click();  // 11 answered
    skip();                 // 12 postponed: nothing pending is left
    EXPECT_EQ(cont(12), QStringLiteral("2"));
    EXPECT_TRUE(form->finalPhase());
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_EQ(state.PendientesAlFinal, 1);
}

TEST_F(EngineTestRun, EndConfirmedGivesEveryOpenItemTheCancelReason) {
    start({{11, {}, 2}, {12, {}, 1}, {13, {}, 3}});
    form->CmdNext_Click();  // 11 answered (the recorder writes no rows)
    machine.answerBoxes({machine::kYes});
    form->CmdEnd_Click();
    form->TmrUnload_Timer();
    EXPECT_EQ(results(QStringLiteral("IdPregunta")).size(), 4);
    for (const QString& t : results(QStringLiteral("Resultado"))) EXPECT_EQ(t, endReasonText(EndReason::Cancelled));
    for (const QString& t : results(QStringLiteral("Status"))) EXPECT_EQ(t, QStringLiteral("Incorrecto"));
    EXPECT_EQ(results(QStringLiteral("SubCategoria")).value(0), QStringLiteral("Tema 12.1"));
    EXPECT_TRUE(form->isUnloaded());
}

TEST_F(EngineTestRun, TaskManagerAndTimeOutReasons) {
    start({{11, {}, 2}, {12, {}, 3}});
    form->Form_QueryUnload(3);
    EXPECT_EQ(results(QStringLiteral("Resultado")).size(), 5);
    EXPECT_EQ(results(QStringLiteral("Resultado")).value(4), endReasonText(EndReason::TaskManager));
}

TEST_F(EngineTestRun, TimeOutWritesTheRowsOfEveryOpenItem) {
    start({{11, {}, 2}, {12, {}, 3}});
    state.MinutosReloj = 0;
    state.SegundosReloj = 1;
    form->Tmr1_Timer();
    EXPECT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(results(QStringLiteral("Resultado")).size(), 5);
    EXPECT_EQ(results(QStringLiteral("Resultado")).value(0), endReasonText(EndReason::TimeOut));
}

TEST_F(EngineTestRun, ProgressCountersOfAFreshTest) {
    std::vector<It> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back({i});
    start(ten);
    form->TmrAct_Timer();
    EXPECT_EQ(rec.counters->read({QStringLiteral("ImgRestDec"), QStringLiteral("ImgRestUni")}), QStringLiteral("10"));
    EXPECT_EQ(rec.counters->read({QStringLiteral("ImgResuDec"), QStringLiteral("ImgResuUni")}), QStringLiteral("00"));
    EXPECT_EQ(rec.counters->read({QStringLiteral("ImgOmiDec"), QStringLiteral("ImgOmiUni")}), QStringLiteral("00"));
    skip();
    form->TmrAct_Timer();
    EXPECT_EQ(rec.counters->read({QStringLiteral("ImgOmiDec"), QStringLiteral("ImgOmiUni")}), QStringLiteral("01"));
    EXPECT_EQ(rec.counters->read({QStringLiteral("ImgRestDec"), QStringLiteral("ImgRestUni")}), QStringLiteral("10"));
}

// ---- Result rows ---------------------------------------------------------------

TEST_F(EngineDatabaseTest, ResultRowFieldByField) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 1}}, {{31, QStringLiteral("Uno"), 2}}));
    // A test that began the day before: the row keeps the test's date.
    vb::rt().setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(0, 5, 7, 450)); });
    GuardarResultados(state, 31, 2, QStringLiteral("La celda 'B2'\r\nno es correcta "));
    EXPECT_EQ(results(QStringLiteral("IdExamen")), QStringList{state.IdExamen});
    EXPECT_EQ(results(QStringLiteral("IdPregunta")), QStringList{QStringLiteral("31")});
    EXPECT_EQ(results(QStringLiteral("Inciso")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(results(QStringLiteral("App_Ide")), QStringList{QStringLiteral("002")});
    EXPECT_EQ(results(QStringLiteral("Resultado")), QStringList{QStringLiteral("La celda B2{ENTER}no es correcta")});
    EXPECT_EQ(results(QStringLiteral("Categoria")), QStringList{QStringLiteral("Cat 31")});
    EXPECT_EQ(results(QStringLiteral("SubCategoria")), QStringList{QStringLiteral("Tema 31.2")});
    EXPECT_EQ(results(QStringLiteral("Status")), QStringList{QStringLiteral("Incorrecto")});
    vb::Variant rs = openRecords(state, QStringLiteral("SELECT * FROM Res;"));
    EXPECT_EQ(vb::toDate(field(rs, QStringLiteral("Fecha"))), QDateTime(QDate(2026, 12, 11), QTime(0, 5, 7)));
    closeRecords(rs);
}

TEST_F(EngineDatabaseTest, StatusFollowsTheTextAsPassed) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 1}}, {{1, QStringLiteral("Uno"), 3}}));
    GuardarResultados(state, 1, 1, QStringLiteral("   "));
    GuardarResultados(state, 1, 2, QString(QChar(7)));
    GuardarResultados(state, 1, 3, QString());
    EXPECT_EQ(results(QStringLiteral("Resultado")), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(results(QStringLiteral("Status")),
              (QStringList{QStringLiteral("Incorrecto"), QStringLiteral("Incorrecto"), QStringLiteral("Correcto")}));
}

TEST_F(EngineDatabaseTest, MissingDetailsKeepTheEarlierOnes) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 1}}, {{1, QStringLiteral("Uno"), 1}}));
    GuardarResultados(state, 1, 1, QString());
    GuardarResultados(state, 1, 5, QStringLiteral("x"));  // no DET row
    EXPECT_EQ(results(QStringLiteral("SubCategoria")), (QStringList{QStringLiteral("Tema 1.1"), QStringLiteral("Tema 1.1")}));
    EXPECT_TRUE(log().contains(QStringLiteral("FrmMotordeReactivos; ObtenerDetalles; 64; 0"))) << log().toStdString();
}

TEST_F(EngineDatabaseTest, FinalizaAfterEverythingWasAnsweredWritesNothing) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 1}}, {{1, QStringLiteral("Uno"), 2}}));
    Finaliza(state, EndReason::TimeOut);  // nothing drawn yet
    EXPECT_TRUE(results(QStringLiteral("Resultado")).isEmpty());
}

// ---- One commit per Next -------------------------------------------------------

class EngineCommitRun : public EngineTestRun {
protected:
    // Grading writes one row per sub-item ("k" for sub-item k); `failFrom`
    // makes the rows from that sub-item on fail to be written.
    void gradeWithRows(int failFrom = 0) {
        app->writeRows = [this, failFrom](const Item& item) {
            for (std::int16_t k = 1; k <= item.Incisos; ++k) {
                if (k == failFrom) machine->service<ado::Faults>().failOpen(QStringLiteral("SELECT * FROM Res;"), 3709);
                GuardarResultados(state, item.ID, k, QString::number(k));
            }
        };
    }
    QString aciertos(int id) {
        return column(QStringLiteral("SELECT * FROM Preg WHERE ID=%1;").arg(id), QStringLiteral("Aciertos")).value(0);
    }
};

// A commit the disk refuses keeps nothing of the Next: no row of the item,
// neither its score nor its answered mark; what earlier Nexts committed
// stays. The candidate is told which item and why, and gets the same item
// again in a fresh application; once the disk takes the commit, the test
// goes on as usual.
TEST_F(EngineCommitRun, AFailedCommitKeepsNothingOfTheNextAndServesTheItemAgain) {
    start({{11, {}, 2}, {12, {}, 2}, {13}});
    gradeWithRows();
    form->CmdNext_Click();
    ASSERT_EQ(form->ReactivoActual().ID, 12);
    rec.calls.clear();

    const QString database = machine->realPath(state.RutaBaseDatos);
    machine->service<ado::Faults>().failNextCommit(-2147467259);
    machine->service<machine::Disk>().injectFault({.pathEnd = QFileInfo(database).fileName(), .error = ENOSPC});
    form->CmdNext_Click();
    EXPECT_EQ(results(QStringLiteral("IdPregunta")), (QStringList{QStringLiteral("11"), QStringLiteral("11")}));
    EXPECT_EQ(cont(11), QStringLiteral("1"));
    EXPECT_EQ(cont(12), QStringLiteral("0"));
    EXPECT_EQ(aciertos(12), QStringLiteral("0"));
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(machine.boxes()[0].style, 64);
    EXPECT_EQ(machine.boxes()[0].prompt,
              QStringLiteral("-2147467259 No se guardaron los resultados del reactivo 12 en la base de datos del "
                             "examen: el disco está lleno. El reactivo no cuenta como contestado y se presenta otra "
                             "vez.\r\n\r\nFrmMotordeReactivos: GuardarResultados"));
    EXPECT_EQ(log().count(QStringLiteral("; FrmMotordeReactivos; GuardarResultados; 64; 0")), 1) << log().toStdString();
    // Not lost: the item is open again, not counted as a result left out.
    EXPECT_EQ(state.ResultadosNoGuardados, 0);
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("showCurtain"), QStringLiteral("grade:12"), QStringLiteral("closeItem"),
                                      QStringLiteral("MostrarWindows"), QStringLiteral("startApplication"),
                                      QStringLiteral("openItem:12"), QStringLiteral("unloadCurtain")}));
    EXPECT_TRUE(form->Tmr1()->isActive());

    machine->service<machine::Disk>().clearFaults();
    form->CmdNext_Click();
    EXPECT_EQ(results(QStringLiteral("IdPregunta")),
              (QStringList{QStringLiteral("11"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("12")}));
    EXPECT_EQ(cont(12), QStringLiteral("1"));
    EXPECT_EQ(aciertos(12), QStringLiteral("1"));
    EXPECT_EQ(form->ReactivoActual().ID, 13);
    EXPECT_EQ(machine.boxes().size(), 1u);
}

// A row that cannot be written fails the whole Next: the rows written before
// it are not kept either, the rows after it are not attempted, and one box
// tells of the item (not one per row).
TEST_F(EngineCommitRun, ARowThatFailsKeepsNoRowOfItsItem) {
    start({{11, {}, 3}, {12}});
    gradeWithRows(2);
    form->CmdNext_Click();
    machine->service<ado::Faults>().clear();
    EXPECT_TRUE(results(QStringLiteral("IdPregunta")).isEmpty());
    EXPECT_EQ(cont(11), QStringLiteral("0"));
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_TRUE(machine.boxes()[0].prompt.startsWith(
        QStringLiteral("3709 No se guardaron los resultados del reactivo 11 en la base de datos del examen: ")))
        << machine.boxes()[0].prompt.toStdString();
    EXPECT_EQ(form->ReactivoActual().ID, 11);
    EXPECT_EQ(state.ResultadosNoGuardados, 0);

    gradeWithRows();
    form->CmdNext_Click();
    EXPECT_EQ(results(QStringLiteral("Resultado")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(form->ReactivoActual().ID, 12);
}

// The last item's commit failing does not end the test: the item is served
// again; once saved, the test ends as usual.
TEST_F(EngineCommitRun, TheLastItemFailingIsServedAgainBeforeTheEnd) {
    start({{11}, {12}});
    gradeWithRows();
    form->CmdNext_Click();
    machine->service<ado::Faults>().failNextCommit(-2147467259);
    form->CmdNext_Click();
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_EQ(form->ReactivoActual().ID, 12);
    EXPECT_FALSE(state.UltimoReactivo);
    form->CmdNext_Click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(results(QStringLiteral("IdPregunta")), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
}

// A result row that cannot be written is logged and told in a box that says
// which result and why: once for a run of failed rows (a full disk fails each
// one after it), again when rows fail after one was written. The rows that
// were not written are counted for the results screen.
TEST_F(EngineDatabaseTest, AResultThatCannotBeWrittenIsToldOncePerRunOfFailures) {
    makeDatabase(makeCatalogue({{QStringLiteral("Uno"), 1}}, {{1, QStringLiteral("Uno"), 3}}));
    const QString database = machine->realPath(state.RutaBaseDatos);
    ado::Faults& faults = machine->service<ado::Faults>();
    faults.failOpen(QStringLiteral("SELECT * FROM Res;"), -2147467259);
    machine->service<machine::Disk>().injectFault({.pathEnd = QFileInfo(database).fileName(), .error = ENOSPC});
    GuardarResultados(state, 1, 1, QString());
    GuardarResultados(state, 1, 2, QString());
    GuardarResultados(state, 1, 3, QStringLiteral("x"));
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(machine.boxes()[0].style, 64);
    EXPECT_EQ(machine.boxes()[0].prompt,
              QStringLiteral("-2147467259 No se guardó el resultado del inciso 1 del reactivo 1 en la base de datos del "
                             "examen: el disco está lleno. Los resultados que no se guarden no cuentan en la "
                             "puntuación.\r\n\r\nFrmMotordeReactivos: GuardarResultados"));
    EXPECT_EQ(state.ResultadosNoGuardados, 3);
    EXPECT_EQ(log().count(QStringLiteral("; FrmMotordeReactivos; GuardarResultados; 64; 0")), 3) << log().toStdString();

    // A row written ends the run; the next failure is told again, with the
    // database's own reason when the disk is not full.
    faults.clear();
    machine->service<machine::Disk>().clearFaults();
    EXPECT_TRUE(results(QStringLiteral("Inciso")).isEmpty());
    GuardarResultados(state, 1, 1, QString());
    faults.failOpen(QStringLiteral("SELECT * FROM Res;"), 3709);
    GuardarResultados(state, 1, 2, QString());
    ASSERT_EQ(machine.boxes().size(), 2u);
    EXPECT_TRUE(machine.boxes()[1].prompt.startsWith(
        QStringLiteral("3709 No se guardó el resultado del inciso 2 del reactivo 1 en la base de datos del examen: ")))
        << machine.boxes()[1].prompt.toStdString();
    EXPECT_FALSE(machine.boxes()[1].prompt.contains(QStringLiteral("disco"))) << machine.boxes()[1].prompt.toStdString();
    EXPECT_EQ(state.ResultadosNoGuardados, 4);
    faults.clear();
    EXPECT_EQ(results(QStringLiteral("Inciso")), QStringList{QStringLiteral("1")});
}

}  // namespace

// The word processor's engine on the shared engine form, with the exam
// database, the emulated word processor, the registry and the desktop as the
// real layers and the shell's windows as recorders: the draw that never takes
// item 67, Reset and Cancel, the curtain after Next, the main window found by
// its class, item 107's starting document and the Office policy key that item
// 115 lifts for the rest of the test.
#include "engine/EngineRecorders.h"
#include "engine/ItemEngine.h"
#include "engine/Records.h"
#include "engine/ResultRows.h"
#include "environment/Policies.h"
#include "platform/ado/Ado.h"
#include "platform/desktop/Desktop.h"
#include "platform/registry/Registry.h"
#include "platform/word/Office.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "shell/catalogue/DatabaseBuilder.h"
#include "support/ItemRows.h"
#include "support/TestMachine.h"
#include "wordprocessor/grading/WordGrading.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <map>

namespace {

using engine::FrmMotordeReactivos;
using vb::Variant;

// One catalogue row to write. start turns it into an item, with a detail row for each sub-item.
struct CatalogueRow {
    int id;
    QString categoria;
    int recurso;
    QString archivo;  // the file code: WC03Qnn for ids below 100
    int incisos = 1;
};

// Zero-pads to at least two digits: 7 gives WC03Q07, 42 gives WC03Q42 and 107 gives WC03Q107.
QString fileCode(int id) { return QStringLiteral("WC03Q%1").arg(id, 2, 10, QLatin1Char('0')); }

class WordEngineTest : public ::testing::Test {
protected:
    // Set up like WordItemTest's machine, minus its macro-security value and its WordItems.
    WordEngineTest() : state(*machine, core::Flavour::wordProcessor()) {
        ado::registerClasses(*machine);
        machine->service<word::Office>().install();
        word::registerWordClass(*machine);
        // The random source and a change listener are installed next; the tests below use both.
        testing_support::prepareItemState(machine, state);
        // The draw serves the rows in the order they are written.
        vb::rt().setRandomSource([this] { return (draws++ % 100) / 100.0; });
        // What each instance of the word processor looked like whenever it changed.
        listener = office().addChangeListener([this](word::Application& a) {
            // Adds one entry for each change of an instance, keyed by its process id, so a test
            // can see whether documents were closed while the instance was still alive.
            changes[a.processId].push_back({a.alive(), int(a.documents.size())});
        });
    }
    // The listener captures this, so it is removed before the fixture goes. The runtime is reset
    // so that the random source set in the constructor, which also captures this, is not used by a
    // later test.
    ~WordEngineTest() override {
        office().removeChangeListener(listener);
        vb::rt().reset();
    }

    word::Office& office() { return machine->service<word::Office>(); }

    // Writes the exam database with these rows (one category per quota) and
    // makes the engine form: the shell's windows are recorders, the
    // environment and the window functions the real ones.
    void start(const std::vector<std::pair<QString, int>>& quotas, const std::vector<CatalogueRow>& rows) {
        shell::catalogue::Catalogue c;
        int total = 0;
        for (const auto& [name, quota] : quotas) {
            // Counts the rows written for this category. The category row carries that count twice
            // beside its quota.
            const int count = int(std::count_if(rows.begin(), rows.end(), [category = name](const CatalogueRow& r) { return r.categoria == category; }));
            c.categories.push_back({name, quota, count, count});
            // The quotas' sum becomes TotalReactivos, so it can exceed what can be drawn, as with
            // item 67.
            total += quota;
        }
        for (const CatalogueRow& r : rows) {
            shell::catalogue::Item item;
            item.id = r.id;
            // No starts out equal to the id; drawn() orders by No.
            item.no = r.id;
            // An empty archivo falls back to the id's file code.
            item.archivo = r.archivo.isEmpty() ? fileCode(r.id) : r.archivo;
            item.incisos = r.incisos;
            item.categoria = r.categoria;
            item.quest = QStringLiteral("1. UNA INSTRUCCIÓN");
            item.recurso = r.recurso;
            c.items.push_back(item);
            // Writes one detail row for each sub-item, numbered from 1.
            for (int k = 1; k <= r.incisos; ++k) c.details.push_back({r.id, k, r.categoria, QStringLiteral("Tema %1").arg(r.id), {}});
        }
        const QString path = machine->realPath(machine->programFolder() + QStringLiteral("\\MSODBWord.accdb"));
        // writeDatabase returns an empty string on success. Being an ASSERT in a void function, a
        // failure returns from start and leaves form null.
        ASSERT_TRUE(shell::catalogue::writeDatabase(c, shell::catalogue::DatabaseFormat::Ace, true, path, core::databasePassword().toUtf8())
                        .isEmpty());
        ASSERT_TRUE(core::AbreBasedeDatos2k7(state));
        state.TotalReactivos = static_cast<std::int16_t>(total);
        // The recorders' services, with the steps that would touch the real environment blanked.
        // MSOPolicies and SetWindowPos are wrapped so the tests can count and check them.
        engine::EngineServices services = rec.services();
        services.CambiaLlaves = {};
        services.RegresaLlaves = {};
        services.EliminaPoliticas = {};
        // Counts each write, then runs the real policy step; the last test expects exactly one
        // write.
        services.MSOPolicies = [this] {
            ++policyWrites;
            environment::MSOPolicies(state);
        };
        services.IsAppLoad = {};
        services.MostrarWindows = {};
        // Each positioning is recorded and also applied to the emulated desktop, so both the call
        // and the window's resulting rect can be checked.
        services.SetWindowPos = [this](std::int64_t h, std::int64_t a, int x, int y, int cx, int cy, int f) {
            rec.positions.push_back({h, a, x, y, cx, cy, f});
            desktop::of(*machine).SetWindowPos(desktop::Handle(h), desktop::Handle(a), x, y, cx, cy, std::uint32_t(f));
        };
        services.showTaskbar = {};
        services.LimpiaSubcarpetas = {};
        form = wordprocessor::makeEngine(screens, services);
    }

    // The ids of the rows the draw marked with Ini=1, in the order of their No.
    QList<int> drawn() {
        QList<int> ids;
        Variant rs = engine::openRecords(state, QStringLiteral("SELECT * FROM Preg WHERE Ini=1 ORDER BY No;"), true);
        while (!engine::atEnd(rs)) {
            ids << vb::toLong(engine::field(rs, QStringLiteral("ID")));
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return ids;
    }
    // Every row's value of one column as text, in the order the query returns them.
    QStringList column(const QString& sql, const QString& name) {
        QStringList out;
        Variant rs = engine::openRecords(state, sql, true);
        while (!engine::atEnd(rs)) {
            out << vb::toText(engine::field(rs, name));
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return out;
    }
    word::Application* running() {
        const auto apps = office().running();
        // The first running instance, or null when none runs.
        return apps.empty() ? nullptr : apps.front().get();
    }
    Variant activeDocument() { return state.AppOffice.get(QStringLiteral("ActiveDocument")); }
    bool commonPolicyKey() {
        return machine->service<registry::Registry>().keyExists(registry::HKEY_CURRENT_USER,
                                                                QStringLiteral("Software\\Policies\\Microsoft\\Office\\Common"));
    }
    QString log() const { return vb::fromAnsi(machine.readFile(core::logPath(state))); }
    void expectNoBoxes() {
        // The streamed prompt is evaluated only on failure, so front() is never reached on an
        // empty list.
        EXPECT_TRUE(machine.boxes().empty()) << machine.boxes().front().prompt.toStdString() << "\n" << log().toStdString();
    }

    struct Seen {
        bool alive;
        int documents;
    };

    testing_support::TestMachine machine;
    core::ProgramState state;
    engine_test::Recorders rec;
    shell::Screens screens{state};
    FrmMotordeReactivos* form = nullptr;  // held by `screens`
    // Counts draws. The nth draw returns (n mod 100)/100, so the values run 0.00, 0.01 and upward,
    // wrapping after 100.
    int draws = 0;
    int policyWrites = 0;
    int listener = 0;
    std::map<qint64, std::vector<Seen>> changes;  // by process id
};

TEST_F(WordEngineTest, ItemSixtySevenIsNeverDrawn) {
    // Four rows for a quota of four: item 67 is passed over, so the category
    // gets one item fewer.
    start({{QStringLiteral("Archivos"), 4}},
          {{67, QStringLiteral("Archivos"), 67, {}, 2},
           {28, QStringLiteral("Archivos"), 28, {}},
           {42, QStringLiteral("Archivos"), 42, {}},
           {68, QStringLiteral("Archivos"), 68, {}}});
    form->Form_Load();
    expectNoBoxes();
    EXPECT_EQ(drawn(), (QList<int>{28, 42, 68}));
    // The remaining count is the three drawn, not the quota of four.
    EXPECT_EQ(state.ReactivosRestantes, 3);
}

TEST_F(WordEngineTest, ItemSixtySevenAloneLeavesNothingToDraw) {
    // The only row is item 67, so none of the quota of two can be met.
    start({{QStringLiteral("Opciones"), 2}}, {{67, QStringLiteral("Opciones"), 67, {}, 2}});
    form->Form_Load();
    EXPECT_TRUE(drawn().isEmpty());
    EXPECT_EQ(running(), nullptr) << "a failed draw leaves the engine without a document";
}

TEST_F(WordEngineTest, ResetEndsWordWithoutClosingAndOpensTheItemAfresh) {
    start({{QStringLiteral("Archivos"), 2}}, {{42, QStringLiteral("Archivos"), 42, {}}, {28, QStringLiteral("Archivos"), 28, {}}});
    form->Form_Load();
    expectNoBoxes();
    ASSERT_NE(running(), nullptr);
    const qint64 first = running()->processId;
    // Marks the document, so the later check can show it was written again from the item.
    state.AppOffice.get(QStringLiteral("Selection")).call(QStringLiteral("TypeText"), QStringLiteral("Cambio del candidato"));
    // Cleared so that only the changes made during Reset are judged.
    changes.clear();
    // Answers yes to the prompt about losing the changes.
    machine.answerBoxes({machine::kYes});
    form->CmdReset_Click();
    // Only the question whether to lose the changes was asked.
    ASSERT_EQ(machine.boxes().size(), 1u) << log().toStdString();
    EXPECT_TRUE(machine.boxes().front().prompt.startsWith(QStringLiteral("Perderá los cambios")));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();

    // The first instance was ended with its document still open.
    ASSERT_FALSE(changes[first].empty());
    for (const Seen& s : changes[first]) EXPECT_FALSE(s.alive && s.documents == 0) << "a document was closed before the end";
    EXPECT_EQ(office().running().size(), 1u);
    EXPECT_NE(running()->processId, first);
    EXPECT_EQ(form->ReactivoActual().ID, 42);
    EXPECT_FALSE(vb::toText(activeDocument().get(QStringLiteral("Content")).get(QStringLiteral("Text"))).contains(QStringLiteral("Cambio")))
        << "the item's document is written again";
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Preg WHERE ID=42;"), QStringLiteral("Cont")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(form->Tmr1()->isActive()) << "the clock keeps running";
    EXPECT_FALSE(rec.curtainUp);
}

TEST_F(WordEngineTest, CancelClosesTheDocumentsBeforeQuitting) {
    start({{QStringLiteral("Archivos"), 2}}, {{42, QStringLiteral("Archivos"), 42, {}}, {28, QStringLiteral("Archivos"), 28, {}}});
    form->Form_Load();
    ASSERT_NE(running(), nullptr);
    const qint64 word = running()->processId;
    changes.clear();
    machine.answerBoxes({machine::kYes});
    // End asks for confirmation; the unload its timer would run is called here directly.
    form->CmdEnd_Click();
    form->TmrUnload_Timer();
    ASSERT_FALSE(changes[word].empty());
    EXPECT_TRUE(std::any_of(changes[word].begin(), changes[word].end(), [](const Seen& s) { return s.alive && s.documents == 0; }))
        << "the documents are closed while Word still runs";
    EXPECT_TRUE(office().running().empty());
    EXPECT_TRUE(form->isUnloaded());
    // One Res row for each drawn item, both carrying the cancelled reason.
    const QStringList reasons = column(QStringLiteral("SELECT * FROM Res;"), QStringLiteral("Resultado"));
    EXPECT_EQ(reasons.size(), 2);
    for (const QString& r : reasons) EXPECT_EQ(r, engine::endReasonText(engine::EndReason::Cancelled));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(WordEngineTest, NextLeavesTheCurtainToItsOwnTimer) {
    start({{QStringLiteral("Archivos"), 2}}, {{42, QStringLiteral("Archivos"), 42, {}}, {28, QStringLiteral("Archivos"), 28, {}}});
    form->Form_Load();
    // Cleared so that only Next's calls are counted.
    rec.calls.clear();
    form->CmdNext_Click();
    expectNoBoxes();
    EXPECT_EQ(form->ReactivoActual().ID, 28);
    EXPECT_TRUE(rec.curtainUp) << "the curtain the grader showed stays up";
    EXPECT_EQ(rec.calls.count(QStringLiteral("showCurtain")), 2) << rec.calls.join(' ').toStdString();
    EXPECT_TRUE(form->Tmr1()->isActive());
    // Only the graded item 42 has a Res row.
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Res;"), QStringLiteral("IdPregunta")), QStringList{QStringLiteral("42")});
}

TEST_F(WordEngineTest, NextAfterWordWasClosedReopensTheItemAndRestartsTheClock) {
    start({{QStringLiteral("Archivos"), 2}}, {{42, QStringLiteral("Archivos"), 42, {}}, {28, QStringLiteral("Archivos"), 28, {}}});
    form->Form_Load();
    // Word is quit outside the engine, as a candidate closing it would quit it.
    state.AppOffice.call(QStringLiteral("Quit"));
    form->CmdNext_Click();
    expectNoBoxes();
    EXPECT_EQ(form->ReactivoActual().ID, 42) << "the same item, not graded";
    EXPECT_TRUE(column(QStringLiteral("SELECT * FROM Res;"), QStringLiteral("IdPregunta")).isEmpty());
    ASSERT_NE(running(), nullptr);
    // The reopened document's name is fileCode(42) followed by .doc.
    EXPECT_EQ(vb::toText(activeDocument().get(QStringLiteral("Name"))), QStringLiteral("WC03Q42.doc"));
    EXPECT_TRUE(form->Tmr1()->isActive()) << "no free time while Word is gone";
}

TEST_F(WordEngineTest, TheWindowIsFoundByItsClass) {
    start({{QStringLiteral("Archivos"), 1}}, {{42, QStringLiteral("Archivos"), 42, {}}});
    form->Form_Load();
    // Looks the window up by its class name alone.
    const desktop::Handle window = desktop::of(*machine).FindWindowA(QStringLiteral("OpusApp"));
    ASSERT_NE(window, 0);
    // Docked above the panel by the opening.
    EXPECT_TRUE(std::any_of(rec.positions.begin(), rec.positions.end(), [&](const engine_test::WindowPos& p) {
        // The 1024 by 648 rect at the origin, set during the opening.
        return p.hwnd == window && p.x == 0 && p.y == 0 && p.cx == 1024 && p.cy == 648;
    }));
    EXPECT_EQ(desktop::of(*machine).window(window)->rect, QRect(0, 0, 1024, 648));
    rec.positions.clear();
    // Readjusting the resolution positions the same window again, as its last positioning.
    form->LblAjustaResolucion_Click();
    ASSERT_FALSE(rec.positions.empty());
    EXPECT_EQ(rec.positions.back().hwnd, window);
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(WordEngineTest, ItemOneHundredSevenOpensStartingDocumentThreeUnderItsName) {
    // The catalogue gives Recurso 5 and a file code unlike WC03Q107. The current item reports
    // Recurso 3 while keeping that file code.
    start({{QStringLiteral("Diseño"), 1}}, {{107, QStringLiteral("Diseño"), 5, QStringLiteral("Otro nombre")}});
    // Only the opening is looked at here: the draw is told that 107 can be graded.
    form->application().hasBranch = [](std::int16_t id) { return id == 107; };
    form->Form_Load();
    expectNoBoxes();
    EXPECT_EQ(form->ReactivoActual().Recurso, 3);
    EXPECT_EQ(form->ReactivoActual().Archivo, QStringLiteral("Otro nombre")) << "the catalogue's file code is kept for the grader";
    EXPECT_EQ(vb::toText(activeDocument().get(QStringLiteral("Name"))), QStringLiteral("Napoleón Pradera.doc"));
    EXPECT_TRUE(vb::toText(activeDocument().get(QStringLiteral("Content")).get(QStringLiteral("Text"))).startsWith(QStringLiteral("Napoleón Pradera\r")));
}

TEST_F(WordEngineTest, PoliciesAreWrittenOnceAndItem115LiftsTheCommonKeyForTheRestOfTheTest) {
    // Three rows, drawn in their written order, with item 115 second.
    start({{QStringLiteral("Archivos"), 3}}, {{122, QStringLiteral("Archivos"), 4, QStringLiteral("Los pregoneros")},
                                             {115, QStringLiteral("Archivos"), 4, QStringLiteral("Los pregoneros")},
                                             {141, QStringLiteral("Archivos"), 6, QStringLiteral("Derechos del consumidor")}});
    form->Form_Load();
    expectNoBoxes();
    ASSERT_EQ(drawn(), (QList<int>{122, 115, 141}));
    // The key was written during the load.
    EXPECT_TRUE(commonPolicyKey());
    form->CmdNext_Click();
    EXPECT_EQ(form->ReactivoActual().ID, 115);
    // Moving on to item 115 removed the Common key.
    EXPECT_FALSE(commonPolicyKey());
    form->CmdNext_Click();
    EXPECT_EQ(form->ReactivoActual().ID, 141);
    EXPECT_FALSE(commonPolicyKey()) << "nothing writes the key again during the test";
    // MSOPolicies ran once for the whole run, so nothing wrote the key back after 115.
    EXPECT_EQ(policyWrites, 1);
    EXPECT_TRUE(machine->service<registry::Registry>().keyExists(registry::HKEY_CURRENT_USER,
                                                                 QStringLiteral("Software\\Policies\\Microsoft\\Office")))
        << "the rest of the policy set stays";
    expectNoBoxes();
}

}  // namespace

#pragma once
// A word-processor item graded as the engine grades it, on a temporary
// machine: the exam database written from the program's own catalogue, the
// item's starting document written from the program's resources, opened and
// prepared by the engine's own AbreEscenario, the candidate's answer given
// through the object model, and the grader of the id called as Next calls it;
// the rows it stored in Res are read back.

#include "engine/Records.h"
#include "platform/ado/Ado.h"
#include "platform/registry/Registry.h"
#include "platform/word/Office.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "shell/Folders.h"
#include "support/ItemRows.h"
#include "support/TestMachine.h"
#include "wordprocessor/grading/WordGrading.h"
#include "CandidateAnswers.h"

#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace word_items_test {

using automation::arg;
using vb::Variant;

using testing_support::StoredRow;

// A right sub-item and a wrong one with its stored text.
inline StoredRow right(int k = 1) { return {k, QStringLiteral("Correcto"), QString()}; }
inline StoredRow wrong(int k, const QString& text) { return {k, QStringLiteral("Incorrecto"), text}; }
inline StoredRow wrong(const QString& text) { return wrong(1, text); }

// Public: the cases' answers are functions of their own that play the
// candidate on it.
class WordItemTest : public ::testing::Test {
public:
    WordItemTest() : state(*machine, core::Flavour::wordProcessor()) {
        ado::registerClasses(*machine);
        // What the engine form's loading writes (CambiaLlaves): programmatic
        // access to the macro project is trusted.
        registry::writeDword(*machine, QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\14.0\\Word\\Security"),
                             QStringLiteral("AccessVBOM"), 1);
        machine->service<word::Office>().install();
        word::registerWordClass(*machine);
        testing_support::prepareItemState(machine, state);
        EXPECT_TRUE(core::AbreBasedeDatos2k7(state)) << log().toStdString();
        services.completeDefaults(state);
        items = std::make_unique<wordprocessor::WordItems>(state, services);
        items->instructionText = [this] { return instruction; };
        items->setInstructionText = [this](const QString& t) { instruction = t; };
        wordprocessor::installGraders(*items);
    }
    ~WordItemTest() override {
        if (state.AppOffice.isObject() && !state.AppOffice.isNothing())
            vb::resumeNext([&] { state.AppOffice.call(QStringLiteral("Quit")); });
    }

    // The catalogue's row of the item (its number of sub-items, file code,
    // starting document and instruction).
    engine::Item catalogueItem(int id) {
        engine::Item item;
        Variant rs = engine::openRecords(state, QStringLiteral("SELECT * FROM Preg WHERE ID=%1;").arg(id));
        EXPECT_FALSE(engine::atEnd(rs)) << "no catalogue row for item " << id;
        if (!engine::atEnd(rs)) {
            item.ID = static_cast<std::int16_t>(id);
            item.Incisos = vb::toInteger(engine::field(rs, QStringLiteral("Incisos")));
            item.Archivo = vb::trim(vb::toText(engine::field(rs, QStringLiteral("Archivo"))));
            item.Recurso = vb::toInteger(engine::field(rs, QStringLiteral("Recurso")));
            instruction = vb::toText(engine::field(rs, QStringLiteral("QUEST")));
        }
        engine::closeRecords(rs);
        items->adjustItem(item);
        return item;
    }

    // A fresh word processor with the item's starting document opened and
    // prepared by AbreEscenario.
    void open(int id) {
        item = catalogueItem(id);
        items->AbreWord();
        items->AbreEscenario(item.ID, item.Recurso, item.Archivo);
        ASSERT_TRUE(machine.boxes().empty()) << machine.boxes().front().prompt.toStdString() << "\n" << log().toStdString();
    }

    // Grades the open item as Next does; the score the grader returned. Every
    // sub-item stored as right must have been counted: a failing path that
    // leaves its text empty would be stored as "Correcto" without scoring.
    std::optional<std::int16_t> grade() {
        const std::optional<std::int16_t> score = items->grade(item, 20);
        if (score) {
            int right = 0;
            for (const StoredRow& r : rows()) right += r.status == QStringLiteral("Correcto");
            EXPECT_EQ(right, *score) << "a sub-item stored as right that the grader did not count";
        }
        return score;
    }

    // The rows the item stored in Res under the test identifier, by
    // sub-item. Every stored text is searched for in the graders' code: it
    // must be made of the whole sentences written there.
    std::vector<StoredRow> rows() {
        std::vector<StoredRow> stored = testing_support::storedRows(state, item.ID);
        if (textsOfTheGraders) testing_support::expectWrittenInTheCode(stored, testing_support::wordFeedback());
        return stored;
    }
    // False for a test that grades with branches of its own.
    bool textsOfTheGraders = true;

    // ---- The candidate's hands ---------------------------------------------
    const Variant& app() const { return state.AppOffice; }
    Variant doc() const { return app().get(QStringLiteral("ActiveDocument")); }
    Variant window() const { return app().get(QStringLiteral("ActiveWindow")); }
    QString documents() const { return state.RutaMisDocumentos; }
    // ActiveDocument.SaveAs to a full path, with more named arguments.
    template <class... A>
    void saveAs(const QString& path, A&&... more) const {
        doc().call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path), std::forward<A>(more)...);
    }
    void makeFolder(const QString& path) { machine->createFolder(path); }
    bool fileThere(const QString& path) { return machine->fileExists(path); }

    // The documents folder as a document's Path gives it.
    QString documentsAsWordSpellsThem() { return machine->windowsPath(machine->realPath(documents())); }
    int openDocuments() const { return vb::toLong(app().get(QStringLiteral("Documents")).get(QStringLiteral("Count"))); }

    wordprocessor::WordState& word() { return items->word(); }
    QString log() const { return vb::fromAnsi(machine.readFile(core::logPath(state))); }
    void expectNoBoxes() const {
        EXPECT_TRUE(machine.boxes().empty()) << machine.boxes().front().prompt.toStdString() << "\n" << log().toStdString();
    }

    testing_support::TestMachine machine;
    core::ProgramState state;
    engine::EngineServices services;
    std::unique_ptr<wordprocessor::WordItems> items;
    engine::Item item;
    QString instruction;
};

// One case of an item: the candidate's answer on the opened document, and
// what the grader gives.
// In the expected texts "{docs}" stands for the candidate's documents folder
// as Word spells a document's Path there. `after` looks at what the grader
// left (a file deleted, a setting switched off).
struct ItemCase {
    const char* name;
    int id;
    std::function<void(WordItemTest&)> answer;
    int score;
    std::vector<StoredRow> rows;
    std::function<void(WordItemTest&)> after = {};
};

inline std::ostream& operator<<(std::ostream& os, const ItemCase& c) { return os << c.name; }

// The right answer of item `id` (CandidateAnswers.h) as a case's answer.
inline std::function<void(WordItemTest&)> rightAnswer(int id) {
    return [id](WordItemTest& t) { word_answers::rightAnswers().at(id)(*t.machine, t.app()); };
}

// The cases of one group of items graded one by one: open, answer, grade, compare the
// stored rows with the expected ones.
class ItemCaseTest : public WordItemTest, public ::testing::WithParamInterface<ItemCase> {
protected:
    void run() {
        const ItemCase& c = GetParam();
        // The case's score is the number of its right rows, as the stored
        // rows' must be (grade()).
        int rightRows = 0;
        for (const StoredRow& r : c.rows) rightRows += r.status == QStringLiteral("Correcto");
        EXPECT_EQ(c.score, rightRows) << "the case's score is not the number of its right rows";
        open(c.id);
        if (HasFatalFailure()) return;
        if (c.answer) c.answer(*this);
        const auto score = grade();
        ASSERT_TRUE(score.has_value());
        EXPECT_EQ(*score, c.score);
        std::vector<StoredRow> expected = c.rows;
        for (StoredRow& r : expected) r.text.replace(QStringLiteral("{docs}"), documentsAsWordSpellsThem());
        EXPECT_EQ(rows(), expected) << log().toStdString();
        if (c.after) c.after(*this);
    }
};

}  // namespace word_items_test

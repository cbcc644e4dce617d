// Searching the graders' code for a stored feedback text
// (tests/support/FeedbackSearch.h): what counts as a sentence of the code, and
// that a text is found only when it is made of whole sentences. The item
// tests of both programs search for every text they read back from Res.
#include "support/FeedbackSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::FeedbackSearch;

TEST(FeedbackSearchLiterals, AdjacentLiteralsJoinAndEscapesAreRead) {
    const QStringList literals = FeedbackSearch::literalsOf(QStringLiteral(
        "// \"not a literal\" in a comment\n"
        "g.fail(1, \"Primera parte, \"\n"
        "          \"segunda parte\"); /* \"tampoco\" */\n"
        "const QChar quote = '\"'; x.get(QStringLiteral(\"Value\"));\n"
        "text(\"con \\\"comillas\\\", barra \\\\ y\\r\\n salto\");\n"
        "u\"ancho\"; ucase(\"Ñandú\");"));
    EXPECT_EQ(literals, (QStringList{QStringLiteral("Primera parte, segunda parte"), QStringLiteral("Value"),
                                     QStringLiteral("con \"comillas\", barra \\ y\r\n salto"), QStringLiteral("ancho"),
                                     QStringLiteral("Ñandú")}));
}

// storedForm trims both ends, drops the quotes around %1, turns CR LF into {ENTER} and drops the
// bell character while keeping the spaces on both sides of it, which is why "la  esperada" ends up
// with two spaces.
TEST(FeedbackSearchLiterals, TheStoredFormOfAText) {
    EXPECT_EQ(FeedbackSearch::storedForm(QStringLiteral(" La celda '%1' no es\r\nla \a esperada. ")),
              QStringLiteral("La celda %1 no es{ENTER}la  esperada."));
}

// Writes two small sources under a temporary src/items. Whole.cpp holds complete sentences next to
// a member name and a cell pattern. Fragments.cpp holds one sentence split into two literals
// around a variable.
class FeedbackSearchOnSources : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("src/items"));
        write(QStringLiteral("src/items/Whole.cpp"),
              "void a(G& g) { g.fail(1, \"La celda '%1' no contiene una formula. \", cell); }\n"
              "void b(G& g) { g.append(1, \"El resultado (%1) no es el esperado (%2).\", v, 9); }\n"
              "const char* kCell = \"E%1\"; const char* kMember = \"ActiveSheet\";\n"
              "void c(G& g) { g.fail(1, \"Reactivo NO resuelto\"); }\n");
        write(QStringLiteral("src/items/Fragments.cpp"),
              "void d(G& g) { g.fail(1, QStringLiteral(\"El nombre del archivo (\") + name + QStringLiteral(\") es incorrecto. \")); }\n");
    }
    void write(const QString& file, const char* text) {
        QFile f(QDir(dir.path()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

// find returns one piece per sentence matched, with the file relative to the root and the stored
// text. Here the trailing space is trimmed and %1 stands for "E2".
TEST_F(FeedbackSearchOnSources, AWholeSentenceWithItsValuesIsFound) {
    const FeedbackSearch search(dir.path(), {QStringLiteral("src/items")});
    const auto pieces = search.find(QStringLiteral("La celda E2 no contiene una formula."));
    ASSERT_TRUE(pieces.has_value());
    ASSERT_EQ(pieces->size(), 1u);
    EXPECT_EQ(pieces->front().file, QStringLiteral("src/items/Whole.cpp"));
    EXPECT_EQ(pieces->front().text, QStringLiteral("La celda %1 no contiene una formula."));
    // An empty value is a value too.
    EXPECT_TRUE(search.found(QStringLiteral("El resultado () no es el esperado (9).")));
    EXPECT_TRUE(search.found(QStringLiteral("Reactivo NO resuelto")));
    // An empty text also counts as found.
    EXPECT_TRUE(search.found(QString()));
}

// Two sentences from different calls in one text are matched piece by piece and reported in the
// order they appear in the text.
TEST_F(FeedbackSearchOnSources, SentencesAppendedOneAfterAnotherAreFoundInOrder) {
    const FeedbackSearch search(dir.path(), {QStringLiteral("src/items")});
    const auto pieces = search.find(QStringLiteral("La celda B5 no contiene una formula. El resultado (0.5) no es el esperado (9)."));
    ASSERT_TRUE(pieces.has_value());
    ASSERT_EQ(pieces->size(), 2u);
    EXPECT_EQ((*pieces)[0].text, QStringLiteral("La celda %1 no contiene una formula."));
    EXPECT_EQ((*pieces)[1].text, QStringLiteral("El resultado (%1) no es el esperado (%2)."));
}

TEST_F(FeedbackSearchOnSources, ATextBuiltFromFragmentsOrNotWrittenIsNotFound) {
    const FeedbackSearch search(dir.path(), {QStringLiteral("src/items")});
    // The two fragments are there, the sentence is not.
    EXPECT_FALSE(search.found(QStringLiteral("El nombre del archivo (informe.doc) es incorrecto.")));
    // Matching is on exact characters: "fórmula" with an accent does not match the written
    // "formula".
    EXPECT_FALSE(search.found(QStringLiteral("La celda E2 no contiene una fórmula.")));
    // One sentence with no source is enough to make the whole text not found.
    EXPECT_FALSE(search.found(QStringLiteral("La celda E2 no contiene una formula. Y algo más.")));
    // Member names and cell patterns are not sentences.
    for (const auto& s : search.sentences()) EXPECT_NE(s.text, QStringLiteral("E%1"));
    // Had "E%1" been kept as a sentence, "E2" would match it.
    EXPECT_FALSE(search.found(QStringLiteral("E2")));
}

// These searches read the real sources of each program, and the last check shows that each search
// covers only its own program.
TEST(FeedbackSearchOfThePrograms, TheSharedTextsAreFoundInTheirPrograms) {
    EXPECT_TRUE(testing_support::spreadsheetFeedback().found(QStringLiteral("Reactivo NO resuelto")));
    EXPECT_TRUE(testing_support::wordFeedback().found(
        QStringLiteral("Ejercicio sin resolver: Las acciones realizadas no se aproximan a la respuesta esperada.")));
    // The word processor's texts are not the spreadsheet's.
    EXPECT_FALSE(testing_support::spreadsheetFeedback().found(
        QStringLiteral("Ejercicio sin resolver: Las acciones realizadas no se aproximan a la respuesta esperada.")));
}

}  // namespace

// Item 58 (six month lines in a given order below a bookmark) on its starting
// document as AbreEscenario opens it.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

std::function<void(WordItemTest&)> months(const QStringList& order) {
    return [order](WordItemTest& t) { word_answers::writeParagraphsAfter(t.app(), QStringLiteral("Meses del segundo semestre"), order); };
}

const ItemCase kCases[] = {
    {"Item58_MonthsInOrder", 58, rightAnswer(58), 1, {right()}},
    {"Item58_MonthsInCapitals", 58,
     months({QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("JULIO"),
             QStringLiteral("DICIEMBRE"), QStringLiteral("AGOSTO")}),
     1, {right()}},
    {"Item58_Untouched", 58, {}, 0, {kUntouchedRow}},
    {"Item58_AnotherOrder", 58,
     months({QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre"),
             QStringLiteral("Julio"), QStringLiteral("Agosto")}),
     0, {kUntouchedRow}},
    {"Item58_ABookmarkAdded", 58,
     [](WordItemTest& t) {
         word_answers::rightAnswers().at(58)(*t.machine, t.app());
         word_answers::addBookmark(t.app(), QStringLiteral("otro"), 0, 0);
     },
     0, {wrong(QStringLiteral("Existen (2) marcadores en el documento."))}},
    {"Item58_TheBookmarkDeleted", 58,
     [](WordItemTest& t) { t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("mes")).call(QStringLiteral("Delete")); }, 0,
     {wrong(QStringLiteral("Eliminó el marcador que permite evaluar este ejercicio."))}},
};

class ReferencesFieldsItems : public ItemCaseTest {};

TEST_P(ReferencesFieldsItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, ReferencesFieldsItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test

// Items 59 (one line of macro code in the document's module) and 65 (a
// master document with two subdocuments) on their starting documents as
// AbreEscenario opens and prepares them.
namespace word_items_test {
namespace kept_with_the_document {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

Variant codeModule(WordItemTest& t) {
    return t.app().get(QStringLiteral("VBE")).get(QStringLiteral("ActiveCodePane")).get(QStringLiteral("CodeModule"));
}
std::function<void(WordItemTest&)> code(const QString& lines) {
    return [lines](WordItemTest& t) { codeModule(t).call(QStringLiteral("AddFromString"), lines); };
}
void editorClosed(WordItemTest& t) { EXPECT_EQ(vb::toLong(t.app().get(QStringLiteral("ShowVisualBasicEditor"))), 0); }

// Item 65: subdocuments made from the paragraphs [first, last] of the document.
std::function<void(WordItemTest&)> subdocuments(int first, int last) {
    return [first, last](WordItemTest& t) {
        const Variant paragraphs = t.doc().get(QStringLiteral("Paragraphs"));
        const Variant range = t.doc().call(QStringLiteral("Range"), paragraphs.call(QStringLiteral("Item"), first).get(QStringLiteral("Range")).get(QStringLiteral("Start")),
                                           paragraphs.call(QStringLiteral("Item"), last).get(QStringLiteral("Range")).get(QStringLiteral("End")));
        t.doc().get(QStringLiteral("Subdocuments")).call(QStringLiteral("AddFromRange"), range);
    };
}

const ItemCase kCases[] = {
    // ---- 59 ----
    {"Item59_Right", 59, rightAnswer(59), 1, {right()}, editorClosed},
    {"Item59_NoCode", 59, {}, 0, {wrong(QStringLiteral("No existe código en las macros de Word."))}, editorClosed},
    {"Item59_LowerCaseAfterOtherLines", 59, code(QStringLiteral("Sub Estilo()\r\n  activedocument.tables(1).style = \"tabla clásica 3\"\r\nEnd Sub")), 1,
     {right()}},
    {"Item59_AnotherStyle", 59, code(QStringLiteral("ActiveDocument.Tables(1).Style = \"Tabla Clásica 2\"")), 0, {kUntouchedRow}},
    {"Item59_NoBlanksAroundTheSign", 59, code(QStringLiteral("ActiveDocument.Tables(1).Style=\"Tabla Clásica 3\"")), 0, {kUntouchedRow}},
    // ---- 65 ----
    {"Item65_Right", 65, rightAnswer(65), 1, {right()}},
    {"Item65_Untouched", 65, {}, 0, {kUntouchedRow}},
    {"Item65_OnlyTheFirstSection", 65, subdocuments(2, 4), 0, {wrong(QStringLiteral("Solo creó un subdocumento."))}},
    {"Item65_ThreeSubdocuments", 65,
     [](WordItemTest& t) {
         // The document's title as a heading of the same level gives a third.
         t.doc().call(QStringLiteral("Paragraphs"), 1).put(QStringLiteral("Style"), QStringLiteral("Título 1"));
         subdocuments(1, 7)(t);
     },
     0, {wrong(QStringLiteral("Creó (3) subdocumentos."))}},
    {"Item65_TwoSubdocumentsOfOtherSections", 65,
     [](WordItemTest& t) {
         // Each body paragraph given a heading style of its own level.
         for (int p : {3, 6}) t.doc().call(QStringLiteral("Paragraphs"), p).put(QStringLiteral("Style"), QStringLiteral("Título 1"));
         subdocuments(3, 4)(t);
         subdocuments(6, 6)(t);
     },
     0,
     {wrong(QStringLiteral("No creó un subdocumento de la sección INTRODUCCIÓN. No creó un subdocumento de la sección FACTORES DE RIESGO MÁS IMPORTANTES"))}},
};

class KeptWithTheDocumentItems : public ItemCaseTest {};

TEST_P(KeptWithTheDocumentItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, KeptWithTheDocumentItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace kept_with_the_document
}  // namespace word_items_test

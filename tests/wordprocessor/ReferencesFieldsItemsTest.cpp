// Item 58 (six month lines in a given order below a bookmark) on its starting
// document as AbreEscenario opens it.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// Expected row when the grader treats the document as unchanged; item 58 also expects it for
// months in the wrong order.
const StoredRow kUntouchedRow = wrong(kUntouched);

// writeParagraphsAfter adds one paragraph per month after the paragraph with that text; the list
// is copied into the lambda so it outlives the caller's temporary.
std::function<void(WordItemTest&)> months(const QStringList& order) {
    return [order](WordItemTest& t) { word_answers::writeParagraphsAfter(t.app(), QStringLiteral("Meses del segundo semestre"), order); };
}

// Capitals grade right, so months are compared without case; another order grades as untouched.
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
         // The right answer, then a second bookmark, "otro", at the document's start, so two
         // bookmarks exist.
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

// The same untouched row, kept in this namespace for items 59 and 65.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Module of the code pane active in the Visual Basic editor of the running Word.
Variant codeModule(WordItemTest& t) {
    return t.app().get(QStringLiteral("VBE")).get(QStringLiteral("ActiveCodePane")).get(QStringLiteral("CodeModule"));
}
std::function<void(WordItemTest&)> code(const QString& lines) {
    // AddFromString inserts the text into that module; the lines are copied into the lambda.
    return [lines](WordItemTest& t) { codeModule(t).call(QStringLiteral("AddFromString"), lines); };
}
// Extra check: after grading, ShowVisualBasicEditor reads 0, with or without code in the module.
void editorClosed(WordItemTest& t) { EXPECT_EQ(vb::toLong(t.app().get(QStringLiteral("ShowVisualBasicEditor"))), 0); }

// Item 65: subdocuments made from the paragraphs [first, last] of the document.
std::function<void(WordItemTest&)> subdocuments(int first, int last) {
    // first and last are 1-based and both included: the range runs from the first's start to the
    // last's end, so subdocuments(2, 4) covers paragraphs 2, 3 and 4.
    return [first, last](WordItemTest& t) {
        const Variant paragraphs = t.doc().get(QStringLiteral("Paragraphs"));
        const Variant range = t.doc().call(QStringLiteral("Range"), paragraphs.call(QStringLiteral("Item"), first).get(QStringLiteral("Range")).get(QStringLiteral("Start")),
                                           paragraphs.call(QStringLiteral("Item"), last).get(QStringLiteral("Range")).get(QStringLiteral("End")));
        // The cases below count on one subdocument per heading of the range's heading level.
        t.doc().get(QStringLiteral("Subdocuments")).call(QStringLiteral("AddFromRange"), range);
    };
}

// Item 59 accepts the line in any letter case and inside a Sub, but needs "Tabla Clásica 3" and
// blanks on both sides of the sign.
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
         // Paragraphs 1 to 7, now with three headings at one level, give three subdocuments.
         subdocuments(1, 7)(t);
     },
     0, {wrong(QStringLiteral("Creó (3) subdocumentos."))}},
    {"Item65_TwoSubdocumentsOfOtherSections", 65,
     [](WordItemTest& t) {
         // Each body paragraph given a heading style of its own level.
         for (int p : {3, 6}) t.doc().call(QStringLiteral("Paragraphs"), p).put(QStringLiteral("Style"), QStringLiteral("Título 1"));
         // Two subdocuments, each starting at a paragraph made a heading here rather than at the
         // sections the grader names.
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

// Items 54 (an endnote numbered i, ii, iii at the end of the document) and 55
// (a footnote numbered a, b, c right after a heading) on their starting
// documents as AbreEscenario opens them.
namespace word_items_test {
namespace notes {

using wordprocessor::kUntouched;

// Untouched row for items 54 and 55.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Item 54: an endnote after the bookmarked word, with the endnotes' number
// style and location set first.
std::function<void(WordItemTest&)> endnote(int numberStyle, int location, const QString& text) {
    return [=](WordItemTest& t) {
        // Number style and location are document-wide endnote options, set before the note is
        // added.
        const Variant options = t.doc().get(QStringLiteral("EndnoteOptions"));
        options.put(QStringLiteral("NumberStyle"), numberStyle);
        options.put(QStringLiteral("Location"), location);
        // The note goes at the starting document's bookmark "medicamentos".
        const Variant word = t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("medicamentos")).get(QStringLiteral("Range"));
        t.doc().get(QStringLiteral("Endnotes")).call(QStringLiteral("Add"), word, arg(QStringLiteral("Text"), text));
    };
}
// The text the right answer uses; cases change its case or replace it.
const QString kEndnoteText = QStringLiteral("Estrictamente bajo supervisión de su médico");

// Item 55: a footnote after the heading in a number style, then a location.
std::function<void(WordItemTest&)> footnote(int numberStyle, const QString& text, int location = 0) {
    return [=](WordItemTest& t) {
        // The helper adds the note in its number style; the location is set afterwards, 0 unless a
        // case passes another.
        word_answers::addFootnoteAfterJupiterHeading(t.app(), numberStyle, text);
        t.doc().get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("Location"), location);
    };
}
// Item 55: a footnote in letters after the first `characters` characters of
// the paragraph below the heading.
std::function<void(WordItemTest&)> footnoteInTheNextParagraph(int characters) {
    return [=](WordItemTest& t) {
        // Paragraph 4 is the one below the heading; characters counts from its start, so 0 puts
        // the mark at its very start.
        const int start = vb::toLong(t.doc().call(QStringLiteral("Paragraphs"), 4).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
        // The letter numbering is set before the note is added.
        t.doc().get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("NumberStyle"), 4);
        t.doc().get(QStringLiteral("Footnotes")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Range"), start + characters, start + characters),
                                                      arg(QStringLiteral("Text"), QStringLiteral("Propiedades generales del planeta")));
    };
}

// Item 54's two NumberedOneTwoThree cases show a wrong number style is reported even when the
// location is also wrong.
const ItemCase kCases[] = {
    // ---- 54 ----
    {"Item54_Right", 54, rightAnswer(54), 1, {right()}},
    {"Item54_TheTextInCapitals", 54, endnote(2, 1, kEndnoteText.toUpper()), 1, {right()}},
    {"Item54_Untouched", 54, {}, 0, {kUntouchedRow}},
    {"Item54_TwoEndnotes", 54,
     [](WordItemTest& t) {
         rightAnswer(54)(t);
         // A second endnote, without text, at the very start of the document.
         t.doc().get(QStringLiteral("Endnotes")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Range"), 0, 0));
     },
     0, {wrong(QStringLiteral("Agregó (2) notas al documento."))}},
    {"Item54_NumberedOneTwoThree", 54, endnote(0, 1, kEndnoteText), 0, {wrong(QStringLiteral("No selecionó el formato de numeración i, ii, iii,…"))}},
    {"Item54_NumberedOneTwoThreeAnywhere", 54, endnote(0, 0, QStringLiteral("Otra")), 0,
     {wrong(QStringLiteral("No selecionó el formato de numeración i, ii, iii,…"))}},
    {"Item54_AtTheEndOfTheSection", 54, endnote(2, 0, kEndnoteText), 0, {wrong(QStringLiteral("No colocó la nota al final del documento."))}},
    {"Item54_AnotherText", 54, endnote(2, 1, QStringLiteral("Bajo supervisión médica")), 0,
     {wrong(QStringLiteral("El texto de la nota (Bajo supervisión médica) no es el solicitado."))}},
    // ---- 55 ----
    {"Item55_Right", 55, rightAnswer(55), 1, {right()}},
    {"Item55_TheTextInLowerCase", 55, footnote(4, QStringLiteral("propiedades generales del planeta")), 1, {right()}},
    {"Item55_Untouched", 55, {}, 0, {kUntouchedRow}},
    {"Item55_RightAtTheStartOfTheNextParagraph", 55, footnoteInTheNextParagraph(0), 1, {right()}},
    {"Item55_FurtherThanTwoCharactersAfterTheHeading", 55, footnoteInTheNextParagraph(3), 0, {kUntouchedRow}},
    {"Item55_TwoMarksAfterTheHeading", 55,
     [](WordItemTest& t) {
         // A mark inside the heading would hide it from the search: both follow it.
         rightAnswer(55)(t);
         const int start = vb::toLong(t.doc().call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
         // A second footnote, without text, 23 characters past the start of paragraph 3.
         t.doc().get(QStringLiteral("Footnotes")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Range"), start + 23, start + 23));
     },
     0, {wrong(QStringLiteral("Insertó (2) referencias en el documento."))}},
    {"Item55_BeneathTheText", 55, footnote(4, QStringLiteral("Propiedades generales del planeta"), 1), 0,
     {wrong(QStringLiteral("No insertó la referencia en el pie del documento"))}},
    {"Item55_NumberedOneTwoThree", 55, footnote(0, QStringLiteral("Propiedades generales del planeta")), 0,
     {wrong(QStringLiteral("No uso el formato de número a,b,c,… para la referencia."))}},
    {"Item55_AnotherText", 55, footnote(4, QStringLiteral("Propiedades")), 0,
     {wrong(QStringLiteral("El texto (Propiedades) de la Nota al pie no es correcto."))}},
};

class NoteItems : public ItemCaseTest {};

TEST_P(NoteItems, GradedOnTheStartingDocument) { run(); }

// Each generated test is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, NoteItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace notes
}  // namespace word_items_test

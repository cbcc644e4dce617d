// Hyperlinks and fields (item 16, a formula field at the bookmark
// "formula") on its starting document as AbreEscenario opens it: the right
// answer, a second valid way, the untouched document and the wrong answers
// with their stored texts.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

// A wrong sub-item as the frame stores its text: without apostrophes and
// without the blanks around it.
StoredRow fails(QString text) { return wrong(text.remove(u'\'').trimmed()); }

// A field put where the bookmark "formula" is (the empty "Total" cell).
void fieldAtBookmark(WordItemTest& t, int type, const QString& text) {
    const Variant where = t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("formula")).get(QStringLiteral("Range"));
    t.doc().get(QStringLiteral("Fields")).call(QStringLiteral("Add"), where, type, text);
}

const ItemCase kCases[] = {
    {"Item16_SumAbove", 16, rightAnswer(16), 1, {right()}},
    {"Item16_CellsNamedThroughTheSelection", 16,
     [](WordItemTest& t) {
         t.doc().call(QStringLiteral("Tables"), 1).call(QStringLiteral("Cell"), 8, 2).call(QStringLiteral("Select"));
         const Variant sel = t.app().get(QStringLiteral("Selection"));
         sel.get(QStringLiteral("Fields")).call(QStringLiteral("Add"), sel.get(QStringLiteral("Range")), -1, QStringLiteral("=SUM(B2:B7)"));
     },
     1, {right()}},
    {"Item16_Untouched", 16, {}, 0, {kUntouchedRow}},
    {"Item16_ThousandsSeparator", 16, [](WordItemTest& t) { fieldAtBookmark(t, 34, QStringLiteral("SUM(ABOVE) \\# \"#,##0.0\"")); }, 0,
     {fails(QStringLiteral("El resutado (1,607.5) no es correcto. "))}},
    {"Item16_TwoDecimals", 16, [](WordItemTest& t) { fieldAtBookmark(t, 34, QStringLiteral("SUM(ABOVE) \\# \"0.00\"")); }, 0,
     {fails(QStringLiteral("El resutado (1607.50) no es correcto. "))}},
    {"Item16_AverageInstead", 16, [](WordItemTest& t) { fieldAtBookmark(t, 34, QStringLiteral("AVERAGE(ABOVE)")); }, 0,
     {fails(QStringLiteral("El resutado (267.916666666667) no es correcto. "))}},
    {"Item16_ADateField", 16, [](WordItemTest& t) { fieldAtBookmark(t, 31, QString()); }, 0,
     {fails(QStringLiteral("El campo que insertó no corresponde a una 'Formula'. "))}},
    {"Item16_TheTotalTyped", 16,
     [](WordItemTest& t) {
         t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("formula")).get(QStringLiteral("Range")).call(QStringLiteral("InsertAfter"), QStringLiteral("1607.5"));
     },
     0, {kUntouchedRow}},
    {"Item16_BookmarkDeleted", 16, [](WordItemTest& t) { t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("formula")).call(QStringLiteral("Delete")); },
     0, {fails(QStringLiteral("Eliminó el marcador que permite evaluar este ejercicio. "))}},
    {"Item16_ASecondBookmark", 16,
     [](WordItemTest& t) {
         t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QStringLiteral("otro"), t.doc().call(QStringLiteral("Range"), 0, 5));
     },
     0, {fails(QStringLiteral("Existen (2) marcadores en el documento. "))}},
};

class HyperlinksFieldsItems : public ItemCaseTest {};

TEST_P(HyperlinksFieldsItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, HyperlinksFieldsItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test

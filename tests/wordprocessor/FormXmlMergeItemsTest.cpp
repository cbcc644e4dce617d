// Item 39 (a check-box form field with its own bookmark) on its starting
// document as AbreEscenario opens and prepares it.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// Row expected when the document is left as opened; item 39 has a single sub-item.
const StoredRow kUntouchedRow = wrong(kUntouched);

// A form field of a type after "Acepto el reglamento: ".
void formField(WordItemTest& t, int type) {
    // End - 1 of paragraph 4 is the position just before its paragraph mark, so the field follows
    // the paragraph's text.
    const int end = vb::toLong(t.doc().call(QStringLiteral("Paragraphs"), 4).get(QStringLiteral("Range")).get(QStringLiteral("End"))) - 1;
    // The collapsed range end..end inserts the field without replacing any text; `type` picks the
    // field kind (70 in the text-input case, 71 in the check-box cases).
    t.doc().get(QStringLiteral("FormFields")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Range"), end, end), type);
}
void bookmarkOnTitle(WordItemTest& t, const QString& name) {
    // Bookmarks the whole first paragraph under `name`, adding a bookmark the right answer does
    // not have.
    t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), name, t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")));
}

// Item39_ABookmarkNamedLikeACheckBox expects the untouched row: a bookmark named like a check box,
// with no field added, does not count as an answer.
const ItemCase kCases[] = {
    {"Item39_Right", 39, rightAnswer(39), 1, {right()}},
    {"Item39_Untouched", 39, {}, 0, {kUntouchedRow}},
    {"Item39_TextInput", 39, [](WordItemTest& t) { formField(t, 70); }, 0,
     {wrong(QStringLiteral("El tipo de campo de formulario insetado no corresponde a una Casilla de verificación."))}},
    {"Item39_CheckBoxAndAnotherBookmark", 39,
     [](WordItemTest& t) {
         formField(t, 71);
         bookmarkOnTitle(t, QStringLiteral("Titulo"));
     },
     0, {wrong(QStringLiteral("Agregó marcadores al documento."))}},
    {"Item39_ABookmarkNamedLikeACheckBox", 39, [](WordItemTest& t) { bookmarkOnTitle(t, QStringLiteral("Casilla1")); }, 0, {kUntouchedRow}},
};

class FormXmlMergeItems : public ItemCaseTest {};

TEST_P(FormXmlMergeItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, FormXmlMergeItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test

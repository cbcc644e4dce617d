// Items 51 (revision balloons on the left without connecting lines) and 109
// (the insertion point at a bookmark) on their starting documents as
// AbreEscenario opens and prepares them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

void balloons(WordItemTest& t, bool lines, int side) {
    const Variant view = t.window().get(QStringLiteral("View"));
    view.put(QStringLiteral("RevisionsBalloonShowConnectingLines"), lines);
    view.put(QStringLiteral("RevisionsBalloonSide"), side);
}

// Item 109's hands: the insertion point at a position of the main text, or a stretch selected.
void select(WordItemTest& t, int start, int end) {
    t.doc().call(QStringLiteral("Range"), start, end).call(QStringLiteral("Select"));
}
int phrase(WordItemTest& t) { return word_answers::startOf(word_answers::paragraphStarting(t.app(), QStringLiteral("Predicciones latinoamericanas"))); }

const ItemCase kCases[] = {
    {"Item51_LeftWithoutLines", 51, rightAnswer(51), 1, {right()}},
    {"Item51_Untouched", 51, {}, 0, {kUntouchedRow}},
    {"Item51_LeftWithLines", 51, [](WordItemTest& t) { balloons(t, true, 0); }, 0,
     {wrong(QStringLiteral("No desactivó la opción que muestra las líneas de conexión con el texto."))}},
    {"Item51_RightWithoutLines", 51, [](WordItemTest& t) { balloons(t, false, 1); }, 0,
     {wrong(QStringLiteral("No modificó la opción para mostrar los globos de control de cambios a la izquierda."))}},

    // ---- Item 109: the insertion point at the bookmark "Predicciones" --------------------------
    {"Item109_GoToTheBookmark", 109, rightAnswer(109), 1, {right()}},
    {"Item109_Untouched", 109, {}, 0, {kUntouchedRow}},
    {"Item109_AtThePhraseWithoutGoTo", 109, [](WordItemTest& t) { select(t, phrase(t), phrase(t)); }, 1, {right()}},
    {"Item109_ThePhraseSelected", 109, [](WordItemTest& t) { select(t, phrase(t), phrase(t) + 29); }, 1, {right()}},
    {"Item109_InsideThePhrase", 109, [](WordItemTest& t) { select(t, phrase(t) + 13, phrase(t) + 13); }, 0,
     {wrong(QStringLiteral("No movió el cursor al marcador Predicciones."))}},
    {"Item109_OneWordEarlier", 109, [](WordItemTest& t) { select(t, phrase(t) - 12, phrase(t) - 12); }, 0,
     {wrong(QStringLiteral("No movió el cursor al marcador Predicciones."))}},
};

class BalloonBookmarkItems : public ItemCaseTest {};

TEST_P(BalloonBookmarkItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, BalloonBookmarkItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test

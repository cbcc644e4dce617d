// Item 51 (revision balloons on the left without connecting lines) on its
// starting document as AbreEscenario opens and prepares it.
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

const ItemCase kCases[] = {
    {"Item51_LeftWithoutLines", 51, rightAnswer(51), 1, {right()}},
    {"Item51_Untouched", 51, {}, 0, {kUntouchedRow}},
    {"Item51_LeftWithLines", 51, [](WordItemTest& t) { balloons(t, true, 0); }, 0,
     {wrong(QStringLiteral("No desactivó la opción que muestra las líneas de conexión con el texto."))}},
    {"Item51_RightWithoutLines", 51, [](WordItemTest& t) { balloons(t, false, 1); }, 0,
     {wrong(QStringLiteral("No modificó la opción para mostrar los globos de control de cambios a la izquierda."))}},
};

class BalloonBookmarkItems : public ItemCaseTest {};

TEST_P(BalloonBookmarkItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, BalloonBookmarkItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test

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

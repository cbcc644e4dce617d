// Item 14 (the Research task pane) on its starting document as AbreEscenario
// opens it.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

Variant pane(WordItemTest& t, int k) { return t.app().get(QStringLiteral("TaskPanes")).get(QStringLiteral("Item"), k); }
void showPane(WordItemTest& t, int k) { pane(t, k).put(QStringLiteral("Visible"), true); }
bool paneShown(WordItemTest& t, int k) { return vb::isTrue(pane(t, k).get(QStringLiteral("Visible"))); }

const ItemCase kCases[] = {
    {"Item14_ResearchPaneOpen", 14, rightAnswer(14), 1, {right()},
     [](WordItemTest& t) { EXPECT_FALSE(paneShown(t, 10)) << "the grader closes it"; }},
    {"Item14_ResearchPaneWithAnother", 14,
     [](WordItemTest& t) {
         showPane(t, 3);
         showPane(t, 10);
     },
     1, {right()},
     [](WordItemTest& t) {
         EXPECT_FALSE(paneShown(t, 10));
         EXPECT_TRUE(paneShown(t, 3)) << "only the Research pane is closed";
     }},
    {"Item14_AnotherPane", 14, [](WordItemTest& t) { showPane(t, 3); }, 0,
     {wrong(QStringLiteral("Abrió un panel pero no es el panel REFERENCIA."))},
     [](WordItemTest& t) { EXPECT_TRUE(paneShown(t, 3)); }},
    {"Item14_Untouched", 14, {}, 0, {kUntouchedRow}},
};

class ReviewItems : public ItemCaseTest {};

TEST_P(ReviewItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, ReviewItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test

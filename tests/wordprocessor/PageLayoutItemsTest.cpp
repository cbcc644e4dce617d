// Items 68 and 122 (a different first page) on their starting documents as
// AbreEscenario opens them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);


const ItemCase kCases[] = {
    {"Item68_DifferentFirstPage", 68, rightAnswer(68), 1, {right()}},
    {"Item68_Untouched", 68, {}, 0, {kUntouchedRow}},
    {"Item122_DifferentFirstPage", 122, rightAnswer(122), 1, {right()}},
    {"Item122_Untouched", 122, {}, 0, {kUntouchedRow}},
};

class PageLayoutItems : public ItemCaseTest {};

TEST_P(PageLayoutItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, PageLayoutItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test

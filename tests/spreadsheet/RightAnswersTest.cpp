// Every item the spreadsheet graders take has its right answer in the one
// table of right answers (RightAnswers.h), and that answer, given on the
// item's starting workbook as the engine opens it, scores every sub-item.
#include "ItemCases.h"
#include "RightAnswers.h"

#include "spreadsheet/Branches.h"

#include <set>

namespace {

class RightAnswers : public spreadsheet_test::ItemCaseTest {};

TEST_F(RightAnswers, ScoreEverySubItemOfEveryGradedItem) {
    std::vector<int> ids;
    for (const auto* table : {&spreadsheet::firstGraderBranches(), &spreadsheet::secondGraderBranches()})
        for (const auto& [id, branch] : *table) ids.push_back(id);
    ASSERT_EQ(ids.size(), 90u);
    for (int id : ids) {
        SCOPED_TRACE(id);
        const sheet_answers::RightAnswer* right = sheet_answers::rightAnswerOf(id);
        ASSERT_NE(right, nullptr) << "no right answer for item " << id;
        const int incisos = catalogueItem(id).Incisos;
        ASSERT_GT(incisos, 0);
        check(id, {{"the right answer",
                    [this, right] {
                        if (right->files) right->files(*machine, state.RutaMisDocumentos);
                        right->answer(app());
                    },
                    std::vector<QString>(std::size_t(incisos), QString())}});
    }
}

TEST(RightAnswerTable, OneAnswerPerItem) {
    std::set<int> ids;
    for (const sheet_answers::RightAnswer& r : sheet_answers::rightAnswers()) EXPECT_TRUE(ids.insert(r.id).second) << r.id;
}

}  // namespace

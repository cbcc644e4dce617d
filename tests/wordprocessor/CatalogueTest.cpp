// The word-processor catalogue as the graders see it: every id a grader
// judges has its catalogue row, one detail row per sub-item and its starting
// document; every item below 100 whose starting document the program carries
// has a grader; the auxiliary documents the preparations write are carried.
#include "core/Resources.h"
#include "shell/catalogue/Catalogue.h"
#include "wordprocessor/engine/WordItems.h"
#include "wordprocessor/grading/Branches.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace shell::catalogue;

const core::Flavour kWord = core::Flavour::wordProcessor();

Catalogue shipped() { return load(QStringLiteral(VERANDEL_CATALOGUE_DIR "/textalba.txt")); }

int startingDocument(const Item& item) { return wordprocessor::startingDocumentResource(item.id, item.recurso.value_or(0)); }

bool carried(const QString& type, int number) { return core::loadResource(kWord, type, number).has_value(); }

TEST(WordCatalogue, EveryGradedIdHasItsRowsAndItsDocument) {
    const Catalogue c = shipped();
    for (const auto& [id, branch] : wordprocessor::allBranches()) {
        SCOPED_TRACE(id);
        const Item* item = c.item(id);
        ASSERT_NE(item, nullptr) << "no catalogue row";
        std::vector<int> details;
        for (const Detail& d : c.details)
            if (d.idPregunta == id) details.push_back(d.inciso);
        std::sort(details.begin(), details.end());
        std::vector<int> expected;
        for (int k = 1; k <= item->incisos; ++k) expected.push_back(k);
        EXPECT_EQ(details, expected);
        EXPECT_TRUE(carried(core::kScenarios, startingDocument(*item))) << "starting document " << startingDocument(*item);
    }
}

TEST(WordCatalogue, EveryItemWithItsOwnStartingDocumentHasAGrader) {
    const Catalogue c = shipped();
    for (const Item& item : c.items) {
        if (item.id >= 100 || !carried(core::kScenarios, startingDocument(item))) continue;
        EXPECT_TRUE(wordprocessor::allBranches().count(item.id)) << "item " << item.id << " has a document but no grader";
    }
}

TEST(WordCatalogue, TheAuxiliaryDocumentsOfThePreparationsAreCarried) {
    for (int number : {302, 303, 307}) EXPECT_TRUE(carried(core::kAuxiliaries, number)) << number;
}

TEST(WordCatalogue, TheBranchTablesKeepToTheirGradersRanges) {
    for (const auto& [id, b] : wordprocessor::firstGraderBranches()) EXPECT_TRUE(id >= 1 && id <= 50) << id;
    for (const auto& [id, b] : wordprocessor::secondGraderBranches()) EXPECT_TRUE(id >= 51 && id <= 100) << id;
    for (const auto& [id, b] : wordprocessor::thirdGraderBranches()) EXPECT_TRUE(id >= 101 && id <= 150) << id;
    EXPECT_EQ(wordprocessor::firstGraderBranches().size() + wordprocessor::secondGraderBranches().size() +
                  wordprocessor::thirdGraderBranches().size(),
              wordprocessor::allBranches().size());
    const wordprocessor::WordBranch any = [](wordprocessor::WordGrading&) {};
    EXPECT_THROW(wordprocessor::gatherBranches({{{6, any}}, {{6, any}}}), std::logic_error);
    EXPECT_THROW(wordprocessor::gatherBranches({{{151, any}}}), std::logic_error);
}

}  // namespace

// The word-processor catalogue as the graders see it: every id a grader
// judges has its catalogue row, one detail row per sub-item and its starting
// document; every item below 100 whose starting document the program carries
// has a grader; the auxiliary documents the preparations write are carried.
// The draw takes only the items that have a grader branch and their starting
// document (never 67): today that is every other item of the catalogue, and
// the list below names them; it only grows.
#include "core/Resources.h"
#include "engine/EngineServices.h"
#include "support/TestMachine.h"
#include "shell/catalogue/Catalogue.h"
#include "wordprocessor/engine/WordItems.h"
#include "wordprocessor/grading/Branches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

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

// Items the draw takes today, ascending.
const std::vector<int> kDrawable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                                    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                                    61, 62, 63, 64, 65, 66, 68, 69, 70, 71, 101, 102, 105, 106, 107, 108, 109, 110, 111, 112,
                                    114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 125, 126, 129, 131, 132, 133, 135, 138, 141, 144};
QString joined(const std::vector<int>& ids) {
    QStringList out;
    for (int id : ids) out << QString::number(id);
    return out.join(QStringLiteral(", "));
}

// The catalogue's items split by the engine's own rule, with the graders connected.
std::pair<std::vector<int>, std::vector<int>> drawableAndNot() {
    testing_support::TestMachine tm;
    core::ProgramState state(*tm, kWord);
    engine::EngineServices services;
    wordprocessor::WordItems items(state, services);
    wordprocessor::installGraders(items);
    std::vector<int> drawable, waiting;
    for (const Item& item : shipped().items) {
        engine::Item row;
        row.ID = static_cast<std::int16_t>(item.id);
        row.Recurso = static_cast<std::int16_t>(item.recurso.value_or(0));
        items.adjustItem(row);
        if (items.drawable(row))
            drawable.push_back(item.id);
        else if (item.id != 67)
            waiting.push_back(item.id);
    }
    std::sort(drawable.begin(), drawable.end());
    std::sort(waiting.begin(), waiting.end());
    return {drawable, waiting};
}

// The engine's own rule (a grader branch and a carried starting document)
// takes every catalogue item but 67, and at least the items listed.
TEST(WordCatalogue, EveryItemButSixtySevenIsDrawable) {
    const auto [drawable, waiting] = drawableAndNot();
    EXPECT_TRUE(std::includes(drawable.begin(), drawable.end(), kDrawable.begin(), kDrawable.end()))
        << "an item that was drawable no longer is; drawable now: " << joined(drawable).toStdString();
    EXPECT_TRUE(waiting.empty()) << "not drawable (no grader branch or no starting document): "
                                 << joined(waiting).toStdString();
}

TEST(WordCatalogue, TheAuxiliaryDocumentsOfThePreparationsAreCarried) {
    for (int number : {301, 302, 303, 304, 305, 306, 307, 310}) EXPECT_TRUE(carried(core::kAuxiliaries, number)) << number;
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

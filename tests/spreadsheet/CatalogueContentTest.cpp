// The spreadsheet program's exam database, as the program writes it from its
// catalogue, against the two graders' branch tables: every graded id can be
// drawn (its item row, and a detail row for each of its sub-items), and every
// item that can be drawn is graded.
#include "ItemFixture.h"

#include "spreadsheet/Branches.h"

#include <map>
#include <set>

namespace {

using spreadsheet_test::SpreadsheetItemTest;
using vb::Variant;

class CatalogueGraders : public SpreadsheetItemTest {
protected:
    // Item id to its number of sub-items, from Preg.
    std::map<int, int> items() {
        std::map<int, int> out;
        Variant rs = engine::openRecords(state, QStringLiteral("SELECT * FROM Preg;"));
        while (!engine::atEnd(rs)) {
            out[vb::toLong(engine::field(rs, QStringLiteral("ID")))] = vb::toLong(engine::field(rs, QStringLiteral("Incisos")));
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return out;
    }
    // Item id to the sub-items that have a row in DET.
    std::map<int, std::set<int>> details() {
        std::map<int, std::set<int>> out;
        Variant rs = engine::openRecords(state, QStringLiteral("SELECT * FROM DET;"));
        while (!engine::atEnd(rs)) {
            out[vb::toLong(engine::field(rs, QStringLiteral("IdPregunta")))].insert(
                vb::toLong(engine::field(rs, QStringLiteral("Inciso"))));
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return out;
    }
    static std::set<int> gradedIds() {
        std::set<int> ids;
        for (const auto* table : {&spreadsheet::firstGraderBranches(), &spreadsheet::secondGraderBranches()})
            for (const auto& [id, branch] : *table) ids.insert(id);
        return ids;
    }
};

TEST_F(CatalogueGraders, EveryGradedIdHasItsItemAndDetailRows) {
    const auto catalogue = items();
    const auto detail = details();
    for (int id : gradedIds()) {
        SCOPED_TRACE(testing::Message() << "item " << id);
        const auto item = catalogue.find(id);
        ASSERT_NE(item, catalogue.end()) << "graded but never drawn: no row in Preg";
        std::set<int> expected;
        for (int k = 1; k <= item->second; ++k) expected.insert(k);
        const auto rows = detail.find(id);
        EXPECT_EQ(rows == detail.end() ? std::set<int>() : rows->second, expected) << "one DET row per sub-item";
    }
}

TEST_F(CatalogueGraders, EveryItemThatCanBeDrawnIsGraded) {
    const std::set<int> graded = gradedIds();
    const auto catalogue = items();
    ASSERT_FALSE(catalogue.empty()) << "the database holds no item";
    for (const auto& [id, incisos] : catalogue)
        EXPECT_TRUE(graded.count(id)) << "item " << id << " can be drawn but has no grader branch";
}

}  // namespace

// Answers a candidate types with functions the desktop application computes
// although the item names another one, graded on the item's own starting
// workbook as the engine prepares it.
#include "ItemFixture.h"

#include <functional>

namespace {

using spreadsheet_test::SpreadsheetItemTest;
using vb::Variant;

class CandidateFormulasTest : public SpreadsheetItemTest {};

// Item 4 asks for a sum of the Gerencia salaries with "SUMAR.SI" in K5; the
// sum over several criteria names "SUMAR.SI.CONJUNTO", holds "SUMAR.SI" and
// gives the same total.
TEST_F(CandidateFormulasTest, Item4PassesAConditionalSumOverSeveralCriteria) {
    const QString byText = QStringLiteral("=SUMAR.SI.CONJUNTO(F4:F24,D4:D24,\"Gerencia\")");
    const QString byCell = QStringLiteral("=sumar.si.conjunto(F4:F24,D4:D24,J5)");
    struct Case {
        const char* what;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"the sum in K5", [&] { put(QStringLiteral("K5"), QStringLiteral("FormulaLocal"), byText); }},
        {"the sum in K5 with the department's cell as the criterion",
         [&] { put(QStringLiteral("K5"), QStringLiteral("FormulaLocal"), byCell); }},
        // K6 is read for the value: the same formula there must give the total.
        {"the sum in K5 and again in K6",
         [&] {
             put(QStringLiteral("K5"), QStringLiteral("FormulaLocal"), byText);
             put(QStringLiteral("K6"), QStringLiteral("FormulaLocal"), byText);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++n, 4, 10, QLatin1Char('0'));
        open(4);
        c.answer();
        EXPECT_TRUE(vb::equals(range(QStringLiteral("K5")).get(QStringLiteral("Value")), 83180));
        EXPECT_TRUE(range(QStringLiteral("K5")).get(QStringLiteral("FormulaLocal")).string().startsWith(QStringLiteral("=SUMAR.SI.CONJUNTO(")));
        EXPECT_EQ(grade(), std::int16_t(1));
        const auto stored = rows();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].status, QStringLiteral("Correcto"));
        EXPECT_EQ(stored[0].text, QString());
    }
}

}  // namespace

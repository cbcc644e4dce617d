#pragma once
// A table of answers to one item, each graded on a fresh copy of the item's
// starting workbook: the score the grader returns and the one row it stores.

#include "ItemFixture.h"

#include <functional>
#include <vector>

namespace spreadsheet_test {

struct ItemCase {
    const char* what;
    std::function<void()> answer;  // the candidate's work, through the object model
    int score;
    QString text;  // as stored (apostrophes removed, outer blanks trimmed)
};

class ItemCasesTest : public SpreadsheetItemTest {
protected:
    // Grades every case under a test identifier of its own and checks its
    // row; a row that scored nothing must say why.
    void checkCases(int id, const std::vector<ItemCase>& cases) {
        int n = 0;
        for (const ItemCase& c : cases) {
            SCOPED_TRACE(c.what);
            state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++n, 4, 10, QLatin1Char('0'));
            open(id);
            c.answer();
            const auto score = grade();
            ASSERT_TRUE(score.has_value());
            EXPECT_EQ(*score, c.score);
            const auto stored = rows();
            ASSERT_EQ(stored.size(), 1u) << log().toStdString();
            EXPECT_EQ(stored[0].inciso, 1);
            EXPECT_EQ(stored[0].text, c.text);
            EXPECT_EQ(stored[0].status, c.score ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
            if (c.score == 0) {
                EXPECT_FALSE(stored[0].text.isEmpty());
            }
        }
    }

    // Grades the open item and expects the frame's error path: one log line
    // under the grader's name with the error's number, and no row.
    void expectNoRow(int errorNumber, const char* grader) {
        const auto score = grade();
        ASSERT_TRUE(score.has_value());
        EXPECT_EQ(*score, 0);
        EXPECT_TRUE(rows().empty());
        EXPECT_TRUE(log().contains(QStringLiteral("; %1; ").arg(errorNumber))) << log().toStdString();
        EXPECT_TRUE(log().contains(QStringLiteral("FrmMotordeReactivos; %1; 64; 0").arg(QLatin1String(grader)))) << log().toStdString();
    }

    Variant sheet(const QString& name) const { return app().get(QStringLiteral("Worksheets"), name); }
    // Application.Range on the active sheet, or "Hoja!A1".
    Variant cells(const QString& address) const { return app().get(QStringLiteral("Range"), address); }
    void select(const QString& sheetName) const { sheet(sheetName).call(QStringLiteral("Select")); }
};

}  // namespace spreadsheet_test

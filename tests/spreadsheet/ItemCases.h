#pragma once
// A table of answers to one item, each graded from the item's real starting
// workbook as the engine opens it (ItemFixture.h): the rows stored in Res are
// compared with the texts expected per sub-item, the status of each row with
// its text, and the grader's score with the number of right rows, so that no
// sub-item that scored nothing can be stored as right. An answer that ends
// the call through the grader's handler stores no row and logs its error.

#include "ItemFixture.h"

#include <functional>
#include <vector>

namespace spreadsheet_test {

struct ItemCase {
    const char* what;
    std::function<void()> answer;  // given through the object model on the opened workbook
    // The stored text of each sub-item, "" for right (as stored: apostrophes
    // removed, trimmed). Empty when the call ends through the handler.
    std::vector<QString> texts;
    int handlerError = 0;  // the error logged when the call ends through the handler
};

class ItemCasesTest : public SpreadsheetItemTest {
protected:
    // Grades every case on a freshly opened item, each under its own test
    // identifier.
    void expectCases(int id, const std::vector<ItemCase>& cases) {
        for (const ItemCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "item " << id << ": " << c.what);
            state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++identifiers_, 4, 10, QLatin1Char('0'));
            open(id);
            if (HasFatalFailure()) return;
            c.answer();
            const qsizetype logged = log().size();
            const auto score = grade();
            ASSERT_TRUE(score.has_value());
            const std::vector<StoredRow> stored = rows();
            if (c.handlerError) {
                EXPECT_TRUE(stored.empty());
                EXPECT_EQ(*score, 0);
                const QString line = log().mid(logged);
                EXPECT_TRUE(line.contains(QStringLiteral("; %1; ").arg(c.handlerError))) << line.toStdString();
                EXPECT_TRUE(line.contains(id <= 50 ? QStringLiteral("; CalificaReactivo; 64; 0")
                                                   : QStringLiteral("; CalificaReactivo2; 64; 0")))
                    << line.toStdString();
                continue;
            }
            ASSERT_EQ(stored.size(), c.texts.size()) << log().toStdString();
            int right = 0;
            for (std::size_t k = 0; k < stored.size(); ++k) {
                EXPECT_EQ(stored[k].inciso, int(k) + 1);
                EXPECT_EQ(stored[k].text, c.texts[k]) << "sub-item " << k + 1;
                const bool isRight = stored[k].text.isEmpty();
                EXPECT_EQ(stored[k].status, isRight ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
                right += isRight;
            }
            EXPECT_EQ(*score, right);
        }
    }

    // Shortcuts for answers: a formula written with English or Spanish
    // names, a value, a number format.
    std::function<void()> formula(const QString& cell, const QString& text) {
        return [this, cell, text] { put(cell, QStringLiteral("Formula"), text); };
    }
    std::function<void()> localFormula(const QString& cell, const QString& text) {
        return [this, cell, text] { put(cell, QStringLiteral("FormulaLocal"), text); };
    }
    std::function<void()> value(const QString& cell, const Variant& v) {
        return [this, cell, v] { put(cell, QStringLiteral("Value"), v); };
    }
    std::function<void()> numberFormat(const QString& cell, const QString& format) {
        return [this, cell, format] { put(cell, QStringLiteral("NumberFormat"), format); };
    }
    static std::function<void()> nothing() {
        return [] {};
    }
    // Several answers in order.
    static std::function<void()> all(std::vector<std::function<void()>> steps) {
        return [steps] {
            for (const auto& step : steps) step();
        };
    }

private:
    int identifiers_ = 0;
};

}  // namespace spreadsheet_test

#pragma once
// A table of answers to one item, each given on a freshly opened starting
// workbook and graded as Next grades it; the rows stored in Res must carry
// the expected texts (as stored: apostrophes removed, line breaks as
// "{ENTER}", outer blanks trimmed), a right sub-item exactly when its text is
// empty, and the score the grader returns must count the right ones.

#include "ItemFixture.h"

#include <functional>
#include <vector>

namespace spreadsheet_test {

struct GradedCase {
    const char* what;
    std::function<void()> answer;  // given through the object model, as a candidate would
    std::vector<QString> texts;    // one per sub-item; empty means right
};

class GradedItemTest : public SpreadsheetItemTest {
protected:
    void expectCases(int id, const std::vector<GradedCase>& cases) {
        for (const GradedCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "item " << id << ": " << c.what);
            state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++graded_, 4, 10, QLatin1Char('0'));
            open(id);
            c.answer();
            const auto score = grade();
            ASSERT_TRUE(score.has_value());
            const std::vector<StoredRow> stored = rows();
            ASSERT_EQ(stored.size(), c.texts.size()) << log().toStdString();
            int right = 0;
            for (std::size_t k = 0; k < stored.size(); ++k) {
                EXPECT_EQ(stored[k].inciso, int(k) + 1);
                EXPECT_EQ(stored[k].text, c.texts[k]) << "sub-item " << k + 1;
                const bool empty = c.texts[k].isEmpty();
                EXPECT_EQ(stored[k].status, empty ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
                right += empty ? 1 : 0;
            }
            EXPECT_EQ(*score, right);
        }
    }

    // The grading ended through the frame's handler: logged, no row.
    void expectNoRows(int id, const std::function<void()>& answer, int error) {
        state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++graded_, 4, 10, QLatin1Char('0'));
        open(id);
        answer();
        const auto score = grade();
        ASSERT_TRUE(score.has_value());
        EXPECT_EQ(*score, 0);
        EXPECT_TRUE(rows().empty());
        EXPECT_TRUE(log().contains(QStringLiteral("; %1; ").arg(error))) << log().toStdString();
    }

    Variant sheet(const Variant& key) const { return app().get(QStringLiteral("Sheets"), key); }
    Variant activeSheet() const { return app().get(QStringLiteral("ActiveSheet")); }
    Variant font(const QString& a) const { return range(a).get(QStringLiteral("Font")); }

private:
    int graded_ = 0;
};

}  // namespace spreadsheet_test

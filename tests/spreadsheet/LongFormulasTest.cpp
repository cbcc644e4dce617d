// A candidate's workbook that holds a formula of 20,000 terms and a chain
// of 999 cells, each reading the next, is opened and graded as any other.
#include "ItemFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using spreadsheet_test::SpreadsheetItemTest;
using vb::Variant;

class LongFormulasTest : public SpreadsheetItemTest {
protected:
    // Saves and closes the candidate's workbook, writes into its file a
    // formula longer than can be typed, and opens it again.
    void addHugeFormulaToTheFile(const QString& cell, const QString& formula) {
        const Variant book = app().get(QStringLiteral("ActiveWorkbook"));
        const QString path = vb::toText(book.get(QStringLiteral("FullName")));
        book.call(QStringLiteral("Save"));
        book.call(QStringLiteral("Close"));
        QJsonObject doc = QJsonDocument::fromJson(machine.readFile(path)).object();
        QJsonArray sheets = doc.value(QStringLiteral("sheets")).toArray();
        const int active = doc.value(QStringLiteral("activeSheet")).toInt(1) - 1;
        QJsonObject sheet = sheets.at(active).toObject();
        QJsonArray cells = sheet.value(QStringLiteral("cells")).toArray();
        cells.append(QJsonObject{{QStringLiteral("ref"), cell}, {QStringLiteral("f"), formula}});
        sheet.insert(QStringLiteral("cells"), cells);
        sheets.replace(active, sheet);
        doc.insert(QStringLiteral("sheets"), sheets);
        machine.writeFile(path, QJsonDocument(doc).toJson(QJsonDocument::Compact));
        app().get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
    }
};

TEST_F(LongFormulasTest, AWorkbookWithAHugeFormulaAndALongChainIsGraded) {
    QString huge = QStringLiteral("=1");
    for (int i = 1; i < 20000; ++i) huge += QStringLiteral("+1");
    const struct {
        const char* what;
        bool answered;
        std::int16_t score;
    } cases[] = {
        {"answered", true, 1},
        {"left as it started", false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++n, 4, 10, QLatin1Char('0'));
        open(4);
        if (c.answered) put(QStringLiteral("K5"), QStringLiteral("FormulaLocal"), QStringLiteral("=SUMAR.SI(D4:D24,\"Gerencia\",F4:F24)"));
        // The chain, as a candidate fills a formula down 999 rows.
        put(QStringLiteral("X1:X999"), QStringLiteral("Formula"), QStringLiteral("=X2+1"));
        addHugeFormulaToTheFile(QStringLiteral("Y1"), huge);
        EXPECT_TRUE(vb::equals(range(QStringLiteral("X1")).get(QStringLiteral("Value")), 999));
        const Variant hugeValue = range(QStringLiteral("Y1")).get(QStringLiteral("Value"));
        ASSERT_TRUE(hugeValue.isError());
        EXPECT_EQ(grade(), c.score);
        const auto stored = rows();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].text.isEmpty(), c.answered) << stored[0].text.toStdString();
    }
}

}  // namespace

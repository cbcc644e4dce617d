// Cut cells and where they may go: one cell, or a block of their own size
// and shape; any other destination is refused and nothing moves.
#include "ExcelFixture.h"

#include "runtime/Convert.h"

#include <functional>

namespace {

using namespace excel_test;

class RangeEditingTest : public ExcelTest {
protected:
    // A fresh application with the workbook: J1:K3 hold 1 to 6.
    void fresh() {
        if (app.isObject()) app.call(QStringLiteral("Quit"));
        app = openBook(QStringLiteral("C:\\cut.xlsx"), QStringLiteral("sheet Datos\nJ1 = 1\nK1 = 2\nJ2 = 3\nK2 = 4\nJ3 = 5\nK3 = 6\n"
                                                                     "sheet Otra\n"));
    }
    Variant range(const QString& address) const { return app.call(QStringLiteral("Range"), address); }
    Variant sheet(const char* name) const { return app.get(QStringLiteral("Sheets"), QString::fromLatin1(name)); }
    // The values of a block of Datos, row by row, "" for an empty cell.
    QStringList values(const QString& address, const char* sheetName = "Datos") const {
        QStringList out;
        const Variant block = sheet(sheetName).call(QStringLiteral("Range"), address);
        for (const Variant& cell : automation::items(block)) out << vb::toText(cell.get(QStringLiteral("Value")));
        return out;
    }

    Variant app;
};

TEST_F(RangeEditingTest, CutCellsGoToOneCellOrABlockOfTheirShape) {
    const QStringList source = {"1", "2", "3", "4"};  // J1:K2
    const QStringList empty4 = {"", "", "", ""};
    const struct {
        const char* what;
        const char* cut;
        const char* destination;
        const char* sheet;      // of the destination
        bool moved;
        const char* landed;     // where the four values are found when moved
    } cases[] = {
        {"one cell", "J1:K2", "M1", "Datos", true, "M1:N2"},
        {"the same size and shape", "J1:K2", "M5:N6", "Datos", true, "M5:N6"},
        {"one cell of another sheet", "J1:K2", "B2", "Otra", true, "B2:C3"},
        {"the same shape on another sheet", "J1:K2", "B2:C3", "Otra", true, "B2:C3"},
        {"a larger block", "J1:K2", "M1:N3", "Datos", false, ""},
        {"a smaller block", "J1:K2", "M1:M2", "Datos", false, ""},
        {"a block holding it twice", "J1:K2", "M1:P4", "Datos", false, ""},
        {"a row of cells", "J1:K2", "M1:N1", "Datos", false, ""},
        {"a larger block of another sheet", "J1:K2", "B2:D4", "Otra", false, ""},
        {"a whole column", "J1:K2", "M:M", "Datos", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const Variant destination = sheet(c.sheet).call(QStringLiteral("Range"), QString::fromLatin1(c.destination));
        const int error = vb::errorNumberOf([&] { range(QString::fromLatin1(c.cut)).call(QStringLiteral("Cut"), destination); });
        if (c.moved) {
            EXPECT_EQ(error, 0);
            EXPECT_EQ(values(QString::fromLatin1(c.landed), c.sheet), source);
            EXPECT_EQ(values(QStringLiteral("J1:K2")), empty4);
        } else {
            EXPECT_EQ(error, vb::kApplicationDefined);
            EXPECT_EQ(values(QStringLiteral("J1:K2")), source);
            EXPECT_EQ(values(QString::fromLatin1(c.destination), c.sheet).join(QString()), QString());
        }
    }
}

TEST_F(RangeEditingTest, WholeColumnsAndSingleCellsFollowTheSameRule) {
    const struct {
        const char* cut;
        const char* destination;
        bool moved;
    } cases[] = {
        {"J:J", "M:M", true},
        {"J:J", "M1", true},
        {"J:J", "M:N", false},
        {"J:K", "M:M", false},
        {"J1", "M1", true},
        {"J1", "M1:M3", false},
        {"J1:J2", "M1:N1", false},  // the same count of cells, turned
        {"1:1", "5:5", true},
        {"1:1", "5:6", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cut) + " to " + c.destination);
        fresh();
        const int error = vb::errorNumberOf([&] { range(QString::fromLatin1(c.cut)).call(QStringLiteral("Cut"), range(QString::fromLatin1(c.destination))); });
        EXPECT_EQ(error, c.moved ? 0 : vb::kApplicationDefined);
        // J1 holds 1 until the cut moves it.
        EXPECT_EQ(vb::toText(range(QStringLiteral("J1")).get(QStringLiteral("Value"))), c.moved ? QString() : QStringLiteral("1"));
    }
}

TEST_F(RangeEditingTest, APasteOfCutCellsRefusedKeepsThemOnTheClipboard) {
    fresh();
    const Variant datos = sheet("Datos");
    range(QStringLiteral("J1:K2")).call(QStringLiteral("Cut"));
    for (const char* refused : {"M1:N3", "M1:M2", "M1:P4"}) {
        EXPECT_EQ(vb::errorNumberOf([&] { datos.call(QStringLiteral("Paste"), range(QString::fromLatin1(refused))); }), vb::kApplicationDefined)
            << refused;
        EXPECT_EQ(vb::toLong(app.get(QStringLiteral("CutCopyMode"))), 2) << refused;
    }
    // The selection as the destination: a block of another shape is refused too.
    range(QStringLiteral("M1:N3")).call(QStringLiteral("Select"));
    EXPECT_EQ(vb::errorNumberOf([&] { datos.call(QStringLiteral("Paste")); }), vb::kApplicationDefined);
    EXPECT_EQ(values(QStringLiteral("J1:K2")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(values(QStringLiteral("M1:N3")).join(QString()), QString());
    // Pasted where it fits, the cells move.
    datos.call(QStringLiteral("Paste"), range(QStringLiteral("M1:N2")));
    EXPECT_EQ(values(QStringLiteral("M1:N2")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(values(QStringLiteral("J1:K2")).join(QString()), QString());
    EXPECT_FALSE(vb::toBool(app.get(QStringLiteral("CutCopyMode"))));
}

}  // namespace

// Whole rows and columns inserted and deleted: the cells move, and what
// refers to them follows.
#include "ExcelFixture.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

const char* kBook = R"(
sheet Lista
A1 = Apellido
B1 = Sueldo
A2 = Ruiz
B2 = 100
A3 = Soto
B3 = 200
A4 = Gil
B4 = 300
A5 = Luna
B5 = 400
A6 = Total
B6 = =SUM(B2:B5)
C2 = =B2*2
C4 = =$B$4+B3
D1 = =B3
merge A8:B8
comment A4 "Autor" "Autor:\nnota"
format A4 font.bold=true
row 4 height=30
table Tabla1 A1:B5
autofilter A1:B5 field=2 criteria1=>150
pagebreak 5
sheet Resumen
A1 = =Lista!B5
A2 = =SUM(Lista!B2:B4)
A3 = =COUNTA(Lista!A:B)
name SUELDOS =Lista!$B$2:$B$5
name TERCERO =Lista!$A$3
active Lista
)";

class RowsInsertDeleteTest : public ExcelTest {
protected:
    QString path = QStringLiteral("C:\\Datos\\LISTA.XLSX");
    Variant app = openBook(path, QString::fromUtf8(kBook));
    Variant sheet(const char* name) const { return app.get(QStringLiteral("Worksheets"), QString::fromLatin1(name)); }
    Variant cell(const char* sheetName, const char* a) const { return sheet(sheetName).get(QStringLiteral("Range"), QString::fromLatin1(a)); }
    QString formula(const char* sheetName, const char* a) const { return cell(sheetName, a).get(QStringLiteral("Formula")).string(); }
    QString refersTo(const char* name) const {
        return app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"), QString::fromLatin1(name)).get(QStringLiteral("RefersTo")).string();
    }
};

TEST_F(RowsInsertDeleteTest, DeletingRowsMovesCellsAndWhatRefersToThem) {
    // Rows 3 and 4 (Soto and Gil) go.
    sheet("Lista").get(QStringLiteral("Rows"), QStringLiteral("3:4")).call(QStringLiteral("Delete"));
    EXPECT_EQ(cell("Lista", "A3").get(QStringLiteral("Value")).string(), QStringLiteral("Luna"));
    EXPECT_EQ(cell("Lista", "A4").get(QStringLiteral("Value")).string(), QStringLiteral("Total"));
    EXPECT_EQ(formula("Lista", "B4"), QStringLiteral("=SUM(B2:B3)"));
    EXPECT_TRUE(vb::equals(cell("Lista", "B4").get(QStringLiteral("Value")), 500));
    // A reference whose cell was deleted is #REF!; the others follow their cells.
    EXPECT_EQ(formula("Lista", "D1"), QStringLiteral("=#REF!"));
    EXPECT_EQ(formula("Lista", "C2"), QStringLiteral("=B2*2"));
    EXPECT_EQ(formula("Resumen", "A1"), QStringLiteral("=Lista!B3"));
    EXPECT_EQ(formula("Resumen", "A2"), QStringLiteral("=SUM(Lista!B2:B2)"));
    EXPECT_EQ(formula("Resumen", "A3"), QStringLiteral("=COUNTA(Lista!A:B)"));
    EXPECT_EQ(refersTo("SUELDOS"), QStringLiteral("=Lista!$B$2:$B$3"));
    EXPECT_EQ(refersTo("TERCERO"), QStringLiteral("=#REF!"));
    // What the sheet keeps by cell moves too.
    EXPECT_TRUE(cell("Lista", "A6").get(QStringLiteral("MergeCells")).boolValue());
    EXPECT_EQ(vb::toLong(sheet("Lista").get(QStringLiteral("Comments")).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(sheet("Lista").get(QStringLiteral("ListObjects"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Address")).string(),
              QStringLiteral("$A$1:$B$3"));
    EXPECT_EQ(sheet("Lista").get(QStringLiteral("AutoFilter")).get(QStringLiteral("Range")).get(QStringLiteral("Address")).string(),
              QStringLiteral("$A$1:$B$3"));
    EXPECT_EQ(vb::toLong(sheet("Lista").get(QStringLiteral("HPageBreaks"), 1).get(QStringLiteral("Location")).get(QStringLiteral("Row"))), 3);
    EXPECT_TRUE(vb::equals(sheet("Lista").get(QStringLiteral("Rows"), 4).get(QStringLiteral("RowHeight")), 15));
    EXPECT_FALSE(vb::toBool(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))));
}

TEST_F(RowsInsertDeleteTest, InsertingRowsPushesCellsDownAndWidensWhatSpansThem) {
    cell("Lista", "A3").get(QStringLiteral("EntireRow")).call(QStringLiteral("Insert"));
    EXPECT_TRUE(cell("Lista", "A3").get(QStringLiteral("Value")).isEmpty());
    EXPECT_EQ(cell("Lista", "A4").get(QStringLiteral("Value")).string(), QStringLiteral("Soto"));
    EXPECT_EQ(formula("Lista", "B7"), QStringLiteral("=SUM(B2:B6)"));
    EXPECT_EQ(formula("Lista", "C5"), QStringLiteral("=$B$5+B4"));
    EXPECT_EQ(formula("Lista", "D1"), QStringLiteral("=B4"));
    EXPECT_EQ(formula("Resumen", "A2"), QStringLiteral("=SUM(Lista!B2:B5)"));
    EXPECT_EQ(refersTo("SUELDOS"), QStringLiteral("=Lista!$B$2:$B$6"));
    // The inserted row takes the formats of the row above it (Gil's, bold).
    cell("Lista", "A6").get(QStringLiteral("EntireRow")).call(QStringLiteral("Insert"));
    EXPECT_TRUE(cell("Lista", "A6").get(QStringLiteral("Value")).isEmpty());
    EXPECT_TRUE(cell("Lista", "A6").get(QStringLiteral("Font")).get(QStringLiteral("Bold")).boolValue());
    EXPECT_TRUE(vb::equals(cell("Lista", "B8").get(QStringLiteral("Value")), 1000));

    // Columns as well.
    sheet("Lista").get(QStringLiteral("Columns"), 1).call(QStringLiteral("Insert"));
    EXPECT_EQ(cell("Lista", "B4").get(QStringLiteral("Value")).string(), QStringLiteral("Soto"));
    EXPECT_EQ(formula("Resumen", "A1"), QStringLiteral("=Lista!C7"));
    sheet("Lista").get(QStringLiteral("Columns"), QStringLiteral("A:A")).call(QStringLiteral("Delete"));
    EXPECT_EQ(formula("Resumen", "A1"), QStringLiteral("=Lista!B7"));
}

TEST_F(RowsInsertDeleteTest, OnlyWholeRowsAndColumnsMoveAndNothingIsPushedOffTheSheet) {
    EXPECT_EQ(vb::errorNumberOf([&] { cell("Lista", "A2:B3").call(QStringLiteral("Delete")); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { cell("Lista", "A2").call(QStringLiteral("Insert")); }), 1004);
    sheet("Lista").get(QStringLiteral("Cells"), 1048576, 1).put(QStringLiteral("Value"), QStringLiteral("fin"));
    EXPECT_EQ(vb::errorNumberOf([&] { sheet("Lista").get(QStringLiteral("Rows"), 2).call(QStringLiteral("Insert")); }), 1004);
    EXPECT_EQ(cell("Lista", "A2").get(QStringLiteral("Value")).string(), QStringLiteral("Ruiz"));
    sheet("Lista").call(QStringLiteral("Protect"));
    EXPECT_EQ(vb::errorNumberOf([&] { sheet("Lista").get(QStringLiteral("Rows"), 2).call(QStringLiteral("Delete")); }), 1004);
    EXPECT_EQ(cell("Lista", "A2").get(QStringLiteral("Value")).string(), QStringLiteral("Ruiz"));
}

TEST_F(RowsInsertDeleteTest, TheMovedSheetIsKeptByTheFile) {
    cell("Lista", "A3").get(QStringLiteral("EntireRow")).call(QStringLiteral("Delete"));
    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    book.call(QStringLiteral("Save"));
    book.call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
    EXPECT_EQ(formula("Lista", "B5"), QStringLiteral("=SUM(B2:B4)"));
    EXPECT_EQ(refersTo("SUELDOS"), QStringLiteral("=Lista!$B$2:$B$4"));
    EXPECT_EQ(vb::toLong(sheet("Lista").get(QStringLiteral("HPageBreaks"), 1).get(QStringLiteral("Location")).get(QStringLiteral("Row"))), 4);
}

}  // namespace

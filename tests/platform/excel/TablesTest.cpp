/*
 * Tests named tables on a sheet built from kAgents, a three-column list whose header is row 2,
 * with the table Tabla1 over A2:C5. The first test finds the table by name in any case, by index
 * or from a cell inside it, and changes its style and stripes. It then evaluates structured
 * references, turns on a totals row and checks that every setting survives a save and reopen. The
 * second test adds a second table, then checks its generated name and header, the refusals for
 * overlaps and duplicate names, and what remains after it is deleted.
 */
#include "ExcelFixture.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

const char* kAgents = R"(
sheet Agentes
A2 = Agente
B2 = META
C2 = ALCANZADO
A3 = Ana
B3 = 100
C3 = 90
A4 = Luis
B4 = 200
C4 = 210
A5 = Eva
B5 = 50
C5 = 50
table Tabla1 A2:C5 style=TableStyleLight9
)";

// The fixture adds nothing; each test opens its own copy of kAgents.
class TablesTest : public ExcelTest {};

TEST_F(TablesTest, PreparationSetsStyleAndStripesOfANamedTable) {
    Variant app = openBook(QStringLiteral("C:\\t.xls"), QString::fromUtf8(kAgents));
    // The upper-case name finds Tabla1, so table names are matched without regard to case.
    Variant table = app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), QStringLiteral("TABLA1"));
    EXPECT_EQ(table.get(QStringLiteral("TableStyle")).string(), QStringLiteral("TableStyleLight9"));
    table.put(QStringLiteral("TableStyle"), QStringLiteral("TableStyleMedium2"));
    // The stripes are changed through a second lookup; the checks through `table` and
    // ListObjects(1) see both changes, so each lookup reaches the same table.
    app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), QStringLiteral("Tabla1")).put(QStringLiteral("ShowTableStyleRowStripes"), false);
    EXPECT_EQ(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), 1).get(QStringLiteral("TableStyle")).string(), QStringLiteral("TableStyleMedium2"));
    EXPECT_FALSE(table.get(QStringLiteral("ShowTableStyleRowStripes")).boolValue());
    EXPECT_EQ(table.get(QStringLiteral("Range")).get(QStringLiteral("Address")).string(), QStringLiteral("$A$2:$C$5"));
    // The header is row 2, so the data body starts at row 3.
    EXPECT_EQ(vb::toLong(table.get(QStringLiteral("DataBodyRange")).get(QStringLiteral("Row"))), 3);
    // An unknown table name fails with 9.
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), QStringLiteral("EMPLEADOS")); }), 9);
    // F9 lies outside every table, so its ListObject is Nothing.
    EXPECT_TRUE(app.call(QStringLiteral("Range"), QStringLiteral("F9")).get(QStringLiteral("ListObject")).isNothing());
    EXPECT_EQ(app.call(QStringLiteral("Range"), QStringLiteral("B4")).get(QStringLiteral("ListObject")).get(QStringLiteral("Name")).string(), QStringLiteral("Tabla1"));

    // Structured references read the table's columns.
    app.call(QStringLiteral("Range"), QStringLiteral("E20")).put(QStringLiteral("Formula"), QStringLiteral("=SUM(Tabla1[ALCANZADO])"));
    // 90 + 210 + 50 = 350.
    EXPECT_TRUE(vb::equals(app.call(QStringLiteral("Range"), QStringLiteral("E20")).get(QStringLiteral("Value")), 350));
    EXPECT_EQ(app.call(QStringLiteral("Range"), QStringLiteral("E20")).get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=SUMA(Tabla1[ALCANZADO])"));
    app.call(QStringLiteral("Range"), QStringLiteral("E21")).put(QStringLiteral("Formula"), QStringLiteral("=SUM(Tabla1[NADA])"));
    // An unknown column name makes the formula evaluate to #REF.
    EXPECT_EQ(app.call(QStringLiteral("Range"), QStringLiteral("E21")).get(QStringLiteral("Value")).errorCode(), vb::kErrRef);

    // Totals row and the round trip through the file.
    table.put(QStringLiteral("ShowTotals"), true);
    // The totals row adds one row below the data, so the range ends at row 6.
    EXPECT_EQ(table.get(QStringLiteral("Range")).get(QStringLiteral("Address")).string(), QStringLiteral("$A$2:$C$6"));
    // The sum stays 350: the totals row is not part of the column reference.
    EXPECT_TRUE(vb::equals(app.call(QStringLiteral("Range"), QStringLiteral("E20")).get(QStringLiteral("Value")), 350));
    // The book is saved under an upper-case path and reopened under a lower-case one, so file
    // paths are matched without regard to case.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\T.XLSX"), 51);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\t.xlsx"));
    Variant again = app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), QStringLiteral("tabla1"));
    EXPECT_EQ(again.get(QStringLiteral("TableStyle")).string(), QStringLiteral("TableStyleMedium2"));
    EXPECT_FALSE(again.get(QStringLiteral("ShowTableStyleRowStripes")).boolValue());
    EXPECT_TRUE(again.get(QStringLiteral("ShowTotals")).boolValue());
    EXPECT_EQ(again.get(QStringLiteral("Range")).get(QStringLiteral("Address")).string(), QStringLiteral("$A$2:$C$6"));
}

TEST_F(TablesTest, AddingTablesNamesThemAndRefusesOverlaps) {
    Variant app = openBook(QStringLiteral("C:\\t.xls"), QString::fromUtf8(kAgents));
    Variant tables = app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"));
    // Positional Add with source 1 and the range F2:G4; the next free number gives the name
    // Tabla2.
    Variant added = tables.call(QStringLiteral("Add"), 1, app.call(QStringLiteral("Range"), QStringLiteral("F2:G4")));
    EXPECT_EQ(added.get(QStringLiteral("Name")).string(), QStringLiteral("Tabla2"));
    // The empty header cell G2 is given a generated column name.
    EXPECT_EQ(app.call(QStringLiteral("Range"), QStringLiteral("G2")).get(QStringLiteral("Value")).string(), QStringLiteral("Columna2"));
    EXPECT_EQ(vb::toLong(tables.get(QStringLiteral("Count"))), 2);
    // C5:D8 overlaps Tabla1 at C5, so the add is refused.
    EXPECT_EQ(vb::errorNumberOf([&] { tables.call(QStringLiteral("Add"), 1, app.call(QStringLiteral("Range"), QStringLiteral("C5:D8"))); }), 1004);
    // The rename clashes with Tabla1 once case is ignored.
    EXPECT_EQ(vb::errorNumberOf([&] { added.put(QStringLiteral("Name"), QStringLiteral("TABLA1")); }), 1004);
    added.call(QStringLiteral("Delete"));
    EXPECT_EQ(vb::toLong(tables.get(QStringLiteral("Count"))), 1);
    // After Delete, the object still held fails with 424 when it is used.
    EXPECT_EQ(vb::errorNumberOf([&] { added.get(QStringLiteral("Name")); }), 424);
}

}  // namespace

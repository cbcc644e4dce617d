// The AutoFilter of a worksheet: the list it covers, the criteria of its
// columns, the rows it hides and shows, and what the document keeps of it.
#include "ExcelFixture.h"

#include <functional>

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// The list is B3:D9, with headers in row 3 and data in rows 4 to 9. Empty row 2 keeps B1 out of
// the list. C8 is empty for the blanks case. C6 differs from C5 only in case. The format lines
// give rows 5 and 7 font colours and C6 and C9 fills, which the colour criteria select. Sueldo
// carries a currency format, so its shown text differs from its value.
const char* kList = R"(
sheet Empleados
B1 = Control
B3 = Apellidos
C3 = Departamento
D3 = Sueldo
B4 = Ruiz
C4 = Ventas
D4 = 8500
B5 = Soto
C5 = Operaciones
D5 = 9100
B6 = Gil
C6 = operaciones
D6 = 12000
B7 = Luna
C7 = Recursos Humanos
D7 = 7300
B8 = Vega
D8 = 15000
B9 = Mora
C9 = Ventas
D9 = 9900
format D4:D9 numberFormat="$#,##0.00"
format B5:D5 font.color=255
format B7:D7 font.color=16711680
format C6 interior.color=65535
format C9 interior.color=65535
sheet Otra
A1 = x
active Empleados
)";

// Each test opens the list as a saved workbook at path, so Save and the later reopening in the
// document test use that same file.
class AutoFilterTest : public ExcelTest {
protected:
    QString path = QStringLiteral("C:\\Datos\\LISTA.XLSX");
    Variant app = openBook(path, QString::fromUtf8(kList));
    Variant sheet() const { return app.get(QStringLiteral("Worksheets"), QStringLiteral("Empleados")); }
    Variant range(const QString& a) const { return sheet().get(QStringLiteral("Range"), a); }
    // The data rows 4 to 9 that are shown, as "456789".
    QString shownRows() const {
        QString out;
        for (int r = 4; r <= 9; ++r)
            if (!vb::toBool(sheet().get(QStringLiteral("Rows"), r).get(QStringLiteral("Hidden")))) out += QString::number(r);
        return out;
    }
    // Item i of the Filters collection, counted from 1 over the list's columns.
    Variant filter(int i) const { return sheet().get(QStringLiteral("AutoFilter")).get(QStringLiteral("Filters")).get(QStringLiteral("Item"), i); }
};

TEST_F(AutoFilterTest, ACellStandsForItsListAndTheModesFollowTheCriteria) {
    EXPECT_FALSE(vb::toBool(sheet().get(QStringLiteral("AutoFilterMode"))));
    EXPECT_FALSE(vb::toBool(sheet().get(QStringLiteral("FilterMode"))));
    EXPECT_TRUE(sheet().get(QStringLiteral("AutoFilter")).isNothing());

    // A single cell inside the list picks the whole region B3:D9. With no criteria, only
    // AutoFilterMode turns on, and no row is hidden.
    range(QStringLiteral("C4")).call(QStringLiteral("AutoFilter"));
    EXPECT_TRUE(vb::toBool(sheet().get(QStringLiteral("AutoFilterMode"))));
    EXPECT_FALSE(vb::toBool(sheet().get(QStringLiteral("FilterMode"))));
    Variant autoFilter = sheet().get(QStringLiteral("AutoFilter"));
    EXPECT_EQ(autoFilter.get(QStringLiteral("Range")).get(QStringLiteral("Address")).string(), QStringLiteral("$B$3:$D$9"));
    EXPECT_EQ(vb::toLong(autoFilter.get(QStringLiteral("Filters")).get(QStringLiteral("Count"))), 3);
    // Filters(i) is the i-th column's filter.
    EXPECT_EQ(vb::errorNumberOf([&] { autoFilter.get(QStringLiteral("Filters"), 2).get(QStringLiteral("On")); }), 0);
    EXPECT_FALSE(vb::toBool(filter(2).get(QStringLiteral("On"))));
    // A column without criteria has no operator nor criterion to read.
    EXPECT_EQ(vb::errorNumberOf([&] { filter(2).get(QStringLiteral("Operator")); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { filter(2).get(QStringLiteral("Criteria1")); }), 1004);
    // The list has three columns, so a fourth filter is out of range with error 9.
    EXPECT_EQ(vb::errorNumberOf([&] { filter(4); }), 9);
    EXPECT_EQ(shownRows(), QStringLiteral("456789"));

    // Field counts from the list's left edge, so 2 is Departamento in column C, whatever cell the
    // call is made on.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), arg(QStringLiteral("Field"), 2),
                                     arg(QStringLiteral("Criteria1"), QStringLiteral("operaciones")));
    EXPECT_TRUE(vb::toBool(sheet().get(QStringLiteral("FilterMode"))));
    EXPECT_TRUE(vb::toBool(filter(2).get(QStringLiteral("On"))));
    EXPECT_EQ(vb::toLong(filter(2).get(QStringLiteral("Operator"))), 0);
    // A criterion without a comparison is kept as "equal to"; case is ignored.
    EXPECT_EQ(filter(2).get(QStringLiteral("Criteria1")).string(), QStringLiteral("=operaciones"));
    // Rows 5 and 6 pass, holding Operaciones and operaciones.
    EXPECT_EQ(shownRows(), QStringLiteral("56"));
    // Applying criteria marks the workbook as changed.
    EXPECT_FALSE(vb::toBool(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))));

    // No criteria for the field: the column shows everything again.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), arg(QStringLiteral("Field"), 2));
    EXPECT_FALSE(vb::toBool(sheet().get(QStringLiteral("FilterMode"))));
    EXPECT_EQ(shownRows(), QStringLiteral("456789"));

    // Without a field the command switches the AutoFilter off.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), arg(QStringLiteral("Field"), 1), arg(QStringLiteral("Criteria1"), QStringLiteral("=Gil")));
    EXPECT_EQ(shownRows(), QStringLiteral("6"));
    // C5 lies in the same list, so a call there reaches the filter that was set from B3.
    range(QStringLiteral("C5")).call(QStringLiteral("AutoFilter"));
    EXPECT_FALSE(vb::toBool(sheet().get(QStringLiteral("AutoFilterMode"))));
    EXPECT_EQ(shownRows(), QStringLiteral("456789"));
}

TEST_F(AutoFilterTest, EachKindOfCriteriaShowsItsRows) {
    struct Case {
        const char* what;
        int field;
        Variant criteria1;
        int op;
        Variant criteria2;
        const char* shown;
    };
    // Worked traces: =*o* on surnames keeps Soto and Mora, rows 5 and 9. <>Ventas keeps the blank
    // row 8. >9500 keeps 12000, 15000 and 9900, rows 6, 8 and 9. =$8,500.00 matches D4 through the
    // text its format shows. >=9000 and <=12000 keeps 9100, 12000 and 9900. The value list accepts
    // items with or without a leading =. No fill on C drops the filled C6 and C9. The automatic
    // font colour on D drops the coloured rows 5 and 7.
    const Case cases[] = {
        {"equal to a text, any case", 2, QStringLiteral("=OPERACIONES"), 0, Variant(), "56"},
        {"a wildcard", 1, QStringLiteral("=*o*"), 0, Variant(), "59"},
        {"blanks", 2, QStringLiteral("="), 0, Variant(), "8"},
        {"not equal", 2, QStringLiteral("<>Ventas"), 0, Variant(), "5678"},
        {"greater than a number", 3, QStringLiteral(">9500"), 0, Variant(), "689"},
        {"the text a number shows", 3, QStringLiteral("=$8,500.00"), 0, Variant(), "4"},
        {"both criteria", 3, QStringLiteral(">=9000"), 1, QStringLiteral("<=12000"), "569"},
        {"either criterion", 1, QStringLiteral("=Ruiz"), 2, QStringLiteral("=Vega"), "48"},
        {"a list of values", 2, vb::Array({QStringLiteral("Ventas"), QStringLiteral("=Recursos Humanos")}), 7, Variant(), "479"},
        {"the cell colour", 2, 65535, 8, Variant(), "69"},
        {"a font colour", 1, 255, 9, Variant(), "5"},
        {"no fill", 2, Variant(), 12, Variant(), "4578"},
        {"the automatic font colour", 3, Variant(), 13, Variant(), "4689"},
    };
    // Each case filters one column over the whole list range, checks the rows shown and the
    // operator kept, then clears with ShowAllData so the next case starts from every row shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        range(QStringLiteral("B3:D9")).call(QStringLiteral("AutoFilter"), arg(QStringLiteral("Field"), c.field),
                                            arg(QStringLiteral("Criteria1"), c.criteria1), arg(QStringLiteral("Operator"), c.op),
                                            arg(QStringLiteral("Criteria2"), c.criteria2));
        EXPECT_EQ(shownRows(), QString::fromLatin1(c.shown));
        EXPECT_EQ(vb::toLong(filter(c.field).get(QStringLiteral("Operator"))), c.op);
        sheet().call(QStringLiteral("ShowAllData"));
        EXPECT_EQ(shownRows(), QStringLiteral("456789"));
    }
    // A list of values reads back as an array from 1 of "equal to" criteria.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), 2, vb::Array({QStringLiteral("Ventas"), QStringLiteral("Gil")}), 7);
    const Variant values = filter(2).get(QStringLiteral("Criteria1"));
    ASSERT_TRUE(values.isArray());
    EXPECT_EQ(vb::LBound(values), 1);
    // Gil is kept as =Gil even though no department matches it: criteria are stored whether or not
    // any row passes.
    EXPECT_EQ(values.array().at(2).string(), QStringLiteral("=Gil"));
}

TEST_F(AutoFilterTest, CriteriaOfSeveralColumnsAddUpAndFilteringShowsHiddenRowsThatPass) {
    // Row 9 is hidden by hand first. Filtering decides every data row afresh, so row 9 shows again
    // because Ventas passes.
    sheet().get(QStringLiteral("Rows"), 9).put(QStringLiteral("Hidden"), true);
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), 2, QStringLiteral("Ventas"));
    EXPECT_EQ(shownRows(), QStringLiteral("49"));
    // The second column's criteria add to the first: of rows 4 and 9, only row 9 earns more than
    // 9000.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), 3, QStringLiteral(">9000"));
    EXPECT_EQ(shownRows(), QStringLiteral("9"));
    // The rows of the header and outside the list are left alone.
    sheet().get(QStringLiteral("Rows"), 1).put(QStringLiteral("Hidden"), true);
    sheet().call(QStringLiteral("ShowAllData"));
    EXPECT_TRUE(vb::toBool(sheet().get(QStringLiteral("Rows"), 1).get(QStringLiteral("Hidden"))));
    // With nothing filtered any more, a second ShowAllData raises 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { sheet().call(QStringLiteral("ShowAllData")); }), 1004);
    // AutoFilterMode can be switched off but not on.
    sheet().put(QStringLiteral("AutoFilterMode"), false);
    // Switching the mode off removes the AutoFilter object itself.
    EXPECT_TRUE(sheet().get(QStringLiteral("AutoFilter")).isNothing());
    EXPECT_EQ(vb::errorNumberOf([&] { sheet().put(QStringLiteral("AutoFilterMode"), true); }), 1004);
}

TEST_F(AutoFilterTest, WhatTheCommandRefuses) {
    // An empty cell has no list.
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("K20")).call(QStringLiteral("AutoFilter")); }), 1004);
    // The filter is set up first so that the refusals below test their arguments. The last check
    // proves none of them hid a row.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"));
    // A field outside the list, an operator it does not know, "and" without a
    // second criterion, a range away from the list.
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), 4, QStringLiteral("x")); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), 1, QStringLiteral("x"), 3); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), 1, QStringLiteral("x"), 1); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("K20")).call(QStringLiteral("AutoFilter"), 1, QStringLiteral("x")); }), 1004);
    EXPECT_EQ(shownRows(), QStringLiteral("456789"));
}

TEST_F(AutoFilterTest, TheDocumentAndACopyOfTheSheetKeepTheFilter) {
    // A value list on Departamento and a comparison on Sueldo: rows 4, 5, 6 and 9 pass the first,
    // and row 4 earns only 8500, so 5, 6 and 9 remain.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), 2, vb::Array({QStringLiteral("Ventas"), QStringLiteral("Operaciones")}), 7);
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFilter"), 3, QStringLiteral(">9000"));
    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    // The copy goes after the second sheet and is named Empleados (2). It must carry the same
    // criteria and hidden rows.
    sheet().call(QStringLiteral("Copy"), arg(QStringLiteral("After"), book.get(QStringLiteral("Sheets"), 2)));
    book.call(QStringLiteral("Save"));
    book.call(QStringLiteral("Close"));
    // Reopening from path reads the filter back from the saved file.
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
    for (const QString& name : {QStringLiteral("Empleados"), QStringLiteral("Empleados (2)")}) {
        SCOPED_TRACE(name.toStdString());
        Variant ws = app.get(QStringLiteral("Worksheets"), name);
        EXPECT_TRUE(vb::toBool(ws.get(QStringLiteral("FilterMode"))));
        Variant filters = ws.get(QStringLiteral("AutoFilter")).get(QStringLiteral("Filters"));
        EXPECT_EQ(vb::toLong(filters.get(QStringLiteral("Item"), 2).get(QStringLiteral("Operator"))), 7);
        EXPECT_EQ(filters.get(QStringLiteral("Item"), 3).get(QStringLiteral("Criteria1")).string(), QStringLiteral(">9000"));
        EXPECT_FALSE(vb::toBool(filters.get(QStringLiteral("Item"), 1).get(QStringLiteral("On"))));
        QString shown;
        for (int r = 4; r <= 9; ++r)
            if (!vb::toBool(ws.get(QStringLiteral("Rows"), r).get(QStringLiteral("Hidden")))) shown += QString::number(r);
        EXPECT_EQ(shown, QStringLiteral("569"));
    }
}

// The text builder takes autofilter lines. The first sets the range and the second gives field 2
// the criterion =y, so row 2 opens hidden.
TEST(AutoFilterText, AStartingWorkbookCanCarryAFilter) {
    testing_support::TestMachine tm;
    tm->service<excel::Office>().install();
    excel::registerExcelClass(*tm);
    tm.writeFile(QStringLiteral("C:\\a.xlsx"), excel::buildWorkbookFromText(QStringLiteral(
        "sheet H\nA1 = Nombre\nB1 = Área\nA2 = a\nB2 = x\nA3 = b\nB3 = y\nautofilter A1:B3\nautofilter A1:B3 field=2 criteria1==y\n")));
    Variant app = tm->createObject(QStringLiteral("Excel.Application"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\a.xlsx"));
    Variant ws = app.get(QStringLiteral("ActiveSheet"));
    EXPECT_EQ(ws.get(QStringLiteral("AutoFilter")).get(QStringLiteral("Range")).get(QStringLiteral("Address")).string(), QStringLiteral("$A$1:$B$3"));
    EXPECT_TRUE(vb::toBool(ws.get(QStringLiteral("Rows"), 2).get(QStringLiteral("Hidden"))));
    EXPECT_FALSE(vb::toBool(ws.get(QStringLiteral("Rows"), 3).get(QStringLiteral("Hidden"))));
    // The area A1:A2 has one column, so field 5 lies outside it and the builder throws.
    EXPECT_THROW(excel::buildWorkbookFromText(QStringLiteral("sheet H\nA1 = x\nautofilter A1:A2 field=5 criteria1=x\n")), std::runtime_error);
}

}  // namespace

#include "ExcelFixture.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

const char* kBook = R"(
sheet Empleados
A2 = Nombre
B2 = Sueldo
A3 = Ana
B3 = 100
A4 = Luis
B4 = 200
format A2:B2 font.bold=true interior.color=12611584
format B3:B4 numberFormat="$#,##0.00"
sheet Resumen
B9 = total
sheet Oculta hidden=true
A1 = secreto
chart Gráfico1
active Empleados
)";

class ObjectModelTest : public ExcelTest {
protected:
    ObjectModelTest() { app = openBook(QStringLiteral("C:\\Trabajo\\Libro.xls"), QString::fromUtf8(kBook)); }
    Variant range(const QString& a) { return app.call(QStringLiteral("Range"), a); }
    Variant app;
};

TEST_F(ObjectModelTest, MembersAndLookUpsIgnoreCase) {
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("WORKBOOKS")).get(QStringLiteral("count"))), 1);
    EXPECT_EQ(app.get(QStringLiteral("workbooks"), QStringLiteral("LIBRO.XLS")).get(QStringLiteral("Name")).string(), QStringLiteral("Libro.xls"));
    EXPECT_EQ(app.get(QStringLiteral("activesheet")).get(QStringLiteral("NAME")).string(), QStringLiteral("Empleados"));
    EXPECT_EQ(app.get(QStringLiteral("Sheets"), QStringLiteral("resumen")).get(QStringLiteral("Name")).string(), QStringLiteral("Resumen"));
    EXPECT_EQ(app.get(QStringLiteral("WORKSHEETS"), QStringLiteral("EMPLEADOS")).get(QStringLiteral("index")).number(), 1);
    EXPECT_FALSE(range(QStringLiteral("b3")).get(QStringLiteral("hasformula")).boolValue());
    EXPECT_EQ(range(QStringLiteral("b3:c4")).get(QStringLiteral("address")).string(), QStringLiteral("$B$3:$C$4"));
    // The default members: Workbooks("x"), Sheets(1), Range(...)(2, 1).
    EXPECT_EQ(app.get(QStringLiteral("Sheets")).get(QString(), 2).get(QStringLiteral("Name")).string(), QStringLiteral("Resumen"));
    EXPECT_EQ(range(QStringLiteral("A3")).get(QString(), 2, 2).get(QStringLiteral("Value")).number(), 200);
}

TEST_F(ObjectModelTest, ErrorNumbersOfTheObjectModel) {
    const struct {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"missing sheet", [&] { app.get(QStringLiteral("Sheets"), QStringLiteral("Ventas")); }, 9},
        {"sheet index 0", [&] { app.get(QStringLiteral("Sheets"), 0); }, 9},
        {"sheet index past the end", [&] { app.get(QStringLiteral("Sheets"), 5); }, 9},
        {"chart sheet among worksheets", [&] { app.get(QStringLiteral("Worksheets"), QStringLiteral("Gráfico1")); }, 9},
        {"missing workbook", [&] { app.get(QStringLiteral("Workbooks"), QStringLiteral("VERANDEL.XLSX")); }, 9},
        {"unknown member", [&] { app.get(QStringLiteral("Frobnicate")); }, 438},
        {"read-only member written", [&] { range(QStringLiteral("A1")).put(QStringLiteral("Address"), 1); }, 438},
        {"item by Null", [&] { app.get(QStringLiteral("Sheets"), Variant::null()); }, 13},
        {"text where a number goes", [&] { range(QStringLiteral("A1")).put(QStringLiteral("RowHeight"), QStringLiteral("alto")); }, 13},
        {"bad address", [&] { range(QStringLiteral("B0")); }, 1004},
        {"renamed like another sheet", [&] { app.get(QStringLiteral("Sheets"), 2).put(QStringLiteral("Name"), QStringLiteral("EMPLEADOS")); }, 1004},
        {"paste with nothing copied", [&] { range(QStringLiteral("C1")).call(QStringLiteral("PasteSpecial")); }, 1004},
        {"select a cell of another sheet", [&] { app.get(QStringLiteral("Sheets"), 2).get(QStringLiteral("Range"), QStringLiteral("A1")).call(QStringLiteral("Select")); }, 1004},
        {"select a hidden sheet", [&] { app.get(QStringLiteral("Sheets"), QStringLiteral("Oculta")).call(QStringLiteral("Select")); }, 1004},
        {"open a missing file", [&] { app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\no\\hay.xls")); }, 1004},
        {"Hidden of a block of cells", [&] { range(QStringLiteral("A1:B2")).get(QStringLiteral("Hidden")); }, 1004},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::errorNumberOf(c.call), c.number) << c.what;
    // Every error comes with a description (graders print it).
    try {
        app.get(QStringLiteral("Sheets"), QStringLiteral("Ventas"));
    } catch (const vb::Error& e) {
        EXPECT_FALSE(e.description().isEmpty());
    }
}

TEST_F(ObjectModelTest, CellsCannotBeReachedWhileAChartSheetIsActive) {
    app.get(QStringLiteral("Charts"), 1).call(QStringLiteral("Select"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveChart")).get(QStringLiteral("Name")).string(), QStringLiteral("Gráfico1"));
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("A1")); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Cells"), 1, 1); }), 1004);
    EXPECT_TRUE(app.get(QStringLiteral("ActiveCell")).isNothing());
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Charts")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Worksheets")).get(QStringLiteral("Count"))), 3);
}

TEST_F(ObjectModelTest, MixedMultiCellPropertiesReadNull) {
    Variant header = range(QStringLiteral("A2:B2")), mixed = range(QStringLiteral("A2:B3")), amounts = range(QStringLiteral("B3:B4"));
    EXPECT_EQ(header.get(QStringLiteral("Font")).get(QStringLiteral("FontStyle")).string(), QStringLiteral("Negrita"));
    EXPECT_TRUE(vb::equals(header.get(QStringLiteral("Interior")).get(QStringLiteral("Color")), 12611584));
    EXPECT_EQ(amounts.get(QStringLiteral("NumberFormat")).string(), QStringLiteral("$#,##0.00"));
    const char* const nullWhenMixed[][2] = {{"Font", "FontStyle"}, {"Font", "Bold"}, {"Interior", "Color"}, {"", "NumberFormat"}};
    for (const auto& p : nullWhenMixed) {
        Variant owner = *p[0] ? mixed.get(QString::fromLatin1(p[0])) : mixed;
        EXPECT_TRUE(owner.get(QString::fromLatin1(p[1])).isNull()) << p[0] << "." << p[1];
    }
    range(QStringLiteral("A3")).get(QStringLiteral("Font")).put(QStringLiteral("Color"), 255);
    EXPECT_TRUE(range(QStringLiteral("A3:A4")).get(QStringLiteral("Font")).get(QStringLiteral("Color")).isNull());
    EXPECT_TRUE(vb::equals(range(QStringLiteral("A4:B4")).get(QStringLiteral("Font")).get(QStringLiteral("Color")), 0));
    EXPECT_TRUE(range(QStringLiteral("A1:A3")).get(QStringLiteral("Font")).get(QStringLiteral("Name")).isString());
    range(QStringLiteral("B3")).put(QStringLiteral("Style"), QStringLiteral("Currency"));
    EXPECT_TRUE(range(QStringLiteral("B3:B4")).get(QStringLiteral("Style")).isNull());
    EXPECT_EQ(vb::toText(range(QStringLiteral("B3")).get(QStringLiteral("Style")).get(QString())), QStringLiteral("Currency"));
    EXPECT_EQ(vb::toText(range(QStringLiteral("C3:C9")).get(QStringLiteral("Style")).get(QStringLiteral("Name"))), QStringLiteral("Normal"));
    // Borders: the four edges of a cell agree or read Null.
    range(QStringLiteral("D5")).get(QStringLiteral("Borders")).get(QString(), 9).put(QStringLiteral("LineStyle"), 1);
    EXPECT_TRUE(range(QStringLiteral("D5")).get(QStringLiteral("Borders")).get(QStringLiteral("LineStyle")).isNull());
    EXPECT_TRUE(vb::equals(range(QStringLiteral("D5")).get(QStringLiteral("Borders")).get(QString(), 9).get(QStringLiteral("LineStyle")), 1));
    range(QStringLiteral("D5")).get(QStringLiteral("Borders")).put(QStringLiteral("LineStyle"), 1);
    EXPECT_TRUE(vb::equals(range(QStringLiteral("D5")).get(QStringLiteral("Borders")).get(QStringLiteral("LineStyle")), 1));
    // Merged cells, hidden rows, formulas.
    range(QStringLiteral("B1:F1")).call(QStringLiteral("Merge"));
    EXPECT_TRUE(range(QStringLiteral("C1")).get(QStringLiteral("MergeCells")).boolValue());
    EXPECT_TRUE(range(QStringLiteral("F1:G1")).get(QStringLiteral("MergeCells")).isNull());
    app.get(QStringLiteral("Rows"), 4).put(QStringLiteral("Hidden"), true);
    EXPECT_TRUE(app.get(QStringLiteral("Rows"), 4).get(QStringLiteral("Hidden")).boolValue());
    EXPECT_TRUE(range(QStringLiteral("A3:A4")).get(QStringLiteral("EntireRow")).get(QStringLiteral("Hidden")).isNull());
    range(QStringLiteral("C3")).put(QStringLiteral("Formula"), QStringLiteral("=B3*2"));
    EXPECT_TRUE(range(QStringLiteral("C3:C4")).get(QStringLiteral("HasFormula")).isNull());
    EXPECT_TRUE(vb::equals(range(QStringLiteral("A1:A100")).get(QStringLiteral("EntireRow")).get(QStringLiteral("OutlineLevel")), 1));
    // A whole column reads its stored cells and the empty rest.
    EXPECT_TRUE(app.get(QStringLiteral("Columns"), 2).get(QStringLiteral("NumberFormat")).isNull());
    EXPECT_EQ(app.get(QStringLiteral("Columns"), 8).get(QStringLiteral("NumberFormat")).string(), QStringLiteral("General"));
}

TEST_F(ObjectModelTest, SelectionModel) {
    range(QStringLiteral("B1:F1")).call(QStringLiteral("Select"));
    EXPECT_EQ(app.get(QStringLiteral("Selection")).get(QStringLiteral("Address")).string(), QStringLiteral("$B$1:$F$1"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveCell")).get(QStringLiteral("Address")).string(), QStringLiteral("$B$1"));
    // Activating a cell inside the selection moves only the active cell.
    range(QStringLiteral("D1")).call(QStringLiteral("Activate"));
    EXPECT_EQ(app.get(QStringLiteral("Selection")).get(QStringLiteral("Address")).string(), QStringLiteral("$B$1:$F$1"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveCell")).get(QStringLiteral("Address")).string(), QStringLiteral("$D$1"));
    app.get(QStringLiteral("ActiveCell")).get(QStringLiteral("Next")).call(QStringLiteral("Activate"));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("ActiveCell")).get(QStringLiteral("Column"))), 5);
    // Whole columns.
    app.get(QStringLiteral("Columns"), 11).call(QStringLiteral("Select"));
    EXPECT_EQ(app.get(QStringLiteral("Selection")).get(QStringLiteral("Address")).string(), QStringLiteral("$K:$K"));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 16384);
    // Selecting another sheet moves every shortcut there; each sheet keeps its selection.
    app.get(QStringLiteral("Sheets"), QStringLiteral("Resumen")).call(QStringLiteral("Select"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name")).string(), QStringLiteral("Resumen"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveCell")).get(QStringLiteral("Address")).string(), QStringLiteral("$A$1"));
    EXPECT_EQ(range(QStringLiteral("B9")).get(QStringLiteral("Value")).string(), QStringLiteral("total"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name")).string(), QStringLiteral("Resumen"));
    app.get(QStringLiteral("Sheets"), 1).call(QStringLiteral("Activate"));
    EXPECT_EQ(app.get(QStringLiteral("Selection")).get(QStringLiteral("Address")).string(), QStringLiteral("$K:$K"));
    // Selecting a cell out of view scrolls the window to it.
    range(QStringLiteral("A52")).call(QStringLiteral("Select"));
    EXPECT_GT(vb::toLong(app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ScrollRow"))), 1);
    // Sheet-qualified addresses read any sheet of the active workbook, hidden ones too.
    EXPECT_EQ(range(QStringLiteral("Oculta!A1")).get(QStringLiteral("Value")).string(), QStringLiteral("secreto"));
    EXPECT_EQ(range(QStringLiteral("'Resumen'!B9")).get(QStringLiteral("Value")).string(), QStringLiteral("total"));
    // A second workbook becomes active when opened and when activated.
    Variant other = app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Add"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Name")).string(), other.get(QStringLiteral("Name")).string());
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Sheets")).get(QStringLiteral("Count"))), 3);
    app.get(QStringLiteral("Workbooks"), QStringLiteral("libro.XLS")).call(QStringLiteral("Activate"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name")).string(), QStringLiteral("Empleados"));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Windows")).get(QStringLiteral("Count"))), 2);
    EXPECT_TRUE(app.call(QStringLiteral("Intersect"), range(QStringLiteral("A1:C3")), range(QStringLiteral("E5"))).isNothing());
    EXPECT_EQ(app.call(QStringLiteral("Intersect"), range(QStringLiteral("A1:C3")), range(QStringLiteral("B2:E5"))).get(QStringLiteral("Address")).string(),
              QStringLiteral("$B$2:$C$3"));
}

TEST_F(ObjectModelTest, SheetsAddNamesTheNewSheetAndMakesItActive) {
    Variant sheets = app.get(QStringLiteral("Sheets"));
    Variant added = sheets.call(QStringLiteral("Add"), arg(QStringLiteral("After"), sheets.get(QString(), sheets.get(QStringLiteral("Count")))));
    EXPECT_EQ(added.get(QStringLiteral("Name")).string(), QStringLiteral("Hoja1"));
    EXPECT_EQ(vb::toLong(added.get(QStringLiteral("Index"))), 5);
    EXPECT_EQ(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name")).string(), QStringLiteral("Hoja1"));
    Variant second = sheets.call(QStringLiteral("Add"), arg(QStringLiteral("Before"), sheets.get(QString(), 1)));
    EXPECT_EQ(second.get(QStringLiteral("Name")).string(), QStringLiteral("Hoja2"));
    EXPECT_EQ(vb::toLong(second.get(QStringLiteral("Index"))), 1);
    // Hiding the active sheet activates the next visible one; the last visible sheet cannot go.
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("SelectedSheets")).put(QStringLiteral("Visible"), false);
    EXPECT_FALSE(vb::isTrue(app.get(QStringLiteral("Sheets"), QStringLiteral("Hoja2")).get(QStringLiteral("Visible"))));
    EXPECT_EQ(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name")).string(), QStringLiteral("Empleados"));
    app.get(QStringLiteral("Sheets"), QStringLiteral("Hoja2")).put(QStringLiteral("Visible"), true);
    EXPECT_TRUE(vb::isTrue(app.get(QStringLiteral("Sheets"), QStringLiteral("Hoja2")).get(QStringLiteral("Visible"))));
    app.get(QStringLiteral("Sheets"), 1).get(QStringLiteral("Tab")).put(QStringLiteral("ColorIndex"), 51);
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Sheets"), 1).get(QStringLiteral("Tab")).get(QStringLiteral("ColorIndex"))), 51);
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Sheets"), 2).get(QStringLiteral("Tab")).get(QStringLiteral("ColorIndex"))), -4142);
}

// The columns of the whole sheet are columns when hidden or read, and a
// block of columns reads True, False or Null (some hidden, some not).
TEST_F(ObjectModelTest, HiddenOfTheWholeSheetsColumnsAndRows) {
    const Variant sheet = app.get(QStringLiteral("ActiveSheet"));
    const Variant columns = sheet.get(QStringLiteral("Columns"));
    const Variant rows = sheet.get(QStringLiteral("Rows"));
    EXPECT_TRUE(vb::equals(columns.get(QStringLiteral("Hidden")), false));
    sheet.get(QStringLiteral("Columns"), QStringLiteral("XFD:XFD")).put(QStringLiteral("Hidden"), true);
    EXPECT_TRUE(columns.get(QStringLiteral("Hidden")).isNull());
    EXPECT_TRUE(vb::equals(rows.get(QStringLiteral("Hidden")), false));
    const Variant block = range(QStringLiteral("A1:C1")).get(QStringLiteral("EntireColumn"));
    EXPECT_TRUE(vb::equals(block.get(QStringLiteral("Hidden")), false));
    sheet.get(QStringLiteral("Columns"), 2).put(QStringLiteral("Hidden"), true);
    EXPECT_TRUE(block.get(QStringLiteral("Hidden")).isNull());
    // Every column hidden through the whole sheet's columns, no row.
    columns.put(QStringLiteral("Hidden"), true);
    EXPECT_TRUE(vb::isTrue(columns.get(QStringLiteral("Hidden"))));
    EXPECT_TRUE(vb::equals(sheet.get(QStringLiteral("Rows"), 5).get(QStringLiteral("Hidden")), false));
    columns.put(QStringLiteral("Hidden"), false);
    rows.put(QStringLiteral("Hidden"), true);
    EXPECT_TRUE(vb::isTrue(sheet.get(QStringLiteral("Rows"), 5).get(QStringLiteral("Hidden"))));
    EXPECT_TRUE(vb::equals(columns.get(QStringLiteral("Hidden")), false));
}

// A colour given through Color reads through ColorIndex as the palette
// colour nearest to it, as the desktop's does.
TEST_F(ObjectModelTest, ColorIndexReadsTheNearestPaletteColour) {
    const Variant tab = app.get(QStringLiteral("Sheets"), 1).get(QStringLiteral("Tab"));
    const struct {
        long colour;
        int index;
    } cases[] = {{255, 3}, {0x0505FA, 3}, {12611584, 23}, {0xFFFFFF, 2}, {0x000080, 9}, {0x010101, 1}};
    for (const auto& c : cases) {
        tab.put(QStringLiteral("Color"), double(c.colour));
        EXPECT_EQ(vb::toLong(tab.get(QStringLiteral("ColorIndex"))), c.index) << c.colour;
        range(QStringLiteral("B2")).get(QStringLiteral("Interior")).put(QStringLiteral("Color"), double(c.colour));
        EXPECT_EQ(vb::toLong(range(QStringLiteral("B2")).get(QStringLiteral("Interior")).get(QStringLiteral("ColorIndex"))), c.index) << c.colour;
        range(QStringLiteral("B2")).get(QStringLiteral("Font")).put(QStringLiteral("Color"), double(c.colour));
        EXPECT_EQ(vb::toLong(range(QStringLiteral("B2")).get(QStringLiteral("Font")).get(QStringLiteral("ColorIndex"))), c.index) << c.colour;
    }
    tab.put(QStringLiteral("Color"), -4142);
    EXPECT_EQ(vb::toLong(tab.get(QStringLiteral("ColorIndex"))), -4142);
    EXPECT_TRUE(vb::equals(tab.get(QStringLiteral("Color")), false));
}

}  // namespace

namespace {

// Every character given one colour through Characters: the cell's font
// reads it, as the desktop's does; Null stays for characters that differ.
TEST_F(ObjectModelTest, CharactersThatAllAgreeGiveTheCellTheirFont) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> runs;  // start, length (0: to the end)
        bool uniform;
    } cases[] = {
        {"the whole text at once", {{1, 3}}, true},
        {"from the first character to the end", {{1, 0}}, true},
        {"in two runs", {{1, 2}, {3, 1}}, true},
        {"beyond the text's end", {{1, 10}}, true},
        {"all but the last", {{1, 2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Variant a3 = range(QStringLiteral("A3"));
        a3.put(QStringLiteral("Value"), QStringLiteral("Ana"));
        a3.get(QStringLiteral("Font")).put(QStringLiteral("Color"), 0);
        for (const auto& [start, length] : c.runs) {
            const Variant chars = length ? a3.call(QStringLiteral("Characters"), start, length) : a3.call(QStringLiteral("Characters"), start);
            chars.get(QStringLiteral("Font")).put(QStringLiteral("Color"), 255);
        }
        const Variant colour = a3.get(QStringLiteral("Font")).get(QStringLiteral("Color"));
        if (!c.uniform) {
            EXPECT_TRUE(colour.isNull());
            continue;
        }
        EXPECT_TRUE(vb::equals(colour, 255));
        EXPECT_EQ(vb::toLong(a3.get(QStringLiteral("Font")).get(QStringLiteral("ColorIndex"))), 3);
        EXPECT_TRUE(vb::equals(range(QStringLiteral("A3:A3")).get(QStringLiteral("Font")).get(QStringLiteral("Color")), 255));
        EXPECT_TRUE(vb::equals(a3.call(QStringLiteral("Characters"), 2, 1).get(QStringLiteral("Font")).get(QStringLiteral("Color")), 255));
    }
    // Through ColorIndex, and kept in the file.
    Variant a3 = range(QStringLiteral("A3"));
    a3.get(QStringLiteral("Font")).put(QStringLiteral("Color"), 0);
    a3.call(QStringLiteral("Characters"), 1, 3).get(QStringLiteral("Font")).put(QStringLiteral("ColorIndex"), 3);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\Trabajo\\c.xlsx"), 51);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\Trabajo\\c.xlsx"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("A3")).get(QStringLiteral("Font")).get(QStringLiteral("Color")), 255));
}

TEST_F(ObjectModelTest, CharactersOfOneCellCanDifferInFont) {
    Variant a3 = range(QStringLiteral("A3"));
    a3.call(QStringLiteral("Characters"), 1, 2).get(QStringLiteral("Font")).put(QStringLiteral("Color"), 255);
    EXPECT_TRUE(a3.get(QStringLiteral("Font")).get(QStringLiteral("Color")).isNull());
    EXPECT_TRUE(vb::equals(a3.call(QStringLiteral("Characters"), 1, 2).get(QStringLiteral("Font")).get(QStringLiteral("Color")), 255));
    EXPECT_TRUE(vb::equals(a3.call(QStringLiteral("Characters"), 3, 1).get(QStringLiteral("Font")).get(QStringLiteral("Color")), 0));
    EXPECT_EQ(a3.call(QStringLiteral("Characters"), 2, 2).get(QStringLiteral("Text")).string(), QStringLiteral("na"));
    // Kept in the file.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\Trabajo\\r.xlsx"), 51);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\Trabajo\\r.xlsx"));
    a3 = range(QStringLiteral("A3"));
    EXPECT_TRUE(a3.get(QStringLiteral("Font")).get(QStringLiteral("Color")).isNull());
    EXPECT_TRUE(vb::equals(a3.call(QStringLiteral("Characters"), 2, 1).get(QStringLiteral("Font")).get(QStringLiteral("Color")), 255));
    // A colour for the whole cell reaches every character; new text starts plain.
    a3.get(QStringLiteral("Font")).put(QStringLiteral("Color"), 65535);
    EXPECT_TRUE(vb::equals(a3.get(QStringLiteral("Font")).get(QStringLiteral("Color")), 65535));
    a3.call(QStringLiteral("Characters"), 1, 1).get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true);
    EXPECT_TRUE(a3.get(QStringLiteral("Font")).get(QStringLiteral("FontStyle")).isNull());
    a3.put(QStringLiteral("Value"), range(QStringLiteral("A2")));  // a range stands for its value
    EXPECT_EQ(a3.get(QStringLiteral("Value")).string(), QStringLiteral("Nombre"));
    EXPECT_EQ(a3.get(QStringLiteral("Font")).get(QStringLiteral("FontStyle")).string(), QStringLiteral("Normal"));
    EXPECT_EQ(vb::errorNumberOf([&] { a3.put(QStringLiteral("Value"), app.get(QStringLiteral("ActiveWorkbook"))); }), vb::kTypeMismatch);
}

}  // namespace

#include "ExcelFixture.h"
#include "platform/excel/SheetCopy.h"
#include "platform/excel/Workbook.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

const char* kVerandel = R"(
sheet Baile
A1 = Clase
sheet Septiembre tab=3
A1 = Alumno
B1 = Pago
A2 = Táñol
B2 = 350
B3 = =B2*2
format B2:B3 numberFormat="$#,##0.00" font.bold=true
merge D1:E1
column A width=20
comment A2 "Autor" "Autor:\nBecado"
table Pagos A1:B3
pagesetup leftHeader="&A"
name PAGOS =Septiembre!$B$2:$B$3
name CLASE =Baile!$A$1
)";

const char* kRespaldo = "sheet Julio\nA1 = julio\nsheet Agosto\nA1 = agosto\ntable Pagos C1:D2\n";

class SheetCopyTest : public ExcelTest {
protected:
    QString folder = QStringLiteral("C:\\Personales\\Mis Documentos");
    Variant app = [this] {
        writeBook(folder + QStringLiteral("\\RESPALDO.XLSX"), QString::fromLatin1(kRespaldo));
        Variant a = openBook(folder + QStringLiteral("\\VERANDEL.XLSX"), QString::fromUtf8(kVerandel));
        a.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), folder + QStringLiteral("\\RESPALDO.XLSX"));
        a.get(QStringLiteral("Workbooks"), QStringLiteral("VERANDEL.XLSX")).call(QStringLiteral("Activate"));
        return a;
    }();
    Variant book(const char* name) { return app.get(QStringLiteral("Workbooks"), QString::fromLatin1(name)); }
    QStringList sheetNames(const char* name) {
        QStringList out;
        for (const Variant& s : automation::items(book(name).get(QStringLiteral("Sheets")))) out << s.get(QStringLiteral("Name")).string();
        return out;
    }
    Variant cell(const Variant& sheet, const char* ref) { return sheet.call(QStringLiteral("Range"), QString::fromLatin1(ref)); }
};

TEST_F(SheetCopyTest, CopyingToTheEndOfAnotherWorkbookKeepsTheSheet) {
    book("VERANDEL.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Septiembre"))
        .call(QStringLiteral("Copy"), arg(QStringLiteral("After"), book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 2)));
    EXPECT_EQ(sheetNames("RESPALDO.XLSX"), (QStringList{QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre")}));
    EXPECT_EQ(sheetNames("VERANDEL.XLSX"), (QStringList{QStringLiteral("Baile"), QStringLiteral("Septiembre")}));
    // The copy is in front: its workbook and sheet are the active ones.
    EXPECT_EQ(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Name")).string(), QStringLiteral("RESPALDO.XLSX"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name")).string(), QStringLiteral("Septiembre"));

    Variant copy = book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 3);
    EXPECT_EQ(cell(copy, "A2").get(QStringLiteral("Value")).string(), QStringLiteral("Táñol"));
    EXPECT_EQ(cell(copy, "B3").get(QStringLiteral("Formula")).string(), QStringLiteral("=B2*2"));
    EXPECT_TRUE(vb::equals(cell(copy, "B3").get(QStringLiteral("Value")), 700));
    EXPECT_EQ(cell(copy, "B2").get(QStringLiteral("NumberFormat")).string(), QStringLiteral("$#,##0.00"));
    EXPECT_TRUE(cell(copy, "B3").get(QStringLiteral("Font")).get(QStringLiteral("Bold")).boolValue());
    EXPECT_TRUE(cell(copy, "D1").get(QStringLiteral("MergeCells")).boolValue());
    EXPECT_TRUE(vb::equals(cell(copy, "A1").get(QStringLiteral("ColumnWidth")), 20));
    EXPECT_EQ(vb::toLong(copy.get(QStringLiteral("Tab")).get(QStringLiteral("ColorIndex"))), 3);
    EXPECT_EQ(cell(copy, "A2").get(QStringLiteral("Comment")).call(QStringLiteral("Text")).string(), QStringLiteral("Autor:\nBecado"));
    EXPECT_EQ(copy.get(QStringLiteral("PageSetup")).get(QStringLiteral("LeftHeader")).string(), QStringLiteral("&A"));
    // The names of the sheet come along; the table's name is taken there, so it gets another.
    EXPECT_EQ(book("RESPALDO.XLSX").get(QStringLiteral("Names"), QStringLiteral("PAGOS")).get(QStringLiteral("RefersTo")).string(),
              QStringLiteral("=Septiembre!$B$2:$B$3"));
    EXPECT_EQ(vb::errorNumberOf([&] { book("RESPALDO.XLSX").get(QStringLiteral("Names"), QStringLiteral("CLASE")); }), 9);
    EXPECT_EQ(copy.get(QStringLiteral("ListObjects"), 1).get(QStringLiteral("Name")).string(), QStringLiteral("Pagos_2"));
    // The copy is a sheet of its own.
    cell(copy, "B2").put(QStringLiteral("Value"), 1);
    EXPECT_TRUE(vb::equals(cell(book("VERANDEL.XLSX").get(QStringLiteral("Sheets"), 2), "B2").get(QStringLiteral("Value")), 350));
    // And it is kept by the file.
    book("RESPALDO.XLSX").call(QStringLiteral("Save"));
    book("RESPALDO.XLSX").call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), folder + QStringLiteral("\\RESPALDO.XLSX"));
    EXPECT_EQ(sheetNames("RESPALDO.XLSX").last(), QStringLiteral("Septiembre"));
    EXPECT_TRUE(vb::equals(cell(book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 3), "B3").get(QStringLiteral("Value")), 2));
}

TEST_F(SheetCopyTest, CopiesWithinAWorkbookAndIntoANewOneGetFreeNames) {
    Variant verandel = book("VERANDEL.XLSX");
    verandel.get(QStringLiteral("Sheets"), QStringLiteral("Baile")).call(QStringLiteral("Copy"), verandel.get(QStringLiteral("Sheets"), 1));
    verandel.get(QStringLiteral("Sheets"), QStringLiteral("Baile")).call(QStringLiteral("Copy"), arg(QStringLiteral("After"), verandel.get(QStringLiteral("Sheets"), 3)));
    verandel.get(QStringLiteral("Sheets"), QStringLiteral("Baile (2)")).call(QStringLiteral("Copy"), arg(QStringLiteral("Before"), verandel.get(QStringLiteral("Sheets"), 1)));
    EXPECT_EQ(sheetNames("VERANDEL.XLSX"), (QStringList{QStringLiteral("Baile (4)"), QStringLiteral("Baile (2)"), QStringLiteral("Baile"),
                                                       QStringLiteral("Septiembre"), QStringLiteral("Baile (3)")}));
    // Within the workbook the names stay as they were.
    EXPECT_EQ(vb::toLong(verandel.get(QStringLiteral("Names")).get(QStringLiteral("Count"))), 2);
    // A long name is cut so that the number fits in 31 characters.
    verandel.get(QStringLiteral("Sheets"), 1).put(QStringLiteral("Name"), QString(31, u'x'));
    verandel.get(QStringLiteral("Sheets"), 1).call(QStringLiteral("Copy"), verandel.get(QStringLiteral("Sheets"), 1));
    EXPECT_EQ(verandel.get(QStringLiteral("Sheets"), 1).get(QStringLiteral("Name")).string(), QString(27, u'x') + QStringLiteral(" (2)"));

    const int books = vb::toLong(app.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count")));
    verandel.get(QStringLiteral("Sheets"), QStringLiteral("Septiembre")).call(QStringLiteral("Copy"));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), books + 1);
    Variant fresh = app.get(QStringLiteral("ActiveWorkbook"));
    EXPECT_TRUE(fresh.get(QStringLiteral("Name")).string().startsWith(QStringLiteral("Libro")));
    EXPECT_EQ(vb::toLong(fresh.get(QStringLiteral("Sheets")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(fresh.get(QStringLiteral("Sheets"), 1).get(QStringLiteral("Name")).string(), QStringLiteral("Septiembre"));
    EXPECT_EQ(fresh.get(QStringLiteral("Sheets"), 1).get(QStringLiteral("ListObjects"), 1).get(QStringLiteral("Name")).string(), QStringLiteral("Pagos"));
}

TEST_F(SheetCopyTest, MovingTakesTheSheetItselfAndKeepsAVisibleSheetBehind) {
    Variant septiembre = book("VERANDEL.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Septiembre"));
    septiembre.call(QStringLiteral("Move"), arg(QStringLiteral("Before"), book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 1)));
    EXPECT_EQ(sheetNames("VERANDEL.XLSX"), QStringList{QStringLiteral("Baile")});
    EXPECT_EQ(sheetNames("RESPALDO.XLSX"), (QStringList{QStringLiteral("Septiembre"), QStringLiteral("Julio"), QStringLiteral("Agosto")}));
    // The object held before the move is the moved sheet.
    EXPECT_EQ(septiembre.get(QStringLiteral("Parent")).get(QStringLiteral("Name")).string(), QStringLiteral("RESPALDO.XLSX"));
    EXPECT_TRUE(vb::equals(cell(septiembre, "B3").get(QStringLiteral("Value")), 700));
    EXPECT_EQ(vb::errorNumberOf([&] { book("VERANDEL.XLSX").get(QStringLiteral("Sheets"), 1).call(QStringLiteral("Move"), book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 1)); }),
              1004);
    EXPECT_EQ(sheetNames("VERANDEL.XLSX"), QStringList{QStringLiteral("Baile")});
    // Within a workbook a move only reorders.
    Variant respaldo = book("RESPALDO.XLSX");
    respaldo.get(QStringLiteral("Sheets"), QStringLiteral("Septiembre")).call(QStringLiteral("Move"), arg(QStringLiteral("After"), respaldo.get(QStringLiteral("Sheets"), 3)));
    EXPECT_EQ(sheetNames("RESPALDO.XLSX"), (QStringList{QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre")}));
    respaldo.get(QStringLiteral("Sheets"), 3).call(QStringLiteral("Move"), respaldo.get(QStringLiteral("Sheets"), 3));
    EXPECT_EQ(sheetNames("RESPALDO.XLSX"), (QStringList{QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre")}));
}

TEST_F(SheetCopyTest, AGroupOfSheetsIsCopiedInItsOrder) {
    // Selected sheets, as a candidate picks them with Ctrl.
    book("VERANDEL.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Baile")).call(QStringLiteral("Select"));
    book("VERANDEL.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Septiembre")).call(QStringLiteral("Select"), false);
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("SelectedSheets"))
        .call(QStringLiteral("Copy"), arg(QStringLiteral("Before"), book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 1)));
    EXPECT_EQ(sheetNames("RESPALDO.XLSX"),
              (QStringList{QStringLiteral("Baile"), QStringLiteral("Septiembre"), QStringLiteral("Julio"), QStringLiteral("Agosto")}));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("SelectedSheets")).get(QStringLiteral("Count"))), 2);
    // A group made by name, in the order asked for (the hook of Sheets(Array(...))).
    auto& verandel = *automation::as<excel::Workbook>(book("VERANDEL.XLSX"));
    Variant group = excel::sheetGroup(verandel, {verandel.sheetNamed(QStringLiteral("Septiembre")), verandel.sheetNamed(QStringLiteral("Baile"))});
    EXPECT_EQ(vb::toLong(group.get(QStringLiteral("Count"))), 2);
    group.call(QStringLiteral("Copy"), arg(QStringLiteral("After"), book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 4)));
    EXPECT_EQ(sheetNames("RESPALDO.XLSX").mid(4), (QStringList{QStringLiteral("Septiembre (2)"), QStringLiteral("Baile (2)")}));
}

TEST_F(SheetCopyTest, APlaceMustBeOneSheetOfAnOpenWorkbook) {
    Variant baile = book("VERANDEL.XLSX").get(QStringLiteral("Sheets"), 1);
    Variant julio = book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 1);
    EXPECT_EQ(vb::errorNumberOf([&] { baile.call(QStringLiteral("Copy"), julio, julio); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { baile.call(QStringLiteral("Copy"), QStringLiteral("Julio")); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { baile.call(QStringLiteral("Copy"), app.call(QStringLiteral("Range"), QStringLiteral("A1"))); }), 1004);
    book("RESPALDO.XLSX").call(QStringLiteral("Close"), false);
    EXPECT_EQ(vb::errorNumberOf([&] { baile.call(QStringLiteral("Copy"), julio); }), 1004);
    EXPECT_EQ(sheetNames("VERANDEL.XLSX"), (QStringList{QStringLiteral("Baile"), QStringLiteral("Septiembre")}));
}

TEST_F(SheetCopyTest, SheetsOfAnArrayAreCopiedAcrossWorkbooksAndKeptByTheFile) {
    // The answer-key idiom: Workbooks(x).Sheets(Array("SR", "CORR")).Copy Before:=Workbooks(y).Sheets(1),
    // with a hidden sheet among them.
    Variant verandel = book("VERANDEL.XLSX");
    verandel.get(QStringLiteral("Sheets"), QStringLiteral("Baile")).put(QStringLiteral("Visible"), false);
    Variant group = verandel.get(QStringLiteral("Sheets"), vb::Array({QStringLiteral("septiembre"), QStringLiteral("Baile")}));
    EXPECT_EQ(vb::toLong(group.get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(group.get(QStringLiteral("Item"), 2).get(QStringLiteral("Name")).string(), QStringLiteral("Baile"));
    group.call(QStringLiteral("Copy"), arg(QStringLiteral("Before"), book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), 1)));
    EXPECT_EQ(sheetNames("RESPALDO.XLSX"),
              (QStringList{QStringLiteral("Septiembre"), QStringLiteral("Baile"), QStringLiteral("Julio"), QStringLiteral("Agosto")}));
    // Positions name sheets too; a name that is not there raises 9.
    EXPECT_EQ(vb::toLong(verandel.get(QStringLiteral("Sheets"), vb::Array({1, 2})).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(vb::errorNumberOf([&] { verandel.get(QStringLiteral("Sheets"), vb::Array({QStringLiteral("SR")})); }), 9);

    Variant respaldo = book("RESPALDO.XLSX");
    respaldo.call(QStringLiteral("Save"));
    respaldo.call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), folder + QStringLiteral("\\RESPALDO.XLSX"));
    Variant copy = book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Septiembre"));
    EXPECT_EQ(cell(copy, "A2").get(QStringLiteral("Value")).string(), QStringLiteral("Táñol"));
    EXPECT_EQ(cell(copy, "B3").get(QStringLiteral("Formula")).string(), QStringLiteral("=B2*2"));
    EXPECT_EQ(cell(copy, "B2").get(QStringLiteral("NumberFormat")).string(), QStringLiteral("$#,##0.00"));
    EXPECT_TRUE(cell(copy, "B2").get(QStringLiteral("Font")).get(QStringLiteral("Bold")).boolValue());
    EXPECT_EQ(vb::toLong(book("RESPALDO.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Baile")).get(QStringLiteral("Visible"))), 0);
    // The formula reaches a cell of the key from the sheet it was copied onto.
    EXPECT_TRUE(vb::equals(app.get(QStringLiteral("Range"), QStringLiteral("Septiembre!B3")).get(QStringLiteral("Value")), 700));
}

}  // namespace

// The workbook preparations that the item engine runs through the object
// model, step by step as the engine calls them.
#include "ExcelFixture.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

class PreparationTest : public ExcelTest {};

TEST_F(PreparationTest, StartingValueMovedByTransposedPasteAndCellEmptied) {
    Variant app = openBook(QStringLiteral("C:\\Verandel\\Personales\\Mis Documentos\\VERANDEL.XLS"), QStringLiteral(R"(
sheet Hoja1
J5 = Gerencia
K5 = 83180
format K5 numberFormat="$#,##0.00" font.bold=true
)"));
    app.get(QStringLiteral("Sheets"), 1).call(QStringLiteral("Select"));
    app.call(QStringLiteral("Range"), QStringLiteral("K5")).call(QStringLiteral("Select"));
    app.get(QStringLiteral("Selection")).call(QStringLiteral("Copy"));
    app.call(QStringLiteral("Range"), QStringLiteral("K6")).call(QStringLiteral("Select"));
    app.get(QStringLiteral("Selection")).call(QStringLiteral("PasteSpecial"), arg(QStringLiteral("Paste"), -4104), arg(QStringLiteral("Operation"), -4142),
                                                arg(QStringLiteral("SkipBlanks"), false), arg(QStringLiteral("Transpose"), true));
    app.call(QStringLiteral("Range"), QStringLiteral("K5")).put(QStringLiteral("Value"), QString());

    Variant k5 = app.call(QStringLiteral("Range"), QStringLiteral("K5")), k6 = app.call(QStringLiteral("Range"), QStringLiteral("K6"));
    EXPECT_TRUE(vb::equals(k6.get(QStringLiteral("Value")), 83180));
    EXPECT_EQ(k6.get(QStringLiteral("NumberFormat")).string(), QStringLiteral("$#,##0.00"));
    EXPECT_TRUE(vb::equals(k5.get(QStringLiteral("Value")), ""));
    EXPECT_FALSE(k5.get(QStringLiteral("HasFormula")).boolValue());
    EXPECT_EQ(k5.get(QStringLiteral("NumberFormat")).string(), QStringLiteral("$#,##0.00"));  // the format stays
    EXPECT_TRUE(k5.get(QStringLiteral("Font")).get(QStringLiteral("Bold")).boolValue());
    // The candidate's formula later reads through the local name.
    k5.put(QStringLiteral("FormulaLocal"), QStringLiteral("=SUMAR.SI(J5:J6,\"Gerencia\",K6:K7)"));
    EXPECT_TRUE(vb::equals(k5.get(QStringLiteral("Value")), 83180));
}

TEST_F(PreparationTest, HiddenAnswerKeyOnAnAddedSheetHoja1) {
    QString text = QStringLiteral("sheet \"Estadisticas de vehículos\"\n");
    for (int r = 5; r <= 14; ++r)
        for (int c = 2; c <= 6; ++c) text += QStringLiteral("%1%2 = %3\n").arg(QChar(u'A' + c - 1)).arg(r).arg(r == 5 ? QStringLiteral("T%1").arg(c) : QString::number(r * 10 + c));
    text += QStringLiteral("sheet Resumen\nB9 = Año\nactive \"Estadisticas de vehículos\"\n");
    Variant app = openBook(QStringLiteral("C:\\Verandel\\Personales\\Mis Documentos\\VERANDEL.XLS"), text);

    Variant sheets = app.get(QStringLiteral("Sheets"));
    sheets.call(QStringLiteral("Add"), arg(QStringLiteral("After"), app.get(QStringLiteral("Sheets"), sheets.get(QStringLiteral("Count")))));
    app.get(QStringLiteral("Sheets"), QStringLiteral("Estadisticas de vehículos")).call(QStringLiteral("Select"));
    app.call(QStringLiteral("Range"), QStringLiteral("B5:F14")).call(QStringLiteral("Select"));
    app.get(QStringLiteral("Selection")).call(QStringLiteral("Copy"));
    app.get(QStringLiteral("Sheets"), QStringLiteral("Hoja1")).call(QStringLiteral("Select"));
    app.call(QStringLiteral("Range"), QStringLiteral("B9")).call(QStringLiteral("Select"));
    app.get(QStringLiteral("Selection")).call(QStringLiteral("PasteSpecial"), arg(QStringLiteral("Paste"), -4104), arg(QStringLiteral("Operation"), -4142),
                                                arg(QStringLiteral("SkipBlanks"), false), arg(QStringLiteral("Transpose"), true));
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("SelectedSheets")).put(QStringLiteral("Visible"), false);
    app.get(QStringLiteral("Sheets"), QStringLiteral("Estadisticas de vehículos")).call(QStringLiteral("Select"));
    app.call(QStringLiteral("Range"), QStringLiteral("A1")).call(QStringLiteral("Select"));
    app.get(QStringLiteral("Application")).put(QStringLiteral("CutCopyMode"), false);

    // The conversion the engine does next, then the checks on the reopened file.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), QStringLiteral("C:\\VERANDEL\\PERSONALES\\MIS DOCUMENTOS\\VERANDEL.XLSX")),
                                                   arg(QStringLiteral("FileFormat"), 51), arg(QStringLiteral("CreateBackup"), false));
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\Verandel\\Personales\\Mis Documentos\\VERANDEL.XLSX"));

    Variant key = app.get(QStringLiteral("Worksheets"), QStringLiteral("Hoja1"));
    EXPECT_EQ(vb::toLong(key.get(QStringLiteral("Visible"))), 0);
    EXPECT_EQ(vb::toLong(key.get(QStringLiteral("Index"))), 3);
    EXPECT_EQ(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name")).string(), QStringLiteral("Estadisticas de vehículos"));
    Variant source = app.get(QStringLiteral("Sheets"), 1);
    for (int r = 5; r <= 14; ++r)
        for (int c = 2; c <= 6; ++c) {
            Variant from = source.get(QStringLiteral("Cells"), r, c).get(QStringLiteral("Value"));
            Variant to = key.get(QStringLiteral("Cells"), 9 + (c - 2), 2 + (r - 5)).get(QStringLiteral("Value"));
            EXPECT_TRUE(vb::sameValue(from, to)) << r << "," << c;
        }
    EXPECT_EQ(key.get(QStringLiteral("Range"), QStringLiteral("B9:K13")).get(QStringLiteral("Address")).string(), QStringLiteral("$B$9:$K$13"));
    EXPECT_TRUE(vb::equals(key.get(QStringLiteral("Range"), QStringLiteral("L9")).get(QStringLiteral("Value")), ""));
    EXPECT_TRUE(vb::equals(key.get(QStringLiteral("Range"), QStringLiteral("B14")).get(QStringLiteral("Value")), ""));
    // Only the two starting sheets show; the grader can make the key visible.
    int visible = 0;
    for (const Variant& s : automation::items(app.get(QStringLiteral("Sheets")))) visible += vb::isTrue(s.get(QStringLiteral("Visible"))) ? 1 : 0;
    EXPECT_EQ(visible, 2);
    app.get(QStringLiteral("Worksheets"), QStringLiteral("Hoja1")).put(QStringLiteral("Visible"), true);
    EXPECT_TRUE(vb::isTrue(key.get(QStringLiteral("Visible"))));
}

TEST_F(PreparationTest, AddedSheetTakesAnotherNameWhenHoja1Exists) {
    Variant app = openBook(QStringLiteral("C:\\x.xls"), QStringLiteral("sheet Hoja1\nsheet Datos\n"));
    Variant sheets = app.get(QStringLiteral("Sheets"));
    Variant added = sheets.call(QStringLiteral("Add"), arg(QStringLiteral("After"), app.get(QStringLiteral("Sheets"), 2)));
    EXPECT_EQ(added.get(QStringLiteral("Name")).string(), QStringLiteral("Hoja2"));
}

}  // namespace

// The two-key sort the graders run on a workbook's sheet.
#include "ExcelFixture.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

class SortTest : public ExcelTest {};

TEST_F(SortTest, TwoKeySortIsStableCaseInsensitiveAndPutsBlanksLast) {
    Variant app = openBook(QStringLiteral("C:\\Original.xls"), QStringLiteral(R"(
sheet Nomina
B3 = Apellidos
C3 = Sueldo
D3 = Fila
B4 = Ñando
C4 = 300
D4 = 1
B5 = nava
C5 = 100
D5 = 2
B6 = Álvarez
C6 = 300
D6 = 3
B7 = zeta
D7 = 4
B8 = Nava
C8 = 100
D8 = 5
B9 = Oso
C9 = 20
D9 = 6
E4:E9 = =C4*2
)"));
    // As the grading helper does it, each object reached through the workbook.
    Variant sheet = app.get(QStringLiteral("Workbooks"), QStringLiteral("ORIGINAL.XLS")).get(QStringLiteral("Worksheets"), QStringLiteral("nomina"));
    // The workbook is looked up by a third spelling of its name, so workbook and sheet names are
    // matched without regard to case here and in the line above.
    app.get(QStringLiteral("Workbooks"), QStringLiteral("Original.xls")).call(QStringLiteral("Activate"));
    sheet.get(QStringLiteral("Range"), QStringLiteral("B4")).call(QStringLiteral("Select"));
    // The same Sort object is reused through the whole test: the range set below and the fields
    // added stay on it from one Apply to the next, which the later checks rely on.
    Variant sort = sheet.get(QStringLiteral("Sort"));
    sort.get(QStringLiteral("SortFields")).call(QStringLiteral("Clear"));
    // The first field added is the primary key, salary in C ascending; the names in B, added
    // second, only order rows whose salaries are equal.
    sort.get(QStringLiteral("SortFields")).call(QStringLiteral("Add"), arg(QStringLiteral("Key"), sheet.get(QStringLiteral("Range"), QStringLiteral("C4:C9"))),
                                                 arg(QStringLiteral("SortOn"), 0), arg(QStringLiteral("Order"), 1), arg(QStringLiteral("DataOption"), 0));
    sort.get(QStringLiteral("SortFields")).call(QStringLiteral("Add"), arg(QStringLiteral("Key"), sheet.get(QStringLiteral("Range"), QStringLiteral("B4:B9"))),
                                                 arg(QStringLiteral("SortOn"), 0), arg(QStringLiteral("Order"), 1), arg(QStringLiteral("DataOption"), 0));
    // B3:E9 takes in the header row and the formula column E, so with Header 1 row 3 stays put and
    // every formula moves with its row.
    sort.call(QStringLiteral("SetRange"), sheet.get(QStringLiteral("Range"), QStringLiteral("B3:E9")));
    sort.put(QStringLiteral("Header"), 1);
    sort.put(QStringLiteral("MatchCase"), false);
    sort.put(QStringLiteral("Orientation"), 1);
    sort.put(QStringLiteral("SortMethod"), 1);
    sort.call(QStringLiteral("Apply"));

    // 20 Oso; 100 nava, Nava (equal ignoring case: kept in their order); 300 Álvarez, Ñando; blank zeta last.
    const int expected[] = {6, 2, 5, 3, 1, 4};
    // Cell (4 + i, 4) is column D of row 4 + i, which holds the row's starting position; the
    // streamed i tells which place went wrong.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vb::toLong(sheet.get(QStringLiteral("Cells"), 4 + i, 4).get(QStringLiteral("Value"))), expected[i]) << i;
    // The header row was not sorted into the data.
    EXPECT_EQ(sheet.get(QStringLiteral("Range"), QStringLiteral("B3")).get(QStringLiteral("Value")).string(), QStringLiteral("Apellidos"));
    // Formulas moved with their rows still read their own row.
    EXPECT_EQ(sheet.get(QStringLiteral("Range"), QStringLiteral("E4")).get(QStringLiteral("Formula")).string(), QStringLiteral("=C4*2"));
    // Row 4 now holds Oso, whose salary is 20, and its relative formula =C4*2 reads its own row:
    // 20 * 2 = 40.
    EXPECT_TRUE(vb::equals(sheet.get(QStringLiteral("Range"), QStringLiteral("E4")).get(QStringLiteral("Value")), 40));

    // Descending on one key.
    sort.get(QStringLiteral("SortFields")).call(QStringLiteral("Clear"));
    // Add here takes positional arguments, the key, 0 and then 2; the result, zeta first and
    // Álvarez last, shows the names running downwards.
    sort.get(QStringLiteral("SortFields")).call(QStringLiteral("Add"), sheet.get(QStringLiteral("Range"), QStringLiteral("B4:B9")), 0, 2);
    sort.call(QStringLiteral("Apply"));
    EXPECT_EQ(sheet.get(QStringLiteral("Range"), QStringLiteral("B4")).get(QStringLiteral("Value")).string(), QStringLiteral("zeta"));
    EXPECT_EQ(sheet.get(QStringLiteral("Range"), QStringLiteral("B9")).get(QStringLiteral("Value")).string(), QStringLiteral("Álvarez"));
    // A key outside the range is refused.
    sort.get(QStringLiteral("SortFields")).call(QStringLiteral("Add"), sheet.get(QStringLiteral("Range"), QStringLiteral("K4:K9")));
    // The fields were not cleared, so the K4:K9 key is added beside B; it lies outside the B3:E9
    // range set earlier, and Apply fails with 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { sort.call(QStringLiteral("Apply")); }), 1004);
}

TEST_F(SortTest, SpanishCollationInTheTwoKeySort) {
    // Accents and letter case count only between texts otherwise equal; "ñ"
    // comes after "n"; numbers before texts; blanks last.
    Variant app = openBook(QStringLiteral("C:\\c.xlsx"), QStringLiteral(R"(
sheet H
A1 = Apellido
B1 = Clave
A2 = Oso
A3 = ñandú
A4 = Nuñez
A5 = Núñez
A6 = Ávila
A7 = avila
A8 = Ávalos
A9 = Nunez
A10 = 5
A11 = Zúñiga
A12 = zapata
B2:B12 = =ROW()
)"));
    // The workbook has the one sheet H, so the active sheet is the one the Range calls work on.
    Variant sheet = app.get(QStringLiteral("ActiveSheet"));
    // Range.Sort on A1:B12 with one key cell, A2, ascending, and Header 1, so row 1 stays in place
    // and rows 2 to 12 are reordered.
    app.get(QStringLiteral("Range"), QStringLiteral("A1:B12"))
        .call(QStringLiteral("Sort"), arg(QStringLiteral("Key1"), app.get(QStringLiteral("Range"), QStringLiteral("A2"))),
              arg(QStringLiteral("Order1"), 1), arg(QStringLiteral("Header"), 1));
    QStringList order;
    // toText turns the number in A10 into "5", so every place in the list compares as text.
    for (int r = 2; r <= 12; ++r) order << vb::toText(sheet.get(QStringLiteral("Cells"), r, 1).get(QStringLiteral("Value")));
    // Worked through: "avila" before "Ávila", and Nunez, Nuñez, Núñez in that order, show that
    // accents and case only break ties; ñandú follows every word whose first letter is a plain n.
    EXPECT_EQ(order, (QStringList{QStringLiteral("5"), QStringLiteral("Ávalos"), QStringLiteral("avila"), QStringLiteral("Ávila"),
                                  QStringLiteral("Nunez"), QStringLiteral("Nuñez"), QStringLiteral("Núñez"), QStringLiteral("ñandú"),
                                  QStringLiteral("Oso"), QStringLiteral("zapata"), QStringLiteral("Zúñiga")}));
}

TEST_F(SortTest, RangeSortByKeysGivenAsCellsOrAddresses) {
    Variant app = openBook(QStringLiteral("C:\\r.xlsx"), QStringLiteral(R"(
sheet H
B3 = Depto
C3 = Nombre
D3 = Sueldo
B4 = Ventas
C4 = Ana
D4 = 300
B5 = Compras
C5 = Luis
D5 = 100
B6 = Ventas
C6 = Eva
D6 = 200
B7 = Compras
C7 = Juan
D7 = 400
)"));
    // Joins the values in rows 4 to 7 of one column with commas; before any sort, column C gives
    // "Ana,Luis,Eva,Juan".
    auto column = [&](const char* letter) {
        QStringList out;
        for (int r = 4; r <= 7; ++r) out << vb::toText(app.get(QStringLiteral("Range"), QStringLiteral("%1%2").arg(QLatin1String(letter)).arg(r)).get(QStringLiteral("Value")));
        return out.join(u',');
    };
    // A cell of the list stands for the list; the header is guessed.
    app.get(QStringLiteral("Range"), QStringLiteral("C5")).call(QStringLiteral("Sort"), QStringLiteral("B3"), 1, QStringLiteral("D3"), Variant(), 2,
                                                                 Variant(), Variant(), 0);
    // The keys were given as addresses, B3 ascending and then D3 with Order2 2, and Header 0. C5
    // stood for the list B3:D7 with its header, giving Compras (Juan 400, Luis 100) before Ventas
    // (Ana 300, Eva 200).
    EXPECT_EQ(column("C"), QStringLiteral("Juan,Luis,Ana,Eva"));
    // The key is a Range, D4, with Order1 1 and no header argument; row 3 lies outside B4:D7, so
    // only the four data rows are sorted by salary.
    app.get(QStringLiteral("Range"), QStringLiteral("B4:D7")).call(QStringLiteral("Sort"), app.get(QStringLiteral("Range"), QStringLiteral("D4")), 1);
    EXPECT_EQ(column("D"), QStringLiteral("100,200,300,400"));
    EXPECT_EQ(app.get(QStringLiteral("Range"), QStringLiteral("B3")).get(QStringLiteral("Value")).string(), QStringLiteral("Depto"));
    // D4 is not a column of B4:C7, so the key is refused with 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Range"), QStringLiteral("B4:C7")).call(QStringLiteral("Sort"), QStringLiteral("D4")); }), 1004);
    // A sort with no key at all is refused in the same way.
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Range"), QStringLiteral("B4:D7")).call(QStringLiteral("Sort")); }), 1004);
}

}  // namespace

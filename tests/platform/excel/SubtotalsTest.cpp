// Subtotals of a list, their outline levels and page breaks, and the manual
// page breaks of a sheet.
#include "ExcelFixture.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// Seven employees in three departments, in department order.
const char* kPayroll = R"(
sheet Nomina
A1 = Apellido
B1 = Departamento
C1 = Bono
D1 = Sueldo
A2 = Ruiz
B2 = Desarrollo
C2 = 100
D2 = 1000
A3 = Soto
B3 = Desarrollo
C3 = 300
D3 = 3000
A4 = Gil
B4 = Gerencia
C4 = 500
D4 = 5000
A5 = Luna
B5 = gerencia
C5 = 700
D5 = 7000
A6 = Vega
B6 = Gerencia
C6 = 900
D6 = 9000
A7 = Mora
B7 = Ventas
C7 = 200
D7 = 2000
A8 = Paz
B8 = Ventas
C8 = 400
D8 = 4000
F1 = =SUM(D2:D8)
format C2:D8 numberFormat="#,##0"
)";

// Every test starts from kPayroll opened at path. path is declared before app because app's
// initializer opens it, and members are initialized in the order they are declared.
class SubtotalsTest : public ExcelTest {
protected:
    QString path = QStringLiteral("C:\\Datos\\NOMINA.XLSX");
    Variant app = openBook(path, QString::fromUtf8(kPayroll));
    Variant cell(const QString& a) const { return app.get(QStringLiteral("Range"), a); }
    QString text(const QString& a) const { return vb::toText(cell(a).get(QStringLiteral("Value"))); }
    // FormulaLocal gives function names in the local language, so subtotals read SUBTOTALES here
    // while Formula shows SUBTOTAL.
    QString formula(const QString& a) const { return cell(a).get(QStringLiteral("FormulaLocal")).string(); }
    // The outline level of rows 1 to n, as "1332...".
    QString levels(int n) const {
        QString out;
        // One digit is appended per row, from that row's OutlineLevel turned into text.
        for (int r = 1; r <= n; ++r) out += vb::toText(app.get(QStringLiteral("Rows"), r).get(QStringLiteral("OutlineLevel")));
        return out;
    }
    QStringList breaks() const {
        QStringList out;
        // The active sheet is looked up again on each call, so after Save, Close and Open this
        // reads the reopened book; each Location comes back as an absolute address such as $A$5.
        for (const Variant& b : automation::items(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("HPageBreaks"))))
            out << b.get(QStringLiteral("Location")).get(QStringLiteral("Address")).string();
        return out;
    }
    void averages(bool pageBreaks, int below = 1) const {
        // Groups by column 2 (department) and applies -4106 to columns 3 and 4 (bonus and salary).
        // Replace true removes an earlier subtotal first; below sets SummaryBelowData.
        cell(QStringLiteral("A1")).call(QStringLiteral("Subtotal"), arg(QStringLiteral("GroupBy"), 2), arg(QStringLiteral("Function"), -4106),
                                        arg(QStringLiteral("TotalList"), vb::Array({3, 4})), arg(QStringLiteral("Replace"), true),
                                        arg(QStringLiteral("PageBreaks"), pageBreaks), arg(QStringLiteral("SummaryBelowData"), below));
    }
};

TEST_F(SubtotalsTest, AverageSubtotalsBelowEachGroupWithOutlineAndPageBreaks) {
    averages(true);
    // Desarrollo 2-3, summary 4; Gerencia (any case) 5-7, summary 8; Ventas 9-10, summary 11; grand row 12.
    EXPECT_EQ(text(QStringLiteral("B4")), QStringLiteral("Promedio Desarrollo"));
    EXPECT_EQ(text(QStringLiteral("B8")), QStringLiteral("Promedio Gerencia"));
    EXPECT_EQ(text(QStringLiteral("B11")), QStringLiteral("Promedio Ventas"));
    EXPECT_EQ(text(QStringLiteral("B12")), QStringLiteral("Promedio general"));
    // Function number 1 is used for these averages. C2:C3 covers only Desarrollo's data rows, not
    // its own summary row.
    EXPECT_EQ(formula(QStringLiteral("C4")), QStringLiteral("=SUBTOTALES(1,C2:C3)"));
    EXPECT_EQ(cell(QStringLiteral("D8")).get(QStringLiteral("Formula")).string(), QStringLiteral("=SUBTOTAL(1,D5:D7)"));
    EXPECT_EQ(formula(QStringLiteral("D12")), QStringLiteral("=SUBTOTALES(1,D2:D11)"));
    // (5000 + 7000 + 9000) / 3 = 7000; Luna's lower-case "gerencia" is counted in the group.
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("D8")).get(QStringLiteral("Value")), 7000));
    // The grand average leaves out the groups' own subtotals.
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("D12")).get(QStringLiteral("Value")), 31000.0 / 7));
    EXPECT_TRUE(vb::toBool(cell(QStringLiteral("B4")).get(QStringLiteral("Font")).get(QStringLiteral("Bold"))));
    EXPECT_TRUE(vb::toBool(cell(QStringLiteral("C12")).get(QStringLiteral("Font")).get(QStringLiteral("Bold"))));
    EXPECT_FALSE(vb::toBool(cell(QStringLiteral("A4")).get(QStringLiteral("Font")).get(QStringLiteral("Bold"))));
    // Traced: header 1, data rows 3, each group's summary row 2, and the grand row 12 and empty
    // row 13 at 1, giving 1,3,3,2,3,3,3,2,3,3,2,1,1.
    EXPECT_EQ(levels(13), QStringLiteral("1332333233211"));
    // The rows of A1:D12 are at different levels, so the whole range reports Null.
    EXPECT_TRUE(cell(QStringLiteral("A1:D12")).get(QStringLiteral("EntireRow")).get(QStringLiteral("OutlineLevel")).isNull());
    // A break before the second and the third group.
    EXPECT_EQ(breaks(), (QStringList{QStringLiteral("$A$5"), QStringLiteral("$A$9")}));
    // Row 5, the first of the second group, reports -4135; writing the same value to a row adds a
    // break in the page-break test below.
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Rows"), 5).get(QStringLiteral("PageBreak"))), -4135);
    // A formula beside the list follows its rows (the last salary is now in D10).
    EXPECT_EQ(cell(QStringLiteral("F1")).get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM(D2:D10)"));

    // Doing it again replaces them; without page breaks there are none.
    averages(false);
    // Replace removes the first subtotals before adding new ones, so the grand row is again row 12
    // and row 13 stays empty instead of gaining a second set.
    EXPECT_EQ(text(QStringLiteral("B12")), QStringLiteral("Promedio general"));
    EXPECT_EQ(text(QStringLiteral("B13")), QString());
    EXPECT_TRUE(breaks().isEmpty());

    // Called from a cell inside the list, RemoveSubtotal takes out every summary row. Gerencia
    // returns to B4, the list again ends at row 8, every level is 1, and F1 shrinks back to D2:D8.
    cell(QStringLiteral("B6")).call(QStringLiteral("RemoveSubtotal"));
    EXPECT_EQ(text(QStringLiteral("B4")), QStringLiteral("Gerencia"));
    EXPECT_EQ(text(QStringLiteral("B9")), QString());
    EXPECT_EQ(levels(9), QStringLiteral("111111111"));
    EXPECT_EQ(cell(QStringLiteral("F1")).get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM(D2:D8)"));
}

// Positional arguments: GroupBy 2, function -4157, TotalList 4, Replace true, PageBreaks true,
// SummaryBelowData 0.
TEST_F(SubtotalsTest, SumsAboveTheGroups) {
    cell(QStringLiteral("A1:D8")).call(QStringLiteral("Subtotal"), 2, -4157, 4, true, true, 0);
    // With SummaryBelowData 0 the grand row comes first, in row 2, and each group's summary row
    // sits above its data.
    EXPECT_EQ(text(QStringLiteral("B2")), QStringLiteral("Total general"));
    // Function number 9 is used for these sums; D3:D12 spans every group below the grand row.
    EXPECT_EQ(formula(QStringLiteral("D2")), QStringLiteral("=SUBTOTALES(9,D3:D12)"));
    EXPECT_EQ(text(QStringLiteral("B3")), QStringLiteral("Total Desarrollo"));
    EXPECT_EQ(formula(QStringLiteral("D3")), QStringLiteral("=SUBTOTALES(9,D4:D5)"));
    EXPECT_EQ(text(QStringLiteral("B6")), QStringLiteral("Total Gerencia"));
    // 1000 + 3000 + 5000 + 7000 + 9000 + 2000 + 4000 = 31000.
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("D2")).get(QStringLiteral("Value")), 31000));
    // Traced: header 1, grand row 1, then each group as a summary row at 2 followed by data rows
    // at 3: 1,1,2,3,3,2,3,3,3,2,3,3.
    EXPECT_EQ(levels(12), QStringLiteral("112332333233"));
    // The breaks fall on the summary rows of Gerencia (row 6) and Ventas (row 10), which begin the
    // second and third groups.
    EXPECT_EQ(breaks(), (QStringList{QStringLiteral("$A$6"), QStringLiteral("$A$10")}));
}

TEST_F(SubtotalsTest, WhatSubtotalRefuses) {
    // Builds positional arguments from the list, calls Subtotal on A1 as a method and returns the
    // error number it raises.
    auto refused = [&](std::initializer_list<Variant> args) {
        vb::Args a;
        for (const Variant& v : args) a.add(v);
        return vb::errorNumberOf([&] { vb::invoke(cell(QStringLiteral("A1")), QStringLiteral("Subtotal"), vb::CallKind::Method, a); });
    };
    EXPECT_EQ(refused({5, -4106, vb::Array({3})}), 1004);          // no fifth column
    EXPECT_EQ(refused({2, 12345, vb::Array({3})}), 1004);          // no such function
    EXPECT_EQ(refused({2, -4106, vb::Array({9})}), 1004);          // a total column outside the list
    // An empty Variant in the TotalList slot.
    EXPECT_EQ(refused({2, -4106, Variant()}), 1004);               // nothing to total
    // K40 is an empty cell with no list around it to subtotal.
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Range"), QStringLiteral("K40")).call(QStringLiteral("Subtotal"), 1, -4157, 1); }),
              1004);
    // None of the refused calls left a row behind: B4 still holds the original Gerencia.
    EXPECT_EQ(text(QStringLiteral("B4")), QStringLiteral("Gerencia"));
}

TEST_F(SubtotalsTest, ManualPageBreaksAreAddedReadDeletedAndKept) {
    Variant sheet = app.get(QStringLiteral("ActiveSheet"));
    Variant breaksOf = sheet.get(QStringLiteral("HPageBreaks"));
    // A break before C6 is reported at $A$6, column A of that row.
    breaksOf.call(QStringLiteral("Add"), arg(QStringLiteral("Before"), cell(QStringLiteral("C6"))));
    // Writing -4135 to a row's PageBreak adds a break above row 3.
    app.get(QStringLiteral("Rows"), 3).put(QStringLiteral("PageBreak"), -4135);
    EXPECT_EQ(vb::toLong(sheet.get(QStringLiteral("HPageBreaks")).get(QStringLiteral("Count"))), 2);
    // Breaks are listed in row order, not in the order they were added.
    EXPECT_EQ(breaks(), (QStringList{QStringLiteral("$A$3"), QStringLiteral("$A$6")}));
    EXPECT_EQ(vb::toLong(sheet.get(QStringLiteral("HPageBreaks"), 1).get(QStringLiteral("Type"))), -4135);
    // A break before row 1 is refused with 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { breaksOf.call(QStringLiteral("Add"), cell(QStringLiteral("A1"))); }), 1004);
    // There are only two breaks, so item 3 fails with 9.
    EXPECT_EQ(vb::errorNumberOf([&] { sheet.get(QStringLiteral("HPageBreaks"), 3); }), 9);

    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    book.call(QStringLiteral("Save"));
    book.call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
    EXPECT_EQ(breaks(), (QStringList{QStringLiteral("$A$3"), QStringLiteral("$A$6")}));

    // Item 1 is the $A$3 break, the first in row order.
    app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("HPageBreaks"), 1).call(QStringLiteral("Delete"));
    EXPECT_EQ(breaks(), QStringList{QStringLiteral("$A$6")});
    app.get(QStringLiteral("ActiveSheet")).call(QStringLiteral("ResetAllPageBreaks"));
    EXPECT_TRUE(breaks().isEmpty());
}

TEST_F(SubtotalsTest, SubtotalsOutlineAndBreaksSurviveSavingAndReopening) {
    averages(true);
    // Levels, breaks, the C8 formula and the B11 label are joined into one string, so a single
    // comparison after reopening covers all four.
    const QString before = levels(13) + breaks().join(u',') + formula(QStringLiteral("C8")) + text(QStringLiteral("B11"));
    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    book.call(QStringLiteral("Save"));
    book.call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
    EXPECT_EQ(levels(13) + breaks().join(u',') + formula(QStringLiteral("C8")) + text(QStringLiteral("B11")), before);
}

}  // namespace

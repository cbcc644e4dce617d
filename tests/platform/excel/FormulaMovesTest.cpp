// Formulas copied, filled, cut and moved with their sheet: a formula the
// sheet holds always moves, whatever the length of its text in other forms,
// and references follow cut cells.
#include "FormulaFixture.h"

#include <functional>

namespace {

using namespace excel_test;

class FormulaMovesTest : public FormulaGridTest {
protected:
    Variant range(const char* address) const { return app.call(QStringLiteral("Range"), QString::fromLatin1(address)); }
    QString formula(const char* address) const { return range(address).get(QStringLiteral("Formula")).string(); }
};

// A sum of 745 relative references to column B from row `first` on: 742
// of them cycle through nine rows, three more read the three rows after
// those. With first 1 the references are "B1" to "B12", and the text is
// 2,238 characters long.
QString longSum(int first) {
    QStringList refs;
    for (int i = 0; i < 742; ++i) refs << QStringLiteral("B%1").arg(first + i % 9);
    for (int i = 0; i < 3; ++i) refs << QStringLiteral("B%1").arg(first + 9 + i);
    return u'=' + refs.join(u'+');
}

TEST_F(FormulaMovesTest, ALongFormulaTheSheetHoldsIsCopiedFilledAndMoved) {
    // Column B of rows 1 to 40 holds ones; the formula stands far below and
    // to the right, so that its R1C1 text is much longer than its A1 text.
    app.call(QStringLiteral("Range"), QStringLiteral("B1:B40")).put(QStringLiteral("Value"), 1);
    const QString original = longSum(1);
    ASSERT_EQ(original.size(), 2238);
    range("Z1000").put(QStringLiteral("Formula"), original);
    ASSERT_GT(range("Z1000").get(QStringLiteral("FormulaR1C1")).string().size(), 8192);
    const struct {
        const char* how;
        std::function<void()> move;
        const char* at;    // where the formula is read after it
        int firstRow;      // the first row its references read
    } cases[] = {
        {"Copy to a destination", [&] { range("Z1000").call(QStringLiteral("Copy"), range("Z1001")); }, "Z1001", 2},
        {"Copy and PasteSpecial", [&] {
             range("Z1000").call(QStringLiteral("Copy"));
             range("Z1003").call(QStringLiteral("PasteSpecial"), -4123);
         }, "Z1003", 4},
        {"Copy over a block", [&] { range("Z1000").call(QStringLiteral("Copy"), range("Z1010:Z1012")); }, "Z1012", 13},
        {"FillDown", [&] { range("Z1000:Z1005").call(QStringLiteral("FillDown")); }, "Z1005", 6},
        {"AutoFill", [&] { range("Z1000").call(QStringLiteral("AutoFill"), range("Z1000:Z1007")); }, "Z1007", 8},
        {"Formula over a block", [&] { range("AB1000:AB1004").put(QStringLiteral("Formula"), original); }, "AB1004", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(vb::errorNumberOf(c.move), 0);
        EXPECT_EQ(formula(c.at), longSum(c.firstRow));
        EXPECT_TRUE(sameResult(range(c.at).get(QStringLiteral("Value")), Variant(745.0)));
    }
    // Cut to another place: the formula keeps its references.
    ASSERT_EQ(vb::errorNumberOf([&] { range("Z1000").call(QStringLiteral("Cut"), range("AD2000")); }), 0);
    EXPECT_EQ(formula("AD2000"), original);
    EXPECT_TRUE(range("Z1000").get(QStringLiteral("Value")).isEmpty());
    // The sheet copied, in the workbook and into a new one.
    const Variant datos = app.get(QStringLiteral("Sheets"), QStringLiteral("Datos"));
    ASSERT_EQ(vb::errorNumberOf([&] { datos.call(QStringLiteral("Copy"), automation::arg(QStringLiteral("After"), datos)); }), 0);
    const Variant copy = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Sheets"), QStringLiteral("Datos (2)"));
    EXPECT_EQ(copy.get(QStringLiteral("Range"), QStringLiteral("AD2000")).get(QStringLiteral("Formula")).string(), original);
    EXPECT_TRUE(sameResult(copy.get(QStringLiteral("Range"), QStringLiteral("AD2000")).get(QStringLiteral("Value")), Variant(745.0)));
    ASSERT_EQ(vb::errorNumberOf([&] { datos.call(QStringLiteral("Copy")); }), 0);
    EXPECT_EQ(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Range"), QStringLiteral("AD2000")).get(QStringLiteral("Formula")).string(),
              original);
}

TEST_F(FormulaMovesTest, AMovedFormulaLongerThanAnyFormulaIsRefusedAndChangesNothing) {
    // 1,700 references "A1" (5,100 characters) moved to the last column but
    // one read "XFC1": 8,500 characters, more than a formula may have.
    QStringList refs;
    for (int i = 0; i < 1700; ++i) refs << QStringLiteral("A1");
    const QString sum = u'=' + refs.join(u'+');
    range("B50").put(QStringLiteral("Formula"), sum);
    EXPECT_EQ(vb::errorNumberOf([&] { range("B50").call(QStringLiteral("Copy"), range("XFD50")); }), vb::kApplicationDefined);
    EXPECT_TRUE(range("XFD50").get(QStringLiteral("Value")).isEmpty());
    // A fill across the row grows them past the limit at column AAB: no
    // cell is written, not even those before it.
    EXPECT_EQ(vb::errorNumberOf([&] { range("B50:XFD50").call(QStringLiteral("FillRight")); }), vb::kApplicationDefined);
    EXPECT_TRUE(range("C50").get(QStringLiteral("Value")).isEmpty());
    EXPECT_EQ(formula("B50"), sum);
}

TEST_F(FormulaMovesTest, ReferencesFollowCutCells) {
    // J1:J5 hold 10 … 50.
    const struct {
        const char* what;
        const char* formulaCell;
        const char* written;
        std::function<void()> cut;
        const char* readAt;  // where the formula is afterwards
        const char* after;
        Variant value;
    } cases[] = {
        {"a cell read by a formula", "Z1", "=J1*2", [&] { range("J1").call(QStringLiteral("Cut"), range("AA20")); }, "Z1", "=AA20*2", 20.0},
        {"an absolute reference too", "Z1", "=$J$2+1", [&] { range("J2").call(QStringLiteral("Cut"), range("AA20")); }, "Z1", "=$AA$20+1", 21.0},
        {"a whole range", "Z1", "=SUM(J1:J3)", [&] { range("J1:J3").call(QStringLiteral("Cut"), range("AA20")); }, "Z1",
         "=SUM(AA20:AA22)", 60.0},
        {"part of a range stays", "Z1", "=SUM(J1:J3)", [&] { range("J1").call(QStringLiteral("Cut"), range("AA20")); }, "Z1",
         "=SUM(J1:J3)", 50.0},
        {"the formula cut with its cell", "Z1", "=J1+J5", [&] { range("J1:Z1").call(QStringLiteral("Cut"), range("J30")); }, "Z30",
         "=J30+J5", 60.0},
        {"the formula cut alone", "Z1", "=J1+J5", [&] { range("Z1").call(QStringLiteral("Cut"), range("Z30")); }, "Z30", "=J1+J5", 60.0},
        {"to another sheet", "Z1", "=J1*2", [&] { range("J1").call(QStringLiteral("Cut"), app.get(QStringLiteral("Sheets"), QStringLiteral("Otra")).get(QStringLiteral("Range"), QStringLiteral("C3"))); },
         "Z1", "=Otra!C3*2", 20.0},
        {"the formula to another sheet", "Z1", "=J1*2", [&] { range("Z1").call(QStringLiteral("Cut"), app.get(QStringLiteral("Sheets"), QStringLiteral("Otra")).get(QStringLiteral("Range"), QStringLiteral("C3"))); },
         "Otra!C3", "=Datos!J1*2", 20.0},
        {"cells pasted over", "Z1", "=AA20*2", [&] { range("J1").call(QStringLiteral("Cut"), range("AA20")); }, "Z1", "=#REF!*2",
         Variant::error(vb::kErrRef)},
        {"through the clipboard", "Z1", "=J1*2", [&] {
             range("J1").call(QStringLiteral("Cut"));
             app.get(QStringLiteral("ActiveSheet")).call(QStringLiteral("Paste"), range("AA20"));
         }, "Z1", "=AA20*2", 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int row = 1; row <= 5; ++row) cell(QStringLiteral("J%1").arg(row)).put(QStringLiteral("Value"), row * 10);
        range(c.formulaCell).put(QStringLiteral("Formula"), QString::fromLatin1(c.written));
        ASSERT_EQ(vb::errorNumberOf(c.cut), 0);
        const Variant at = app.call(QStringLiteral("Range"), QString::fromLatin1(c.readAt));
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromLatin1(c.after));
        const Variant v = at.get(QStringLiteral("Value"));
        EXPECT_TRUE(sameResult(v, c.value)) << describe(v).toStdString();
        for (const char* clear : {"J1:J40", "Z1:Z40", "AA1:AA40"}) range(clear).call(QStringLiteral("Clear"));
        app.get(QStringLiteral("Sheets"), QStringLiteral("Otra")).get(QStringLiteral("Range"), QStringLiteral("C3")).call(QStringLiteral("Clear"));
    }
}

TEST_F(FormulaMovesTest, CutCellsAreMovedWholeAndPastedOnlyWhole) {
    range("J1").call(QStringLiteral("Cut"));
    // Cut cells are not pasted in part.
    EXPECT_EQ(vb::errorNumberOf([&] { range("AA1").call(QStringLiteral("PasteSpecial"), -4163); }), vb::kApplicationDefined);
    app.get(QStringLiteral("ActiveSheet")).call(QStringLiteral("Paste"), range("AA1"));
    EXPECT_TRUE(sameResult(range("AA1").get(QStringLiteral("Value")), Variant(10.0)));
    EXPECT_TRUE(range("J1").get(QStringLiteral("Value")).isEmpty());
    EXPECT_FALSE(vb::toBool(app.get(QStringLiteral("CutCopyMode"))));
    // A defined name follows its cells; a protected cell cannot be cut.
    app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names")).call(QStringLiteral("Add"), QStringLiteral("TOTAL"), QStringLiteral("=Datos!$J$2"));
    range("Z1").put(QStringLiteral("Formula"), QStringLiteral("=TOTAL+1"));
    range("J2").call(QStringLiteral("Cut"), range("AB7"));
    EXPECT_TRUE(sameResult(range("Z1").get(QStringLiteral("Value")), Variant(21.0)));
    app.get(QStringLiteral("ActiveSheet")).call(QStringLiteral("Protect"));
    EXPECT_EQ(vb::errorNumberOf([&] { range("J3").call(QStringLiteral("Cut"), range("AB8")); }), vb::kApplicationDefined);
    EXPECT_TRUE(sameResult(range("J3").get(QStringLiteral("Value")), Variant(30.0)));
}

}  // namespace

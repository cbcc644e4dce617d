// Formulas of any size and chains of any length: the application's limits
// on formula text, values computed in the order of their precedents and kept
// until a cell changes, whole columns inside array arguments, and functions
// that need an argument refused without one.
#include "FormulaFixture.h"

#include "runtime/Runtime.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace {

using namespace excel_test;

// Adds to the grid fixture a helper that enters formula text into Z100; Z100 is fixed so that
// ROW() reads 100 and COLUMN() reads 26 in the accepted cases below.
class FormulaCalculationTest : public FormulaGridTest {
protected:
    // Puts the formula through the named property (Formula, Value, FormulaLocal or FormulaR1C1)
    // and returns the error number vb::errorNumberOf reports for that put; the tests read 0 as
    // accepted.
    int refusal(const char* property, const QString& formula) const {
        return vb::errorNumberOf([&] { cell(QStringLiteral("Z100")).put(QString::fromLatin1(property), formula); });
    }
};

// Concatenates part the given number of times; a count of zero or below yields an empty string.
QString repeated(const QString& part, int times) {
    QString out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// "=1+1+…" of the given length in characters.
QString sumOfOnes(int length) { return QStringLiteral("=1") + repeated(QStringLiteral("+1"), (length - 2) / 2); }

// Builds depth calls of one function around the literal 1, e.g. nested("ABS", 2) gives
// "=ABS(ABS(1))", whose value is 1 at any depth.
QString nested(const QString& function, int depth) {
    return u'=' + repeated(function + u'(', depth) + u'1' + QString(depth, u')');
}

// Builds one call with the given number of arguments, all 1, e.g. callWith("SUM", 3) gives
// "=SUM(1,1,1)"; a count below 1 still yields one argument.
QString callWith(const QString& function, int arguments) {
    return u'=' + function + u'(' + repeated(QStringLiteral("1,"), arguments - 1) + QStringLiteral("1)");
}

TEST_F(FormulaCalculationTest, TheApplicationsLimitsOnFormulaTextAreItsRefusals) {
    // The whole table rests on this length: "=1" is 2 characters plus (8192 - 2) / 2 = 4095 copies
    // of "+1", which is 8192 characters and sums 4096 ones; appending '1' turns the last term into
    // "+11" and makes 8193.
    ASSERT_EQ(sumOfOnes(8192).size(), 8192);
    // Each case names the property written, whether the text must be taken, and the value it must
    // then compute (unused when refused).
    const struct {
        const char* what;
        const char* property;
        QString formula;
        bool accepted;
        double value;
    } cases[] = {
        {"8,192 characters", "Formula", sumOfOnes(8192), true, 4096},
        {"8,193 characters", "Formula", sumOfOnes(8192) + u'1', false, 0},
        {"8,193 characters as a value", "Value", sumOfOnes(8192) + u'1', false, 0},
        {"64 nested functions", "Formula", nested(QStringLiteral("ABS"), 64), true, 1},
        {"65 nested functions", "Formula", nested(QStringLiteral("ABS"), 65), false, 0},
        {"65 nested functions in Spanish", "FormulaLocal", nested(QStringLiteral("ABS"), 65), false, 0},
        {"65 nested functions in R1C1", "FormulaR1C1", nested(QStringLiteral("ABS"), 65), false, 0},
        {"255 arguments", "Formula", callWith(QStringLiteral("SUM"), 255), true, 255},
        {"256 arguments", "Formula", callWith(QStringLiteral("SUM"), 256), false, 0},
        {"256 arguments in Spanish", "FormulaLocal", callWith(QStringLiteral("SUMA"), 256), false, 0},
        {"4,000 parentheses", "Formula", u'=' + QString(4000, u'(') + u'1' + QString(4000, u')'), true, 1},
    };
    // The 4,000-parentheses case is accepted while 65 nested functions are not, so grouping depth
    // is not limited the way function nesting is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets Z100 before every case, so a refusal can be checked against a known formula and
        // an accepted value cannot be left over from the case before.
        cell(QStringLiteral("Z100")).put(QStringLiteral("Formula"), QStringLiteral("=7"));
        const int number = refusal(c.property, c.formula);
        if (c.accepted) {
            EXPECT_EQ(number, 0);
            // Accepted texts must also compute: 64 nested ABS of 1 is 1, and SUM of 255 ones is
            // 255.
            EXPECT_TRUE(sameResult(cell(QStringLiteral("Z100")).get(QStringLiteral("Value")), Variant(c.value)));
        } else {
            // Refusal is the same error number for every property, whatever the language or
            // reference style of the text.
            EXPECT_EQ(number, vb::kApplicationDefined);
            // A refused formula leaves the cell as it was.
            EXPECT_EQ(cell(QStringLiteral("Z100")).get(QStringLiteral("Formula")).string(), QStringLiteral("=7"));
        }
    }
}

TEST_F(FormulaCalculationTest, FunctionsThatNeedAnArgumentAreRefusedWithout) {
    // The last entry puts the empty call inside another function and an addition, so an
    // argument-less call is refused wherever it sits in the formula.
    const char* refused[] = {"=AND()", "=OR()", "=SUM()", "=COUNTA()", "=COUNT()", "=AVERAGE()", "=MAX()", "=MIN()",
                             "=PRODUCT()", "=MEDIAN()", "=STDEV()", "=CONCATENATE()", "=IF()", "=NOT()", "=LEN()",
                             "=VLOOKUP()", "=SUMIF()", "=COUNTIF()", "=ROUND()", "=1+SUM(A1,MAX())"};
    // Both the Formula and the Value property must refuse each text.
    for (const char* f : refused) {
        EXPECT_EQ(refusal("Formula", QString::fromLatin1(f)), vb::kApplicationDefined) << f;
        EXPECT_EQ(refusal("Value", QString::fromLatin1(f)), vb::kApplicationDefined) << f;
    }
    // The lower-case "=contar()" is refused like the others, so local names are recognised
    // regardless of case.
    const char* refusedInSpanish[] = {"=Y()", "=O()", "=SUMA()", "=CONTARA()", "=contar()", "=PROMEDIO()", "=SI()", "=CONCATENAR()"};
    for (const char* f : refusedInSpanish) EXPECT_EQ(refusal("FormulaLocal", QString::fromLatin1(f)), vb::kApplicationDefined) << f;
    // Functions that take no argument, and names the application does not know.
    const struct {
        const char* formula;
        Variant expected;
    } accepted[] = {
        {"=PI()", Variant(3.141592653589793)}, {"=ROW()", Variant(100.0)}, {"=COLUMN()", Variant(26.0)},
        {"=ISNA(NA())", Variant(true)},        {"=TRUE()", Variant(true)}, {"=ISERR(FOO())", Variant(true)},
        {"=SUM(,)", Variant(0.0)},
    };
    // Unknown names such as FOO are accepted and compute to an error that ISERR detects, and
    // "=SUM(,)" passes two empty arguments that sum to 0.
    for (const auto& c : accepted) {
        EXPECT_EQ(refusal("Formula", QString::fromLatin1(c.formula)), 0) << c.formula;
        EXPECT_TRUE(sameResult(cell(QStringLiteral("Z100")).get(QStringLiteral("Value")), c.expected)) << c.formula;
    }
}

TEST_F(FormulaCalculationTest, LongChainsAreComputedAsTheDesktopComputesThem) {
    // 5,000 cells, each one more than the next; then across two sheets.
    app.call(QStringLiteral("Range"), QStringLiteral("P1:P5000")).put(QStringLiteral("Formula"), QStringLiteral("=P2+1"));
    // Each Pn computes P(n+1) + 1 and P5001 is empty, so P5000 is 1 and P1 is 5000; P4000 is 5000
    // - 4000 + 1 = 1001.
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("P1")).get(QStringLiteral("Value")), 5000));
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("P4000")).get(QStringLiteral("Value")), 1001));
    // Changing the cell past the chain's end must reach all 5,000 cells: P1 becomes 5000 + 100.
    cell(QStringLiteral("P5001")).put(QStringLiteral("Value"), 100);
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("P1")).get(QStringLiteral("Value")), 5100));
    // 4,000 cells alternating between two sheets.
    const Variant other = app.get(QStringLiteral("Sheets"), QStringLiteral("Otra"));
    // The chain only closes if the sheet Range writes to is Datos: Otra!Bn reads Datos!Qn + 1 and
    // Datos!Qn reads Otra!B(n+1).
    other.get(QStringLiteral("Range"), QStringLiteral("B1:B2000")).put(QStringLiteral("Formula"), QStringLiteral("=Datos!Q1+1"));
    app.call(QStringLiteral("Range"), QStringLiteral("Q1:Q2000")).put(QStringLiteral("Formula"), QStringLiteral("=Otra!B2"));
    // Otra!B2001 is empty, so Q2000 is 0, B2000 is 1 and Qn is 2000 - n, which makes Q1 1999.
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("Q1")).get(QStringLiteral("Value")), 1999));
    // A sum over a column of 3,000 chained formulas.
    app.call(QStringLiteral("Range"), QStringLiteral("S1:S3000")).put(QStringLiteral("Formula"), QStringLiteral("=S2+1"));
    cell(QStringLiteral("Z100")).put(QStringLiteral("Formula"), QStringLiteral("=SUM(S:S)"));
    // S1 to S3000 hold 3000 down to 1, so the whole-column sum is 3000 × 3001 / 2 = 4,501,500.
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z100")).get(QStringLiteral("Value")), Variant(3000.0 * 3001 / 2)));
    // A circular reference reads 0 where it closes, and is computed again at every reading.
    cell(QStringLiteral("U1")).put(QStringLiteral("Formula"), QStringLiteral("=U2+1"));
    cell(QStringLiteral("U2")).put(QStringLiteral("Formula"), QStringLiteral("=U1+1"));
    // Reading U1 follows U1, U2 and back to U1, which reads 0, so U2 is 1 and U1 is 2; reading U2
    // closes at U2 instead and also gives 2, so the value depends on which cell is read.
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("U1")).get(QStringLiteral("Value")), 2));
    EXPECT_TRUE(vb::equals(cell(QStringLiteral("U2")).get(QStringLiteral("Value")), 2));
}

TEST_F(FormulaCalculationTest, KeptValuesFollowEveryChangeTheyDependOn) {
    auto value = [&](const char* a) { return cell(QString::fromLatin1(a)).get(QStringLiteral("Value")); };
    // SUBTOTAL with 109 sums only visible rows; J1:J5 start at 150, so Z2 is 300.
    cell(QStringLiteral("Z1")).put(QStringLiteral("Formula"), QStringLiteral("=SUBTOTAL(109,J1:J5)"));
    cell(QStringLiteral("Z2")).put(QStringLiteral("Formula"), QStringLiteral("=Z1*2"));
    EXPECT_TRUE(vb::equals(value("Z2"), 300));
    // Rows hidden, a cell changed, rows deleted, a name moved.
    app.call(QStringLiteral("Rows"), 1).put(QStringLiteral("Hidden"), true);
    // Hiding row 1 drops J1 (10): 140 × 2.
    EXPECT_TRUE(vb::equals(value("Z2"), 280));
    cell(QStringLiteral("J2")).put(QStringLiteral("Value"), 120);
    // J2 goes from 20 to 120 while row 1 is still hidden: (140 - 20 + 120) × 2.
    EXPECT_TRUE(vb::equals(value("Z2"), 480));
    app.call(QStringLiteral("Rows"), 1).put(QStringLiteral("Hidden"), false);
    // Showing row 1 again adds J1 back: 250 × 2.
    EXPECT_TRUE(vb::equals(value("Z2"), 500));
    // Deleting row 3 removes J3 (30) and shrinks the reference to J1:J4, leaving 250 - 30 = 220 in
    // Z1.
    app.call(QStringLiteral("Rows"), 3).call(QStringLiteral("Delete"));
    EXPECT_EQ(cell(QStringLiteral("Z1")).get(QStringLiteral("Formula")).string(), QStringLiteral("=SUBTOTAL(109,J1:J4)"));
    EXPECT_TRUE(vb::equals(value("Z1"), 220));
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    // TASA first refers to J1, which holds 10, so Z3 is 20; moving it to J2 (120 since the change
    // above) must give 240.
    names.call(QStringLiteral("Add"), QStringLiteral("TASA"), QStringLiteral("=Datos!$J$1"));
    cell(QStringLiteral("Z3")).put(QStringLiteral("Formula"), QStringLiteral("=TASA*2"));
    EXPECT_TRUE(vb::equals(value("Z3"), 20));
    names.get(QStringLiteral("Item"), QStringLiteral("TASA")).put(QStringLiteral("RefersTo"), QStringLiteral("=Datos!$J$2"));
    EXPECT_TRUE(vb::equals(value("Z3"), 240));
    // TODAY and NOW, and what is computed from them, follow the clock.
    vb::rt().setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); });
    cell(QStringLiteral("Z4")).put(QStringLiteral("Formula"), QStringLiteral("=TODAY()"));
    cell(QStringLiteral("Z5")).put(QStringLiteral("Formula"), QStringLiteral("=Z4+1"));
    const double first = value("Z5").number();
    vb::rt().setClock([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); });
    // Z5 depends on TODAY only through Z4, yet moving the clock one day must still raise it by
    // exactly 1.
    EXPECT_EQ(value("Z5").number(), first + 1);
    // The empty function drops the fixed time set above.
    vb::rt().setClock({});
}

// Whole columns have 1,048,576 rows; with texts in A1:A8 the other 1,048,568 are empty, LOOKUP of
// 2 over 1/condition returns the last row where it holds, and INDEX of the last row divides by
// FALSE, giving #DIV/0!.
TEST_F(FormulaCalculationTest, WholeColumnsInsideArrayArgumentsGiveTheDesktopsValues) {
    // Column A holds texts in rows 1 to 8; every other row of it is empty.
    expectAll({
        {"=LOOKUP(2,1/(A:A<>\"\"),A:A)", text("Recursos Humanos")},
        {"=LOOKUP(2,1/(A:A=\"Gerencia\"),ROW(A:A))", 6.0},
        {"=SUMPRODUCT((B:B>0)*(C:C<>\"\"))", 6.0},
        {"=SUMPRODUCT(--(A:A=\"\"))", 1048568.0},
        {"=SUMPRODUCT((A:A=\"\")*1)", 1048568.0},
        {"=SUMPRODUCT((A:A<>\"\")*(A:A=\"\"))", 0.0},
        {"=SUMPRODUCT(LEN(A:A))", 85.0},
        {"=SUMPRODUCT(1/(A:A<>\"\"))", error(vb::kErrDiv0)},
        {"=INDEX(1/(A:A<>\"\"),1048576,1)", error(vb::kErrDiv0)},
        {"=INDEX(1/(A:A<>\"\"),8,1)", 1.0},
        {"=ROWS(A:A=\"\")", 1048576.0},
        {"=LARGE((A:A=\"\")*1,1)", 1.0},
        {"=SMALL((A:A=\"\")*1,1)", 0.0},
        {"=LOOKUP(2,1/(A:A=\"\"),A:A)", 0.0},
        {"=SUMPRODUCT((J:J>20)*J:J)", 120.0},
        {"=SUMPRODUCT((9:9<>\"\")*1)", 1.0},
    });
}

TEST_F(FormulaCalculationTest, WholeColumnFormulasCostWhatTheUsedRowsCost) {
    // A sheet of 1,000 rows; each formula is computed five times over, a
    // cell changed between the readings. (Reading every row of the columns
    // took seconds each time.)
    for (int r = 1; r <= 1000; ++r) {
        // AA holds 1 to 1000, with the 333 multiples of 3 negated; AC holds "x" in the 500 odd
        // rows.
        cell(QStringLiteral("AA%1").arg(r)).put(QStringLiteral("Value"), r % 3 ? r : -r);
        if (r % 2) cell(QStringLiteral("AC%1").arg(r)).put(QStringLiteral("Value"), QStringLiteral("x"));
    }
    // The last non-empty AA cell is AA1000, and 1000 is not a multiple of 3, so Z1 must be 1000.
    cell(QStringLiteral("Z1")).put(QStringLiteral("Formula"), QStringLiteral("=LOOKUP(2,1/(AA:AA<>\"\"),AA:AA)"));
    // Odd rows with a positive AA are the 500 odd rows less the 167 odd multiples of 3, giving
    // 333.
    cell(QStringLiteral("Z2")).put(QStringLiteral("Formula"), QStringLiteral("=SUMPRODUCT((AA:AA>0)*(AC:AC<>\"\"))"));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 5; ++i) {
        // AB1 is outside both columns read, so the expected values stay the same in every round.
        cell(QStringLiteral("AB1")).put(QStringLiteral("Value"), i);
        EXPECT_TRUE(vb::equals(cell(QStringLiteral("Z1")).get(QStringLiteral("Value")), 1000));
        EXPECT_TRUE(vb::equals(cell(QStringLiteral("Z2")).get(QStringLiteral("Value")), 333));
    }
    // All five rounds, ten readings in all, must fit in two seconds.
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST_F(FormulaCalculationTest, WholeColumnFormulasFollowCellsAddedMovedAndRemoved) {
    // J1:J5 hold 10 to 50; the formulas in I1 and I2 read all of column J
    // (K once a column is inserted before it), and each change is seen at
    // once.
    cell(QStringLiteral("I1")).put(QStringLiteral("Formula"), QStringLiteral("=SUM(J:J)"));
    cell(QStringLiteral("I2")).put(QStringLiteral("Formula"), QStringLiteral("=COUNTIF(J:J,\">15\")"));
    // Each step's change is applied on top of the previous ones, and sum and counted are what I1
    // and I2 must read afterwards.
    const struct {
        const char* what;
        std::function<void()> change;
        double sum, counted;
    } steps[] = {
        {"as it starts", [] {}, 150, 4},
        {"a cell added below", [&] { cell(QStringLiteral("J6")).put(QStringLiteral("Value"), 5); }, 155, 4},
        {"a cell added far down", [&] { cell(QStringLiteral("J5000")).put(QStringLiteral("Value"), 1000); }, 1155, 5},
        {"a formula added", [&] { cell(QStringLiteral("J7")).put(QStringLiteral("Formula"), QStringLiteral("=J1*2")); }, 1175, 6},
        {"a value changed", [&] { cell(QStringLiteral("J1")).put(QStringLiteral("Value"), 100); }, 1445, 7},
        {"a cell emptied", [&] { cell(QStringLiteral("J2")).call(QStringLiteral("ClearContents")); }, 1425, 6},
        {"a row deleted", [&] { app.call(QStringLiteral("Rows"), 3).call(QStringLiteral("Delete")); }, 1395, 5},
        {"a column inserted before", [&] { app.call(QStringLiteral("Columns"), 10).call(QStringLiteral("Insert")); }, 1395, 5},
        {"a cell added in the moved column", [&] { cell(QStringLiteral("K9")).put(QStringLiteral("Value"), 9); }, 1404, 5},
    };
    // Worked through: J7 = J1*2 adds 20; setting J1 to 100 also raises J7 to 200, for a sum of
    // 100+20+30+40+50+5+1000+200 = 1445 with seven values above 15; after the column insert the
    // formulas must read column K.
    for (const auto& step : steps) {
        step.change();
        EXPECT_TRUE(vb::equals(cell(QStringLiteral("I1")).get(QStringLiteral("Value")), step.sum)) << step.what;
        EXPECT_TRUE(vb::equals(cell(QStringLiteral("I2")).get(QStringLiteral("Value")), step.counted)) << step.what;
    }
}

// Uses the plain fixture, since this test creates its own application only after the workbook file
// is written.
class FormulaFilesTest : public ExcelTest {};

// A formula text stored in a workbook file beyond what the application
// takes is opened and reads as an error value, without bringing it down.
TEST_F(FormulaFilesTest, FormulasBeyondTheLimitsReadAsAnErrorValue) {
    // Builds a small workbook from text and parses it as JSON, so cells can be added to it before
    // it is written.
    QJsonObject book = QJsonDocument::fromJson(excel::buildWorkbookFromText(QStringLiteral("sheet Hoja1\nA1 = 5\nB1 = =A1*2\n"), 51)).object();
    QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    QJsonObject sheet = sheets.at(0).toObject();
    QJsonArray cells = sheet.value(QStringLiteral("cells")).toArray();
    // All three exceed the limits above: "=1" with 19,999 "+1" is 40,000 characters, ABS is nested
    // 65 deep, and SUM gets 300 arguments.
    const QString formulas[] = {QStringLiteral("=1") + repeated(QStringLiteral("+1"), 19999), nested(QStringLiteral("ABS"), 65),
                                callWith(QStringLiteral("SUM"), 300)};
    // Rows start at C2; after the loop row is one past the last row used, which bounds the reading
    // loop below.
    int row = 2;
    for (const QString& formula : formulas) {
        QJsonObject c;
        c.insert(QStringLiteral("ref"), QStringLiteral("C%1").arg(row++));
        c.insert(QStringLiteral("f"), formula);
        cells.append(c);
    }
    // Qt's JSON containers return copies, so the changed cell list must be written back into the
    // sheet, the sheet into the list of sheets, and that list into the book.
    sheet.insert(QStringLiteral("cells"), cells);
    sheets.replace(0, sheet);
    book.insert(QStringLiteral("sheets"), sheets);
    tm.writeFile(QStringLiteral("C:\\largos.xlsx"), QJsonDocument(book).toJson(QJsonDocument::Compact));
    // The application is created after the file is written so that Open reads the changed
    // workbook.
    const Variant app = create();
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\largos.xlsx"));
    for (int r = 2; r < row; ++r) {
        const Variant v = app.call(QStringLiteral("Range"), QStringLiteral("C%1").arg(r)).get(QStringLiteral("Value"));
        ASSERT_TRUE(v.isError()) << r;
        // Each over-limit formula must read #NAME? while HasFormula stays true, so the text is
        // kept as a formula.
        EXPECT_EQ(v.errorCode(), vb::kErrName) << r;
        EXPECT_TRUE(app.call(QStringLiteral("Range"), QStringLiteral("C%1").arg(r)).get(QStringLiteral("HasFormula")).boolValue());
    }
    // The ordinary formula in the same file still computes: A1 × 2 = 10.
    EXPECT_TRUE(vb::equals(app.call(QStringLiteral("Range"), QStringLiteral("B1")).get(QStringLiteral("Value")), 10));
}

}  // namespace

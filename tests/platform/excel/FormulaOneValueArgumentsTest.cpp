// Functions whose arguments take one value (a criterion, a value sought, a
// row number, a number, a text) given an array there: computed once for each
// element, they give an array of the results, which the function around it
// adds up, a cell shows by its first element and an array formula spreads
// over its cells. A range given there counts the same way inside an array
// argument (SUMPRODUCT) or an array formula; elsewhere it stands for its one
// cell in the formula's row or column.
#include "FormulaFixture.h"

namespace {

using namespace excel_test;

// The values an array formula over `area` of the active sheet shows, in
// reading order; the cells are emptied again.
QStringList arrayFormulaValues(const Variant& app, const char* area, const char* formula) {
    const Variant range = app.call(QStringLiteral("Range"), QString::fromLatin1(area));
    range.put(QStringLiteral("FormulaArray"), QString::fromUtf8(formula));
    QStringList out;
    for (int i = 1; i <= vb::toLong(range.get(QStringLiteral("Count"))); ++i)
        out << describe(range.call(QStringLiteral("Item"), i).get(QStringLiteral("Value")));
    range.call(QStringLiteral("ClearContents"));
    return out;
}

class FormulaOneValueArgumentsTest : public FormulaGridTest {
protected:
    QStringList arrayValues(const char* area, const char* formula) const { return arrayFormulaValues(app, area, formula); }
};

// A2:A8 Desarrollo, Gerencia, Desarrollo, Operaciones, Gerencia, Desarrollo,
// Recursos Humanos; B2:B8 100, 250, 50, "texto", 75, empty, 0; C2:C8 EE21 to
// EE27; H1:H8 2, 4, 4, 4, 5, 5, 7, 9; J1:J5 10 to 50 with their names in K;
// L1:L5 1, 7, 3, 4, 2; M1:M5 50 down to 10.

TEST_F(FormulaOneValueArgumentsTest, AnArrayWhereOneValueIsTakenGivesOneResultForEachElement) {
    expectAll({
        // Criteria of the conditional counts, sums and averages.
        {"=SUM(COUNTIF(A2:A8,{\"Gerencia\",\"Desarrollo\"}))", 5.0},
        {"=SUM(COUNTIF(A2:A8,{\"Gerencia\";\"Desarrollo\";\"Nadie\"}))", 5.0},
        {"=SUMPRODUCT(COUNTIF(A2:A8,{\"Gerencia\",\"Operaciones\"}))", 3.0},
        {"=SUM(SUMIF(A2:A8,{\"Gerencia\",\"Desarrollo\"},B2:B8))", 475.0},
        {"=SUM(AVERAGEIF(A2:A8,{\"Gerencia\",\"Desarrollo\"},B2:B8))", 237.5},
        {"=SUM(COUNTIFS(A2:A8,{\"Gerencia\",\"Desarrollo\"},B2:B8,\">60\"))", 3.0},
        {"=SUM(SUMIFS(B2:B8,A2:A8,{\"Gerencia\",\"Desarrollo\"}))", 475.0},
        // A column of departments against a row of bounds: every pair.
        {"=SUM(SUMIFS(B2:B8,A2:A8,{\"Gerencia\";\"Desarrollo\"},B2:B8,{\">60\",\">0\"}))", 900.0},
        {"=SUM(AVERAGEIFS(B2:B8,A2:A8,{\"Gerencia\",\"Desarrollo\"}))", 237.5},
        {"=SUM(COUNTIF(A2:A8,{\"G*\",\"*s\"}))", 4.0},
        // Values sought.
        {"=SUM(MATCH({\"EE23\",\"EE21\"},C2:C8,0))", 4.0},
        {"=COUNT(MATCH({\"EE23\",\"EE99\"},C2:C8,0))", 1.0},
        {"=SUM(VLOOKUP({20,40},J1:M5,4,FALSE))", 60.0},
        {"=SUM(HLOOKUP({\"b\",\"a\"},{\"a\",\"b\";10,20},2,FALSE))", 30.0},
        {"=SUM(LOOKUP({15,45},J1:J5,M1:M5))", 70.0},
        // Row numbers, positions and numbers.
        {"=SUM(INDEX(J1:J5,{1,3,5}))", 90.0},
        {"=SUM(LARGE(H1:H8,{1,2,3}))", 21.0},
        {"=SUM(SMALL(H1:H8,{1,2}))", 6.0},
        {"=SUM(RANK({9,2},H1:H8))", 9.0},
        {"=SUM(SUBTOTAL({9,2},J1:J5))", 155.0},
        {"=SUM(VLOOKUP(30,J1:M5,{1,4},FALSE))", 60.0},
        {"=COUNTA(VLOOKUP(30,J1:M5,{2,4},FALSE))", 2.0},
        // Texts and numbers.
        {"=SUMPRODUCT(LEN({\"ab\",\"cde\"}))", 5.0},
        {"=SUM(LEN(LEFT({\"abc\",\"de\"},2)))", 4.0},
        {"=SUM(ROUND({1.25,2.35},1))", 3.7},
        {"=SUM(LEN(REPT(\"x\",{1,2,3})))", 6.0},
        // A cell shows the first result.
        {"=COUNTIF(A2:A8,{\"Gerencia\",\"Desarrollo\"})", 2.0},
        {"=COUNTIF(A2:A8,{\"Nadie\",\"Desarrollo\"})", 0.0},
        {"=MATCH({\"q\",\"r\"},{\"r\",\"s\"},0)", error(vb::kErrNA)},
        {"=INDEX(J1:J5,{4,1})", 40.0},
        // An element that gives an error value is that element's result.
        {"=SUM(MATCH({\"EE23\",\"EE99\"},C2:C8,0))", error(vb::kErrNA)},
        {"=SUM(INDEX(J1:J5,{1,7}))", error(vb::kErrRef)},
    });
}

TEST_F(FormulaOneValueArgumentsTest, ARangeWhereOneValueIsTakenCountsOnlyInsideArrays) {
    // Inside SUMPRODUCT a range given where one value is taken is computed
    // cell by cell; in a plain formula it stands for the one cell in the
    // formula's row (row 3 here: L3 is 3, A3 Gerencia).
    const struct {
        const char* formula;
        Variant plain;  // the value in Z3
    } cases[] = {
        {"=COUNTIF(J1:J5,L1:L5*10)", 1.0},
        {"=SUMPRODUCT(COUNTIF(J1:J5,L1:L5*10))", 4.0},  // 10, 30, 40 and 20; not 70
        {"=SUMPRODUCT(1/COUNTIF(A2:A8,A2:A8))", 4.0},  // the departments, each once
        {"=COUNTIF(A2:A8,A1:A8)", 2.0},
        {"=SUMIF(A2:A8,A1:A8,B2:B8)", 325.0},
        {"=SUMPRODUCT(SUMIF(A2:A8,A2:A4,B2:B8))", 625.0},  // Desarrollo, Gerencia, Desarrollo
        {"=VLOOKUP(L1:L5*10,J1:K5,2,FALSE)", text("treinta")},
        {"=SUMPRODUCT(--ISNA(MATCH(L1:L5*10,J1:J5,0)))", 1.0},
        {"=SUMPRODUCT(LARGE(J1:J5,L1:L5))", error(vb::kErrNum)},  // L2 is 7: no seventh largest
        {"=SUMPRODUCT(LARGE(J1:J5,L3:L5))", 30.0 + 20.0 + 40.0},
    };
    const Variant at = cell(QStringLiteral("Z3"));
    for (const auto& c : cases) {
        at.put(QStringLiteral("Formula"), QString::fromUtf8(c.formula));
        const Variant v = at.get(QStringLiteral("Value"));
        EXPECT_TRUE(sameResult(v, c.plain)) << c.formula << " gave " << describe(v).toStdString();
    }
}

TEST_F(FormulaOneValueArgumentsTest, ArrayFormulasSpreadTheResultsOverTheirCells) {
    const struct {
        const char* area;
        const char* formula;
        const char* shown;  // the values of the cells, in reading order
    } cases[] = {
        {"Z100:AA100", "=MATCH({\"q\",\"r\"},{\"r\",\"s\"},0)", "error 2042 Double 1"},
        {"Z100:AA100", "=COUNTIF(A2:A8,{\"Gerencia\",\"Desarrollo\"})", "Double 2 Double 3"},
        {"Z100:Z102", "=COUNTIF(A2:A8,A2:A4)", "Double 3 Double 2 Double 3"},
        {"Z100", "=SUM(COUNTIF(A2:A8,A2:A4))", "Double 8"},
        {"Z100:Z101", "=VLOOKUP(J2:J3,J1:K5,2,FALSE)", "\"veinte\" \"treinta\""},
        {"Z100:Z102", "=INDEX(J1:J5,L1:L3)", "Double 10 error 2023 Double 30"},
        {"Z100:Z102", "=LEN(D2:D4)", "Double 3 Double 10 Double 5"},
        {"Z100:AB100", "=SUMIF(A2:A8,{\"Gerencia\",\"Desarrollo\",\"Operaciones\"},B2:B8)", "Double 325 Double 150 Double 0"},
        {"Z100:AA101", "=COUNTIFS(A2:A8,{\"Gerencia\";\"Desarrollo\"},B2:B8,{\">60\",\">0\"})",
         "Double 2 Double 2 Double 1 Double 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arrayValues(c.area, c.formula).join(u' '), QString::fromUtf8(c.shown)) << c.area << " " << c.formula;
    }
}

TEST_F(FormulaOneValueArgumentsTest, NestedFunctionsOfOneValueComputeEachArgumentOnce) {
    // Functions inside each other, inside SUMPRODUCT and in an array
    // formula: each argument is computed once, so the formula takes as long
    // as its depth rather than doubling with every level.
    QString nested = QStringLiteral("1.4");
    for (int i = 0; i < 60; ++i) nested = QStringLiteral("ROUND(%1,0)").arg(nested);
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=SUMPRODUCT(%1)").arg(nested)), Variant(1.0)));
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=SUMPRODUCT(%1*J1:J5)").arg(nested)), Variant(150.0)));
    QString conditions = QStringLiteral("J1");
    for (int i = 0; i < 30; ++i) conditions = QStringLiteral("IF(1,%1)").arg(conditions);
    const Variant at = cell(QStringLiteral("Z100"));
    at.put(QStringLiteral("FormulaArray"), u'=' + conditions);
    EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(10.0)));
}

// IFERROR, IFNA, CHOOSE and IF: the first argument picks what the others
// give. Given an array there (in an array formula, a range too), each
// computes once for each element and gives the array of what each element
// picks; CHOOSE then puts whole ranges side by side. Given one index or one
// condition, each computes once and gives what it picked as it is: a range
// stays a range for the function around it.
const char* kPicks = R"(
sheet Datos
A1 = Nombre
A2 = Ana
A3 = Luis
A4 = Marta
A5 = Pedro
A6 = Sofía
C1 = Sueldo
C2 = 1200
C3 = 1500
C4 = 1100
C5 = 1800
C6 = 1300
F1 = Cuota
F2 = 10
F3 = #N/A
F4 = 30
F5 = =1/0
F6 = 50
J1 = 10
J2 = 20
J3 = 30
J4 = 40
J5 = 50
M1 = 50
M2 = 40
M3 = 30
M4 = 20
M5 = 10
)";

class FormulaPicksTest : public ExcelTest {
protected:
    FormulaPicksTest() { app = openBook(QStringLiteral("C:\\picks.xlsx"), QString::fromUtf8(kPicks)); }
    Variant range(const char* address) const { return app.call(QStringLiteral("Range"), QString::fromLatin1(address)); }
    // What a cell shows for a formula, typed plain or as an array formula.
    Variant plain(const char* address, const char* formula) const {
        range(address).put(QStringLiteral("Formula"), QString::fromUtf8(formula));
        return range(address).get(QStringLiteral("Value"));
    }
    Variant asArray(const char* address, const char* formula) const {
        range(address).put(QStringLiteral("FormulaArray"), QString::fromUtf8(formula));
        return range(address).get(QStringLiteral("Value"));
    }
    Variant app;
};

// Each formula typed plain and as an array formula into H10, a row outside
// every range of the data: there a range given plainly where one value is
// taken stands for no cell (#VALUE!), while an array formula takes it cell
// by cell.
TEST_F(FormulaPicksTest, ThePickingArgumentAloneDecidesWhetherTheFunctionPicksForEachElement) {
    const struct {
        const char* formula;
        Variant plain;
        Variant array;
    } cases[] = {
        // IFERROR: each element that is an error value takes the fallback.
        {"=SUM(IFERROR({1,#N/A,3},10))", 14.0, 14.0},
        {"=SUM(IFERROR(1/{0,1,2},0))", 1.5, 1.5},
        {"=SUM(IFERROR(MATCH({\"Luis\",\"Zoe\"},A2:A6,0),0))", 2.0, 2.0},
        {"=SUM(IFERROR({1,#N/A},{5,6}))", 7.0, 7.0},  // a fallback array element by element
        {"=SUM(IFERROR(1/0,{5,6}))", 11.0, 11.0},
        {"=COUNT(IFERROR(1/{0,1,4},\"x\"))", 2.0, 2.0},
        {"=IFERROR({#N/A,2},10)", 10.0, 10.0},  // a cell shows the first element
        {"=IFERROR(F3,7)", 7.0, 7.0},
        {"=IFERROR(F2,7)", 10.0, 10.0},
        {"=SUM(IFERROR(F2:F6,0))", 0.0, 90.0},
        {"=MAX(IFERROR(F2:F6,-1))", -1.0, 50.0},
        {"=SUM(IFERROR(60/(F2:F6-40),0))", 0.0, -2.0},  // -2, -6 and 6; the errors count 0
        // IFNA: only #N/A takes the fallback; other error values stay.
        {"=SUM(IFNA({1,#N/A,3},10))", 14.0, 14.0},
        {"=SUM(IFNA(MATCH({\"Luis\",\"Zoe\"},A2:A6,0),0))", 2.0, 2.0},
        {"=SUM(IFNA({1,#DIV/0!},0))", error(vb::kErrDiv0), error(vb::kErrDiv0)},
        {"=COUNT(IFNA(1/{0,1},0))", 1.0, 1.0},
        {"=IFNA({#N/A,2},\"no\")", text("no"), text("no")},
        {"=SUM(IFNA(F2:F6,0))", error(vb::kErrValue), error(vb::kErrDiv0)},
        // CHOOSE: each element chooses; a range chosen is taken whole.
        {"=SUM(CHOOSE({1,2},10,20))", 30.0, 30.0},
        {"=SUM(CHOOSE({1,4},1,2,3))", error(vb::kErrValue), error(vb::kErrValue)},
        {"=CHOOSE({2,1},\"a\",\"b\")", text("b"), text("b")},
        {"=SUM(CHOOSE({1;2;3},1,{10,20},100))", 232.0, 232.0},  // a column of indexes against a row: every pair
        {"=VLOOKUP(\"Luis\",CHOOSE({1,2},A2:A6,C2:C6),2,0)", 1500.0, 1500.0},
        {"=VLOOKUP(\"Sofía\",CHOOSE({1,2},A2:A6,C2:C6),2,FALSE)", 1300.0, 1300.0},
        {"=INDEX(CHOOSE({1,2},A2:A6,C2:C6),4,2)", 1800.0, 1800.0},
        {"=INDEX(CHOOSE({1,2},A2:A6,C2:C6),4,1)", text("Pedro"), text("Pedro")},
        {"=ROWS(CHOOSE({1,2},A2:A6,C2:C6))", 5.0, 5.0},
        {"=COLUMNS(CHOOSE({1,2},A2:A6,C2:C6))", 2.0, 2.0},
        {"=INDEX(CHOOSE({2,1},A2:A6,C2:C6),1,1)", 1200.0, 1200.0},  // the columns the other way round
        {"=SUM(CHOOSE({1,2},C2:C3,C5:C6))", 5800.0, 5800.0},
        // IF: each element of the condition picks its branch's element.
        {"=SUM(IF({1,0,1},{10,20,30},0))", 40.0, 40.0},
        {"=SUM(IF({1,0,1}=1,{10,20,30}))", 40.0, 40.0},  // FALSE where no branch is given, which SUM leaves out
        {"=IF({0,1},\"sí\",\"no\")", text("no"), text("no")},
        {"=SUM(IF(C2>1000,{1,2},{3,4}))", 3.0, 3.0},
        {"=SUM(IF(C2:C6>1250,C2:C6))", error(vb::kErrValue), 4600.0},
        // One index or one condition: the argument picked, as it is; the
        // others are not computed.
        {"=SUM(CHOOSE(2,A2:A6,C2:C6))", 6900.0, 6900.0},
        {"=COUNTIF(CHOOSE(2,J1:J5,M1:M5),\">20\")", 3.0, 3.0},
        {"=SUMIF(CHOOSE(1,J1:J5,M1:M5),\">20\")", 120.0, 120.0},
        {"=ROW(CHOOSE(1,J3,M1))", 3.0, 3.0},
        {"=ROWS(CHOOSE(2,J1:J5,M1:M3))", 3.0, 3.0},
        {"=INDEX(CHOOSE(2,J1:J5,M1:M5),2)", 40.0, 40.0},
        {"=SUM(CHOOSE(1,J1:J5,K1:M5))", 150.0, 150.0},
        {"=AVERAGE(CHOOSE(1,J1:J2,M1:M5))", 15.0, 15.0},
        {"=SUM(CHOOSE(1,A:C,D:F))", 6900.0, 6900.0},
        {"=SUM(IF(TRUE,J1:J5,L1:M5))", 150.0, 150.0},
        {"=COUNTIF(IF(FALSE,J1:J5,M1:M3),\">35\")", 2.0, 2.0},
        {"=IFERROR(J1,A:C)", 10.0, 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const Variant plainValue = plain("H10", c.formula);
        EXPECT_TRUE(sameResult(plainValue, c.plain)) << "plain: " << describe(plainValue).toStdString();
        const Variant arrayValue = asArray("H10", c.formula);
        EXPECT_TRUE(sameResult(arrayValue, c.array)) << "array formula: " << describe(arrayValue).toStdString();
    }
    EXPECT_EQ(arrayFormulaValues(app, "H2:H6", "=IFERROR(F2:F6,0)").join(u' '),
              QStringLiteral("Double 10 Double 0 Double 30 Double 0 Double 50"));
    EXPECT_EQ(arrayFormulaValues(app, "H2:H6", "=IFNA(F2:F6,\"x\")").join(u' '),
              QStringLiteral("Double 10 \"x\" Double 30 error 2007 Double 50"));
    EXPECT_EQ(arrayFormulaValues(app, "H2:I3", "=CHOOSE({1,2},A2:A3,C2:C3)").join(u' '),
              QStringLiteral("\"Ana\" Double 1200 \"Luis\" Double 1500"));
    // One index: the range picked spreads over the cells as it is.
    EXPECT_EQ(arrayFormulaValues(app, "H2:I4", "=CHOOSE(2,A2:A6,J1:J3)").join(u' '),
              QStringLiteral("Double 10 Double 10 Double 20 Double 20 Double 30 Double 30"));
}

TEST_F(FormulaPicksTest, OutsideArrayFormulasARangeStandsForTheCellInTheFormulasRow) {
    // Plain formulas beside the data: the range's cell in the formula's row.
    EXPECT_TRUE(sameResult(plain("H3", "=IFERROR(F2:F6,-1)"), Variant(-1.0)));
    EXPECT_TRUE(sameResult(plain("H4", "=IFERROR(F2:F6,-1)"), Variant(30.0)));
    EXPECT_TRUE(sameResult(plain("H5", "=IFNA(F2:F6,-1)"), error(vb::kErrDiv0)));
    EXPECT_TRUE(sameResult(plain("H4", "=CHOOSE(1,C2:C6,F2:F6)*2"), Variant(2200.0)));
}

TEST_F(FormulaOneValueArgumentsTest, IndexOfSeveralRowsAndColumnsGivenOneNumberGivesTheWholeRow) {
    expectAll({
        {"=SUM(INDEX({1,2;3,4},2))", 7.0},
        {"=COLUMNS(INDEX({1,2;3,4},2))", 2.0},
        {"=ROWS(INDEX({1,2;3,4},2))", 1.0},
        {"=SUM(INDEX({1,2;3,4},0))", 10.0},
        {"=INDEX({1,2;3,4},2)", 3.0},  // a cell shows the row's first value
        {"=INDEX({1,2;3,4},3)", error(vb::kErrRef)},
        {"=SUM(INDEX(J1:M5,2))", 67.0},  // 20, "veinte", 7, 40
        {"=COLUMNS(INDEX(J1:M5,3))", 4.0},
        {"=SUM(INDEX({1,2;3,4},2,0))", 7.0},
        {"=SUM(INDEX({1,2;3,4},0,2))", 6.0},
        // Of one row or one column the number is the place along it.
        {"=INDEX({1,2,3},2)", 2.0},
        {"=INDEX({1;2;3},2)", 2.0},
        {"=INDEX(J1:J5,2)", 20.0},
        {"=INDEX(J1:M1,2)", text("diez")},
    });
    EXPECT_EQ(arrayValues("Z100:AB100", "=INDEX({1,2,3;4,5,6},2)").join(u' '), QStringLiteral("Double 4 Double 5 Double 6"));
    EXPECT_EQ(arrayValues("Z100:AC100", "=INDEX(J1:M5,4)").join(u' '),
              QStringLiteral("Double 40 \"cuarenta\" Double 4 Double 20"));
}

}  // namespace

// Rounding on decimal values, multiples, powers, SUMPRODUCT and the
// statistics functions, with SUBTOTAL.
#include "FormulaFixture.h"

namespace {

using namespace excel_test;

// Each test gets the grid opened afresh, so the row hidden in the last test does not reach the
// others.
class FormulaMathTest : public FormulaGridTest {};

// Rounding acts on the number as written in decimal. 1.005 is stored as a double just under it,
// yet ROUND(1.005,2) gives 1.01. 0.3*3 is stored just under 0.9 and still rounds down to 0.9.
// Halves go away from zero, so -2.5 gives -3, and a negative digit count rounds left of the point,
// so ROUND(1.98,-1) is 0.
TEST_F(FormulaMathTest, RoundingWorksOnTheDecimalValue) {
    expectAll({
        {"=ROUND(1.005,2)", 1.01},
        {"=ROUND(0.285,2)", 0.29},
        {"=ROUND(2.15,1)", 2.2},
        {"=ROUND(2.149,1)", 2.1},
        {"=ROUND(-1.475,2)", -1.48},
        {"=ROUND(-1.005,2)", -1.01},
        {"=ROUND(2.5,0)", 3.0},
        {"=ROUND(-2.5,0)", -3.0},
        {"=ROUND(21.5,-1)", 20.0},
        {"=ROUND(626.3,-3)", 1000.0},
        {"=ROUND(1.98,-1)", 0.0},
        {"=ROUND(-50.55,-2)", -100.0},
        {"=ROUND(1234.5678,2.9)", 1234.57},  // digits are cut to a whole number
        {"=ROUNDUP(3.2,0)", 4.0},
        {"=ROUNDUP(76.9,0)", 77.0},
        {"=ROUNDUP(3.14159,3)", 3.142},
        {"=ROUNDUP(-3.14159,1)", -3.2},
        {"=ROUNDUP(31415.92654,-2)", 31500.0},
        {"=ROUNDUP(0.001,0)", 1.0},
        {"=ROUNDUP(5,2)", 5.0},
        {"=ROUNDDOWN(3.2,0)", 3.0},
        {"=ROUNDDOWN(76.9,0)", 76.0},
        {"=ROUNDDOWN(3.14159,3)", 3.141},
        {"=ROUNDDOWN(-3.14159,1)", -3.1},
        {"=ROUNDDOWN(31415.92654,-2)", 31400.0},
        {"=ROUNDDOWN(0.3*3,1)", 0.9},
        {"=TRUNC(8.9)", 8.0},
        {"=TRUNC(-8.9)", -8.0},
        {"=TRUNC(0.45)", 0.0},
        {"=TRUNC(3.14159,2)", 3.14},
        {"=ROUND(\"x\",1)", error(vb::kErrValue)},
        {"=ROUNDUP(123.456,-400)", error(vb::kErrNum)},
    });
}

// With -2.5, a significance of 2 gives -2 for CEILING and -4 for FLOOR, and -2 swaps them. A
// positive number with a negative significance is #NUM!, and a zero significance gives 0 for
// CEILING but #DIV/0! for FLOOR.
TEST_F(FormulaMathTest, CeilingAndFloorGoToMultiples) {
    expectAll({
        {"=CEILING(2.5,1)", 3.0},
        {"=CEILING(-2.5,-2)", -4.0},
        {"=CEILING(-2.5,2)", -2.0},
        {"=CEILING(1.5,0.1)", 1.5},
        {"=CEILING(0.234,0.01)", 0.24},
        {"=CEILING(4.42,0.05)", 4.45},
        {"=CEILING(2.5,-2)", error(vb::kErrNum)},
        {"=CEILING(7,0)", 0.0},
        {"=FLOOR(3.7,2)", 2.0},
        {"=FLOOR(-2.5,-2)", -2.0},
        {"=FLOOR(-2.5,2)", -4.0},
        {"=FLOOR(1.58,0.1)", 1.5},
        {"=FLOOR(0.234,0.01)", 0.23},
        {"=FLOOR(2.5,-2)", error(vb::kErrNum)},
        {"=FLOOR(5,0)", error(vb::kErrDiv0)},
    });
}

// A zero base gives #NUM! for a zero power and #DIV/0! for a negative one. A negative base with a
// fractional power such as 1/3 is #NUM! rather than a real root.
TEST_F(FormulaMathTest, PowersOfZero) {
    expectAll({
        {"=0^0", error(vb::kErrNum)},
        {"=POWER(0,0)", error(vb::kErrNum)},
        {"=0^-1", error(vb::kErrDiv0)},
        {"=POWER(0,-2)", error(vb::kErrDiv0)},
        {"=(-8)^(1/3)", error(vb::kErrNum)},
        {"=POWER(-8,1/3)", error(vb::kErrNum)},
        {"=0^2", 0.0},
        {"=POWER(5,2)", 25.0},
        {"=POWER(4,5/4)", 5.656854249492381},
        {"=2^-1", 0.5},
        {"=POWER(\"x\",2)", error(vb::kErrValue)},
    });
}

// A result past the largest double, about 1.8E+308, becomes #NUM!, which IFERROR and ISERR treat
// as any other error. 1E+300*1E+8 is 1E+308 and still fits.
TEST_F(FormulaMathTest, ResultsBeyondWhatACellHoldsAreNumErrors) {
    expectAll({
        {"=1E+300*1E+300", error(vb::kErrNum)},
        {"=-1E+308-1E+308", error(vb::kErrNum)},
        {"=1E+308/1E-10", error(vb::kErrNum)},
        {"=SUM(1E+308,1E+308)", error(vb::kErrNum)},
        {"=PRODUCT(1E+200,1E+200)", error(vb::kErrNum)},
        {"=CEILING(1E+300,1E-300)", error(vb::kErrNum)},
        {"=POWER(10,400)", error(vb::kErrNum)},
        {"=IFERROR(1E+300*1E+300,\"x\")", text("x")},
        {"=ISERR(SUM(1E+308,1E+308))", true},
        {"=1E+300*1E+8", 1e308},
    });
}

// Texts in a block count 0, so B2:B8 sums to 100+250+50+75+0 = 475. Comparisons give logical
// values that SUMPRODUCT skips until -- or *1 turns them into 1 and 0. A text inside arithmetic is
// #VALUE! even when multiplied by 0, so B2:B8 fails where B2:B4 gives 50 from row 4 alone.
TEST_F(FormulaMathTest, SumProductMultipliesArraysCellByCell) {
    expectAll({
        {"=SUMPRODUCT(J1:J5,M1:M5)", 3500.0},
        {"=SUMPRODUCT(B2:B8)", 475.0},  // a text counts 0
        {"=SUMPRODUCT(J1:J5,K1:K5)", 0.0},
        {"=SUMPRODUCT((A2:A4=\"Desarrollo\")*B2:B4)", 150.0},
        {"=SUMPRODUCT(--(A2:A8=\"Gerencia\"))", 2.0},
        {"=SUMPRODUCT((A2:A8=\"Gerencia\")*1)", 2.0},
        {"=SUMPRODUCT(A2:A8=\"Gerencia\")", 0.0},  // logical values are not numbers here
        {"=SUMPRODUCT((A2:A8=\"Desarrollo\")*(E2:E8>43900)*B2:B8)", error(vb::kErrValue)},  // "texto" times 0
        {"=SUMPRODUCT((A2:A4=\"Desarrollo\")*(E2:E4>43900)*B2:B4)", 50.0},
        {"=SUMPRODUCT(J1:J5*2)", 300.0},
        {"=SUMPRODUCT(J1:J5*M1:M5)", 3500.0},
        {"=SUMPRODUCT(J1:J5,M1:M4)", error(vb::kErrValue)},
        {"=SUMPRODUCT(N1:N3)", error(vb::kErrNA)},
        {"=SUMPRODUCT(J1:J5*L1:L2)", error(vb::kErrNA)},  // beyond the shorter block: #N/A
        {"=SUMPRODUCT(J1:J5*J1)", 1500.0},  // one cell is repeated
        // A column against a row would span the whole sheet: refused, not built.
        {"=SUMPRODUCT(A:A*1:1)", error(vb::kErrNum)},
        {"=SUMPRODUCT(LEN(A:A&1:1))", error(vb::kErrNum)},
        {"=SUMPRODUCT(A:C)", error(vb::kErrNum)},
        {"=SUMPRODUCT(J1:J5*L1:M1)", 150 * 1.0 + 150 * 50.0},  // a column times a row: every pair
    });
}

// D2:D8 hold 3+10+5+3+4+1+0 = 26 characters, and ROUND(J1:J5/3,0) gives 3, 7, 10, 13 and 17, which
// sum to 50.
TEST_F(FormulaMathTest, FunctionsOfSingleValuesWorkCellByCellInsideArrays) {
    // D2:D8: ANA, LUIS PÉREZ, MARÍA, a*b, JOSÉ, ?, and an empty cell.
    expectAll({
        {"=SUMPRODUCT(LEN(D2:D8))", 26.0},
        {"=SUMPRODUCT(LEN(TRIM(\" \"&D2:D4)))", 18.0},
        {"=SUMPRODUCT((YEAR(E2:E5)=2020)*B2:B5)", error(vb::kErrValue)},  // "texto" times 0
        {"=SUMPRODUCT((YEAR(E2:E6)=2000)*1)", 1.0},
        {"=SUMPRODUCT((MONTH(E2:E6)=1)*1)", 2.0},
        {"=SUMPRODUCT(--ISNUMBER(SEARCH(\"a\",D2:D8)))", 3.0},
        {"=SUMPRODUCT(--ISBLANK(B2:B8))", 1.0},
        {"=SUMPRODUCT(--ISERROR(N1:N3))", 2.0},
        {"=SUMPRODUCT(--(LEFT(C2:C8,3)=\"EE2\"))", 7.0},
        {"=SUMPRODUCT(ROUND(J1:J5/3,0))", 50.0},
        {"=SUMPRODUCT(ROUND(J1:J5/3,J1:J2))", error(vb::kErrNA)},  // beyond the shorter block
        {"=SUMPRODUCT(VALUE(B2:B4))", 400.0},
        {"=SUMPRODUCT(VALUE(B2:B5))", error(vb::kErrValue)},
        {"=INDEX(UPPER(K1:K5),2)", text("VEINTE")},
        {"=LARGE(LEN(K1:K5),1)", 9.0},
        // Outside an array argument a block still reads one value.
        {"=LEN(D2:D8)", error(vb::kErrValue)},
        {"=SUMPRODUCT(LEN(D2))", 3.0},
        {"=SUMPRODUCT(--ISERROR(1/0))", 1.0},
        {"=SUMPRODUCT(LEN(1/0))", error(vb::kErrDiv0)},
    });
}

// Ranges skip texts and logical values, so STDEVP of H1:H10 uses only the eight numbers: their
// mean is 5, the squared deviations sum to 32, VARP is 4 and STDEVP is 2. RANK counts the larger
// values, and four (9, 7, 5, 5) are larger than 4, so 4 ranks 5th.
TEST_F(FormulaMathTest, StatisticsOfASample) {
    // H1:H8 is 2, 4, 4, 4, 5, 5, 7, 9; H9 a text and H10 a logical value.
    expectAll({
        {"=STDEVP(H1:H10)", 2.0},
        {"=STDEV(H1:H8)", 2.138089935299395},
        {"=VAR(H1:H8)", 32.0 / 7},
        {"=VARP(H1:H8)", 4.0},
        {"=VAR(1)", error(vb::kErrDiv0)},
        {"=VARP(Z1:Z3)", error(vb::kErrDiv0)},
        {"=VAR(2,4,\"6\")", 4.0},  // direct texts that read as numbers count
        {"=LARGE(H1:H10,1)", 9.0},
        {"=LARGE(H1:H10,3)", 5.0},
        {"=SMALL(H1:H10,1)", 2.0},
        {"=SMALL(H1:H10,4)", 4.0},
        {"=SMALL(J1:J5,5)", 50.0},
        {"=LARGE(H1:H10,0)", error(vb::kErrNum)},
        {"=LARGE(H1:H10,9)", error(vb::kErrNum)},
        {"=LARGE(N1:N3,1)", error(vb::kErrNA)},
        {"=RANK(7,H1:H8)", 2.0},
        {"=RANK(9,H1:H8)", 1.0},
        {"=RANK(4,H1:H8)", 5.0},
        {"=RANK(4,H1:H8,1)", 2.0},
        {"=RANK(3,H1:H8)", error(vb::kErrNA)},
        {"=MODE(H1:H10)", 4.0},
        {"=MODE(5,5,4,4)", 5.0},
        {"=MODE(J1:J5)", error(vb::kErrNA)},
        {"=MEDIAN(H1:H8)", 4.5},
    });
}

// Numbers 1 to 11 pick AVERAGE, COUNT, COUNTA, MAX, MIN, PRODUCT, STDEV, STDEVP, SUM, VAR and
// VARP, and adding 100 keeps the function. Any other number is #VALUE!, and the product of an
// empty block is 0.
TEST_F(FormulaMathTest, SubtotalTakesEveryFunctionNumber) {
    expectAll({
        {"=SUBTOTAL(1,H1:H8)", 5.0},
        {"=SUBTOTAL(2,H1:H10)", 8.0},
        {"=SUBTOTAL(3,H1:H10)", 10.0},
        {"=SUBTOTAL(4,H1:H8)", 9.0},
        {"=SUBTOTAL(5,H1:H8)", 2.0},
        {"=SUBTOTAL(7,H1:H8)", 2.138089935299395},
        {"=SUBTOTAL(8,H1:H8)", 2.0},
        {"=SUBTOTAL(9,H1:H8)", 40.0},
        {"=SUBTOTAL(10,H1:H8)", 32.0 / 7},
        {"=SUBTOTAL(11,H1:H8)", 4.0},
        {"=SUBTOTAL(108,H1:H8)", 2.0},
        {"=SUBTOTAL(110,H1:H8)", 32.0 / 7},
        {"=SUBTOTAL(111,H1:H8)", 4.0},
        {"=SUBTOTAL(6,Z1:Z3)", 0.0},
        {"=PRODUCT(Z1:Z3)", 0.0},
        {"=SUBTOTAL(12,H1:H8)", error(vb::kErrValue)},
        {"=SUBTOTAL(0,H1:H8)", error(vb::kErrValue)},
        {"=SUBTOTAL(201,H1:H8)", error(vb::kErrValue)},
        {"=SUBTOTAL(9,N1:N3)", error(vb::kErrNA)},
    });
}

// Row 8, which holds 9, is hidden. SUBTOTAL(9) still counts it, but the codes from 100 leave it
// out: the sum is 31, the maximum is 7, and VARP of the seven numbers left is 151/7 - (31/7)^2 =
// 96/49.
TEST_F(FormulaMathTest, SubtotalsFromOneHundredLeaveHiddenRowsOut) {
    app.get(QStringLiteral("Rows"), 8).put(QStringLiteral("Hidden"), true);
    expectAll({
        {"=SUBTOTAL(9,H1:H8)", 40.0},
        {"=SUBTOTAL(109,H1:H8)", 31.0},
        {"=SUBTOTAL(104,H1:H8)", 7.0},
        {"=SUBTOTAL(111,H1:H8)", 96.0 / 49},
    });
}

}  // namespace

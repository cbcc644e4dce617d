// Look-ups and positions: exact look-ups with wildcards, the halving search
// of approximate ones, INDEX, LOOKUP, CHOOSE, ROW and COLUMN.
#include "FormulaFixture.h"

namespace {

using namespace excel_test;

class FormulaLookupTest : public FormulaGridTest {};

TEST_F(FormulaLookupTest, ExactLookupsTakeWildcardsInTextKeys) {
    expectAll({
        {"=VLOOKUP(\"EE22\",C2:D8,2,FALSE)", text("LUIS PÉREZ")},
        {"=VLOOKUP(\"ee2?\",C2:D8,2,FALSE)", text("ANA")},
        {"=VLOOKUP(\"*23\",C2:D8,2,0)", text("MARÍA")},
        {"=VLOOKUP(\"a~*b\",D2:D8,1,FALSE)", text("a*b")},
        {"=VLOOKUP(\"~?\",D2:D8,1,FALSE)", text("?")},
        {"=VLOOKUP(\"a*\",D2:D8,1,FALSE)", text("ANA")},
        {"=VLOOKUP(\"EE99\",C2:D8,2,FALSE)", error(vb::kErrNA)},
        {"=VLOOKUP(20,J1:K5,2,FALSE)", text("veinte")},
        {"=VLOOKUP(\"20\",J1:K5,2,FALSE)", error(vb::kErrNA)},  // a text never equals a number
        {"=HLOOKUP(\"Clave\",A1:D8,3,FALSE)", text("EE22")},
        {"=HLOOKUP(\"N*\",A1:D8,2,FALSE)", text("ANA")},
        {"=MATCH(\"L*\",D2:D8,0)", 2.0},
        {"=MATCH(\"jos?\",D2:D8,0)", 5.0},
        {"=MATCH(\"EE23\",C2:C8,0)", 3.0},
        {"=MATCH(\"x\",C2:D8,0)", error(vb::kErrNA)},
        // An empty key finds nothing, not a 0 of the range (B8).
        {"=VLOOKUP(B7,B2:C8,2,FALSE)", error(vb::kErrNA)},
        {"=MATCH(Z1,B2:B8,0)", error(vb::kErrNA)},
        {"=MATCH(Z1,J1:J5)", error(vb::kErrNA)},
        {"=HLOOKUP(Z1,J1:M5,2,FALSE)", error(vb::kErrNA)},
        {"=VLOOKUP(\"\",A1:B8,2,FALSE)", error(vb::kErrNA)},
    });
}

TEST_F(FormulaLookupTest, ApproximateLookupsHalveARangeTakenToBeSorted) {
    expectAll({
        {"=MATCH(35,J1:J5,1)", 3.0},
        {"=MATCH(35,J1:J5)", 3.0},
        {"=MATCH(50,J1:J5)", 5.0},
        {"=MATCH(1000,J1:J5)", 5.0},
        {"=MATCH(5,J1:J5)", error(vb::kErrNA)},
        {"=MATCH(35,M1:M5,-1)", 2.0},
        {"=MATCH(60,M1:M5,-1)", error(vb::kErrNA)},
        {"=VLOOKUP(35,J1:K5,2)", text("treinta")},
        {"=VLOOKUP(35,J1:K5,2,TRUE)", text("treinta")},
        {"=VLOOKUP(9,J1:K5,2,TRUE)", error(vb::kErrNA)},
        // Unsorted 1, 7, 3, 4, 2: the halving search looks at 3, then 4, then
        // 2, and ends on the last cell, where a scan in order stops at 7.
        {"=MATCH(5,L1:L5,1)", 5.0},
        {"=VLOOKUP(5,L1:L5,1,TRUE)", 2.0},
        // Blank cells take no part: the look-up runs over the whole column.
        {"=VLOOKUP(45,J:K,2)", text("cuarenta")},
        {"=MATCH(\"Gerencia\",A1:A3,1)", 3.0},
    });
}

TEST_F(FormulaLookupTest, LookupReadsALineOrTheLastRowOrColumn) {
    expectAll({
        {"=LOOKUP(35,J1:J5,K1:K5)", text("treinta")},
        {"=LOOKUP(50,J1:J5,K1:K5)", text("cincuenta")},
        {"=LOOKUP(5,J1:J5,K1:K5)", error(vb::kErrNA)},
        {"=LOOKUP(35,J1:K5)", text("treinta")},
        {"=LOOKUP(25,J1:J5,M1:M5)", 40.0},
        {"=LOOKUP(25,J1:J5,J1:N1)", text("diez")},  // a result row for a searched column
        // An array made from the range: the last non-empty cell.
        {"=LOOKUP(2,1/(D2:D10<>\"\"),D2:D10)", text("?")},
        {"=LOOKUP(2,1/(A1:A20<>\"\"),B1:B20)", 0.0},
    });
}

TEST_F(FormulaLookupTest, IndexWithRowOrColumnZeroGivesTheWholeColumnOrRow) {
    expectAll({
        {"=SUM(INDEX(B2:D8,0,1))", 475.0},
        {"=SUM(INDEX(J1:K5,2,0))", 20.0},
        {"=ROWS(INDEX(J1:K5,0,2))", 5.0},
        {"=COLUMNS(INDEX(J1:K5,3,0))", 2.0},
        {"=SUM(INDEX(J1:M5,0,0))", 317.0},
        {"=INDEX(C2:D8,3,2)", text("MARÍA")},
        {"=INDEX(J1:J5,4)", 40.0},
        {"=INDEX(J1:M1,3)", 1.0},
        {"=INDEX(J1:K5,6,1)", error(vb::kErrRef)},
        {"=INDEX(J1:K5,1,3)", error(vb::kErrRef)},
        {"=INDEX(J1:K5,-1,1)", error(vb::kErrValue)},
        {"=INDEX(J1:J5,MATCH(\"cuarenta\",K1:K5,0))", 40.0},
        // A single value is a block of one cell.
        {"=INDEX(5,1,1)", 5.0},
        {"=INDEX(\"a\",1)", text("a")},
        {"=INDEX(5,0)", 5.0},
        {"=INDEX(5,2,1)", error(vb::kErrRef)},
        {"=INDEX(1/0,1)", error(vb::kErrDiv0)},
        // A whole column read in one cell crosses the formula's row (100): empty.
        {"=INDEX(J1:K200,0,1)", 0.0},
    });
}

TEST_F(FormulaLookupTest, ChooseRowAndColumn) {
    expectAll({
        {"=CHOOSE(2,\"a\",\"b\",\"c\")", text("b")},
        {"=CHOOSE(2.9,\"a\",\"b\",\"c\")", text("b")},
        {"=CHOOSE(4,\"a\",\"b\",\"c\")", error(vb::kErrValue)},
        {"=CHOOSE(0,\"a\",\"b\")", error(vb::kErrValue)},
        {"=CHOOSE(1,1/0,2)", error(vb::kErrDiv0)},
        {"=CHOOSE(2,1/0,2)", 2.0},  // only the chosen value is computed
        {"=SUM(CHOOSE(2,J1:J5,M1:M5,L1:L5))", 150.0},
        {"=ROW(C5)", 5.0},
        {"=ROW()", 100.0},
        {"=ROW(J3:J5)", 3.0},
        {"=COLUMN()", 26.0},
        {"=COLUMN(D1:F3)", 4.0},
        {"=ROWS(A2:D8)", 7.0},
        {"=COLUMNS(A2:D8)", 4.0},
        {"=ROWS(Otra!A1:A4)", 4.0},
        {"=ROW(5)", error(vb::kErrValue)},
        // Inside an array argument, every row or column of the range.
        {"=SUMPRODUCT(ROW(J1:J5))", 15.0},
        {"=SUMPRODUCT(COLUMN(A1:D3))", 10.0},
        {"=SUMPRODUCT((MOD(ROW(J1:J5),2)=0)*J1:J5)", 60.0},
        {"=SUMPRODUCT(ROW(J3))", 3.0},
        {"=INDEX(ROW(J3:J9),2)", 4.0},
        {"=ROW(J3:J9)+0", 3.0},  // outside an array argument, the first row
    });
}

}  // namespace

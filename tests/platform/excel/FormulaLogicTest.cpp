// IF with left-out branches, COUNTA with left-out arguments, IFNA, the IS…
// functions and ERROR.TYPE.
#include "FormulaFixture.h"

namespace {

using namespace excel_test;

// Adds nothing to FormulaGridTest, so each test below starts from the grid its constructor opens
// and writes every formula into Z100.
class FormulaLogicTest : public FormulaGridTest {};

// A comma with nothing after it passes an empty argument, which IF reads as 0 and COUNTA counts,
// while an argument left off altogether makes IF give FALSE. COUNTA(B2:B8) is 6 because B7 is
// empty, and the two empty arguments raise it to 8.
TEST_F(FormulaLogicTest, LeftOutArguments) {
    expectAll({
        {"=IF(TRUE,,1)", 0.0},
        {"=IF(FALSE,1,)", 0.0},
        {"=IF(FALSE,1)", false},
        {"=IF(TRUE,\"sí\")", text("sí")},
        {"=IF(B2>B3,\"mayor\",\"menor\")", text("menor")},
        {"=IF(\"x\",1,2)", error(vb::kErrValue)},
        {"=SUM(IF(TRUE,J1:J5))", 150.0},  // a reference stays a reference
        {"=COUNTA(1,,2)", 3.0},
        {"=COUNTA(,)", 2.0},
        {"=COUNTA(B2:B8,,)", 8.0},
        {"=COUNTA(B2:B8)", 6.0},
        {"=COUNTA(\"\",N1)", 2.0},
    });
}

// IFNA catches only #N/A, so the #DIV/0! in N2 passes through it, while IFERROR and ISERROR catch
// every error and ISERR catches all but #N/A.
TEST_F(FormulaLogicTest, ErrorValuesAndLogicalValues) {
    expectAll({
        {"=IFNA(N1,\"x\")", text("x")},
        {"=IFNA(VLOOKUP(\"zz\",C2:D8,2,FALSE),\"no está\")", text("no está")},
        {"=IFNA(VLOOKUP(\"EE21\",C2:D8,2,FALSE),\"no está\")", text("ANA")},
        {"=IFNA(1/0,\"x\")", error(vb::kErrDiv0)},
        {"=IFNA(N2,\"x\")", error(vb::kErrDiv0)},
        {"=IFNA(N3,\"x\")", 5.0},
        {"=IFERROR(N2,\"x\")", text("x")},
        {"=ISNA(N1)", true},
        {"=ISNA(N2)", false},
        {"=ISNA(MATCH(\"zz\",C2:C8,0))", true},
        {"=ISNA(N3)", false},
        {"=ISERR(N1)", false},
        {"=ISERR(N2)", true},
        {"=ISERR(FOO())", true},
        {"=ISERR(N3)", false},
        {"=ISERROR(N1)", true},
        {"=ISLOGICAL(F2)", true},
        {"=ISLOGICAL(1=1)", true},
        {"=ISLOGICAL(\"TRUE\")", false},
        {"=ISLOGICAL(1)", false},
        {"=ISLOGICAL(Z1)", false},
    });
}

// An argument that is no error value gives #N/A rather than a number, and that includes the empty
// Z1.
TEST_F(FormulaLogicTest, ErrorTypeNumbersTheErrorValues) {
    expectAll({
        {"=ERROR.TYPE(#NULL!)", 1.0},
        {"=ERROR.TYPE(1/0)", 2.0},
        {"=ERROR.TYPE(N2)", 2.0},
        {"=ERROR.TYPE(\"a\"+1)", 3.0},
        {"=ERROR.TYPE(#REF!)", 4.0},
        {"=ERROR.TYPE(FOO())", 5.0},
        {"=ERROR.TYPE(SQRT(-1))", 6.0},
        {"=ERROR.TYPE(N1)", 7.0},
        {"=ERROR.TYPE(NA())", 7.0},
        {"=ERROR.TYPE(5)", error(vb::kErrNA)},  // no error value
        {"=ERROR.TYPE(\"#N/A\")", error(vb::kErrNA)},
        {"=ERROR.TYPE(Z1)", error(vb::kErrNA)},
        {"=IF(ERROR.TYPE(1/0)=2,\"división\",\"otro\")", text("división")},
    });
}

}  // namespace

// Conditional counts, sums and averages, with one or several criteria.
#include "FormulaFixture.h"

namespace {

using namespace excel_test;

class FormulaConditionalTest : public FormulaGridTest {};

TEST_F(FormulaConditionalTest, OneCriterion) {
    expectAll({
        {"=COUNTIF(A2:A8,\"Desarrollo\")", 3.0},
        {"=COUNTIF(A2:A8,\"*o*\")", 5.0},
        {"=COUNTIF(B2:B8,\"\")", 1.0},
        {"=COUNTIF(Z1:Z10,\"\")", 10.0},
        {"=COUNTIF(F2:F4,TRUE)", 2.0},
        {"=COUNTIF(E2:E6,\">=01/03/2020\")", 1.0},  // a date criterion in day/month/year
        {"=SUMIF(A2:A8,\"Desarrollo\",B2:B8)", 150.0},
        {"=SUMIF(A2:A8,\"Operaciones\",B2:B8)", 0.0},
        {"=SUMIF(B2:B8,\">60\")", 425.0},
        {"=SUMIF(A2:A8,\"Gerencia\",B2)", 325.0},  // the sum range takes the size of the criteria range
        // An error value where the criterion holds is the result; elsewhere it does not count.
        {"=SUMIF(C2:C4,\"EE21\",N1:N3)", error(vb::kErrNA)},
        {"=SUMIF(C2:C4,\"EE23\",N1:N3)", 5.0},
        // An error value as the criterion counts the cells holding it.
        {"=COUNTIF(N1:N3,N1)", 1.0},
        {"=COUNTIF(N1:N3,\"#N/A\")", 1.0},
    });
}

TEST_F(FormulaConditionalTest, AverageIfLeavesTextsAndEmptyCellsOutOfTheDivisor) {
    expectAll({
        // B7 (empty) and B5 (a text) sit beside matching cells: neither counts.
        {"=AVERAGEIF(A2:A8,\"Desarrollo\",B2:B8)", 75.0},
        {"=AVERAGEIF(A2:A8,\"Operaciones\",B2:B8)", error(vb::kErrDiv0)},
        {"=AVERAGEIF(A2:A8,\"Nadie\",B2:B8)", error(vb::kErrDiv0)},
        {"=AVERAGEIF(B2:B8,\">60\")", 425.0 / 3},
        {"=AVERAGEIF(B2:B8,\"<0\")", error(vb::kErrDiv0)},
    });
}

TEST_F(FormulaConditionalTest, SeveralCriteria) {
    expectAll({
        {"=COUNTIFS(A2:A8,\"Desarrollo\",B2:B8,\">60\")", 1.0},
        {"=COUNTIFS(A2:A8,\"Gerencia\",B2:B8,\"<>250\")", 1.0},
        {"=COUNTIFS(A2:A8,\"Desarrollo\")", 3.0},
        {"=COUNTIFS(A2:A8,\"<>Gerencia\",F2:F8,\"\")", 3.0},
        {"=COUNTIFS(A:A,\"<>\")", 8.0},
        {"=SUMIFS(B2:B8,A2:A8,\"Desarrollo\")", 150.0},
        {"=SUMIFS(B2:B8,A2:A8,\"Desarrollo\",E2:E8,\">=44000\")", 50.0},
        {"=SUMIFS(B2:B8,A2:A8,\"G*\")", 325.0},
        {"=SUMIFS(B:B,A:A,\"Gerencia\")", 325.0},
        {"=SUMIFS(B2:B8,C2:C8,\"EE2?\",F2:F8,FALSE)", 250.0},
        {"=AVERAGEIFS(B2:B8,A2:A8,\"Gerencia\")", 162.5},
        {"=AVERAGEIFS(B2:B8,A2:A8,\"Gerencia\",B2:B8,\"<200\")", 75.0},
        {"=AVERAGEIFS(B2:B8,A2:A8,\"Operaciones\")", error(vb::kErrDiv0)},
        {"=AVERAGEIFS(B2:B8,A2:A8,\"Nadie\")", error(vb::kErrDiv0)},
    });
}

TEST_F(FormulaConditionalTest, RangesOfOneSizeAtDifferentPlacesArePairedCellByCell) {
    // The k-th cell of each range goes with the k-th cell of the others,
    // wherever the ranges begin; cells empty in some ranges and not in
    // others are paired as well.
    expectAll({
        {"=COUNTIFS(A2:A7,\"Desarrollo\",B3:B8,\">0\")", 1.0},
        {"=SUMIFS(B3:B8,A2:A7,\"Desarrollo\")", 250.0},
        {"=SUMIF(A2:A8,\"Desarrollo\",B1)", 325.0},
        {"=COUNTIFS(A1:A10,\"\",B1:B10,\"\")", 2.0},
        {"=COUNTIFS(B1:B10,\"\",F1:F10,\"\")", 3.0},
        {"=AVERAGEIFS(B2:B8,A1:A7,\"<>Gerencia\")", 106.25},
        {"=COUNTIFS(A:A,\"Desarrollo\",C:C,\"EE2?\")", 3.0},
        {"=SUMIFS(B:B,C:C,\"<>EE22\",A:A,\"<>\")", 225.0},
        {"=COUNTIFS(C:C,\"<>EE22\",H:H,\">4\")", 4.0},
    });
}

TEST_F(FormulaConditionalTest, RangesOfDifferentSizesOrMissingCriteriaAreValueErrors) {
    expectAll({
        {"=COUNTIFS(A2:A8,\"Desarrollo\",B2:B5,\">0\")", error(vb::kErrValue)},
        {"=COUNTIFS(A2:A8,\"Desarrollo\",B2:B8)", error(vb::kErrValue)},
        {"=SUMIFS(B2:B8,A2:A5,\"x\")", error(vb::kErrValue)},
        {"=AVERAGEIFS(B2:B5,A2:A8,\"Gerencia\")", error(vb::kErrValue)},
        {"=SUMIFS(B2:B8,\"Gerencia\",\"x\")", error(vb::kErrValue)},
        {"=COUNTIF(\"abc\",\"a\")", error(vb::kErrValue)},
    });
}

}  // namespace

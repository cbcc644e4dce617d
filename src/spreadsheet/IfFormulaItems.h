#pragma once
// Items 15 and 30 of the first grader: formulas with the conditional function
// IF, judged by their English text taken apart as text, never by their
// result. Item 15 compares two cells and shows one of two texts; item 30 asks
// for a margin formula and an IF written with range names (two sub-items).

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

// The three arguments of an IF formula cut at its first "(" and its first two
// commas, as text, with no regard to nesting or quotes. The test is taken from
// the formula in capitals, the two values as written; the value if false ends
// before the formula's last character. A missing comma leaves the arguments
// after it empty.
struct IfArguments {
    QString test;
    QString valueIfTrue;
    QString valueIfFalse;
};
IfArguments ifArguments(const QString& formula);

// The branches of the group.
SheetBranches ifFormulaItems();

}  // namespace spreadsheet

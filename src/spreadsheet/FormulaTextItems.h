#pragma once
// Items 13, 14, 20, 22, 24 and 33 of the first grader: a formula written or
// corrected in one cell (a percentage, the highest salary, a corrected
// division, three statistics beside a standard deviation, a rate of change,
// a column total), judged by its English formula text against a short list
// of accepted texts, items 13 and 33 also by its value.

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

// A formula that shows an error value, to be corrected by editing the cell
// (item 20 here, its twin item 77 in the second grader).
struct CorrectedFormulaItem {
    int id;
    QString cell;      // the cell with the faulty formula
    QString expected;  // the corrected formula, exactly as the application gives it
};

// Grades one corrected-formula item: the cell no longer evaluates to an error
// value, holds the expected formula and keeps the "General" number format.
void gradeCorrectedFormula(SheetGrading& g, const CorrectedFormulaItem& item);

// The branches of the group.
SheetBranches formulaTextItems();

}  // namespace spreadsheet

#pragma once
// Items 27, 35 and 43 of the first grader: a row of divisions that convert
// amounts by an exchange rate held in one cell, whose reference must be
// absolute so that the formula copies along the row. Item 27 has the four
// formulas written; items 35 and 43 (twins) have a model formula copied, and
// compare the sheet with a pristine copy of the starting workbook to find an
// untouched item.

#include "spreadsheet/SheetGrading.h"

#include <array>
#include <vector>

namespace spreadsheet {

// The data of one copied-formula item.
struct CopiedFormulaItem {
    int id;
    QString originalSheet;   // the sheet's name as the pristine copy is addressed
    QString candidateSheet;  // the same sheet in the candidate's workbook
    std::array<QString, 3> targets;   // the cells the model formula is copied to
    std::array<QString, 3> expected;  // their formulas, in capitals, without parentheses
};

// Items 35 and 43, in id order.
const std::vector<CopiedFormulaItem>& copiedFormulaItemData();

// Grades one copied-formula item.
void gradeCopiedFormula(SheetGrading& g, const CopiedFormulaItem& item);

// The branches of the group.
SheetBranches absoluteReferenceItems();

}  // namespace spreadsheet

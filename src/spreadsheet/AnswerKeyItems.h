#pragma once
// Items 66, 68 and 70 of the second grader: a whole block compared cell by
// cell with two answer-key sheets, "SR" (the block as the item starts) and
// "CORR" (the block as it should end). A block equal to SR is untouched;
// otherwise the first cell that differs from CORR names the fault. Item 66
// (text to columns) brings the key sheets in from the answer workbook
// EJRES66.XLS; items 68 (formats pasted) and 70 (four records deleted) find
// them hidden in the starting workbook.

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

SheetBranches answerKeyItems();

}  // namespace spreadsheet

#pragma once
// Items 7 and 37 of the first grader: a block pasted transposed onto the
// sheet "Resumen", compared with the answer key that the engine hid in the
// workbook when it opened the item, and a formula copied down a column,
// compared with the relative formulas expected in each cell.

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

SheetBranches copyItems();

}  // namespace spreadsheet

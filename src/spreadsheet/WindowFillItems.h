#pragma once
// Items 51 (a horizontal window split with a chosen first row in the lower
// pane), 53 (a month series filled from a seed cell) and 57 (formulas shown
// instead of their values).

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

SheetBranches windowFillItems();

}  // namespace spreadsheet

#pragma once
// Items 58, 61, 85 and 87 of the second grader: conditional formats removed
// from a column, a text-length validation rule on a column of cells, the
// invalid entries of a sheet circled, and a list validation rule.

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

// The branches of the group.
SheetBranches validationItems();

}  // namespace spreadsheet

#pragma once
// Items 65, 69 and 88 of the second grader: the sheet EMPLEADOS filtered by
// the automatic font colour (65) or on one department (88, graded as item 12
// of the first grader), and a list with average subtotals per department and
// a page break between groups (69).

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

SheetBranches filterSubtotalItems();

}  // namespace spreadsheet

#pragma once
// Items 1, 3, 26 and 34 of the first grader: formatting cells. Item 1 merges
// a title and colours it (two sub-items), item 3 gives a list a table style,
// item 26 replaces 500 by 500 in red bold type leaving look-alike numbers
// alone, item 34 gives one cell of a named sheet red type.

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

// The branches of the group.
SheetBranches cellFormatItems();

}  // namespace spreadsheet

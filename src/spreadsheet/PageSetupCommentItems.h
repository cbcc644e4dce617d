#pragma once
// Items 2 and 11 (the print area and the left section of the page header)
// and items 5 and 32 (adding, deleting and showing cell comments).

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

SheetBranches pageSetupCommentItems();

}  // namespace spreadsheet

#pragma once
// Items 8 and 17 (a new folder and the workbook saved in it under another
// name and type), items 9, 49 and 50 (mark as final, hide the formula bar,
// set the zoom) and item 31 (accents put on names).

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

SheetBranches folderSaveViewItems();

}  // namespace spreadsheet

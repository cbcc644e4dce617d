#pragma once
// Items 54 (saved as a macro-enabled workbook in a new folder), 67 (a sheet
// copied into another open workbook), 73 (the compatibility report kept as
// a sheet), 74 (document properties removed), 62 (a sheet protected with a
// password, two cells left editable), 63 and 64 (the workbook shared) and 82
// and 84 (application options, put back afterwards).

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

SheetBranches fileOptionItems();

}  // namespace spreadsheet

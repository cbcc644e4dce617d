#pragma once
// Items 21 (delete a sheet), 40 (rename two sheets), 38 and 41 (colour sheet
// tabs), 36 and 42 (hide columns) and 44 (show hidden columns).

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

SheetBranches sheetTabColumnItems();

}  // namespace spreadsheet

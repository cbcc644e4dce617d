// The item branches of the two spreadsheet graders, gathered from the files
// of the item groups. An id without a branch writes a right row for each of
// its sub-items and scores 0.
#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

void addFirstGraderGroups(SheetBranches&) {}

void addSecondGraderGroups(SheetBranches&) {}

}  // namespace spreadsheet

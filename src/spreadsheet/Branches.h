#pragma once
// The inspection branches of the two spreadsheet graders, gathered once from
// the files of the item groups. Each group has a header that offers its
// branches (`functionNameItems()` …); adding a group is one line in the list
// of its grader in Branches.cpp.

#include "spreadsheet/SheetGrading.h"

#include <initializer_list>

namespace spreadsheet {

// The tables, built on first use and then only looked up.
const SheetBranches& firstGraderBranches();   // ids 1 to 50
const SheetBranches& secondGraderBranches();  // ids 51 to 90

// Joins the branches of several groups (engine::gatherBranches): an id given
// twice, or outside `firstId` to `lastId`, is a fault of the program and
// raises std::logic_error.
SheetBranches gatherBranches(std::initializer_list<SheetBranches> groups, int firstId, int lastId);

}  // namespace spreadsheet

#pragma once
// Items 12, 23, 25 and 45 of the first grader: list operations. Items 23 and
// 45 (sort a list ascending by one column) are recognised by sorting a
// pristine copy of the starting workbook in each of twelve ways until it
// equals the candidate's list; item 12 (filter EMPLEADOS on one department
// with the AutoFilter) reads the AutoFilter's columns, and item 25 (replace
// a department's name) counts the new name with a helper formula.

#include "spreadsheet/SheetGrading.h"

#include <array>
#include <vector>

namespace spreadsheet {

// A sort item: the list B3:G<lastRow> of `sheet`, title in B2.
struct SortItem {
    int id;
    QString sheet;
    QString sortRange;  // the range the copy is sorted in, headers first
    int lastRow;
    // The outcome of each trial, by column B to G: the empty text for the
    // right order, "Reactivo NO resuelto" for the starting order.
    std::array<QString, 6> ascending;
    std::array<QString, 6> descending;
    QString noMatch;  // when no trial equals the candidate's list
};
const std::vector<SortItem>& sortItemData();
void gradeSortItem(SheetGrading& g, const SortItem& item);

// An item that filters the employees of EMPLEADOS on one department with
// the AutoFilter (12, and 88 of the second grader).
struct DepartmentFilterItem {
    int id;
    QString department;  // in capitals, as the criterion is compared
    int firstRow;        // the department's rows in the starting workbook
    int lastRow;
};
void gradeDepartmentFilter(SheetGrading& g, const DepartmentFilterItem& item);

SheetBranches sortFilterItems();

}  // namespace spreadsheet

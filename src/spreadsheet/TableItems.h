#pragma once
// Items 56, 71, 72, 76, 81 and 90 of the second grader: Excel tables of the
// candidate's workbook: one property of a table looked up by name (the total
// row, the row stripes, the column stripes), the range of a new table, a
// named table style on a given range, and the theme colours given to a
// table, found by loading every colour scheme into the pristine copy.

#include "spreadsheet/SheetGrading.h"

#include <vector>

namespace spreadsheet {

// Items 56, 71 and 72: one Boolean property of a table of the active sheet.
struct TablePropertyItem {
    int id;
    QString table;        // the name looked up (the application ignores its case)
    QString property;
    bool right;           // the value that makes the item right
    QString missingText;  // the text when no table of that name exists
};
const std::vector<TablePropertyItem>& tablePropertyItemData();

// The style "TableStyleDark4" on A2:E27 of the sheet Empleados (items 3 and
// 90 alike): without a table, how the plain range was formatted; with one,
// its style and then its range; with several, how many there are.
void gradeDarkTableStyle(SheetGrading& g);

// The branches of the group.
SheetBranches tableItems();

}  // namespace spreadsheet

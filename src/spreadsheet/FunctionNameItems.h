#pragma once
// Items 4, 10, 47 and 48 of the first grader: one worksheet function written
// into one cell (a conditional sum, a conditional count, a count of
// non-empty cells and a vertical lookup), checked by the function's Spanish
// name in the cell's local formula and by the value it gives.

#include "spreadsheet/SheetGrading.h"

#include <vector>

namespace spreadsheet {

// The data of one function-name item.
struct FunctionNameItem {
    int id;
    QString target;          // the cell the failure path inspects
    bool selectedFirst;      // selected, read as ActiveCell, errors ignored while testing for an empty cell
    QString passCell;        // the cell whose local formula the pass test reads
    QString function;        // the Spanish function name searched
    vb::Literal expected;    // the value of the pass test
    vb::Literal failureValue;  // the value the failure path compares with
    // The sentence for a wrong value on the failure path (%1: the value
    // obtained, in capitals) and, where the pass test reads another cell,
    // for that cell's wrong value.
    QString wrongValueText;
    QString passWrongValueText;
};

// The four items' data, in id order.
const std::vector<FunctionNameItem>& functionNameItemData();

// Grades one function-name item.
void gradeFunctionNameItem(SheetGrading& g, const FunctionNameItem& item);

// The branches of the group.
SheetBranches functionNameItems();

}  // namespace spreadsheet

#pragma once
// Items decided by one property of the workbook, its window or the
// application (mark as final, hide the formula bar, show formulas, share the
// workbook): right when the property reads the value the instruction asks
// for, and "Reactivo NO resuelto" otherwise, since any other value is the one
// the item started with.

#include "spreadsheet/SheetGrading.h"

#include <functional>

namespace spreadsheet {

struct OnePropertyItem {
    int id;
    std::function<vb::Variant(SheetGrading&)> read;  // the property, read through the application
    vb::Variant right;                                // the value asked for
};

void gradeOneProperty(SheetGrading& g, const OnePropertyItem& item);

// The branches of a table of such items.
SheetBranches onePropertyBranches(const std::vector<OnePropertyItem>& items);

}  // namespace spreadsheet

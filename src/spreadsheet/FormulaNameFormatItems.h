#pragma once
// Items 52, 59, 77, 80 and 89 of the second grader: a corrected formula
// (77), formulas over two other sheets (80), the workbook's range names (59)
// and a custom number format with two letters before the number (52, 89).

#include "spreadsheet/SheetGrading.h"

#include <vector>

namespace spreadsheet {

// The data of one custom-format item.
struct CustomFormatItem {
    int id;
    QString letters;  // the two letters the format must show before the number
};

// Items 52 and 89, in id order.
const std::vector<CustomFormatItem>& customFormatItemData();

// Grades one custom-format item on A4:A24 of the active sheet.
void gradeCustomFormat(SheetGrading& g, const CustomFormatItem& item);

// The branches of the group.
SheetBranches formulaNameFormatItems();

}  // namespace spreadsheet

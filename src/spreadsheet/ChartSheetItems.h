#pragma once
// Items 16 and 28 of the first grader (twins): a chart of a given type made
// from the item's data on a new chart sheet with a given name and title. One
// function grades both from a row of data.

#include "spreadsheet/SheetGrading.h"

#include <vector>

namespace spreadsheet {

struct ChartSheetItem {
    int id;
    QString sheetName;       // compared in capitals
    int chartType;           // ChartType expected
    int legendEntries;       // Legend.LegendEntries.Count expected: the data's only test
    QString title;           // compared in capitals
    QString wrongTypeText;
    QString wrongTitleText;  // the sentence for a wrong title (%1: the title)
    QString wrongTitleEnd;   // what follows the title in that sentence
    QString missingSheetText;
};
const std::vector<ChartSheetItem>& chartSheetItemData();

void gradeChartSheetItem(SheetGrading& g, const ChartSheetItem& item);

// The branches of the group.
SheetBranches chartSheetItems();

}  // namespace spreadsheet

#pragma once
// Items 60, 78 and 79 of the second grader: the chart sheets of the
// candidate's workbook. Item 60 applies chart style 32 to the chart sheet
// DRAMA, item 78 labels a pie chart's slices with the years 1997 to 2001 and
// pulls out the 1997 slice, item 79 reverses the categories of the chart
// sheet "Gráfico1" and shows its values without decimals.

#include "spreadsheet/SheetGrading.h"

#include <QStringList>

namespace spreadsheet {

// The value-axis number formats item 79 accepts, compared exactly.
const QStringList& wholeNumberAxisFormats();

// The branches of the group.
SheetBranches chartItems();

}  // namespace spreadsheet

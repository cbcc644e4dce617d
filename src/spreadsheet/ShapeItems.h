#pragma once
// Items 55, 75, 83 and 86 of the second grader: the drawing objects of the
// active sheet. Item 55 joins two flowchart shapes with a straight arrow
// connector 3 points wide, item 75 gives a picture a circle bevel on top,
// item 83 brings a picture back to its original size, item 86 groups two
// pictures. Each first counts the sheet's objects, which tells the untouched
// sheet, a deletion or an addition apart.

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

// Item 55's two end shapes as the grader names them, and their texts.
extern const QString kDecisionShape;   // "9 FLOWCHART: DECISION"
extern const QString kConnectorShape;  // "10 FLOWCHART: CONNECTOR"

// The branches of the group.
SheetBranches shapeItems();

}  // namespace spreadsheet

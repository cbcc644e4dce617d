#pragma once
// Reads shared by the items on drawing objects and charts (pictures,
// hyperlinks, shapes, chart sheets): how many objects a sheet holds, one of
// them by index or name, and the last word on a sub-item whose inspection
// found nothing to say.

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

// Sheet.Shapes.Count and Sheet.Shapes(indexOrName).
int shapeCount(const vb::Variant& sheet);
vb::Variant shapeOf(const vb::Variant& sheet, const vb::Variant& indexOrName);

// A sub-item that did not pass and was given no text would be stored as
// right: it gets `text` instead.
void explainUnlessPassed(SheetGrading& g, const QString& text, int k = 1);

}  // namespace spreadsheet

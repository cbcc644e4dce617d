#pragma once
// Small reads that several item groups share: the program's file-system
// object, a cell's value as the graders compare texts, and a sheet looked up
// by its name in capitals.

#include "spreadsheet/SheetGrading.h"

namespace spreadsheet {

// The file-system object the program shares (`Fso`, made on first use).
vb::Variant fileSystem(SheetGrading& g);

// A cell's value upper-cased with its blanks trimmed at both ends, as the
// graders compare words; an error value cannot be compared and raises 13.
QString comparedText(const vb::Variant& value);

// Whether a sheet of the active workbook, visited from the first to
// `Sheets.Count`, has `upperName` as its name in capitals.
bool hasSheetNamed(SheetGrading& g, const QString& upperName);

}  // namespace spreadsheet

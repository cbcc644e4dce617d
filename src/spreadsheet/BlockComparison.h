#pragma once
// Comparing a block of cells of two sheets of the candidate's workbook, cell
// by cell, as the answer-key items do: the cells are addressed with their
// sheet ("Hoja1!B9") through the application and compared by the language's
// rules (a number never equals a text, an empty cell equals "" and 0, an
// error value raises 13).

#include "spreadsheet/SheetGrading.h"

#include <QString>
#include <optional>
#include <vector>

namespace spreadsheet {

// The order a block is walked in: down each column from the first column
// ("B9", "B10" … "C9" …), or along each row from the first row.
enum class Walk { ByColumns, ByRows };

// The cells of a block ("B9:F13") in walking order, without "$".
std::vector<QString> cellsOf(const QString& block, Walk walk);

// The first cell of the block whose value on `sheet` differs from its value
// on `other`; nullopt when none does.
std::optional<QString> firstDifference(SheetGrading& g, const QString& sheet, const QString& other, const QString& block,
                                       Walk walk);

// The value of a cell of a sheet as a feedback text quotes it.
QString quotedValue(SheetGrading& g, const QString& sheet, const QString& cell);

}  // namespace spreadsheet

#pragma once
// Inserting and deleting whole rows and columns of a worksheet
// (Range.Insert, Range.Delete on EntireRow/EntireColumn, Rows(n), Columns(n)):
// the cells below (to the right) move, and with them what the sheet keeps by
// cell (row and column settings, merges, comments, cell links, tables, the
// AutoFilter list, page breaks, the selection); formulas and defined names of
// the whole workbook follow the cells they refer to (FormulaReferences.h).
// Inserted rows (columns) take the formats of the row above (column to the
// left).

#include "platform/excel/ExcelObject.h"

namespace excel {

class Range;

// Inserts `count` rows before `at`; raises 1004 when cells holding
// something would be pushed off the sheet, or the sheet is protected.
void insertRows(Worksheet& sheet, int at, int count);
// Deletes `count` rows from `at`.
void deleteRows(Worksheet& sheet, int at, int count);

// Range.Insert and Range.Delete.
void addInsertDeleteMembers(automation::MemberTable<Range>& table);

}  // namespace excel

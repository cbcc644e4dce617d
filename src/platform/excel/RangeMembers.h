#pragma once
// The families of Range's members, each in its own file, and what they
// share. Range::members() (Range.cpp) joins them into one table.

#include "platform/excel/Range.h"

#include <functional>

namespace excel {

// Areas larger than this are not walked cell by cell when written (whole
// rows and columns are, through their stored cells only).
constexpr qint64 kMaxWrittenCells = 2000000;

// One value over every cell of a range: the common value, or Null when the
// cells differ. `read` is called with row 0 for the cells of a whole row or
// column that hold nothing.
Variant cellsAggregate(const Range& r, const std::function<Variant(int, int)>& read);

// The block of non-empty cells around an area, as CurrentRegion gives it.
Area currentRegion(Worksheet& sheet, Area area);

// Worksheet.Paste: the clipboard pasted at the destination (a Range), or at
// the sheet's selection when none is given; cut cells move there.
void pasteOnSheet(Worksheet& sheet, const Variant& destination);

// The text a Formula property reads for a cell.
QString formulaText(Worksheet& s, int r, int c, FormulaStyle style);

// Value, Value2, Formula, FormulaLocal, FormulaR1C1, HasFormula, Text, Errors.
void addValueMembers(automation::MemberTable<Range>& t);
// NumberFormat, Style, alignment, protection flags, Font, Characters,
// Interior, Borders, and merging.
void addFormatMembers(automation::MemberTable<Range>& t);
// Position, address and the ranges reached from a range (Item, Cells, Rows,
// Offset, CurrentRegion …), Find, and the objects it belongs to.
void addNavigationMembers(automation::MemberTable<Range>& t);
// Hidden, RowHeight, ColumnWidth and OutlineLevel of rows and columns.
void addRowColumnMembers(automation::MemberTable<Range>& t);
// Select, Activate, Copy, PasteSpecial and the Clear methods.
void addEditingMembers(automation::MemberTable<Range>& t);

}  // namespace excel

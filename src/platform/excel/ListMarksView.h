#pragma once
// What the window on screen shows of a sheet's lists: a drop-down arrow in
// each header cell of the AutoFilter (a filled one, with the criteria as its
// tip, where the column is filtered), the outline level of grouped rows
// beside their numbers, manual page breaks as a dashed line above their
// row, and each table (ListObject) in its table style.

class QTableWidget;

namespace excel {

class Worksheet;

// Marks the grid, which shows `rows` by `cols` cells of the sheet.
void showListMarks(QTableWidget* grid, Worksheet& sheet, int rows, int cols);

// Draws each table of the sheet as its table style and style options say:
// the header row in the style's header fill, in bold (white on a dark fill),
// the data rows banded by the style's two stripe fills (rows or columns),
// the first and last columns and the totals row in bold. A cell's own fill,
// and what its conditional formats give it, stay above the style.
void showTableStyles(QTableWidget* grid, Worksheet& sheet, int rows, int cols);

}  // namespace excel

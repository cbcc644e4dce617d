#pragma once
// What the window on screen shows of a sheet's lists: a drop-down arrow in
// each header cell of the AutoFilter (a filled one, with the criteria as its
// tip, where the column is filtered), the outline level of grouped rows
// beside their numbers, and manual page breaks as a dashed line above their
// row.

class QTableWidget;

namespace excel {

class Worksheet;

// Marks the grid, which shows `rows` by `cols` cells of the sheet.
void showListMarks(QTableWidget* grid, Worksheet& sheet, int rows, int cols);

}  // namespace excel

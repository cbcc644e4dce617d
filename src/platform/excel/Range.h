#pragma once
// Ranges: a block of cells of a worksheet (a cell, ActiveCell, Selection,
// Rows(n), Columns(i), EntireRow ...) with its values, formulas and formats.

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Sheets.h"

namespace excel {

class Range : public ExcelObject<Range> {
public:
    Range(SessionPtr s, std::shared_ptr<Worksheet> sheet, Area area)
        : ExcelObject(std::move(s)), sheet(std::move(sheet)), area(area) {}
    static const automation::MemberTable<Range>& members();
    Workbook* owningWorkbook();

    std::shared_ptr<Worksheet> sheet;
    Area area;
    // Rows(n)/Columns(i) collections of a range count rows or columns.
    enum class View { Cells, Rows, Columns } view = View::Cells;

    // One value read over every cell of the range: the common value, or
    // Null when the cells differ. Large whole rows/columns read their stored
    // cells and the default for the rest.
    Variant aggregate(const std::function<Variant(const CellFormat&)>& read) const;
    // Applies a change to the format of every cell.
    void updateFormat(const std::function<void(CellFormat&)>& write);
    Variant make(const Area& a) const;
};

// The values of a range as Value reads them: one cell's value, or for more
// cells a two-dimensional array (1 to rows, 1 to columns). Raises 7 for a
// range too large to read at once.
Variant rangeValues(Range& r);
// Application.Transpose: a range stands for its values; a one-dimensional
// array (a row) becomes a column (n by 1), a column becomes a one-dimensional
// array, and any other two-dimensional array is turned over, all with lower
// bounds 1; a single value comes back as it is.
Variant transposeValues(const Variant& v);

}  // namespace excel

#pragma once
// Item 29 of the first grader: the seven numeric columns of a product
// inventory, each with its number format (through the built-in cell style or
// an equal custom format), and the date cell H2 with a Spanish long date
// format; every faulty column is named in one text.

#include "spreadsheet/SheetGrading.h"

#include <functional>
#include <vector>

namespace spreadsheet {

// The format text pieces the item compares with.
extern const QString kQuotedDollarAccounting;  // _("$" * #,##0.00_);…
extern const QString kAccounting;              // _($* #,##0.00_);…
extern const QString kSpanishLongDate;         // [$-80A]d" de "mmmm" de "yyyy;@

// One column (or cell) of the item: its range, its remark, and when it is right.
struct FormattedColumn {
    QString range;
    QString remark;
    std::function<bool(const vb::Variant& styleName, const vb::Variant& numberFormat)> right;
};
const std::vector<FormattedColumn>& formattedColumns();

// The branches of the group.
SheetBranches columnStyleItems();

}  // namespace spreadsheet

#pragma once
// Subtotals of a list (Range.Subtotal, Range.RemoveSubtotal). The list is the
// range, or the block around a single cell, with headers in its first row.
// At every change of the value in the grouping column a summary row is
// inserted below the group (above it with SummaryBelowData 0) holding, in the
// grouping column, the function's Spanish word and the group's value
// ("Promedio Desarrollo") and, in each column of the total list, a SUBTOTAL
// formula over the group's rows; a last row sums up every group ("Promedio
// general"). Labels and results are bold. The rows are outlined: the grand
// row at level 1, the summary rows at 2, the groups' rows at 3 (nested
// subtotals add a level). With PageBreaks a manual page break precedes every
// group but the first.

#include "platform/excel/ExcelObject.h"

#include <QString>

namespace excel {

class Range;

// The SUBTOTAL function number of a consolidation function of the object
// model (-4106 average gives 1, -4157 sum gives 9 …); 0 for another number.
int subtotalFunctionNumber(int consolidationFunction);
// The word the summary rows carry for a SUBTOTAL function number ("Promedio"
// for 1, "Total" for 9); the grand row adds " general".
QString subtotalWord(int functionNumber);

void addSubtotalMembers(automation::MemberTable<Range>& table);

}  // namespace excel

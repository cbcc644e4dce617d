#pragma once
// Manual horizontal page breaks of a worksheet (Worksheet.HPageBreaks,
// ResetAllPageBreaks, Range.PageBreak): a break lies above a row; the sheet
// keeps the rows in Worksheet::pageBreaks. Automatic breaks are not kept:
// HPageBreaks counts the manual ones.

#include "platform/excel/ExcelObject.h"

#include <QJsonArray>
#include <QStringList>

namespace excel {

class Range;

namespace xl {
constexpr int PageBreakManual = -4135;
constexpr int PageBreakAutomatic = -4105;
}  // namespace xl

void addPageBreakMembers(automation::MemberTable<Range>& table);
void addPageBreakSheetMembers(automation::MemberTable<Worksheet>& table);

QJsonArray pageBreaksJson(const Worksheet& sheet);
void readPageBreaks(Worksheet& sheet, const QJsonArray& rows);
// A text line "pagebreak 12" (or "pagebreak A12"): a break above row 12.
void pageBreakFromText(Worksheet& sheet, const QStringList& words);

}  // namespace excel

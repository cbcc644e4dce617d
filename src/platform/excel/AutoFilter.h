#pragma once
// AutoFilter on a worksheet (Range.AutoFilter, Worksheet.AutoFilter,
// AutoFilterMode, FilterMode, ShowAllData): a list whose first row holds the
// headers, with the criteria of each of its columns. Filtering hides the data
// rows that fail any column's criteria and shows the others; removing the
// criteria or the AutoFilter shows every row of the list again.
//
// Criteria by operator (Filter.Operator):
//   0  one criterion: "=Operaciones", ">5000", "<>x", "=" (blanks); a text
//      without an operator means "=" that text; letter case is ignored,
//      "*" and "?" are wildcards
//   1  both criteria (and), 2 either criterion (or)
//   7  any of a list of values (Criteria1 an array)
//   8  cell colour Criteria1, 9 font colour Criteria1, 12 no fill,
//   13 automatic font colour (the font colour cells have by default)

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Model.h"

#include <QJsonObject>
#include <QStringList>
#include <map>
#include <optional>

namespace excel {

class Range;

namespace xl {
constexpr int FilterAnd = 1;
constexpr int FilterOr = 2;
constexpr int FilterValues = 7;
constexpr int FilterCellColor = 8;
constexpr int FilterFontColor = 9;
constexpr int FilterNoFill = 12;
constexpr int FilterAutomaticFontColor = 13;
}  // namespace xl

// The criteria of one column of the list.
struct FilterCriteria {
    int op = 0;
    Variant criteria1;  // a text, a colour, or for operator 7 an array of texts
    Variant criteria2;
};

struct AutoFilterData {
    Area range;                             // the list, headers in its first row
    std::map<int, FilterCriteria> filters;  // by field: the column's position in the list, from 1
};

// Whether a data row of the sheet passes every column's criteria.
bool passesFilter(Worksheet& sheet, const AutoFilterData& filter, int row);
// Hides the data rows of the sheet's AutoFilter that fail its criteria and
// shows the others.
void applyAutoFilter(Worksheet& sheet);
// Sets (or, with no criteria, clears) the criteria of a field and filters
// again; raises 1004 for a field outside the list or criteria it cannot use.
void setFilterCriteria(Worksheet& sheet, int field, const Variant& criteria1, int op, const Variant& criteria2);
// Ends the AutoFilter: every row of its list is shown.
void removeAutoFilter(Worksheet& sheet);

// Range.AutoFilter; Worksheet.AutoFilter, AutoFilterMode, FilterMode and
// ShowAllData.
void addAutoFilterMembers(automation::MemberTable<Range>& table);
void addAutoFilterSheetMembers(automation::MemberTable<Worksheet>& table);

// The document form ({} when the sheet has no AutoFilter) and its reading.
QJsonObject autoFilterJson(const Worksheet& sheet);
void readAutoFilter(Worksheet& sheet, const QJsonObject& data);
// A text line "autofilter B3:G24 [field=3 criteria1==Operaciones operator=0
// criteria2=...]": the list, and the criteria of one field.
void autoFilterFromText(Worksheet& sheet, const QStringList& words);

}  // namespace excel

#pragma once
// Sorting a worksheet's block of cells (Worksheet.Sort): the sort fields,
// the range, the header and case options, and Apply.

#include "platform/excel/Address.h"
#include "platform/excel/ExcelObject.h"

#include <optional>
#include <vector>

namespace excel {

struct SortField {
    Area key;       // its first column (or row) is the key
    int order = 1;  // 1 ascending, 2 descending
    int sortOn = 0;
    int dataOption = 0;
};

// What a sheet's Sort object holds between calls.
struct SortState {
    std::vector<SortField> fields;
    std::optional<Area> range;
    int header = 2;  // 1 yes, 2 no, 0 guess
    bool matchCase = false;
    int orientation = 1;  // 1 rows top to bottom, 2 columns left to right
    int sortMethod = 1;
};

class SortObject : public ExcelObject<SortObject> {
public:
    SortObject(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet_(std::move(sheet)) {}
    static const automation::MemberTable<SortObject>& members();
    Workbook* owningWorkbook();
    Worksheet& sheet() const { return *sheet_; }
    std::shared_ptr<Worksheet> sheetPtr() const { return sheet_; }

private:
    std::shared_ptr<Worksheet> sheet_;
};

class SortFields : public ExcelObject<SortFields> {
public:
    SortFields(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet_(std::move(sheet)) {}
    static const automation::MemberTable<SortFields>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Worksheet> sheet_;
};

// Sorts the rows of an area of a worksheet by the fields (stable); blanks go
// last whatever the order; numbers come before texts, texts compare by the
// Spanish collation, without regard to case unless matchCase.
void sortRows(Worksheet& sheet, const Area& area, const std::vector<SortField>& fields, bool matchCase);

class Range;
// Range.Sort, the sort of a block by up to three keys.
void addRangeSortMembers(automation::MemberTable<Range>& table);

}  // namespace excel

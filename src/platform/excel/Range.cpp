#include "platform/excel/Range.h"

#include "platform/excel/Application.h"
#include "platform/excel/Fill.h"
#include "platform/excel/PageBreaks.h"
#include "platform/excel/RowsInsertDelete.h"
#include "platform/excel/Subtotals.h"
#include "platform/excel/TextToColumns.h"
#include "platform/excel/RangeMembers.h"
#include "platform/excel/Workbook.h"

namespace excel {

using automation::MemberTable;

Variant Range::make(const Area& a) const { return automation::make<Range>(session_, sheet, a); }

Variant Range::aggregate(const std::function<Variant(const CellFormat&)>& read) const {
    Variant common;
    bool first = true;
    bool mixed = false;
    auto take = [&](const Variant& v) {
        if (mixed) return;
        if (first) {
            common = v;
            first = false;
        } else if (!vb::sameValue(common, v)) {
            mixed = true;
        }
    };
    const qint64 stored = sheet->cells.forEachIn(area, [&](int, int, const Cell& c) { take(read(c.format)); });
    if (stored < area.count()) take(read(CellFormat()));
    return mixed ? Variant::null() : common;
}

void Range::updateFormat(const std::function<void(CellFormat&)>& write) {
    if (area.count() > kMaxWrittenCells) refuse();
    checkFormatsWritable(*sheet);
    for (int r = area.row1; r <= area.row2; ++r)
        for (int c = area.col1; c <= area.col2; ++c) write(sheet->formatForWrite(r, c));
    markChanged(sheet->book);
}

Variant cellsAggregate(const Range& r, const std::function<Variant(int, int)>& read) {
    Variant common;
    bool first = true;
    if (r.area.count() > kMaxWrittenCells) {
        // Whole rows or columns: the stored cells, and an empty one.
        bool mixed = false;
        const qint64 n = r.sheet->cells.forEachIn(r.area, [&](int row, int col, const Cell&) {
            const Variant v = read(row, col);
            if (first) { common = v; first = false; }
            else if (!vb::sameValue(common, v)) mixed = true;
        });
        if (n < r.area.count()) {
            const Variant v = read(0, 0);
            if (first) common = v;
            else if (!vb::sameValue(common, v)) mixed = true;
        }
        return mixed ? Variant::null() : common;
    }
    for (int row = r.area.row1; row <= r.area.row2; ++row)
        for (int col = r.area.col1; col <= r.area.col2; ++col) {
            const Variant v = read(row, col);
            if (first) { common = v; first = false; }
            else if (!vb::sameValue(common, v)) return Variant::null();
        }
    return common;
}

Workbook* Range::owningWorkbook() {
    return sheet->book;
}

const MemberTable<Range>& Range::members() {
    static const MemberTable<Range> table = [] {
        MemberTable<Range> t(QStringLiteral("Range"));
        addValueMembers(t);
        addArrayFormulaMembers(t);
        addFormatMembers(t);
        addNavigationMembers(t);
        addRowColumnMembers(t);
        addEditingMembers(t);
        addCommentMembers(t);
        addFillMembers(t);
        addCellGeometryMembers(t);
        addValidationMembers(t);
        addFormatConditionMembers(t);
        addRangeSortMembers(t);
        addAutoFilterMembers(t);
        addSubtotalMembers(t);
        addPageBreakMembers(t);
        addInsertDeleteMembers(t);
        addTextToColumnsMembers(t);
        return t;
    }();
    return table;
}

void CellStore::compact() {
    static const CellFormat defaults;
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->second.isBlank() && it->second.format == defaults) it = cells_.erase(it);
        else ++it;
    }
    columns_.forget();
}

}  // namespace excel

/*
 * Moves a worksheet's contents when whole rows or columns are inserted or deleted, driven by a
 * CellShift: sheet name, a rows-or-columns flag, the first index `at` and a count that is positive
 * to insert and negative to delete. Range.Insert and Range.Delete derive the shift from the range
 * with shiftOf, while insertRows and deleteRows build it directly; all of them end in shiftSheet.
 * shiftSheet first refuses shifts that would lose data or split an array formula. It then rebuilds
 * cells, row or column settings, area-based items, comments, links, the AutoFilter, page breaks
 * and the selection from shifted positions. Last, it rewrites the formulas of the whole workbook
 * and marks it changed.
 */
#include "platform/excel/RowsInsertDelete.h"

#include "platform/excel/Application.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <algorithm>

namespace excel {

using automation::MemberTable;

namespace {

// A cell position after the shift; nullopt when it was deleted.
std::optional<std::pair<int, int>> movedCell(const CellShift& shift, int row, int col) {
    // Only the axis the shift acts on changes; a position on a deleted line comes back as nullopt.
    if (shift.rows) {
        const auto r = shift.moved(row);
        if (!r) return std::nullopt;
        return std::make_pair(*r, col);
    }
    const auto c = shift.moved(col);
    if (!c) return std::nullopt;
    return std::make_pair(row, *c);
}

template <class Info>
void shiftInfos(std::map<int, Info>& infos, const CellShift& shift) {
    // A fresh map is built so that moved keys cannot collide with entries not yet visited. Entries
    // for deleted lines, and entries pushed past the last row or column, are dropped.
    std::map<int, Info> moved;
    for (const auto& [index, info] : infos)
        if (const auto to = shift.moved(index); to && *to <= (shift.rows ? kMaxRows : kMaxColumns)) moved[*to] = info;
    infos = std::move(moved);
}

// Things that stand on an area of the sheet (merges, tables, array
// formulas) after the shift; those whose every row (column) was deleted go.
template <class T>
void shiftAreas(std::vector<T>& items, const CellShift& shift, Area& (*areaOf)(T&)) {
    std::vector<T> kept;
    // Each item is taken by value and its area is changed on that copy. An item whose area
    // shiftedArea reports as gone is not kept.
    for (T item : items)
        if (auto moved = shiftedArea(areaOf(item), shift)) {
            areaOf(item) = *moved;
            kept.push_back(std::move(item));
        }
    items = std::move(kept);
}

void shiftSheet(Worksheet& sheet, const CellShift& shift) {
    // A sheet without a workbook is refused, because the formula rewrite at the end needs one.
    // Every refusal in this function comes before its first change.
    if (!sheet.book) refuse();
    checkFormatsWritable(sheet);
    const int limit = shift.rows ? kMaxRows : kMaxColumns;
    // `at` must lie within 1 to the last row or column, and a count of 0 is refused.
    if (shift.at < 1 || shift.at > limit || shift.count == 0) refuse();
    if (shift.count > 0) {
        // Nothing that holds a value may be pushed off the sheet.
        const Area edge = shift.rows ? Area{limit - shift.count + 1, 1, limit, kMaxColumns}
                                     : Area{1, limit - shift.count + 1, kMaxRows, limit};
        bool full = false;
        sheet.cells.forEachIn(edge, [&](int, int, const Cell& c) { full = full || !c.isBlank(); });
        // For an insert of n lines, the last n rows (or columns) of the sheet must be blank. The
        // insert must also fit: at = limit with n = 2 gives limit - at + 1 = 1 < 2, which is
        // refused.
        if (full || shift.count > limit - shift.at + 1)
            refuse(QStringLiteral("Para evitar la pérdida de datos, no se pueden desplazar celdas con datos fuera de la hoja."));
    } else if (shift.at - shift.count - 1 > limit) {
        refuse();
    }
    // An array formula moves whole or goes whole: rows (columns) inserted
    // inside it, or deleted from part of it, are refused.
    for (const ArrayFormula& a : sheet.arrayFormulas) {
        // Only array formulas that arrayFormulaAt still finds at their top-left corner are
        // checked.
        if (!arrayFormulaAt(sheet, a.area.row1, a.area.col1)) continue;
        const int lo = shift.rows ? a.area.row1 : a.area.col1, hi = shift.rows ? a.area.row2 : a.area.col2;
        // Take an array on rows 5 to 8. Inserting at 6, 7 or 8 splits it, while inserting at 5 or
        // 9 moves it whole or leaves it. Deleting rows 7 to 9 cuts part of it and is refused;
        // deleting rows 4 to 9 covers all of it and is allowed.
        const bool split = shift.count > 0 ? shift.at > lo && shift.at <= hi
                                           : shift.at <= hi && shift.at - shift.count - 1 >= lo &&
                                                 !(shift.at <= lo && shift.at - shift.count - 1 >= hi);
        if (split) refuse(QStringLiteral("No se puede cambiar parte de una matriz."));
    }

    // Cells move; formulas follow their references below.
    CellStore moved;
    for (const auto& [key, cell] : sheet.cells.all()) {
        const auto to = movedCell(shift, CellStore::rowOf(key), CellStore::colOf(key));
        // Cells pushed past the sheet's end are dropped; only blank cells can reach here, since
        // non-blank ones at the edge were refused above.
        if (!to || to->first > kMaxRows || to->second > kMaxColumns) continue;
        moved.at(to->first, to->second) = cell;
    }
    if (shift.count > 0 && shift.at > 1) {
        // Inserted rows (columns) take the formats of the one before them.
        const int from = shift.at - 1;
        const Area source = shift.rows ? Area{from, 1, from, kMaxColumns} : Area{1, from, kMaxRows, from};
        sheet.cells.forEachIn(source, [&](int row, int col, const Cell& c) {
            for (int k = 0; k < shift.count; ++k)
                moved.at(shift.rows ? shift.at + k : row, shift.rows ? col : shift.at + k).format = c.format;
        });
        moved.compact();
    }
    sheet.cells = std::move(moved);
    // Only the settings of the shifted axis move; a row shift leaves column widths and levels as
    // they were.
    if (shift.rows) shiftInfos(sheet.rows, shift);
    else shiftInfos(sheet.columns, shift);
    shiftAreas<Area>(sheet.merges, shift, [](Area& a) -> Area& { return a; });
    shiftAreas<ArrayFormula>(sheet.arrayFormulas, shift, [](ArrayFormula& a) -> Area& { return a.area; });
    shiftAreas<TableData>(sheet.tables, shift, [](TableData& t) -> Area& { return t.area; });

    // Comments are re-keyed by their moved cell; comments on deleted cells are dropped.
    std::map<quint64, CommentData> comments;
    for (const auto& [key, c] : sheet.comments)
        if (const auto to = movedCell(shift, CellStore::rowOf(key), CellStore::colOf(key)))
            comments[CellStore::key(to->first, to->second)] = c;
    sheet.comments = std::move(comments);

    std::vector<HyperlinkData> links;
    for (HyperlinkData h : sheet.hyperlinks) {
        // Only links whose shape is 0 carry a cell area that moves, or is dropped when deleted;
        // other links are kept unchanged.
        if (h.shape == 0) {
            const auto area = shiftedArea(h.cells, shift);
            if (!area) continue;
            h.cells = *area;
        }
        links.push_back(h);
    }
    sheet.hyperlinks = std::move(links);


    // The filter's range shifts like any area and the AutoFilter is removed when all of it is
    // deleted.
    if (sheet.autoFilter) {
        const auto area = shiftedArea(sheet.autoFilter->range, shift);
        if (!area) {
            sheet.autoFilter.reset();
        } else {
            // The filtered columns move with the columns of the list.
            std::map<int, FilterCriteria> filters;
            for (const auto& [field, c] : sheet.autoFilter->filters) {
                // Field numbers are 1-based from the range's first column. Each is turned into a
                // sheet column, moved, and re-numbered from the new area. For example, a list on
                // C:F with a filter on field 2 (column D), after column C is deleted, has area C:E
                // and field 1.
                const int column = sheet.autoFilter->range.col1 + field - 1;
                const auto to = shift.rows ? std::optional<int>(column) : shift.moved(column);
                if (to && *to >= area->col1 && *to <= area->col2) filters[*to - area->col1 + 1] = c;
            }
            sheet.autoFilter = AutoFilterData{*area, filters};
        }
    }
    // Breaks are moved only by row shifts. A break that lands on row 1, past the last row or on a
    // deleted row is dropped.
    if (shift.rows) {
        std::set<int> breaks;
        for (int r : sheet.pageBreaks)
            if (const auto to = shift.moved(r); to && *to > 1 && *to <= kMaxRows) breaks.insert(*to);
        sheet.pageBreaks = std::move(breaks);
    }

    const auto selection = shiftedArea(sheet.selection, shift);
    const auto active = movedCell(shift, sheet.activeRow, sheet.activeCol);
    // The shifted selection and active cell are kept together only when the cell is still inside
    // the selection.
    if (selection && active && selection->contains(active->first, active->second)) {
        sheet.selection = *selection;
        sheet.activeRow = active->first;
        sheet.activeCol = active->second;
    } else {
        // Otherwise the selection is its shifted area, or when that was deleted,
        // Area::cell(min(at, limit), 1). The active cell moves to the selection's top-left.
        sheet.selection = selection.value_or(Area::cell(std::min(shift.at, limit), 1));
        sheet.activeRow = sheet.selection.row1;
        sheet.activeCol = sheet.selection.col1;
    }

    // Formulas of every sheet of the workbook, and its defined names.
    Workbook& book = *sheet.book;
    // Each formula is passed with the name of the sheet it sits on (empty when ws is null), so
    // shiftedFormula can tell which references point into the shifted sheet.
    book.rewriteFormulas([&](const QString& f, Worksheet* ws, int, int) { return shiftedFormula(f, ws ? ws->name : QString(), shift); });
    markChanged(&book);
}

// The rows or columns a Range.Insert or Range.Delete acts on (EntireRow,
// Rows(n) of the sheet, EntireColumn …); a block of cells that is neither
// whole rows nor whole columns is refused.
CellShift shiftOf(Range& r, bool insert) {
    // Whole rows are tested first, so a whole-sheet area inserts or deletes rows. Unlike linesOf,
    // the view the range was taken as is not consulted.
    const Area& area = r.area;
    CellShift shift;
    shift.sheet = r.sheet->name;
    if (area.wholeRows()) {
        shift.rows = true;
        shift.at = area.row1;
        shift.count = area.rows();
    } else if (area.wholeColumns()) {
        shift.rows = false;
        shift.at = area.col1;
        shift.count = area.columns();
    } else {
        refuse(QStringLiteral("Solo se pueden insertar o eliminar filas o columnas completas."));
    }
    // Delete is expressed as the same shift with a negated count.
    if (!insert) shift.count = -shift.count;
    return shift;
}

}  // namespace

// Both build a row shift on the sheet's own name; a count of 0 is refused by shiftSheet.
void insertRows(Worksheet& sheet, int at, int count) { shiftSheet(sheet, CellShift{sheet.name, true, at, count}); }
void deleteRows(Worksheet& sheet, int at, int count) { shiftSheet(sheet, CellShift{sheet.name, true, at, -count}); }

void addInsertDeleteMembers(MemberTable<Range>& t) {
    // Insert and Delete are registered as changing members; each returns True once shiftSheet has
    // finished.
    t.change(QStringLiteral("Insert"), [](Range& r, const Args&) {
        shiftSheet(*r.sheet, shiftOf(r, true));
        return Variant(true);
    });
    t.change(QStringLiteral("Delete"), [](Range& r, const Args&) {
        shiftSheet(*r.sheet, shiftOf(r, false));
        return Variant(true);
    });
}

}  // namespace excel

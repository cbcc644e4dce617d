// Range members of position and of the ranges and objects reached from a range.
#include "platform/excel/RangeMembers.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellText.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <algorithm>

namespace excel {

using automation::MemberTable;

namespace {

// Cells outside the sheet count as blank, so the ring scan in currentRegion can probe past an
// edge. A cell with nothing stored is blank too.
bool isBlankAt(Worksheet& s, int r, int c) {
    if (r < 1 || c < 1 || r > kMaxRows || c > kMaxColumns) return true;
    const Cell* cell = s.cell(r, c);
    return !cell || cell->isBlank();
}

}  // namespace

// Grows the area by one row or column on each side whose neighbouring ring of cells holds
// something, and repeats until a pass grows nothing. The ring includes the corners: for A1 with
// only B2 filled, the first pass takes row 2 and column B, giving A1:B2; the next pass finds row 3
// and column C blank and stops.
Area currentRegion(Worksheet& s, Area a) {
    for (bool grew = true; grew;) {
        grew = false;
        // Look at the ring of cells around the area.
        auto ringHas = [&](int r1, int c1, int r2, int c2) {
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c)
                    if (!isBlankAt(s, r, c)) return true;
            return false;
        };
        // The ring's bounds are fixed for the whole pass and clamped to the sheet. The side checks
        // below skip any side already at the sheet's edge.
        const int top = std::max(1, a.row1 - 1), bottom = std::min(kMaxRows, a.row2 + 1);
        const int left = std::max(1, a.col1 - 1), right = std::min(kMaxColumns, a.col2 + 1);
        if (a.row1 > 1 && ringHas(top, left, top, right)) { a.row1 = top; grew = true; }
        if (a.row2 < kMaxRows && ringHas(bottom, left, bottom, right)) { a.row2 = bottom; grew = true; }
        if (a.col1 > 1 && ringHas(top, left, bottom, left)) { a.col1 = left; grew = true; }
        if (a.col2 < kMaxColumns && ringHas(top, right, bottom, right)) { a.col2 = right; grew = true; }
    }
    // A lone empty cell is its own region; otherwise trim empty edges.
    return a;
}

namespace {

// Item, and Cells, Rows or Columns with arguments, read their indexes according to the range's
// view. Every index is relative to the range's first row and column.
Variant itemOf(Range& r, const Args& a) {
    const Variant first = a.at(0, QStringLiteral("RowIndex"));
    const Variant second = a.at(1, QStringLiteral("ColumnIndex"));
    const Area& ar = r.area;
    // Rows view: a text such as 2 (taken as 2:2) or 2:4 must parse as whole rows and is moved down
    // by the range's first row, keeping the range's columns. For rows 5 to 10, Rows("2:3") gives
    // rows 6 to 7. A number n gives row row1 + n - 1, which may lie below the range but not past
    // the sheet. The result keeps the Rows view.
    if (r.view == Range::View::Rows && second.isEmpty()) {
        if (first.isString()) {
            auto ref = parseReference(first.string().contains(u':') ? first.string() : first.string() + u':' + first.string());
            if (!ref || !ref->area.wholeRows()) refuse();
            Area rows{ref->area.row1 + ar.row1 - 1, ar.col1, ref->area.row2 + ar.row1 - 1, ar.col2};
            Variant v = r.make(rows);
            automation::as<Range>(v)->view = Range::View::Rows;
            return v;
        }
        const int n = vb::toLong(first);
        if (n < 1 || ar.row1 + n - 1 > kMaxRows) refuse();
        Variant v = r.make({ar.row1 + n - 1, ar.col1, ar.row1 + n - 1, ar.col2});
        automation::as<Range>(v)->view = Range::View::Rows;
        return v;
    }
    // The Columns view works the same way on columns; for a number, only the resulting column is
    // checked against the sheet's edges.
    if (r.view == Range::View::Columns && second.isEmpty()) {
        int c1, c2;
        if (first.isString()) {
            const QString t = first.string().contains(u':') ? first.string() : first.string() + u':' + first.string();
            auto ref = parseReference(t);
            if (!ref || !ref->area.wholeColumns()) refuse();
            c1 = ref->area.col1 + ar.col1 - 1;
            c2 = ref->area.col2 + ar.col1 - 1;
        } else {
            const int n = vb::toLong(first);
            c1 = c2 = ar.col1 + n - 1;
        }
        if (c1 < 1 || c2 > kMaxColumns) refuse();
        Variant v = r.make({ar.row1, c1, ar.row2, c2});
        automation::as<Range>(v)->view = Range::View::Columns;
        return v;
    }
    // With one index in the cells view, a text address is taken relative to the top-left cell, so
    // A1 is that cell.
    if (second.isEmpty()) {
        if (first.isString()) {
            auto ref = parseReference(first.string());
            if (!ref) refuse();
            return r.make({ar.row1 + ref->area.row1 - 1, ar.col1 + ref->area.col1 - 1, ar.row1 + ref->area.row2 - 1,
                           ar.col1 + ref->area.col2 - 1});
        }
        // A number counts along each row and then down, by the range's width. In B2:D5, n = 5
        // gives row 2 + 4 / 3 = 3 and column 2 + 4 % 3 = 3, that is C3. The result may run past
        // the range's last row, up to the sheet's.
        const qint64 n = vb::toLong(first);
        if (n < 1) refuse();
        const int width = ar.columns();
        const int row = ar.row1 + int((n - 1) / width), col = ar.col1 + int((n - 1) % width);
        if (row > kMaxRows) refuse();
        return r.make(Area::cell(row, col));
    }
    // With two indexes, the column may be given as letters. Row and column are relative to the
    // top-left cell, so (1, 1) is that cell; the cell reached must lie on the sheet, and a column
    // of 0 is refused.
    int col;
    if (second.isString()) col = columnNumber(second.string());
    else col = vb::toLong(second);
    const int row = vb::toLong(first);
    const int rr = ar.row1 + row - 1, cc = ar.col1 + col - 1;
    if (rr < 1 || cc < 1 || rr > kMaxRows || cc > kMaxColumns || col == 0) refuse();
    return r.make(Area::cell(rr, cc));
}

// Range.Find: the next cell after `after` (in rows or columns order, wrapping
// round) whose formula text (LookIn -4123, the local text) or shown value
// (LookIn -4163) holds `what`, whole (LookAt 1) or in part (LookAt 2).
Variant find(Range& r, const Args& a) {
    const QString what = vb::toText(a.at(0, QStringLiteral("What")));
    if (what.isEmpty()) refuse();
    // A single-cell range searches the whole sheet; a larger range searches only itself.
    Area area = r.area.count() == 1 ? Area{1, 1, kMaxRows, kMaxColumns} : r.area;
    int afterRow = area.row1, afterCol = area.col1;
    // Without After the search starts after the range's first cell.
    if (auto* after = automation::as<Range>(a.at(1, QStringLiteral("After")))) {
        // Only the top-left cell of After is used.
        afterRow = after->area.row1;
        afterCol = after->area.col1;
    }
    // Defaults are LookIn -4123 (formula text), LookAt 2 (in part), SearchOrder 1 (by rows) and
    // SearchDirection 1 (forward); case is ignored unless MatchCase is set.
    const int lookIn = longArg(a, 2, QStringLiteral("LookIn"), -4123);
    const int lookAt = longArg(a, 3, QStringLiteral("LookAt"), 2);
    const bool byColumns = longArg(a, 4, QStringLiteral("SearchOrder"), 1) == 2;
    const bool previous = longArg(a, 5, QStringLiteral("SearchDirection"), 1) == 2;
    const Qt::CaseSensitivity cs =
        boolArg(a, 6, QStringLiteral("MatchCase")) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<std::pair<int, int>> hits;
    // Every stored, non-blank cell of the area is tested and its hit kept before the start is
    // considered, so an empty cell is never found.
    r.sheet->cells.forEachIn(area, [&](int row, int col, const Cell& cell) {
        if (cell.isBlank()) return;
        QString text;
        // Formula cells match on their formula in Spanish, and constants on the text that
        // formulaText gives them in that style.
        if (lookIn == -4123) text = cell.hasFormula() ? spanishFormula(cell.formula) : formulaText(*r.sheet, row, col, FormulaStyle::A1Spanish);
        else text = cellText(r.sheet->value(row, col), cell.format.numberFormat);
        const bool match = lookAt == 1 ? text.compare(what, cs) == 0 : text.contains(what, cs);
        if (match) hits.emplace_back(row, col);
    });
    if (hits.empty()) return Variant::nothing();
    // Keys are (row, column), or (column, row) when searching by columns, so sorting and comparing
    // both follow the search order.
    auto key = [&](int row, int col) { return byColumns ? std::make_pair(col, row) : std::make_pair(row, col); };
    std::sort(hits.begin(), hits.end(), [&](auto x, auto y) { return key(x.first, x.second) < key(y.first, y.second); });
    const auto start = key(afterRow, afterCol);
    // Forward takes the first hit strictly after the start and otherwise wraps to the first hit;
    // backward takes the last hit strictly before it and otherwise wraps to the last. With hits at
    // A2 and A5 by rows, After A3 finds A5 and After A5 wraps to A2, so the start cell itself
    // comes last.
    if (!previous) {
        for (auto [row, col] : hits)
            if (key(row, col) > start) return r.make(Area::cell(row, col));
        return r.make(Area::cell(hits.front().first, hits.front().second));
    }
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (key(it->first, it->second) < start) return r.make(Area::cell(it->first, it->second));
    return r.make(Area::cell(hits.back().first, hits.back().second));
}

}  // namespace

void addNavigationMembers(MemberTable<Range>& t) {
    // ---- geometry --------------------------------------------------------
    t.prop(QStringLiteral("Row"), [](Range& r, const Args&) { return Variant(r.area.row1); });
    t.prop(QStringLiteral("Column"), [](Range& r, const Args&) { return Variant(r.area.col1); });
    // The Rows and Columns views count rows or columns; otherwise cells are counted, raising
    // Overflow above the Long maximum, where CountLarge, a Double, still answers.
    t.prop(QStringLiteral("Count"), [](Range& r, const Args&) {
        if (r.view == Range::View::Rows) return Variant(r.area.rows());
        if (r.view == Range::View::Columns) return Variant(r.area.columns());
        if (r.area.count() > 2147483647LL) vb::raise(vb::kOverflow);
        return Variant(int(r.area.count()));
    });
    t.prop(QStringLiteral("CountLarge"), [](Range& r, const Args&) { return Variant(double(r.area.count())); });
    // Both absolute flags default to True. External adds the [book]sheet! prefix only when the
    // sheet belongs to a workbook, and AddressLocal gives the same text.
    auto address = [](Range& r, const Args& a) {
        const bool rowAbs = boolArg(a, 0, QStringLiteral("RowAbsolute"), true);
        const bool colAbs = boolArg(a, 1, QStringLiteral("ColumnAbsolute"), true);
        QString text = areaAddress(r.area, rowAbs, colAbs);
        if (boolArg(a, 3, QStringLiteral("External")) && r.sheet->book)
            text = u'[' + r.sheet->book->name + u']' + r.sheet->name + u'!' + text;
        return Variant(text);
    };
    t.method(QStringLiteral("Address"), address);
    t.method(QStringLiteral("AddressLocal"), address);
    t.method(QStringLiteral("Item"), [](Range& r, const Args& a) { return itemOf(r, a); });
    // As the default member, an indexed range such as r(2, 3) goes to itemOf.
    t.defaultMember(QStringLiteral("Item"));
    // Cells, Rows and Columns each make a range over the same area. Rows and Columns set its view,
    // which decides how Count and Item read it.
    t.method(QStringLiteral("Cells"), [](Range& r, const Args& a) {
        Variant cells = r.make(r.area);
        return a.empty() ? cells : itemOf(*automation::as<Range>(cells), a);
    });
    t.method(QStringLiteral("Rows"), [](Range& r, const Args& a) {
        Variant rows = r.make(r.area);
        automation::as<Range>(rows)->view = Range::View::Rows;
        return a.empty() ? rows : itemOf(*automation::as<Range>(rows), a);
    });
    t.method(QStringLiteral("Columns"), [](Range& r, const Args& a) {
        Variant cols = r.make(r.area);
        automation::as<Range>(cols)->view = Range::View::Columns;
        return a.empty() ? cols : itemOf(*automation::as<Range>(cols), a);
    });
    // EntireRow and EntireColumn stretch to the sheet's full width or height, in the Rows or
    // Columns view.
    t.prop(QStringLiteral("EntireRow"), [](Range& r, const Args&) {
        Variant v = r.make({r.area.row1, 1, r.area.row2, kMaxColumns});
        automation::as<Range>(v)->view = Range::View::Rows;
        return v;
    });
    t.prop(QStringLiteral("EntireColumn"), [](Range& r, const Args&) {
        Variant v = r.make({1, r.area.col1, kMaxRows, r.area.col2});
        automation::as<Range>(v)->view = Range::View::Columns;
        return v;
    });
    t.method(QStringLiteral("Offset"), [](Range& r, const Args& a) {
        const int dr = vb::toLong(a.at(0, QStringLiteral("RowOffset"))), dc = vb::toLong(a.at(1, QStringLiteral("ColumnOffset")));
        // The whole area moves, and any edge that leaves the sheet is refused: for B2:C3,
        // Offset(-1, 0) is B1:C2 and Offset(-2, 0) is refused.
        Area n{r.area.row1 + dr, r.area.col1 + dc, r.area.row2 + dr, r.area.col2 + dc};
        if (n.row1 < 1 || n.col1 < 1 || n.row2 > kMaxRows || n.col2 > kMaxColumns) refuse();
        return r.make(n);
    });
    t.method(QStringLiteral("Resize"), [](Range& r, const Args& a) {
        // Sizes default to the current ones and the top-left cell stays; a size below 1 is
        // refused.
        const int rows = longArg(a, 0, QStringLiteral("RowSize"), r.area.rows());
        const int cols = longArg(a, 1, QStringLiteral("ColumnSize"), r.area.columns());
        Area n{r.area.row1, r.area.col1, r.area.row1 + rows - 1, r.area.col1 + cols - 1};
        if (rows < 1 || cols < 1 || n.row2 > kMaxRows || n.col2 > kMaxColumns) refuse();
        return r.make(n);
    });
    t.prop(QStringLiteral("Next"), [](Range& r, const Args&) {
        // Next and Previous are the cells to the right and left of the top-left cell, refused at
        // the sheet's edge.
        if (r.area.col1 >= kMaxColumns) refuse();
        return r.make(Area::cell(r.area.row1, r.area.col1 + 1));
    });
    t.prop(QStringLiteral("Previous"), [](Range& r, const Args&) {
        if (r.area.col1 <= 1) refuse();
        return r.make(Area::cell(r.area.row1, r.area.col1 - 1));
    });
    t.prop(QStringLiteral("CurrentRegion"), [](Range& r, const Args&) { return r.make(currentRegion(*r.sheet, r.area)); });
    t.method(QStringLiteral("Range"), [](Range& r, const Args& a) {
        // Addresses relative to the range's top-left cell.
        Area rel = r.sheet->resolveRange(a);
        // For C3:E5, an argument resolving to B2 gives row 3 + 2 - 1 = 4 and column 4, that is D4.
        return r.make({r.area.row1 + rel.row1 - 1, r.area.col1 + rel.col1 - 1, r.area.row1 + rel.row2 - 1, r.area.col1 + rel.col2 - 1});
    });
    t.method(QStringLiteral("Find"), [](Range& r, const Args& a) { return find(r, a); });
    t.prop(QStringLiteral("ListObject"), [](Range& r, const Args&) {
        // The table is looked up at the top-left cell only; when there is none, the result is
        // Nothing.
        TableData* table = tableAt(*r.sheet, r.area.row1, r.area.col1);
        return table ? automation::make<ListObject>(r.session(), r.sheet, table->name) : Variant::nothing();
    });
    // Worksheet and Parent both give the range's sheet.
    t.prop(QStringLiteral("Worksheet"), [](Range& r, const Args&) { return r.sheet->self(); });
    t.prop(QStringLiteral("Parent"), [](Range& r, const Args&) { return r.sheet->self(); });
    t.prop(QStringLiteral("Application"), [](Range& r, const Args&) { return r.app().self(); });
}

}  // namespace excel

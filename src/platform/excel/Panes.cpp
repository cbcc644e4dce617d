#include "platform/excel/Panes.h"

#include "platform/excel/Application.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

namespace excel {

using automation::MemberTable;

namespace {

bool rowsSplit(const SheetView& v) { return v.split && v.splitRow > 0; }
bool columnsSplit(const SheetView& v) { return v.split && v.splitColumn > 0; }

int panesOf(const SheetView& v) {
    if (!v.split) return 1;
    return rowsSplit(v) && columnsSplit(v) ? 4 : 2;
}

}  // namespace

void splitPanes(SheetView& view, int splitRow, int splitColumn) {
    splitRow = std::clamp(splitRow, 0, kMaxRows - 1);
    splitColumn = std::clamp(splitColumn, 0, kMaxColumns - 1);
    // Newly split rows (columns): the scrolling pane continues below the split.
    if (splitRow > 0 && !rowsSplit(view)) view.scrollRow = std::min(kMaxRows, view.scrollRow + splitRow);
    if (splitColumn > 0 && !columnsSplit(view)) view.scrollColumn = std::min(kMaxColumns, view.scrollColumn + splitColumn);
    view.splitRow = splitRow;
    view.splitColumn = splitColumn;
    view.split = splitRow > 0 || splitColumn > 0;
}

void splitAtCell(SheetView& view, int row, int column, int rowsShown, int columnsShown) {
    int rows = row - view.scrollRow, columns = column - view.scrollColumn;
    if (rows < 0 || rows >= rowsShown) rows = 0;
    if (columns < 0 || columns >= columnsShown) columns = 0;
    if (rows == 0 && columns == 0) {
        rows = rowsShown / 2;
        columns = columnsShown / 2;
    }
    splitPanes(view, rows, columns);
}

void scrollIntoView(SheetView& view, int row, int column, int rowsShown, int columnsShown) {
    const bool upper = rowsSplit(view) && row <= view.splitRow;
    const int paneRows = rowsSplit(view) ? std::max(1, rowsShown - view.splitRow) : rowsShown;
    if (!upper && (row < view.scrollRow || row >= view.scrollRow + paneRows)) view.scrollRow = std::max(1, row);
    const bool left = columnsSplit(view) && column <= view.splitColumn;
    const int paneColumns = columnsSplit(view) ? std::max(1, columnsShown - view.splitColumn) : columnsShown;
    if (!left && (column < view.scrollColumn || column >= view.scrollColumn + paneColumns)) view.scrollColumn = std::max(1, column);
}

int paneScrollRow(const SheetView& view, int pane) {
    // Panes are numbered left to right, then top to bottom.
    if (!rowsSplit(view)) return view.scrollRow;
    const bool lower = panesOf(view) == 4 ? pane >= 3 : pane == 2;
    return lower ? view.scrollRow : 1;
}

int paneScrollColumn(const SheetView& view, int pane) {
    if (!columnsSplit(view)) return view.scrollColumn;
    const bool right = panesOf(view) == 4 ? pane % 2 == 0 : pane == 2;
    return right ? view.scrollColumn : 1;
}

void addScrollMembers(MemberTable<Window>& t) {
    // SmallScroll(Down, Up, ToRight, ToLeft) scrolls by rows and columns,
    // LargeScroll by windows full; both move the scrolling pane.
    auto scroll = [](Window& w, const Args& a, bool pages) {
        SheetBase* s = w.workbook().activeSheet();
        if (!s) refuse();
        SheetView& view = s->view;
        auto count = [&](std::size_t i, const char* name) { return longArg(a, i, QString::fromLatin1(name)); };
        const int rows = pages ? std::max(1, w.visibleRows - (rowsSplit(view) ? view.splitRow : 0)) : 1;
        const int columns = pages ? std::max(1, w.visibleColumns - (columnsSplit(view) ? view.splitColumn : 0)) : 1;
        const qint64 down = qint64(count(0, "Down") - count(1, "Up")) * rows;
        const qint64 right = qint64(count(2, "ToRight") - count(3, "ToLeft")) * columns;
        view.scrollRow = int(std::clamp<qint64>(view.scrollRow + down, 1, kMaxRows));
        view.scrollColumn = int(std::clamp<qint64>(view.scrollColumn + right, 1, kMaxColumns));
        return Variant();
    };
    t.change(QStringLiteral("SmallScroll"), [scroll](Window& w, const Args& a) { return scroll(w, a, false); });
    t.change(QStringLiteral("LargeScroll"), [scroll](Window& w, const Args& a) { return scroll(w, a, true); });
}

}  // namespace excel

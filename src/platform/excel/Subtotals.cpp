#include "platform/excel/Subtotals.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellText.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeMembers.h"
#include "platform/excel/RowsInsertDelete.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <algorithm>

namespace excel {

using automation::MemberTable;

int subtotalFunctionNumber(int f) {
    switch (f) {
    case -4106: return 1;   // average
    case -4113: return 2;   // count numbers
    case -4112: return 3;   // count
    case -4136: return 4;   // max
    case -4139: return 5;   // min
    case -4149: return 6;   // product
    case -4155: return 7;   // standard deviation
    case -4156: return 8;   // standard deviation of a population
    case -4157: return 9;   // sum
    case -4164: return 10;  // variance
    case -4165: return 11;  // variance of a population
    default: return 0;
    }
}

QString subtotalWord(int n) {
    static const char* const words[] = {"Promedio", "Contar números", "Cuenta", "Máx", "Mín", "Producto",
                                        "DesvEst", "DesvEstP", "Total", "Var", "VarP"};
    return n >= 1 && n <= 11 ? QString::fromUtf8(words[n - 1]) : QString();
}

namespace {

[[noreturn]] void refuseSubtotal() { refuse(QStringLiteral("Error en el método Subtotal de la clase Range.")); }

// A summary row: a row of the list with a SUBTOTAL formula.
bool isSummaryRow(Worksheet& s, int row, const Area& list) {
    bool found = false;
    s.cells.forEachIn({row, list.col1, row, list.col2}, [&](int, int, const Cell& c) {
        found = found || (c.hasFormula() && c.formula.contains(QLatin1String("SUBTOTAL(")));
    });
    return found;
}

void setOutlineLevel(Worksheet& s, int row, int level) {
    RowInfo info = s.rowInfo(row);
    if (info.outlineLevel == level) return;
    info.outlineLevel = level;
    s.rows[row] = info;
}

// One level deeper for the rows (at most 8).
void deepen(Worksheet& s, int from, int to) {
    for (int row = from; row <= to; ++row) setOutlineLevel(s, row, std::min(8, s.rowInfo(row).outlineLevel + 1));
}

// Removes the summary rows of the list, its outline and its page breaks;
// returns the list without them.
Area removeSubtotals(Worksheet& s, Area list) {
    int removed = 0;
    for (int row = list.row2; row > list.row1; --row) {
        if (!isSummaryRow(s, row, list)) continue;
        deleteRows(s, row, 1);
        ++removed;
    }
    if (removed == 0) return list;
    list.row2 -= removed;
    for (int row = list.row1; row <= list.row2; ++row) setOutlineLevel(s, row, 1);
    for (auto it = s.pageBreaks.begin(); it != s.pageBreaks.end();)
        it = (*it > list.row1 && *it <= list.row2 + 1) ? s.pageBreaks.erase(it) : std::next(it);
    return list;
}

struct Totals {
    int function = 0;
    QString word;
    int groupColumn = 0;
    std::vector<int> columns;  // sheet columns with a SUBTOTAL formula
};

// A summary row over the rows first to last: the label in the grouping
// column and a SUBTOTAL formula in each total column, all bold.
void writeSummary(Worksheet& s, int row, const Totals& t, const QString& label, int first, int last) {
    s.setValue(row, t.groupColumn, Variant(label));
    s.formatForWrite(row, t.groupColumn).font.bold = true;
    for (int col : t.columns) {
        const QString cells = cellAddress(first, col) + u':' + cellAddress(last, col);
        s.setFormula(row, col, QStringLiteral("=SUBTOTAL(%1,%2)").arg(t.function).arg(cells), FormulaStyle::A1English);
        s.formatForWrite(row, col).font.bold = true;
    }
}

Variant subtotal(Range& r, const Args& a) {
    Worksheet& s = *r.sheet;
    checkFormatsWritable(s);
    Totals t;
    t.function = subtotalFunctionNumber(longArg(a, 1, QStringLiteral("Function")));
    t.word = subtotalWord(t.function);
    const int groupBy = longArg(a, 0, QStringLiteral("GroupBy"));
    const Variant totalList = a.at(2, QStringLiteral("TotalList"));
    const bool replace = boolArg(a, 3, QStringLiteral("Replace"), true);
    const bool pageBreaks = boolArg(a, 4, QStringLiteral("PageBreaks"), false);
    const bool below = longArg(a, 5, QStringLiteral("SummaryBelowData"), 1) != 0;

    Area list = r.area.rows() == 1 ? currentRegion(s, r.area) : r.area;
    if (list.row2 == kMaxRows) list.row2 = std::max(list.row1, s.usedArea().row2);
    if (replace) list = removeSubtotals(s, list);
    if (t.function == 0 || list.rows() < 2 || groupBy < 1 || groupBy > list.columns()) refuseSubtotal();
    std::vector<Variant> listed;
    if (totalList.isArray()) listed = totalList.array().elements();
    else if (!totalList.isEmpty()) listed.push_back(totalList);
    for (const Variant& v : listed) {
        const int k = vb::toLong(v);
        if (k < 1 || k > list.columns()) refuseSubtotal();
        t.columns.push_back(list.col1 + k - 1);
    }
    if (t.columns.empty()) refuseSubtotal();
    t.groupColumn = list.col1 + groupBy - 1;

    // Groups: runs of rows that show the same value in the grouping column;
    // summary rows already there (nested subtotals) end a run.
    struct Group {
        int first, last;
        QString label;
    };
    std::vector<Group> groups;
    bool open = false;
    for (int row = list.row1 + 1; row <= list.row2; ++row) {
        if (isSummaryRow(s, row, list)) {
            open = false;
            continue;
        }
        const QString shown = cellText(s.value(row, t.groupColumn), s.format(row, t.groupColumn).numberFormat);
        if (open && groups.back().label.compare(shown, Qt::CaseInsensitive) == 0) {
            groups.back().last = row;
        } else {
            groups.push_back({row, row, shown});
            open = true;
        }
    }
    if (groups.empty()) refuseSubtotal();
    const int n = int(groups.size());
    const QString grandLabel = t.word + QStringLiteral(" general");

    // Rows are inserted from the bottom up, so that the rows of the groups
    // above are not yet moved; formulas already written move with theirs.
    int grandRow;
    if (below) {
        insertRows(s, list.row2 + 1, 1);
        for (int i = n - 1; i >= 0; --i) {
            insertRows(s, groups[i].last + 1, 1);
            writeSummary(s, groups[i].last + 1, t, t.word + u' ' + groups[i].label, groups[i].first, groups[i].last);
        }
        for (int i = 0; i < n; ++i) {
            groups[i].first += i;
            groups[i].last += i;
        }
        grandRow = list.row2 + n + 1;
        writeSummary(s, grandRow, t, grandLabel, list.row1 + 1, grandRow - 1);
        deepen(s, list.row1 + 1, grandRow - 1);
    } else {
        for (int i = n - 1; i >= 0; --i) {
            insertRows(s, groups[i].first, 1);
            writeSummary(s, groups[i].first, t, t.word + u' ' + groups[i].label, groups[i].first + 1, groups[i].last + 1);
        }
        insertRows(s, list.row1 + 1, 1);
        grandRow = list.row1 + 1;
        const int lastRow = list.row2 + n + 1;
        for (int i = 0; i < n; ++i) {
            groups[i].first += 2 + i;
            groups[i].last += 2 + i;
        }
        writeSummary(s, grandRow, t, grandLabel, grandRow + 1, lastRow);
        deepen(s, grandRow + 1, lastRow);
    }
    for (const Group& g : groups) deepen(s, g.first, g.last);
    if (pageBreaks)
        for (int i = 1; i < n; ++i) s.pageBreaks.insert(below ? groups[i].first : groups[i].first - 1);
    return Variant(true);
}

}  // namespace

void addSubtotalMembers(MemberTable<Range>& t) {
    // Subtotal(GroupBy, Function, TotalList, Replace, PageBreaks, SummaryBelowData).
    t.change(QStringLiteral("Subtotal"), [](Range& r, const Args& a) { return subtotal(r, a); });
    t.change(QStringLiteral("RemoveSubtotal"), [](Range& r, const Args&) {
        checkFormatsWritable(*r.sheet);
        Area list = r.area.rows() == 1 ? currentRegion(*r.sheet, r.area) : r.area;
        removeSubtotals(*r.sheet, list);
        return Variant(true);
    });
}

}  // namespace excel

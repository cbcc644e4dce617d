#pragma once
// The in-memory content of a workbook's cells: values, formulas and formats,
// with rows, columns and per-sheet window options. The object-model classes
// (Worksheet, Range, Font ...) read and write these plain structures; the
// document file stores them.

#include "platform/excel/Address.h"
#include "runtime/Variant.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace excel {

// Numbers of the object model's enumerations that the emulation uses.
namespace xl {
constexpr int None = -4142;          // xlNone / xlLineStyleNone / xlColorIndexNone
constexpr int Automatic = -4105;
constexpr int Continuous = 1;        // border line style
constexpr int Thin = 2;              // border weight
constexpr int HAlignGeneral = 1;
constexpr int VAlignBottom = -4107;
constexpr int SheetVisible = -1;
constexpr int SheetHidden = 0;
constexpr int SheetVeryHidden = 2;
constexpr int Worksheet = -4167;     // sheet Type
constexpr int ChartSheet = -4109;
constexpr int Maximized = -4137;
constexpr int Normal = -4143;
constexpr int Minimized = -4140;
constexpr int PatternSolid = 1;
constexpr long White = 16777215;
// Border indexes: edges of each cell.
constexpr int EdgeLeft = 7, EdgeTop = 8, EdgeBottom = 9, EdgeRight = 10;
constexpr int InsideVertical = 11, InsideHorizontal = 12;
constexpr int DiagonalDown = 5, DiagonalUp = 6;
// File formats.
constexpr int Excel5 = 39;
constexpr int OpenXMLWorkbook = 51;
constexpr int OpenXMLWorkbookMacroEnabled = 52;
constexpr int Excel8 = 56;
constexpr int Html = 44;
constexpr int WebArchive = 45;
}  // namespace xl

struct FontFormat {
    QString name = QStringLiteral("Calibri");
    double size = 11;
    bool bold = false;
    bool italic = false;
    int underline = xl::None;
    bool strikethrough = false;
    bool subscript = false;
    bool superscript = false;
    long color = 0;
    double tintAndShade = 0;
    bool operator==(const FontFormat&) const = default;
};

struct BorderFormat {
    int lineStyle = xl::None;
    int weight = xl::Thin;
    long color = 0;
    bool operator==(const BorderFormat&) const = default;
};

struct CellFormat {
    FontFormat font;
    long interiorColor = xl::White;  // White with pattern None: no fill
    int pattern = xl::None;
    long patternColor = 0;
    double interiorTintAndShade = 0;
    // Left, top, bottom, right edges (index - 7).
    std::array<BorderFormat, 4> borders{};
    QString numberFormat = QStringLiteral("General");
    QString style = QStringLiteral("Normal");
    int horizontalAlignment = xl::HAlignGeneral;
    int verticalAlignment = xl::VAlignBottom;
    bool wrapText = false;
    bool locked = true;
    bool formulaHidden = false;
    int indentLevel = 0;
    bool operator==(const CellFormat&) const = default;
};

// One cell: a constant value or a formula (English text as the Formula
// property gives it, "=" included), and its format.
struct Cell {
    vb::Variant constant;
    QString formula;
    CellFormat format;
    // Fonts of single characters when they differ within the text (one per
    // character); empty when the whole text has the cell's font.
    std::vector<FontFormat> charFonts;
    bool hasFormula() const { return !formula.isEmpty(); }
    bool isBlank() const { return formula.isEmpty() && constant.isEmpty(); }
};

struct RowInfo {
    bool hidden = false;
    double height = 15;
    bool customHeight = false;
    int outlineLevel = 1;
    bool operator==(const RowInfo&) const = default;
};

struct ColumnInfo {
    bool hidden = false;
    double width = 10.71;
    bool customWidth = false;
    int outlineLevel = 1;
    bool operator==(const ColumnInfo&) const = default;
};

// What the workbook's window shows of one sheet.
struct SheetView {
    int zoom = 100;
    bool displayFormulas = false;
    bool displayGridlines = true;
    bool displayHeadings = true;
    bool split = false;
    int splitRow = 0;
    int splitColumn = 0;
    int scrollRow = 1;
    int scrollColumn = 1;
    bool freezePanes = false;
    bool operator==(const SheetView&) const = default;
};

// The version of the content of every open workbook: it moves on with each
// change to cells (through CellStore) and with each change a workbook is told
// of (markChanged), and computed formula values are kept only while it
// stands still (Calculation.h).
inline quint64 contentVersion = 1;
inline void contentChanged() { ++contentVersion; }

// Cells of a sheet, kept row by row (key: row, then column) so that walks in
// reading order are cheap and unused cells cost nothing.
class CellStore {
public:
    static quint64 key(int row, int col) { return (quint64(row) << 16) | quint64(col); }
    static int rowOf(quint64 k) { return int(k >> 16); }
    static int colOf(quint64 k) { return int(k & 0xFFFF); }

    const Cell* find(int row, int col) const {
        auto it = cells_.find(key(row, col));
        return it == cells_.end() ? nullptr : &it->second;
    }
    Cell& at(int row, int col) {
        contentChanged();
        const auto [it, added] = cells_.try_emplace(key(row, col));
        if (added) columns_.changed(col);
        return it->second;
    }
    void erase(int row, int col) {
        contentChanged();
        if (cells_.erase(key(row, col))) columns_.changed(col);
    }
    // Drops cells that hold nothing and have the default format.
    void compact();

    // Calls fn(row, col, cell) for every stored cell inside the area, in
    // reading order; returns how many were visited.
    template <class F>
    qint64 forEachIn(const Area& a, F&& fn) const {
        qint64 n = 0;
        for (auto it = cells_.lower_bound(key(a.row1, a.col1)); it != cells_.end(); ++it) {
            const int r = rowOf(it->first), c = colOf(it->first);
            if (r > a.row2) break;
            if (c < a.col1 || c > a.col2) continue;
            fn(r, c, it->second);
            ++n;
        }
        return n;
    }
    // Calls fn(row, col, cell) for every stored cell inside an area of few
    // columns, in reading order, as forEachIn does, but from lists of each
    // column's cells kept while none is added to or removed from the column:
    // only the area's own cells are visited, not the other cells of its rows,
    // so a whole column costs what its stored cells cost. fn must not add or
    // remove cells.
    template <class F>
    qint64 forEachInColumns(const Area& a, F&& fn) const {
        struct Cursor {
            const ColumnList* list;
            std::size_t at;
            int col;
        };
        std::vector<Cursor> cursors;
        for (int c = a.col1; c <= a.col2; ++c) {
            const ColumnList& l = columns_.of(cells_, c);
            const auto first = std::lower_bound(l.begin(), l.end(), a.row1, [](const auto& e, int r) { return e.first < r; });
            cursors.push_back({&l, static_cast<std::size_t>(first - l.begin()), c});
        }
        qint64 n = 0;
        for (;;) {
            // The next cell in reading order: the lowest row, and of a row the
            // leftmost column.
            Cursor* next = nullptr;
            for (Cursor& k : cursors) {
                if (k.at >= k.list->size() || (*k.list)[k.at].first > a.row2) continue;
                if (!next || (*k.list)[k.at].first < (*next->list)[next->at].first) next = &k;
            }
            if (!next) return n;
            const auto& [row, cell] = (*next->list)[next->at++];
            fn(row, next->col, *cell);
            ++n;
        }
    }
    template <class F>
    void forEachInMutable(const Area& a, F&& fn) {
        contentChanged();
        for (auto it = cells_.lower_bound(key(a.row1, a.col1)); it != cells_.end(); ++it) {
            const int r = rowOf(it->first), c = colOf(it->first);
            if (r > a.row2) break;
            if (c < a.col1 || c > a.col2) continue;
            fn(r, c, it->second);
        }
    }
    const std::map<quint64, Cell>& all() const { return cells_; }
    // The row of the last stored cell; 0 when there is none.
    int lastRow() const { return cells_.empty() ? 0 : rowOf(cells_.rbegin()->first); }
    void clear() {
        contentChanged();
        cells_.clear();
        columns_.forget();
    }

private:
    // The stored cells of one column by row.
    using ColumnList = std::vector<std::pair<int, const Cell*>>;
    // The lists of the columns (forEachInColumns), made when first asked for
    // in one walk over the cells, and made again for the columns that had
    // cells added or removed since. A copy of the store starts without them.
    class ColumnLists {
    public:
        ColumnLists() = default;
        ColumnLists(const ColumnLists&) {}
        ColumnLists& operator=(const ColumnLists&) {
            forget();
            return *this;
        }
        void changed(int col) {
            if (walked_) stale_.insert(col);
        }
        void forget() {
            lists_.clear();
            stale_.clear();
            walked_ = false;
        }
        const ColumnList& of(const std::map<quint64, Cell>& cells, int col) {
            if (!walked_ || stale_.count(col)) {
                for (int c : stale_) lists_.erase(c);
                for (const auto& [k, cell] : cells) {
                    const int c = colOf(k);
                    if (!walked_ || stale_.count(c)) lists_[c].emplace_back(rowOf(k), &cell);
                }
                stale_.clear();
                walked_ = true;
            }
            return lists_[col];  // a column without cells has an empty list
        }

    private:
        std::unordered_map<int, ColumnList> lists_;
        std::unordered_set<int> stale_;
        bool walked_ = false;
    };

    std::map<quint64, Cell> cells_;
    mutable ColumnLists columns_;
};

}  // namespace excel

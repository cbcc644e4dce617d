/*
 * Moves a table's format between the JSON kept in its properties and the TableLook structs, and
 * maps stretches of text and border types onto blocks of cells. Writing keeps only what differs
 * from the defaults, and reading fills every gap with them, so a look read and stored again comes
 * back the same. lookOf sizes the look to the table's current grid: rows and cells the JSON lacks
 * get defaults, and entries beyond the grid are ignored. One walk over a block's edges serves both
 * reading and setting borders.
 */
#include "platform/word/TableFormat.h"

#include "platform/word/Layout.h"
#include "platform/word/TextDocument.h"

#include <QJsonArray>
#include <algorithm>

namespace word {

namespace {

// In CellEdge order, so an edge's index picks its key in the "borders" object.
const char* const kEdgeNames[kCellEdges] = {"top", "left", "bottom", "right", "diagonalDown", "diagonalUp"};

QJsonObject cellJson(const CellLook& cell) {
    QJsonObject o{{QStringLiteral("width"), cell.width}};
    // Left out when the preferred width is in points and equal to the width, which is what
    // cellFrom assumes when it is missing.
    if (cell.preferredType != PreferredWidthPoints || cell.preferredWidth != cell.width)
        o[QStringLiteral("preferred")] = QJsonArray{cell.preferredType, cell.preferredWidth};
    if (cell.shading != kAutomaticColor) o[QStringLiteral("shading")] = cell.shading;
    const CellLook plain;
    QJsonObject borders;
    for (int e = 0; e < kCellEdges; ++e)
        if (!(cell.edges[e] == plain.edges[e])) borders[QString::fromLatin1(kEdgeNames[e])] = borderToJson(cell.edges[e]);
    if (!borders.isEmpty()) o[QStringLiteral("borders")] = borders;
    return o;
}

CellLook cellFrom(const QJsonObject& o, double share) {
    CellLook cell;
    // A cell without a stored width gets the share of the text width its row gives it.
    cell.width = o.value(QStringLiteral("width")).toDouble(share);
    const QJsonArray preferred = o.value(QStringLiteral("preferred")).toArray();
    cell.preferredType = preferred.isEmpty() ? int(PreferredWidthPoints) : preferred.at(0).toInt(PreferredWidthPoints);
    // An array with a single element keeps the width as the preferred width.
    cell.preferredWidth = preferred.isEmpty() ? cell.width : preferred.at(1).toDouble(cell.width);
    cell.shading = o.value(QStringLiteral("shading")).toInt(kAutomaticColor);
    const QJsonObject borders = o.value(QStringLiteral("borders")).toObject();
    // A missing edge keeps the default the cell starts with.
    for (int e = 0; e < kCellEdges; ++e) cell.edges[e] = borderFromJson(borders.value(QString::fromLatin1(kEdgeNames[e])), cell.edges[e]);
    return cell;
}

// The cells of a block's row, first and last (1-based); first > last when
// the row has none of them.
std::pair<int, int> rowSpan(const TableLook& look, const CellBlock& b, int row) {
    const int n = int(look.rows[row - 1].cells.size());
    return {b.firstCell, b.lastIn(n)};
}

// A cell's edge, or null when there is no such cell (Look: a table's look,
// const or not).
template <class Look>
auto edgeAt(Look& look, int row, int cell, int edge) -> decltype(&look.rows[0].cells[0].edges[0]) {
    // Null for a row or cell outside the table, as for the neighbour above the first row.
    if (row < 1 || row > int(look.rows.size())) return nullptr;
    auto& cells = look.rows[row - 1].cells;
    if (cell < 1 || cell > int(cells.size())) return nullptr;
    return &cells[cell - 1].edges[edge];
}

// Each edge a border type stands for over a block, with the neighbour's
// side of it (null when there is none).
template <class Look, class Visit>
void visitEdges(Look& look, const CellBlock& b, int type, Visit visit) {
    // Rows outside the table are skipped. Top (-1) and bottom (-3) take the block's first and last
    // rows. Left (-2) and right (-4) take each row's first and last cells. Inside horizontal (-5)
    // takes each row but the last, paired with the row below, and inside vertical (-6) each cell
    // but a row's last, paired with the next cell. A one-row block has no inside horizontal edges.
    // The neighbour above or below is the cell with the same number, whatever its width.
    const int r1 = std::max(1, b.firstRow), r2 = std::min(b.lastRow, int(look.rows.size()));
    for (int r = r1; r <= r2; ++r) {
        const auto [first, last] = rowSpan(look, b, r);
        for (int k = first; k <= last; ++k) {
            switch (type) {
            case -1:
                if (r == r1) visit(edgeAt(look, r, k, EdgeTop), edgeAt(look, r - 1, k, EdgeBottom));
                break;
            case -3:
                if (r == r2) visit(edgeAt(look, r, k, EdgeBottom), edgeAt(look, r + 1, k, EdgeTop));
                break;
            case -2:
                if (k == first) visit(edgeAt(look, r, k, EdgeLeft), edgeAt(look, r, k - 1, EdgeRight));
                break;
            case -4:
                if (k == last) visit(edgeAt(look, r, k, EdgeRight), edgeAt(look, r, k + 1, EdgeLeft));
                break;
            case -5:
                if (r < r2) visit(edgeAt(look, r, k, EdgeBottom), edgeAt(look, r + 1, k, EdgeTop));
                break;
            case -6:
                if (k < last) visit(edgeAt(look, r, k, EdgeRight), edgeAt(look, r, k + 1, EdgeLeft));
                break;
            case -7: visit(edgeAt(look, r, k, EdgeDiagonalDown), nullptr); break;
            case -8: visit(edgeAt(look, r, k, EdgeDiagonalUp), nullptr); break;
            default: break;
            }
        }
    }
}

}  // namespace

double defaultTableWidth(const TextDocument& c, int pos) {
    // A position outside every section reads the nearest end: -1 gives the first section.
    return Layout::columnWidth(c.sections[std::clamp(c.sectionAt(pos), 0, int(c.sections.size()) - 1)].page);
}

TableLook lookOf(const TextDocument& c, const TableData& t) {
    const TableGrid g = c.grid(t);
    // The text width at the table's start is shared within each row: 450 points over three cells
    // gives 150 each.
    const double width = defaultTableWidth(c, t.span->start);
    const QJsonArray rows = t.properties.value(QStringLiteral("rows")).toArray();
    TableLook look;
    look.shadow = t.properties.value(QStringLiteral("shadow")).toBool(false);
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
        // Rows the JSON lacks read with height 0 and the automatic rule.
        const QJsonObject ro = r < std::size_t(rows.size()) ? rows.at(int(r)).toObject() : QJsonObject();
        RowLook row;
        row.height = ro.value(QStringLiteral("height")).toDouble(0);
        row.heightRule = ro.value(QStringLiteral("rule")).toInt(RowHeightAuto);
        const QJsonArray cells = ro.value(QStringLiteral("cells")).toArray();
        const int n = int(g.rows[r].cells.size());
        const double share = n > 0 ? width / n : width;
        for (int k = 0; k < n; ++k) row.cells.push_back(cellFrom(k < cells.size() ? cells.at(k).toObject() : QJsonObject(), share));
        look.rows.push_back(std::move(row));
    }
    return look;
}

void storeLook(TableData& t, const TableLook& look) {
    QJsonArray rows;
    for (const RowLook& row : look.rows) {
        QJsonObject o;
        // Height 0 and the automatic rule are left out. The cells are always written, even as an
        // empty array.
        if (row.height != 0) o[QStringLiteral("height")] = row.height;
        if (row.heightRule != RowHeightAuto) o[QStringLiteral("rule")] = row.heightRule;
        QJsonArray cells;
        for (const CellLook& cell : row.cells) cells.append(cellJson(cell));
        o[QStringLiteral("cells")] = cells;
        rows.append(o);
    }
    t.properties[QStringLiteral("rows")] = rows;
    // Without a shadow the key is removed, so an absent key reads as false.
    if (look.shadow) t.properties[QStringLiteral("shadow")] = true;
    else t.properties.remove(QStringLiteral("shadow"));
}

std::optional<CellBlock> blockOf(const TextDocument& c, int a, int b) {
    int ti = c.tableAt(a);
    // A stretch that starts before a table and ends in it takes the table its last character is
    // in.
    if (ti < 0 && b > a) ti = c.tableAt(b - 1);
    if (ti < 0) return std::nullopt;
    const TableData& t = c.tables[ti];
    const TableGrid g = c.grid(t);
    if (g.rows.empty()) return std::nullopt;
    // Row and cell (0: the row's end mark) of a position of the table.
    auto locate = [&](int pos) {
        for (int r = 0; r < int(g.rows.size()); ++r) {
            const auto& row = g.rows[r];
            for (int k = 0; k < int(row.cells.size()); ++k)
                if (pos >= row.cells[k].first && pos < row.cells[k].second) return std::pair{r + 1, k + 1};
            if (pos >= row.mark.first && pos < row.mark.second) return std::pair{r + 1, 0};
        }
        // A position the rows do not hold counts as the last row's end mark.
        return std::pair{int(g.rows.size()), 0};
    };
    // The last covered character, or the position itself for an empty stretch.
    const int last = b > a ? b - 1 : a;
    // Ends outside the table count as row ends, which makes the block whole rows.
    const auto [r1, c1] = a < t.span->start ? std::pair{1, 0} : locate(a);
    const auto [r2, c2] = last >= t.span->end ? std::pair{int(g.rows.size()), 0} : locate(last);
    CellBlock block;
    block.table = ti;
    block.firstRow = r1;
    block.lastRow = r2;
    // Whole rows keep firstCell 1 and lastCell 0. Within one row the cells are ordered, so a at
    // cell 4 and b - 1 at cell 2 of row 3 give cells 2..4.
    if (r1 != r2 || c1 == 0 || c2 == 0) return block;  // whole rows
    block.firstCell = std::min(c1, c2);
    block.lastCell = std::max(c1, c2);
    return block;
}

std::vector<BorderLine> blockBorders(const TableLook& look, const CellBlock& b, int type) {
    std::vector<BorderLine> out;
    visitEdges(look, b, type, [&](const BorderLine* own, const BorderLine*) {
        if (own) out.push_back(*own);
    });
    return out;
}

void setBlockBorders(TableLook& look, const CellBlock& b, int type, const std::function<void(BorderLine&)>& change) {
    visitEdges(look, b, type, [&](BorderLine* own, BorderLine* neighbour) {
        if (own) change(*own);
        // The neighbour gets the changed line too, so both sides of a shared edge agree. For top,
        // bottom, left and right, that neighbour lies outside the block.
        if (own && neighbour) *neighbour = *own;
    });
}

std::vector<std::pair<int, int>> blockCells(const TableLook& look, const CellBlock& b) {
    std::vector<std::pair<int, int>> out;
    // A row with fewer cells than the block reaches gives only the cells it has, and none when
    // firstCell is past its end.
    for (int r = std::max(1, b.firstRow); r <= std::min(b.lastRow, int(look.rows.size())); ++r) {
        const auto [first, last] = rowSpan(look, b, r);
        for (int k = first; k <= last; ++k) out.emplace_back(r, k);
    }
    return out;
}

}  // namespace word

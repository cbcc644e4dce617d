#pragma once
// A table's format beyond its cells' text: per row its height and height
// rule, per cell its width, preferred width, shading and borders (four
// edges and two diagonals), and the table's shadow. It is kept in
// TableData::properties, which the file saves as it is: `lookOf` reads it
// fitted to the table's cells, `storeLook` writes it back. What a table
// does not give reads as a table that Word inserts has it: single 1/2-point
// borders, no shading, rows of automatic height, and the text width shared
// equally among a row's cells.
//
// A block is a rectangle of cells (rows, and the cells of each row from one
// to another): a table, a row, a column, a cell or what the selection covers.
// The border types over a block read and write cell edges: top is the top
// edge of its first row's cells, inside horizontal the edges between its
// rows, inside vertical those between its cells, and so on; writing an edge
// writes the neighbour's side of it too.

#include "platform/word/BorderFormat.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace word {

class TextDocument;
struct TableData;

enum CellEdge : int { EdgeTop, EdgeLeft, EdgeBottom, EdgeRight, EdgeDiagonalDown, EdgeDiagonalUp, kCellEdges };
// WdPreferredWidthType
enum PreferredWidthType : int { PreferredWidthAuto = 1, PreferredWidthPercent = 2, PreferredWidthPoints = 3 };
// WdRowHeightRule
enum RowHeightRule : int { RowHeightAuto = 0, RowHeightAtLeast = 1, RowHeightExactly = 2 };

struct CellLook {
    double width = 0;
    int preferredType = PreferredWidthPoints;
    double preferredWidth = 0;  // in points for PreferredWidthPoints, percent for PreferredWidthPercent
    int shading = kAutomaticColor;
    std::array<BorderLine, kCellEdges> edges{defaultBorder(), defaultBorder(), defaultBorder(), defaultBorder(), BorderLine(), BorderLine()};
};

struct RowLook {
    double height = 0;
    int heightRule = RowHeightAuto;
    std::vector<CellLook> cells;
};

struct TableLook {
    std::vector<RowLook> rows;
    bool shadow = false;
};

// The width a table's rows take by default: the text width of the section
// (column) that holds the position.
double defaultTableWidth(const TextDocument& c, int pos);

TableLook lookOf(const TextDocument& c, const TableData& t);
void storeLook(TableData& t, const TableLook& look);

struct CellBlock {
    int table = -1;  // index into TextDocument::tables
    int firstRow = 1, lastRow = 1;
    int firstCell = 1, lastCell = 0;  // 0: to the row's last cell
    int lastIn(int cellsInRow) const { return lastCell == 0 ? cellsInRow : std::min(lastCell, cellsInRow); }
    bool wholeRows() const { return firstCell == 1 && lastCell == 0; }
};

// The block that a stretch [a, b) of the main story covers in the table it
// starts in (or ends in), or nothing outside tables. A stretch within one
// row covers the cells it touches; one that reaches over a row's end covers
// whole rows.
std::optional<CellBlock> blockOf(const TextDocument& c, int a, int b);

// Every cell edge that a border type (-1 top ... -8 diagonal up) stands for
// over a block (none for an inside type the block has no room for).
std::vector<BorderLine> blockBorders(const TableLook& look, const CellBlock& b, int type);
void setBlockBorders(TableLook& look, const CellBlock& b, int type, const std::function<void(BorderLine&)>& change);

// The cells of a block, as (row, cell) pairs, 1-based, row by row.
std::vector<std::pair<int, int>> blockCells(const TableLook& look, const CellBlock& b);

}  // namespace word

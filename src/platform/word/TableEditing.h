#pragma once
// Changes to a table's structure, on the document's content: rows added and
// deleted, cells merged and split, rows sorted, the table turned into text.
// Each keeps the table's format (TableFormat.h) in step with its cells, and
// the fields and bookmarks inside rows that move go with them. Rows and
// cells are 1-based; `table` is an index into TextDocument::tables.

#include "platform/word/TextDocument.h"

#include <vector>

namespace word {

// A row before row `before` (after the last when 0), with as many cells as
// its neighbour and its neighbour's format; returns the new row's number.
int addTableRow(TextDocument& c, int table, int before);
// Deletes rows first..last; the table goes when no row is left.
void deleteTableRows(TextDocument& c, int table, int first, int last);
// Merges the cells first..last of a row into one, as wide as they were
// together; their texts become the paragraphs of the merged cell.
void mergeCells(TextDocument& c, int table, int row, int first, int last);
// Splits a cell into `columns` cells that share its width.
void splitCell(TextDocument& c, int table, int row, int cell, int columns);

// WdSortFieldType and the keys of a sort.
enum SortFieldType : int { SortAlphanumeric = 0, SortNumeric = 1, SortDate = 2 };
struct SortKey {
    int column = 1;
    int type = SortAlphanumeric;
    bool descending = false;
};
// Orders rows first..last by the keys (a stable sort: equal rows keep their
// order). Texts compare without regard to accents, and to case unless
// `caseSensitive`; numbers by the number a cell holds; dates written
// day/month/year. Cells without a number or a date come first.
void sortTableRows(TextDocument& c, int table, int first, int last, const std::vector<SortKey>& keys, bool caseSensitive);

// Turns the table into text: the cells of a row joined by `separator`
// ("\r" makes each cell a paragraph), each row a paragraph. Returns the
// bounds of the text it became.
Bounds convertTableToText(TextDocument& c, int table, const QString& separator);

}  // namespace word

#pragma once
// Tables of the main story: the Tables collection of a range, a Table, its
// Rows and Columns, a Row's Cells and a Cell, and the rows, columns and
// cells that a range or the selection covers. A cell's range ends with its
// end mark (read as chr(13) & chr(7)); a row with fewer cells than the table
// has columns (merged cells) has no cell beyond its own (5941).
//
// Every part reads and writes through a block of cells (TableFormat.h):
// heights and height rules of rows, widths and preferred widths of columns
// and cells (9999999 when they differ), borders and shading. The structure
// changes (TableEditing.h): Rows.Add, merging and splitting cells, deleting
// rows, sorting (Table.Sort, Selection.Sort) and ConvertToText.
// Tables.Add takes Word's behaviour arguments: a fixed width (0, the
// default) shares the text width equally and fixes each column's preferred
// width in points; fitting the content (1) leaves it automatic; fitting the
// window (2) gives each column an equal percentage.

#include "platform/word/Range.h"
#include "platform/word/TableFormat.h"

namespace word {

class Tables : public WordObject<Tables> {
public:
    Tables(SessionPtr s, DocumentPtr doc, int a, int b) : WordObject(std::move(s)), doc(std::move(doc)), a(a), b(b) {}
    static const automation::MemberTable<Tables>& members();
    Document* owningDocument() { return doc.get(); }
    std::vector<SpanPtr> list() const;  // the tables overlapping [a, b)
    DocumentPtr doc;
    int a, b;
};

// A table, a row, a column, a cell, or a collection of rows, columns or
// cells: the block of the table it covers. Rows and cells are 1-based.
class TablePart : public WordObject<TablePart> {
public:
    enum class Kind { Table, Row, Column, Cell, Rows, Columns, Cells };
    TablePart(SessionPtr s, DocumentPtr doc, SpanPtr table, Kind kind, int row = 0, int column = 0)
        : WordObject(std::move(s)), doc(std::move(doc)), table(std::move(table)), kind(kind), row(row), column(column) {}
    static const automation::MemberTable<TablePart>& members();
    Document* owningDocument() { return doc.get(); }
    QString className() const override;

    const TableData& data() const;  // raises 5825 when the table is gone
    int index() const;              // the table's place in the document
    TableGrid grid() const { return doc->content.grid(data()); }
    Bounds bounds() const;          // the part's positions
    CellBlock block() const;        // the cells it covers
    DocumentPtr doc;
    SpanPtr table;
    Kind kind;
    int row, column;  // a row's, column's or cell's place; 0 when not given
    // For collections that a range or the selection made: the rows and the
    // cells of each row they cover (lastCell 0: to the row's end).
    int firstRow = 0, lastRow = 0, firstCell = 1, lastCell = 0;
};

Variant makeTables(const TextSpan& span);
Variant makeAllTables(const DocumentPtr& doc);
// The rows, columns or cells that a range or the selection covers (4605
// when it is not in a table).
Variant makeSpanTablePart(const TextSpan& span, TablePart::Kind kind);
// Selection.Sort and Range.Sort with Word's named arguments: the rows of the
// table the span is in (4605 outside a table).
void sortSpan(const TextSpan& span, const Args& a);

}  // namespace word

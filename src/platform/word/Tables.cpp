/*
 * Exposes tables to scripts through a Tables collection over a stretch of the main story and one
 * TablePart class. A TablePart stands for a table, row, column or cell, or a collection of rows,
 * columns or cells, told apart by its kind. A part holds the table's tracked span, looks it up
 * among the document's tables whenever it needs the index, and turns its kind and its row, column
 * or range fields into a CellBlock. Reads go through lookOf; format changes go through changeLook,
 * which reads, changes, stores and touches in that order; structural changes go through the
 * table-editing functions. Arguments are read by fixed position and name, and each member checks
 * the kinds it accepts before doing anything.
 */
#include "platform/word/Tables.h"

#include "platform/word/Application.h"
#include "platform/word/Borders.h"
#include "platform/word/Constants.h"
#include "platform/word/Selection.h"
#include "platform/word/TableEditing.h"
#include "platform/word/Windows.h"

#include <QRegularExpression>
#include <algorithm>

namespace word {

using automation::MemberTable;
using Kind = TablePart::Kind;

namespace {

// WdTableBehavior and WdAutoFitBehavior of Tables.Add and AutoFitBehavior.
enum AutoFit : int { AutoFitFixed = 0, AutoFitContent = 1, AutoFitWindow = 2 };
// WdTableFieldSeparator of ConvertToText.
enum Separator : int { SeparateByParagraphs = 0, SeparateByTabs = 1, SeparateByCommas = 2, SeparateByDefaultListSeparator = 3 };
// The widest a column or row may be made, in points.
constexpr double kLargestMeasure = 1584;

// Raised by the range-based entry points when a range is not in the main story or not in a table.
[[noreturn]] void notInTable() {
    fail(kDocumentProtected, QStringLiteral("Este método o propiedad no está disponible porque el objeto no hace referencia a una tabla."));
}

// For a row the column is passed as 0, and for a column the row is.
Variant part(const TablePart& p, Kind kind, int row, int column) {
    return automation::make<TablePart>(p.session(), p.doc, p.table, kind, row, column);
}

// A collection over a block: rows first..last (0: to the last) and the
// cells first..last of each.
Variant collection(const SessionPtr& s, const DocumentPtr& doc, const SpanPtr& table, Kind kind, int firstRow, int lastRow,
                   int firstCell, int lastCell) {
    // lastRow 0 stands for the table's last row, resolved by block(); lastCell 0 stands for each
    // row's last cell.
    auto p = std::make_shared<TablePart>(s, doc, table, kind);
    p->firstRow = firstRow;
    p->lastRow = lastRow;
    p->firstCell = firstCell;
    p->lastCell = lastCell;
    return Variant(vb::ObjectPtr(p));
}

// A value read over several rows or cells: one value, or Word's mixed value.
Variant uniformNumber(const std::vector<double>& values, bool asSingle) {
    // Nothing to read gives 0. Any two values that differ give kUndefined: heights 12 and 14 read
    // as kUndefined, 12 and 12 as 12. Without asSingle the value is truncated to an integer.
    if (values.empty()) return asSingle ? single(0) : Variant(0);
    for (double v : values)
        if (v != values.front()) return asSingle ? single(kUndefined) : Variant(kUndefined);
    return asSingle ? single(values.front()) : Variant(int(values.front()));
}

double measure(const Variant& v) {
    const double m = vb::toDouble(v);
    // In points, from 0 to kLargestMeasure: 1600 raises out of range.
    if (m < 0 || m > kLargestMeasure) outOfRange();
    return m;
}

// Reads and changes the format of a part's block.
TableLook lookOfPart(const TablePart& p) { return lookOf(p.doc->content, p.data()); }
void changeLook(TablePart& p, const std::function<void(TableLook&, const CellBlock&)>& f) {
    // Checked first, so a document that cannot be edited is left as it was.
    p.doc->checkEditable();
    TableData& t = p.doc->content.tables[p.index()];
    TableLook look = lookOf(p.doc->content, t);
    f(look, p.block());
    storeLook(t, look);
    p.doc->content.touch();
}

std::vector<int> blockRows(const TableLook& look, const CellBlock& b) {
    std::vector<int> out;
    // Rows past the table's end are dropped.
    for (int r = b.firstRow; r <= std::min(b.lastRow, int(look.rows.size())); ++r) out.push_back(r);
    return out;
}

Variant rowsValue(const TablePart& p, bool height) {
    const TableLook look = lookOfPart(p);
    std::vector<double> v;
    for (int r : blockRows(look, p.block())) v.push_back(height ? look.rows[r - 1].height : look.rows[r - 1].heightRule);
    return uniformNumber(v, height);
}

void setRows(TablePart& p, std::optional<double> height, std::optional<int> rule) {
    // The rule is checked before any row changes.
    if (rule && (*rule < RowHeightAuto || *rule > RowHeightExactly)) outOfRange();
    changeLook(p, [&](TableLook& look, const CellBlock& b) {
        for (int r : blockRows(look, b)) {
            RowLook& row = look.rows[r - 1];
            if (height) {
                row.height = *height;
                // A height given to a row of automatic height makes it "at least".
                if (row.heightRule == RowHeightAuto && !rule) row.heightRule = RowHeightAtLeast;
            }
            // A rule given with the height wins: SetHeight 20 with the automatic rule leaves the
            // row automatic at 20 points.
            if (rule) row.heightRule = *rule;
        }
    });
}

enum class CellValue { Width, PreferredWidth, PreferredType };

Variant cellsValue(const TablePart& p, CellValue which) {
    const TableLook look = lookOfPart(p);
    std::vector<double> v;
    for (const auto& [r, k] : blockCells(look, p.block())) {
        const CellLook& cell = look.rows[r - 1].cells[k - 1];
        v.push_back(which == CellValue::Width ? cell.width : which == CellValue::PreferredWidth ? cell.preferredWidth : cell.preferredType);
    }
    // The type reads as an integer, the widths as Single.
    return uniformNumber(v, which != CellValue::PreferredType);
}

void setCells(TablePart& p, CellValue which, double value) {
    // Only the type is range-checked here, to 1..3; widths come in through measure.
    if (which == CellValue::PreferredType && (value < double(PreferredWidthAuto) || value > double(PreferredWidthPoints))) outOfRange();
    changeLook(p, [&](TableLook& look, const CellBlock& b) {
        for (const auto& [r, k] : blockCells(look, b)) {
            CellLook& cell = look.rows[r - 1].cells[k - 1];
            switch (which) {
            case CellValue::Width:
                // Setting a width fixes it in points, so the preferred width follows it.
                cell.width = value;
                cell.preferredType = PreferredWidthPoints;
                cell.preferredWidth = value;
                break;
            case CellValue::PreferredWidth:
                cell.preferredWidth = value;
                // Changing the preferred width moves the width only when it is in points. A
                // percent or automatic preference leaves the width as it was.
                if (cell.preferredType == PreferredWidthPoints) cell.width = value;
                break;
            // Only the type changes; the width and preferred width stay.
            case CellValue::PreferredType: cell.preferredType = int(value); break;
            }
        }
    });
}

// Shares each row's width equally among the block's cells in it.
void distributeWidth(TablePart& p) {
    changeLook(p, [](TableLook& look, const CellBlock& b) {
        for (int r : blockRows(look, b)) {
            auto& cells = look.rows[r - 1].cells;
            const int first = b.firstCell, last = b.lastIn(int(cells.size()));
            // A row in which the block has no cells is skipped.
            if (first > last) continue;
            double total = 0;
            for (int k = first; k <= last; ++k) total += cells[k - 1].width;
            for (int k = first; k <= last; ++k) {
                // The row's total is kept and shared: 100, 50 and 30 become 60 each.
                cells[k - 1].width = total / (last - first + 1);
                cells[k - 1].preferredType = PreferredWidthPoints;
                cells[k - 1].preferredWidth = cells[k - 1].width;
            }
        }
    });
}

// The format a table inserted with a behaviour takes.
void applyAutoFit(TextDocument& c, TableData& t, int behavior) {
    if (behavior < AutoFitFixed || behavior > AutoFitWindow) outOfRange();
    TableLook look = lookOf(c, t);
    const double width = defaultTableWidth(c, t.span->start);
    for (RowLook& row : look.rows)
        for (CellLook& cell : row.cells) {
            // Counted per row, since rows can have different numbers of cells.
            const int n = int(row.cells.size());
            if (behavior == AutoFitWindow) {
                // Fitting the window shares out the text width and 100 percent: four cells of a
                // 468-point width get 117 points and 25 percent each.
                cell.width = width / n;
                cell.preferredType = PreferredWidthPercent;
                cell.preferredWidth = 100.0 / n;
            } else if (behavior == AutoFitContent) {
                // Fitting the content keeps the widths and makes the preference automatic.
                cell.preferredType = PreferredWidthAuto;
                cell.preferredWidth = 0;
            } else {
                // Fixed widths keep each cell's current width as its preferred width in points.
                cell.preferredType = PreferredWidthPoints;
                cell.preferredWidth = cell.width;
            }
        }
    storeLook(t, look);
    c.touch();
}

// The column a sort's FieldNumber names: a number, or a text ending in one
// ("Columna 3"); 0 when it names none.
int sortColumn(const Variant& v) {
    if (v.isEmpty() || v.isNull()) return 0;
    bool isNumber = false;
    const QString text = vb::toText(v).trimmed();
    const int n = text.toInt(&isNumber);
    // A whole number is taken as it is, 0 and negatives included.
    if (isNumber) return n;
    static const QRegularExpression trailing(QStringLiteral("(\\d+)\\s*$"));
    const auto m = trailing.match(text);
    // Otherwise the trailing digits count: "col 12" gives 12, and text without trailing digits
    // gives 0.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Sorts rows first..last (ExcludeHeader leaves the first out) with the
// named arguments of Table.Sort and Selection.Sort.
void sortRows(Document& d, int table, int first, int last, const Args& a, std::size_t caseSensitiveAt) {
    d.checkEditable();
    // ExcludeHeader sits at position 0. The three keys follow at 1-3, 4-6 and 7-9, each as field,
    // type and order.
    const bool excludeHeader = a.has(0, QStringLiteral("ExcludeHeader")) && vb::toBool(a.at(0, QStringLiteral("ExcludeHeader")));
    std::vector<SortKey> keys;
    const char* names[3][3] = {{"FieldNumber", "SortFieldType", "SortOrder"},
                               {"FieldNumber2", "SortFieldType2", "SortOrder2"},
                               {"FieldNumber3", "SortFieldType3", "SortOrder3"}};
    for (int k = 0; k < 3; ++k) {
        const std::size_t at = 1 + std::size_t(k) * 3;
        const QString field = QString::fromLatin1(names[k][0]);
        int column = a.has(at, field) ? sortColumn(a.at(at, field)) : 0;
        // The first key falls back to column 1 when no field is given. The second and third are
        // left out when absent or when they name no column.
        if (k == 0 && !a.has(at, field)) column = 1;
        if (column == 0) continue;
        SortKey key;
        key.column = column;
        const QString type = QString::fromLatin1(names[k][1]), order = QString::fromLatin1(names[k][2]);
        key.type = a.has(at + 1, type) ? vb::toLong(a.at(at + 1, type)) : int(SortAlphanumeric);
        // Only an order of 1 sorts descending.
        key.descending = a.has(at + 2, order) && vb::toLong(a.at(at + 2, order)) == 1;
        if (key.type < SortAlphanumeric || key.type > SortDate) outOfRange();
        keys.push_back(key);
    }
    // CaseSensitive's position depends on the caller: 10 for a table's Sort, 12 for a range's.
    const bool caseSensitive = a.has(caseSensitiveAt, QStringLiteral("CaseSensitive")) && vb::toBool(a.at(caseSensitiveAt, QStringLiteral("CaseSensitive")));
    // Leaving the header out starts one row later: rows 1..5 sort as 2..5.
    sortTableRows(d.content, table, first + (excludeHeader ? 1 : 0), last, keys, caseSensitive);
}

// The separator ConvertToText puts between cells.
QString separatorText(const Args& a) {
    // Without a Separator, cells are joined by tabs.
    if (!a.has(0, QStringLiteral("Separator"))) return QStringLiteral("\t");
    const Variant v = a.at(0, QStringLiteral("Separator"));
    // A string that is not a number gives its first character: ";" gives ";" and "ab" gives "a". A
    // numeric string such as "1" goes on as the number.
    if (v.isString() && !vb::toText(v).isEmpty() && !vb::isNumeric(v)) return vb::toText(v).left(1);
    switch (vb::toLong(v)) {
    case SeparateByParagraphs: return QString(QChar(wd::kParagraphMark));
    case SeparateByTabs: return QStringLiteral("\t");
    case SeparateByCommas:
    // Both commas and the default list separator give a comma.
    case SeparateByDefaultListSeparator: return QStringLiteral(",");
    // Any other number raises out of range.
    default: outOfRange();
    }
}

// Turns a table into text; a selection in it then holds the whole text.
Variant convertToText(TablePart& p, const Args& a) {
    Document& d = *p.doc;
    d.checkEditable();
    const QString separator = separatorText(a);
    const int i = p.index();
    const SpanPtr table = p.table;
    // Found before the conversion, while the table's span still gives its bounds; any overlap
    // within the main story counts.
    bool selected = false;
    if (d.window && d.window->selection) {
        const TextSpan& sel = d.window->selection->target;
        selected = sel.story == d.content.main() && sel.start() < table->end && sel.end() > table->start;
    }
    const Bounds text = convertTableToText(d.content, i, separator);
    if (selected) {
        TextSpan s;
        s.doc = p.doc;
        s.story = d.content.main();
        s.span = s.story->track(text.first, text.second);
        // The selection then holds the whole converted text.
        selectSpan(s);
    }
    return makeRange(p.doc, d.content.main(), text.first, text.second);
}

}  // namespace

// ---- Tables -------------------------------------------------------------------------

Variant makeTables(const TextSpan& span) {
    span.document();
    // Outside the main story the stretch [0, 0) is used, which no table overlaps.
    if (span.story != span.content().main()) return automation::make<Tables>(span.doc->session(), span.doc, 0, 0);
    // An empty range is widened by one character so that a table holding the insertion point still
    // counts: 50..50 becomes 50..51.
    return automation::make<Tables>(span.doc->session(), span.doc, span.start(), std::max(span.end(), span.start() + 1));
}

Variant makeAllTables(const DocumentPtr& doc) {
    // Covers every table of the main story.
    return automation::make<Tables>(doc->session(), doc, 0, doc->content.main()->length());
}

Variant makeSpanTablePart(const TextSpan& span, Kind kind) {
    const TextDocument& c = span.content();
    if (span.story != c.main()) notInTable();
    // The part covers the block the range spans, as blockOf finds it.
    const auto block = blockOf(c, span.start(), span.end());
    if (!block) notInTable();
    return collection(span.doc->session(), span.doc, c.tables[block->table].span, kind, block->firstRow, block->lastRow,
                      block->firstCell, block->lastCell);
}

void sortSpan(const TextSpan& span, const Args& a) {
    Document& d = span.document();
    if (span.story != d.content.main()) notInTable();
    const auto block = blockOf(d.content, span.start(), span.end());
    if (!block) notInTable();
    // CaseSensitive is at position 12 for a range's Sort.
    sortRows(d, block->table, block->firstRow, block->lastRow, a, 12);
}

std::vector<SpanPtr> Tables::list() const {
    doc->checkOpen();
    std::vector<SpanPtr> out;
    for (const TableData& t : doc->content.tables)
        if (t.span->start < b && t.span->end > a) out.push_back(t.span);
    return out;
}

const MemberTable<Tables>& Tables::members() {
    static const auto table = MemberTable<Tables>(QStringLiteral("Tables"))
        .prop(QStringLiteral("Count"), [](Tables& t, const Args&) { return Variant(int(t.list().size())); })
        .method(QStringLiteral("Item"), [](Tables& t, const Args& a) {
            const auto list = t.list();
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Item is 1-based; an index past the list raises missing member.
            if (i < 1 || i > int(list.size())) missingMember();
            return automation::make<TablePart>(t.session(), t.doc, list[i - 1], Kind::Table);
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](Tables& t, const Args& a) {
            const Range* where = automation::as<Range>(a.at(0, QStringLiteral("Range")));
            // The target is checked before editability, so a range elsewhere fails with the insert
            // error first.
            if (!where || where->target.story != t.doc->content.main()) fail(kCommandFailed, QStringLiteral("No se puede insertar una tabla aquí."));
            t.doc->checkEditable();
            const int rows = vb::toLong(a.at(1, QStringLiteral("NumRows"))), cols = vb::toLong(a.at(2, QStringLiteral("NumColumns")));
            // At least one row and from 1 to 63 columns.
            if (rows < 1 || cols < 1 || cols > 63) outOfRange();
            const int behavior = a.has(3, QStringLiteral("DefaultTableBehavior")) ? vb::toLong(a.at(3, QStringLiteral("DefaultTableBehavior"))) : 0;
            if (behavior < 0 || behavior > 1) outOfRange();
            const int autoFit = a.has(4, QStringLiteral("AutoFitBehavior")) ? vb::toLong(a.at(4, QStringLiteral("AutoFitBehavior"))) : int(AutoFitFixed);
            if (autoFit < AutoFitFixed || autoFit > AutoFitWindow) outOfRange();
            const int index = t.doc->content.insertTable(where->target.start(), rows, cols);
            // The auto-fit format is applied to the new table before its part is returned.
            applyAutoFit(t.doc->content, t.doc->content.tables[index], autoFit);
            return automation::make<TablePart>(t.session(), t.doc, t.doc->content.tables[index].span, Kind::Table);
        });
    return table;
}

// ---- parts ------------------------------------------------------------------------------

QString TablePart::className() const {
    switch (kind) {
    case Kind::Table: return QStringLiteral("Table");
    case Kind::Row: return QStringLiteral("Row");
    case Kind::Column: return QStringLiteral("Column");
    case Kind::Cell: return QStringLiteral("Cell");
    case Kind::Rows: return QStringLiteral("Rows");
    case Kind::Columns: return QStringLiteral("Columns");
    case Kind::Cells: return QStringLiteral("Cells");
    }
    // Reached only for a kind outside the switch.
    return QStringLiteral("Table");
}

// Goes through index(), so a part of a deleted table raises object deleted.
const TableData& TablePart::data() const { return doc->content.tables[index()]; }

int TablePart::index() const {
    doc->checkOpen();
    const auto& tables = doc->content.tables;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].span == table) return int(i);
    // No table holds the span any more.
    objectDeleted();
}

Bounds TablePart::bounds() const {
    const TableGrid g = grid();
    switch (kind) {
    case Kind::Row:
        if (row < 1 || row > int(g.rows.size())) missingMember();
        // A row's bounds include its end mark.
        return g.rows[row - 1].whole();
    case Kind::Cell: {
        if (row < 1 || row > int(g.rows.size())) missingMember();
        const auto& cells = g.rows[row - 1].cells;
        if (column < 1 || column > int(cells.size())) missingMember();
        return cells[column - 1];
    }
    // Every other kind, columns and collections among them, covers the whole table.
    default: return {table->start, table->end};
    }
}

CellBlock TablePart::block() const {
    CellBlock b;
    b.table = index();
    // The row count comes from cellsPerRow.
    const int rows = int(doc->content.tables[b.table].cellsPerRow.size());
    switch (kind) {
    // A table is whole rows, first to last.
    case Kind::Table: b.lastRow = rows; break;
    case Kind::Row: b.firstRow = b.lastRow = row; break;
    case Kind::Column:
        b.lastRow = rows;
        // A column is that cell number in every row; rows with fewer cells contribute none.
        b.firstCell = b.lastCell = column;
        break;
    case Kind::Cell:
        b.firstRow = b.lastRow = row;
        b.firstCell = b.lastCell = column;
        break;
    default:
        // Collections clamp their rows to the table, and lastRow 0 reaches the last row.
        b.firstRow = std::max(1, firstRow);
        b.lastRow = lastRow == 0 ? rows : std::min(lastRow, rows);
        b.firstCell = firstCell;
        b.lastCell = lastCell;
        break;
    }
    return b;
}

const MemberTable<TablePart>& TablePart::members() {
    static const MemberTable<TablePart> table = [] {
        MemberTable<TablePart> t(QStringLiteral("Table"));
        auto only = [](const TablePart& p, std::initializer_list<Kind> kinds) {
            // Any kind not in the list raises member not supported.
            if (std::find(kinds.begin(), kinds.end(), p.kind) == kinds.end()) vb::raise(vb::kMemberNotSupported);
        };
        t.prop(QStringLiteral("Range"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Table, Kind::Row, Kind::Cell});
            const Bounds b = p.bounds();
            return makeRange(p.doc, p.doc->content.main(), b.first, b.second);
        });
        t.method(QStringLiteral("Select"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Table, Kind::Row, Kind::Cell, Kind::Column});
            // A column selects the whole table, since bounds gives that for every kind except a
            // row and a cell.
            Bounds b = p.bounds();
            // A cell is selected without its end mark.
            if (p.kind == Kind::Cell) b.second -= 1;
            TextSpan s;
            s.doc = p.doc;
            s.story = p.doc->content.main();
            s.span = s.story->track(b.first, b.second);
            selectSpan(s);
            return Variant();
        });
        t.method(QStringLiteral("Rows"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Table});
            // A collection of every row, as whole rows.
            return collectionOrItem(collection(p.session(), p.doc, p.table, Kind::Rows, 1, 0, 1, 0), a);
        });
        t.method(QStringLiteral("Columns"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Table});
            return collectionOrItem(collection(p.session(), p.doc, p.table, Kind::Columns, 1, 0, 1, 0), a);
        });
        t.method(QStringLiteral("Cells"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Row, Kind::Column});
            // A row's cells are its own; a column's cells are that cell number in each row.
            const Variant cells = p.kind == Kind::Row ? collection(p.session(), p.doc, p.table, Kind::Cells, p.row, p.row, 1, 0)
                                                      : collection(p.session(), p.doc, p.table, Kind::Cells, 1, 0, p.column, p.column);
            return collectionOrItem(cells, a);
        });
        t.method(QStringLiteral("Cell"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Table});
            const int r = vb::toLong(a.at(0, QStringLiteral("Row"))), c = vb::toLong(a.at(1, QStringLiteral("Column")));
            Variant cell = part(p, Kind::Cell, r, c);
            automation::as<TablePart>(cell)->bounds();  // 5941 when there is no such cell
            return cell;
        });
        t.prop(QStringLiteral("Count"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Rows, Kind::Columns, Kind::Cells});
            const CellBlock b = p.block();
            // Rows are counted from their block and never below 0.
            if (p.kind == Kind::Rows) return Variant(std::max(0, b.lastRow - b.firstRow + 1));
            // Columns that reach to the end are counted from the grid's column count: 5 columns
            // starting at 2 give 4.
            if (p.kind == Kind::Columns) return Variant(b.lastCell == 0 ? p.grid().columns() - b.firstCell + 1 : b.lastCell - b.firstCell + 1);
            // Only cells that rows actually hold are counted: column 3 of rows with 3, 2 and 3
            // cells has 2.
            return Variant(int(blockCells(lookOfPart(p), b).size()));
        });
        t.method(QStringLiteral("Item"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Rows, Kind::Columns, Kind::Cells});
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Bounded by the same Count the collection reports.
            const int n = vb::toLong(p.self().get(QStringLiteral("Count")));
            if (i < 1 || i > n) missingMember();
            const CellBlock b = p.block();
            if (p.kind == Kind::Rows) return part(p, Kind::Row, b.firstRow + i - 1, 0);
            if (p.kind == Kind::Columns) return part(p, Kind::Column, 0, b.firstCell + i - 1);
            const auto cells = blockCells(lookOfPart(p), b);
            // The i-th cell in row-by-row order.
            return part(p, Kind::Cell, cells[i - 1].first, cells[i - 1].second);
        });
        t.defaultMember(QStringLiteral("Item"));
        t.prop(QStringLiteral("First"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Rows, Kind::Columns, Kind::Cells});
            return p.self().get(QStringLiteral("Item"), 1);
        });
        t.prop(QStringLiteral("Last"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Rows, Kind::Columns, Kind::Cells});
            // The item at Count, so an empty collection raises missing member.
            return p.self().get(QStringLiteral("Item"), vb::toLong(p.self().get(QStringLiteral("Count"))));
        });
        t.prop(QStringLiteral("Index"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Row, Kind::Column});
            return Variant(p.kind == Kind::Row ? p.row : p.column);
        });
        t.prop(QStringLiteral("RowIndex"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Cell});
            return Variant(p.row);
        });
        t.prop(QStringLiteral("ColumnIndex"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Cell});
            return Variant(p.column);
        });
        t.change(QStringLiteral("Delete"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Table, Kind::Row, Kind::Rows});
            p.doc->checkEditable();
            if (p.kind == Kind::Table) {
                const Bounds b = p.bounds();
                // The whole table goes with its span.
                p.doc->content.edit(p.doc->content.main(), b.first, b.second, QString());
            } else {
                const CellBlock b = p.block();
                // Deleting all rows this way deletes the table too.
                deleteTableRows(p.doc->content, b.table, b.firstRow, b.lastRow);
            }
            return Variant();
        });

        // ---- borders and shading -------------------------------------------------------
        t.prop(QStringLiteral("Borders"), [](TablePart& p, const Args&) {
            // Called so that a part of a deleted table raises at once.
            p.index();
            // The lambda holds a copy of the part and works the block out afresh each time it is
            // called.
            const TablePart copy = p;
            return makeBorders(p.session(), cellBorders(p.doc, p.table, [copy](int) { return copy.block(); }));
        });
        t.prop(QStringLiteral("Shading"), [](TablePart& p, const Args&) {
            p.index();
            const TablePart copy = p;
            return makeShading(p.session(), cellBorders(p.doc, p.table, [copy](int) { return copy.block(); }));
        });

        // ---- rows: heights ----------------------------------------------------------------
        t.prop(QStringLiteral("Height"),
               [only](TablePart& p, const Args&) {
                   // A cell's height is its row's height.
                   only(p, {Kind::Row, Kind::Rows, Kind::Cell, Kind::Cells});
                   return rowsValue(p, true);
               },
               [only](TablePart& p, const Args&, const Variant& v) {
                   only(p, {Kind::Row, Kind::Rows, Kind::Cell, Kind::Cells});
                   // Heights come through measure, so they run from 0 to 1584 points.
                   setRows(p, measure(v), std::nullopt);
               });
        t.prop(QStringLiteral("HeightRule"),
               [only](TablePart& p, const Args&) {
                   only(p, {Kind::Row, Kind::Rows, Kind::Cell, Kind::Cells});
                   return rowsValue(p, false);
               },
               [only](TablePart& p, const Args&, const Variant& v) {
                   only(p, {Kind::Row, Kind::Rows, Kind::Cell, Kind::Cells});
                   setRows(p, std::nullopt, vb::toLong(v));
               });
        t.change(QStringLiteral("SetHeight"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Row, Kind::Rows, Kind::Cell, Kind::Cells});
            // Both the height and the rule are given.
            setRows(p, measure(a.at(0, QStringLiteral("RowHeight"))), vb::toLong(a.at(1, QStringLiteral("HeightRule"))));
            return Variant();
        });
        t.change(QStringLiteral("Add"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Rows});
            p.doc->checkEditable();
            int before = 0;
            if (a.has(0, QStringLiteral("BeforeRow"))) {
                const TablePart* row = automation::as<TablePart>(a.at(0, QStringLiteral("BeforeRow")));
                // BeforeRow must be a row of this same table.
                if (!row || row->kind != Kind::Row || row->table != p.table) vb::raise(vb::kTypeMismatch);
                // Without BeforeRow, 0 appends after the last row.
                before = row->row;
            }
            const int added = addTableRow(p.doc->content, p.index(), before);
            // The new row's number comes from addTableRow.
            return part(p, Kind::Row, added, 0);
        });
        t.change(QStringLiteral("ConvertToText"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Table, Kind::Rows});
            const CellBlock b = p.block();
            // Rows convert only when they are every row of the table.
            if (p.kind == Kind::Rows && (b.firstRow != 1 || b.lastRow != int(p.grid().rows.size())))
                fail(kCommandFailed, QStringLiteral("Solo se puede convertir en texto la tabla completa."));
            return convertToText(p, a);
        });

        // ---- columns and cells: widths ----------------------------------------------------------
        const struct {
            const char* name;
            CellValue value;
        } widths[] = {{"Width", CellValue::Width}, {"PreferredWidth", CellValue::PreferredWidth}, {"PreferredWidthType", CellValue::PreferredType}};
        // Width, PreferredWidth and PreferredWidthType each get a getter and setter, picked by the
        // captured value.
        for (const auto& w : widths) {
            const CellValue value = w.value;
            t.prop(QString::fromLatin1(w.name),
                   [only, value](TablePart& p, const Args&) {
                       only(p, {Kind::Column, Kind::Columns, Kind::Cell, Kind::Cells});
                       return cellsValue(p, value);
                   },
                   [only, value](TablePart& p, const Args&, const Variant& v) {
                       only(p, {Kind::Column, Kind::Columns, Kind::Cell, Kind::Cells});
                       // The type is taken as an integer without measure's range check; widths go
                       // through measure.
                       setCells(p, value, value == CellValue::PreferredType ? double(vb::toLong(v)) : measure(v));
                   });
        }
        t.change(QStringLiteral("SetWidth"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Column, Kind::Columns, Kind::Cell, Kind::Cells});
            setCells(p, CellValue::Width, measure(a.at(0, QStringLiteral("ColumnWidth"))));
            return Variant();
        });
        t.change(QStringLiteral("DistributeWidth"), [only](TablePart& p, const Args&) {
            // Shares the width out within each row of the block.
            only(p, {Kind::Columns, Kind::Cells});
            distributeWidth(p);
            return Variant();
        });

        // ---- merging and splitting --------------------------------------------------------------
        t.change(QStringLiteral("Merge"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Cell, Kind::Cells});
            p.doc->checkEditable();
            CellBlock b = p.block();
            if (p.kind == Kind::Cell) {
                const TablePart* to = automation::as<TablePart>(a.at(0, QStringLiteral("MergeTo")));
                // MergeTo must be a cell of this same table; the block then spans both cells.
                if (!to || to->kind != Kind::Cell || to->table != p.table) vb::raise(vb::kTypeMismatch);
                b.firstRow = std::min(p.row, to->row);
                b.lastRow = std::max(p.row, to->row);
                b.firstCell = std::min(p.column, to->column);
                b.lastCell = std::max(p.column, to->column);
            }
            // Only cells within one row merge.
            if (b.firstRow != b.lastRow)
                fail(kCommandFailed, QStringLiteral("Solo se pueden combinar celdas de una misma fila."));
            const int cells = int(p.grid().rows[b.firstRow - 1].cells.size());
            // lastIn brings lastCell within the row's cells, so a block reaching to the row's end
            // merges through its last cell.
            mergeCells(p.doc->content, b.table, b.firstRow, b.firstCell, b.lastIn(cells));
            return Variant();
        });
        t.change(QStringLiteral("Split"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Cell, Kind::Cells});
            p.doc->checkEditable();
            const int rows = a.has(0, QStringLiteral("NumRows")) ? vb::toLong(a.at(0, QStringLiteral("NumRows"))) : 1;
            const int columns = a.has(1, QStringLiteral("NumColumns")) ? vb::toLong(a.at(1, QStringLiteral("NumColumns"))) : 2;
            // 0 rows or columns, or more than 63 columns, raise out of range; one column leaves
            // each cell as it is.
            if (rows < 1 || columns < 1 || columns > 63) outOfRange();
            if (rows != 1) fail(kCommandFailed, QStringLiteral("Solo se pueden dividir las celdas en columnas."));
            CellBlock b = p.block();
            if (p.kind == Kind::Cells && a.has(2, QStringLiteral("MergeBeforeSplit")) && vb::toBool(a.at(2, QStringLiteral("MergeBeforeSplit")))) {
                if (b.firstRow != b.lastRow) fail(kCommandFailed, QStringLiteral("Solo se pueden combinar celdas de una misma fila."));
                const int cells = int(p.grid().rows[b.firstRow - 1].cells.size());
                mergeCells(p.doc->content, b.table, b.firstRow, b.firstCell, b.lastIn(cells));
                // After the merge one cell is left, and that one is split.
                b.lastCell = b.firstCell;
            }
            // Later cells first, so the earlier ones keep their places.
            auto cells = blockCells(lookOf(p.doc->content, p.doc->content.tables[b.table]), b);
            std::reverse(cells.begin(), cells.end());
            for (const auto& [r, k] : cells) splitCell(p.doc->content, b.table, r, k, columns);
            return Variant();
        });

        // ---- the table ----------------------------------------------------------------------------------
        t.change(QStringLiteral("Sort"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Table});
            // Sorts every row of the table, with CaseSensitive at position 10.
            sortRows(*p.doc, p.index(), 1, int(p.grid().rows.size()), a, 10);
            return Variant();
        });
        t.change(QStringLiteral("AutoFitBehavior"), [only](TablePart& p, const Args& a) {
            only(p, {Kind::Table});
            p.doc->checkEditable();
            // applyAutoFit checks the behaviour's range.
            applyAutoFit(p.doc->content, p.doc->content.tables[p.index()], vb::toLong(a.at(0, QStringLiteral("Behavior"))));
            return Variant();
        });
        t.prop(QStringLiteral("Uniform"), [only](TablePart& p, const Args&) {
            only(p, {Kind::Table});
            const auto& cells = p.data().cellsPerRow;
            // True when every row has as many cells as the first; a table without rows reads as
            // true.
            return wordBool(std::all_of(cells.begin(), cells.end(), [&](int n) { return n == cells.front(); }));
        });
        // Always 1.
        t.prop(QStringLiteral("NestingLevel"), [](TablePart&, const Args&) { return Variant(1); });
        t.prop(QStringLiteral("Application"), [](TablePart& p, const Args&) { return p.app().self(); });
        return t;
    }();
    return table;
}

}  // namespace word

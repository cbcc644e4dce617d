// Look-ups and positions: VLOOKUP, HLOOKUP, MATCH, LOOKUP, INDEX, CHOOSE,
// ROW, ROWS, COLUMN, COLUMNS. An exact look-up takes the first value equal to
// the key (a text key with "*", "?" and "~" as wildcards); an approximate one
// halves the range, taken to be sorted, as the application does, so on
// unsorted data it gives what the application gives rather than what a scan
// in order would find.
#include "platform/excel/FormulaFunctions.h"

#include "runtime/Error.h"

namespace excel::formula::fn {

namespace {

// The non-empty values of one row or column, with their positions (from 0)
// in it: blank cells take no part in a look-up. A block over whole columns
// ends in a run of one value (its repeated row), kept as one run.
struct Entry {
    int index;
    Variant value;
};
struct Line {
    std::vector<Entry> entries;
    Variant runValue;
    int runIndex = 0, runCount = 0;  // positions runIndex … runIndex + runCount - 1

    int size() const { return static_cast<int>(entries.size()) + runCount; }
    const Variant& valueAt(int j) const {
        return j < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(j)].value : runValue;
    }
    int indexAt(int j) const {
        const int e = static_cast<int>(entries.size());
        return j < e ? entries[static_cast<std::size_t>(j)].index : runIndex + (j - e);
    }
};

// The entries of a line of a reference: its first column (down) or first row
// (across), from a given offset.
Line lineOf(const Val& v, bool down, int offset = 0) {
    Line out;
    if (v.isArray()) {
        const Matrix& m = *v.matrix;
        const int count = down ? m.storedRows() : m.cols;
        for (int i = 0; i < count; ++i) {
            const Variant& x = down ? m.at(i, offset) : m.at(offset, i);
            if (!x.isEmpty()) out.entries.push_back({i, x});
        }
        if (down && count < m.rows && !m.at(count, offset).isEmpty()) {
            out.runValue = m.at(count, offset);
            out.runIndex = count;
            out.runCount = m.rows - count;
        }
        return out;
    }
    Area line = v.area;
    if (down) line.col1 = line.col2 = v.area.col1 + offset;
    else line.row1 = line.row2 = v.area.row1 + offset;
    v.sheet->forEachValue(line, [&](int r, int c, const Variant& x) {
        if (!x.isEmpty()) out.entries.push_back({down ? r - v.area.row1 : c - v.area.col1, x});
    });
    return out;
}

// Values of different kinds (numbers, texts, logical values) and error values
// cannot be compared with the key.
bool comparable(const Variant& v, const Variant& key) {
    return !v.isError() && Evaluator::rank(v) == Evaluator::rank(key);
}

// The first entry equal to the key (a text key with wildcards); -1 when none.
int exactSearch(const Line& line, const Variant& key) {
    const WildcardPattern pattern = key.isString() ? WildcardPattern(key.string()) : WildcardPattern();
    auto equal = [&](const Variant& v) {
        if (!comparable(v, key)) return false;
        return key.isString() ? pattern.matches(v.string()) : Evaluator::compare(v, key) == 0;
    };
    for (const Entry& x : line.entries)
        if (equal(x.value)) return x.index;
    if (line.runCount > 0 && equal(line.runValue)) return line.runIndex;
    return -1;
}

// Halving search of a line taken to be sorted (descending: sorted from the
// largest): the last entry not past the key; -1 when even the first is.
// Where the middle entry cannot be compared, the nearest one below it that
// can stands in, else the nearest above. A run of values that cannot be
// compared is passed over at once.
int halvingSearch(const Line& line, const Variant& key, bool descending) {
    const int listed = static_cast<int>(line.entries.size());
    const bool runComparable = line.runCount > 0 && comparable(line.runValue, key);
    int lo = 0, hi = line.size() - 1, found = -1;
    auto canCompare = [&](int j) { return comparable(line.valueAt(j), key); };
    auto notPast = [&](int j) {
        const int c = Evaluator::compare(line.valueAt(j), key);
        return descending ? c >= 0 : c <= 0;
    };
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        int j = mid;
        while (j >= lo && !canCompare(j)) j = j >= listed && !runComparable ? listed - 1 : j - 1;
        if (j >= lo) {
            if (notPast(j)) {
                found = j;
                lo = j + 1;
            } else {
                hi = j - 1;
            }
            continue;
        }
        j = mid + 1;
        while (j <= hi && !canCompare(j)) j = j >= listed && !runComparable ? hi + 1 : j + 1;
        if (j > hi || !notPast(j)) break;  // nothing below j can be compared
        found = j;
        lo = j + 1;
    }
    return found < 0 ? -1 : line.indexAt(found);
}

int heightOf(const Val& v) { return v.isArray() ? v.matrix->rows : v.isRef() ? v.area.rows() : 1; }
int widthOf(const Val& v) { return v.isArray() ? v.matrix->cols : v.isRef() ? v.area.columns() : 1; }

// The key of a look-up; an empty cell as the key finds nothing (#N/A), as
// the look-up of a row not yet filled in shows.
Variant keyOf(Evaluator& e, const Node& arg) {
    const Variant key = e.scalar(e.eval(arg));
    Evaluator::check(key);
    if (key.isEmpty()) throw ErrorValue{vb::kErrNA};
    return key;
}

// VLOOKUP and HLOOKUP: key, table, column (row) number[, approximate].
Val tableLookup(Evaluator& e, const Node& n, bool vertical) {
    const Variant key = keyOf(e, *n.kids[0]);
    // The table: a range, or an array constant ({1,"a";2,"b"}).
    Val table = e.eval(*n.kids[1]);
    if (!table.isRef() && !table.isArray()) throw ErrorValue{vb::kErrValue};
    const int index = wholeNumberOf(e, *n.kids[2]);
    bool approximate = true;
    if (n.kids.size() == 4 && n.kids[3]->kind != Node::Missing) approximate = Evaluator::toBool(e.scalar(e.eval(*n.kids[3])));
    if (index < 1) throw ErrorValue{vb::kErrValue};
    if (index > (vertical ? widthOf(table) : heightOf(table))) throw ErrorValue{vb::kErrRef};
    const Line line = lineOf(table, vertical);
    const int found = approximate ? halvingSearch(line, key, false) : exactSearch(line, key);
    if (found < 0) throw ErrorValue{vb::kErrNA};
    const int row = vertical ? found : index - 1, col = vertical ? index - 1 : found;
    if (table.isArray()) return value(table.matrix->at(row, col));
    return value(table.sheet->cellValue(table.area.row1 + row, table.area.col1 + col));
}

// The value at a position of a result line: a reference reaches beyond its
// own end along its direction, as the application's does.
Variant resultAt(const Val& v, int index) {
    if (v.isArray()) {
        const Matrix& m = *v.matrix;
        if (index >= m.count()) return Variant::error(vb::kErrNA);
        return m.at(index / m.cols, index % m.cols);
    }
    if (!v.isRef()) return index == 0 ? v.scalar : Variant::error(vb::kErrNA);
    const Area& a = v.area;
    if (a.rows() == 1 && a.columns() > 1) {
        if (a.col1 + index > kMaxColumns) return Variant::error(vb::kErrNA);
        return v.sheet->cellValue(a.row1, a.col1 + index);
    }
    if (a.row1 + index > kMaxRows) return Variant::error(vb::kErrNA);
    return v.sheet->cellValue(a.row1 + index, a.col1);
}

}  // namespace

Val verticalLookup(Evaluator& e, const Node& n) { return tableLookup(e, n, true); }
Val horizontalLookup(Evaluator& e, const Node& n) { return tableLookup(e, n, false); }

Val matchPosition(Evaluator& e, const Node& n) {
    const Variant key = keyOf(e, *n.kids[0]);
    // One row or column of cells, or of an array constant.
    Val r = e.eval(*n.kids[1]);
    if ((!r.isRef() && !r.isArray()) || (heightOf(r) > 1 && widthOf(r) > 1)) throw ErrorValue{vb::kErrNA};
    const int type = n.kids.size() == 3 && n.kids[2]->kind != Node::Missing ? wholeNumberOf(e, *n.kids[2]) : 1;
    const Line line = lineOf(r, heightOf(r) > 1);
    const int found = type == 0 ? exactSearch(line, key) : halvingSearch(line, key, type < 0);
    if (found < 0) throw ErrorValue{vb::kErrNA};
    return num(found + 1);
}

// LOOKUP: vector form (key, line searched, line of results) and array form
// (key, block: the first row or column searched, the last one read), both
// approximate. Its lines take arrays: LOOKUP(2,1/(A1:A9<>""),A1:A9) reads
// the last non-empty cell.
Val lookupVector(Evaluator& e, const Node& n) {
    const Variant key = keyOf(e, *n.kids[0]);
    const Val searched = e.evalArray(*n.kids[1]);
    if (!searched.isRef() && !searched.isArray()) throw ErrorValue{vb::kErrNA};
    const int rows = heightOf(searched), cols = widthOf(searched);
    const bool down = rows >= cols;
    const int found = halvingSearch(lineOf(searched, down), key, false);
    if (found < 0) throw ErrorValue{vb::kErrNA};
    if (n.kids.size() == 3) {
        const Val results = e.evalArray(*n.kids[2]);
        return value(resultAt(results, found));
    }
    if (searched.isArray()) return value(down ? searched.matrix->at(found, cols - 1) : searched.matrix->at(rows - 1, found));
    const Area& a = searched.area;
    return value(down ? searched.sheet->cellValue(a.row1 + found, a.col2) : searched.sheet->cellValue(a.row2, a.col1 + found));
}

// INDEX(range, row[, column[, area]]): row 0 gives the whole column,
// column 0 the whole row (summed, counted … by the function around it); of a
// range or array of several rows and columns, a row alone gives that whole
// row. Of one row or column, the one number is the place along it. Its
// range takes arrays, and a union of references, of which the area number
// picks one (the first when it is left out).
Val indexOf(Evaluator& e, const Node& n) {
    const auto& a = n.kids;
    Val r = e.evalArray(*a[0]);
    const int areaNumber = a.size() == 4 && a[3]->kind != Node::Missing ? wholeNumberOf(e, *a[3]) : 1;
    const std::size_t areas = r.isSeveral() ? r.areas->size() : 1;
    if (r.isSeveral() && !r.isUnion()) throw ErrorValue{vb::kErrValue};  // a span of sheets
    if (areaNumber < 1) throw ErrorValue{vb::kErrValue};
    if (static_cast<std::size_t>(areaNumber) > areas) throw ErrorValue{vb::kErrRef};
    if (r.isSeveral()) {
        const auto& area = (*r.areas)[static_cast<std::size_t>(areaNumber - 1)];
        r = referenceTo(area.first, area.second);
    }
    if (!r.isRef() && !r.isArray()) {
        // A single value is a block of one cell.
        Evaluator::check(r.scalar);
        r = block(std::make_shared<const Matrix>(Evaluator::matrixOf(r)));
    }
    const int height = heightOf(r), width = widthOf(r);
    int row = wholeNumberOf(e, *a[1]);
    int col = a.size() >= 3 ? wholeNumberOf(e, *a[2]) : 1;
    if (a.size() == 2 && height == 1) {
        col = row;
        row = 1;
    } else if (a.size() == 2 && width > 1) {
        col = 0;
    }
    if (row < 0 || col < 0) throw ErrorValue{vb::kErrValue};
    if (row > height || col > width) throw ErrorValue{vb::kErrRef};
    const int r1 = row == 0 ? 0 : row - 1, r2 = row == 0 ? height - 1 : row - 1;
    const int c1 = col == 0 ? 0 : col - 1, c2 = col == 0 ? width - 1 : col - 1;
    if (r.isRef()) return referenceTo(r.sheet, {r.area.row1 + r1, r.area.col1 + c1, r.area.row1 + r2, r.area.col1 + c2});
    auto part = std::make_shared<Matrix>(r.matrix->part(r1, r2, c1, c2));
    if (part->count() == 1) return value(part->at(0, 0));
    return block(std::move(part));
}

// CHOOSE(n, value1, value2 …): only the chosen argument is computed, and a
// reference stays a reference.
Val choose(Evaluator& e, const Node& n) {
    const int k = wholeNumberOf(e, *n.kids[0]);
    if (k < 1 || k >= static_cast<int>(n.kids.size())) throw ErrorValue{vb::kErrValue};
    const Node& chosen = *n.kids[static_cast<std::size_t>(k)];
    if (chosen.kind == Node::Missing) return num(0);
    return e.eval(chosen);
}

namespace {

// The reference argument of ROW and COLUMN; the formula's own cell when
// left out.
std::optional<Area> areaArgument(Evaluator& e, const Node& n) {
    if (n.kids.empty() || n.kids[0]->kind == Node::Missing) return std::nullopt;
    const Val v = e.eval(*n.kids[0]);
    if (!v.isRef()) throw ErrorValue{vb::kErrValue};
    return v.area;
}

}  // namespace

// ROW and COLUMN: the first row (column) of a reference; inside an array
// argument, every row (column) of it, as in SUMPRODUCT(--(MOD(ROW(A1:A9),2)=0)).
Val rowOf(Evaluator& e, const Node& n) {
    const auto a = areaArgument(e, n);
    if (!a) return num(e.row());
    if (!e.callerTakesArray() || a->rows() == 1) return num(a->row1);
    auto rows = std::make_shared<Matrix>();
    rows->rows = a->rows();
    rows->cols = 1;
    for (int r = a->row1; r <= a->row2; ++r) rows->cells.emplace_back(double(r));
    return block(std::move(rows));
}

Val columnOf(Evaluator& e, const Node& n) {
    const auto a = areaArgument(e, n);
    if (!a) return num(e.column());
    if (!e.callerTakesArray() || a->columns() == 1) return num(a->col1);
    auto columns = std::make_shared<Matrix>();
    columns->rows = 1;
    columns->cols = a->columns();
    for (int c = a->col1; c <= a->col2; ++c) columns->cells.emplace_back(double(c));
    return block(std::move(columns));
}

namespace {

// The argument of ROWS and COLUMNS: a reference or an array; several areas
// have no one height or width.
Val rowsAndColumnsOf(Evaluator& e, const Node& arg) {
    Val v = e.evalArray(arg);
    if (v.isSeveral()) throw ErrorValue{vb::kErrValue};
    return v;
}

}  // namespace

Val rowsOf(Evaluator& e, const Node& n) { return num(heightOf(rowsAndColumnsOf(e, *n.kids[0]))); }
Val columnsOf(Evaluator& e, const Node& n) { return num(widthOf(rowsAndColumnsOf(e, *n.kids[0]))); }

}  // namespace excel::formula::fn

/*
 * Sorts the rows of a worksheet area by up to several key columns and gives scripts three ways to
 * do it. `sortRows` does the work: it reads every key value first, computes a stable order, then
 * copies each row's cells into place, adjusting formulas for the row they move to. `SortObject`
 * and `SortFields` keep their settings in the sheet's shared `sortState`. A script sets them
 * through `SetRange`, `SortFields.Add`, `Header` and so on, and only `Apply` then sorts.
 * `Range.Sort` builds its fields from its own arguments and sorts at once, without touching
 * `sortState`.
 */
#include "platform/excel/Sort.h"

#include "platform/excel/Application.h"
#include "platform/excel/Formula.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeMembers.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace excel {

using automation::MemberTable;

namespace {

// Rank of a value in an ascending sort: numbers, texts, logical values,
// errors; blanks are placed apart.
int rankOf(const Variant& v) {
    // A logical value may also report itself numeric, so it is excluded here; otherwise True and
    // False would sort among the numbers.
    if (v.isNumeric() && !v.isBoolean()) return 0;
    if (v.isString()) return 1;
    if (v.isBoolean()) return 2;
    return 3;
}

// An empty text counts as blank just like an Empty value, so cells holding "" also go to the end.
bool blank(const Variant& v) { return v.isEmpty() || (v.isString() && v.string().isEmpty()); }

// The Spanish collation, made once per letter-case rule: accents and case
// tell apart only texts that are otherwise equal, "ñ" comes after "n".
QCollator makeCollator(bool matchCase) {
    QCollator c(QLocale(QLocale::Spanish, QLocale::Mexico));
    c.setCaseSensitivity(matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    c.setNumericMode(false);
    return c;
}

// Both collators are built once, on first use, and shared by every later sort.
const QCollator& spanishCollator(bool matchCase) {
    static const QCollator ignoringCase = makeCollator(false);
    static const QCollator matchingCase = makeCollator(true);
    return matchCase ? matchingCase : ignoringCase;
}

// The guess of Header 0: a first row of texts over a second row with a number.
bool looksLikeHeader(Worksheet& sheet, const Area& area) {
    // Every first-row value must be text, and at least one second-row value must be a number. For
    // example, "Name","Age" over "Ana",30 is a header. A one-row area is never taken for a header.
    bool texts = true, number = false;
    for (int c = area.col1; c <= area.col2; ++c) {
        texts = texts && sheet.value(area.row1, c).isString();
        number = number || (area.rows() > 1 && sheet.value(area.row1 + 1, c).isNumeric());
    }
    return texts && number;
}

}  // namespace

void sortRows(Worksheet& sheet, const Area& area, const std::vector<SortField>& fields, bool matchCase) {
    // Sorts with no fields, or over more than two million cells, are refused before any value is
    // read.
    if (fields.empty() || area.count() > 2000000) refuse(QStringLiteral("La referencia de ordenación no es válida."));
    const QCollator& collator = spanishCollator(matchCase);
    const int n = area.rows();
    // Keys of every row, read before anything moves.
    std::vector<std::vector<Variant>> keys(n);
    for (const SortField& f : fields) {
        const int col = f.key.col1;
        // Only the first column of each key range is used, and it must lie inside the sorted area.
        if (col < area.col1 || col > area.col2) refuse(QStringLiteral("La referencia de ordenación no es válida."));
        // `keys[i][k]` holds row i's value for field k.
        for (int i = 0; i < n; ++i) keys[i].push_back(sheet.value(area.row1 + i, col));
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rows that tie on every key keep their original relative order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const Variant& x = keys[a][k];
            const Variant& y = keys[b][k];
            const bool bx = blank(x), by = blank(y);
            if (bx || by) {
                if (bx == by) continue;
                // Blanks are tested before the sort direction is applied, so they stay last even
                // in a descending sort.
                return by;  // blanks last in either order
            }
            int c;
            const int rx = rankOf(x), ry = rankOf(y);
            // Values of different kinds order by rank. Descending order reverses this too, so
            // texts come before numbers when sorting descending.
            if (rx != ry) c = rx < ry ? -1 : 1;
            else if (rx == 0) c = x.number() < y.number() ? -1 : x.number() > y.number() ? 1 : 0;
            else if (rx == 1) c = collator.compare(x.string(), y.string());
            else if (rx == 2) c = int(x.boolValue() ? 0 : 1) - int(y.boolValue() ? 0 : 1);  // False before True
            else c = 0;
            // A tie on this key falls through to the next field.
            if (c == 0) continue;
            // Order 2 is descending. For example, with x=5 and y=3, c is 1, so the comparator
            // returns true and 5 goes first.
            return fields[k].order == 2 ? c > 0 : c < 0;
        }
        // All keys are equal, so a is not placed before b.
        return false;
    });
    // Move the rows' cells; formulas keep pointing at the same relative cells.
    // Every row is read and its formulas moved before a cell is written.
    std::vector<std::vector<Cell>> rows(n);
    for (int i = 0; i < n; ++i) {
        const int from = order[i];
        for (int c = area.col1; c <= area.col2; ++c) {
            // A missing cell becomes a default Cell, so an empty source row also empties its
            // target.
            const Cell* cell = sheet.cell(area.row1 + from, c);
            rows[i].push_back(cell ? *cell : Cell());
            Cell& moved = rows[i].back();
            // A formula moved from row 5 to row 2 has its relative references shifted up by three
            // rows; rows that stay put are left unchanged.
            if (moved.hasFormula() && from != i) moved.formula = movedFormula(moved.formula, area.row1 + from, c, area.row1 + i, c);
        }
    }
    for (int i = 0; i < n; ++i)
        for (int c = area.col1; c <= area.col2; ++c) sheet.cells.at(area.row1 + i, c) = std::move(rows[i][c - area.col1]);
    sheet.cells.compact();
    // The sort is counted as a change to the workbook, unlike the `sortState` settings.
    markChanged(sheet.book);
}

Workbook* SortObject::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<SortObject>& SortObject::members() {
    static const MemberTable<SortObject> table = [] {
        MemberTable<SortObject> t(QStringLiteral("Sort"));
        t.prop(QStringLiteral("SortFields"), [](SortObject& s, const Args&) { return automation::make<SortFields>(s.session(), s.sheetPtr()); });
        t.method(QStringLiteral("SetRange"), [](SortObject& s, const Args& a) {
            auto* r = automation::as<Range>(a.at(0, QStringLiteral("Rng")));
            // A missing argument, a non-Range argument, or a range on another sheet is refused.
            if (!r || r->sheet.get() != &s.sheet()) refuse(QStringLiteral("La referencia de ordenación no es válida."));
            s.sheet().sortState.range = r->area;
            return Variant();
        });
        t.prop(QStringLiteral("Rng"), [](SortObject& s, const Args&) {
            // Nothing is returned until `SetRange` has been called.
            return s.sheet().sortState.range ? s.sheet().range(*s.sheet().sortState.range) : Variant::nothing();
        });
        // The sort being set up is the sheet's working state, which the
        // workbook's file does not keep: only Apply changes the workbook.
        t.setting(QStringLiteral("Header"), [](SortObject& s, const Args&) { return Variant(s.sheet().sortState.header); },
                  [](SortObject& s, const Args&, const Variant& v) { s.sheet().sortState.header = vb::toLong(v); });
        t.setting(QStringLiteral("MatchCase"), [](SortObject& s, const Args&) { return Variant(s.sheet().sortState.matchCase); },
                  [](SortObject& s, const Args&, const Variant& v) { s.sheet().sortState.matchCase = vb::toBool(v); });
        t.setting(QStringLiteral("Orientation"), [](SortObject& s, const Args&) { return Variant(s.sheet().sortState.orientation); },
                  [](SortObject& s, const Args&, const Variant& v) { s.sheet().sortState.orientation = vb::toLong(v); });
        t.setting(QStringLiteral("SortMethod"), [](SortObject& s, const Args&) { return Variant(s.sheet().sortState.sortMethod); },
                  [](SortObject& s, const Args&, const Variant& v) { s.sheet().sortState.sortMethod = vb::toLong(v); });
        // `SetRange` and `SortFields.Add` must come first. Without a range this refuses, and with
        // no fields `sortRows` refuses.
        t.change(QStringLiteral("Apply"), [](SortObject& s, const Args&) {
            SortState& st = s.sheet().sortState;
            if (!st.range) refuse(QStringLiteral("La referencia de ordenación no es válida."));
            if (st.orientation != 1) refuse(QStringLiteral("Solo se ordenan filas."));
            Area area = *st.range;
            // Header 1 always skips the first row, 0 guesses with `looksLikeHeader`, and any other
            // value sorts every row.
            const bool header = st.header == 1 || (st.header == 0 && looksLikeHeader(s.sheet(), area));
            if (header) ++area.row1;
            // A range holding only its header row sorts nothing and raises no error.
            if (area.row1 <= area.row2) sortRows(s.sheet(), area, st.fields, st.matchCase);
            return Variant();
        });
        return t;
    }();
    return table;
}

Workbook* SortFields::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<SortFields>& SortFields::members() {
    static const auto table = MemberTable<SortFields>(QStringLiteral("SortFields"))
        .prop(QStringLiteral("Count"), [](SortFields& f, const Args&) { return Variant(int(f.sheet_->sortState.fields.size())); })
        .method(QStringLiteral("Clear"), [](SortFields& f, const Args&) {
            f.sheet_->sortState.fields.clear();
            return Variant();
        })
        .method(QStringLiteral("Add"), [](SortFields& f, const Args& a) {
            auto* key = automation::as<Range>(a.at(0, QStringLiteral("Key")));
            // The key must be a Range on this same sheet.
            if (!key || key->sheet != f.sheet_) refuse(QStringLiteral("La referencia de ordenación no es válida."));
            SortField field;
            field.key = key->area;
            field.sortOn = longArg(a, 1, QStringLiteral("SortOn"), field.sortOn);
            field.order = longArg(a, 2, QStringLiteral("Order"), field.order);
            field.dataOption = longArg(a, 4, QStringLiteral("DataOption"), field.dataOption);
            // Only ascending (1) and descending (2) are accepted. `SortOn` and `DataOption` are
            // stored without checks.
            if (field.order != 1 && field.order != 2) refuse();
            f.sheet_->sortState.fields.push_back(field);
            return Variant();
        });
    return table;
}

void addRangeSortMembers(MemberTable<Range>& t) {
    // Sort(Key1, Order1, Key2, Type, Order2, Key3, Order3, Header, OrderCustom,
    // MatchCase, Orientation): up to three keys, each a cell or a column of
    // the block (or its address); a single cell stands for the block around it.
    t.change(QStringLiteral("Sort"), [](Range& r, const Args& a) {
        Worksheet& sheet = *r.sheet;
        // A single cell expands to the block of data around it.
        Area area = r.area.count() == 1 ? currentRegion(sheet, r.area) : r.area;
        // A whole-column range is cut at the last used row, but never above its first row. For
        // example, A:C with data down to row 40 sorts rows 1 to 40.
        if (area.row2 == kMaxRows) area.row2 = std::max(area.row1, sheet.usedArea().row2);
        checkCellsWritable(sheet, area);
        if (longArg(a, 10, QStringLiteral("Orientation"), 1) != 1) refuse(QStringLiteral("Solo se ordenan filas."));
        std::vector<SortField> fields;
        // These are the argument positions of (Key, Order) for each of the three keys. For
        // example, Key2 is argument 2 and Order2 is argument 4.
        const std::pair<std::size_t, std::size_t> keys[] = {{0, 1}, {2, 4}, {5, 6}};
        for (std::size_t k = 0; k < 3; ++k) {
            const QString keyName = QStringLiteral("Key%1").arg(k + 1), orderName = QStringLiteral("Order%1").arg(k + 1);
            const Variant key = a.at(keys[k].first, keyName);
            // Missing keys are skipped, so Key1 and Key3 can be given without Key2.
            if (key.isEmpty()) continue;
            SortField field;
            if (auto* range = automation::as<Range>(key)) {
                if (range->sheet.get() != &sheet) refuse(QStringLiteral("La referencia de ordenación no es válida."));
                field.key = range->area;
            } else {
                // A text key is read as an address, which raises 1004 if it does not parse.
                field.key = sheet.resolveRange(Args{key});
            }
            field.order = longArg(a, keys[k].second, orderName, 1);
            if (field.order != 1 && field.order != 2) refuse();
            fields.push_back(field);
        }
        if (fields.empty()) refuse(QStringLiteral("La referencia de ordenación no es válida."));
        // Header defaults to 2, so the first row is sorted along with the rest unless told
        // otherwise.
        const int header = longArg(a, 7, QStringLiteral("Header"), 2);
        if (header == 1 || (header == 0 && looksLikeHeader(sheet, area))) ++area.row1;
        if (area.row1 <= area.row2) sortRows(sheet, area, fields, boolArg(a, 9, QStringLiteral("MatchCase")));
        // The method returns True once sorting has finished, including when only a header row
        // remained.
        return Variant(true);
    });
}

}  // namespace excel

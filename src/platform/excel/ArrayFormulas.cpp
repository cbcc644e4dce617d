/*
 * Keeps track of array formulas on a worksheet: blocks of cells that all carry one formula text.
 * It also provides FormulaArray and HasArray on ranges. A recorded array counts only while it
 * stands, meaning every cell of its area is stored with exactly its formula. Once any cell is
 * edited or cleared, lookups, checkArraysWhole and saving ignore it, and the next releaseArrays
 * drops it. Saving writes each standing array as a relative A1 area plus its formula; reading
 * keeps only sheetless areas whose formula starts with "=".
 */
#include "platform/excel/ArrayFormulas.h"

#include "platform/excel/Range.h"
#include "platform/excel/RangeMembers.h"
#include "runtime/Convert.h"

#include <QJsonObject>
#include <algorithm>

namespace excel {

using automation::MemberTable;

namespace {

// The longest text FormulaArray takes, as the desktop documents it.
constexpr int kMaxArrayFormulaLength = 255;

// forEachIn returns how many cells of the area are stored, so a cell that is not stored fails the
// check even though the lambda never sees it: B2:C3 needs 4 stored cells, all with the array's
// formula.
bool standing(const Worksheet& sheet, const ArrayFormula& a) {
    bool all = true;
    const qint64 stored = sheet.cells.forEachIn(a.area, [&](int, int, const Cell& c) { all = all && c.formula == a.formula; });
    return all && stored == a.area.count();
}

// The array formula a range reads: the one that holds all of its cells.
const ArrayFormula* arrayHolding(const Range& r) {
    // Only the top-left cell is looked up, then the array must cover the whole range: with an
    // array on A1:B2, A1:A2 reads it, while A1:C1 overlaps it only in A1:B1 and gets nullptr.
    const ArrayFormula* a = arrayFormulaAt(*r.sheet, r.area.row1, r.area.col1);
    return a && a->area.intersected(r.area) == r.area ? a : nullptr;
}

}  // namespace

// Returns the first standing array in list order that contains the cell.
const ArrayFormula* arrayFormulaAt(const Worksheet& sheet, int row, int col) {
    for (const ArrayFormula& a : sheet.arrayFormulas)
        if (a.area.contains(row, col) && standing(sheet, a)) return &a;
    return nullptr;
}

void checkArraysWhole(const Worksheet& sheet, const Area& area) {
    for (const ArrayFormula& a : sheet.arrayFormulas) {
        const auto common = a.area.intersected(area);
        // Refused only when the area cuts part of a standing array; an area that covers an array
        // wholly or misses it passes.
        if (common && *common != a.area && standing(sheet, a)) refuse(QStringLiteral("No se puede cambiar parte de una matriz."));
    }
}

void releaseArrays(Worksheet& sheet, const Area& area) {
    auto& arrays = sheet.arrayFormulas;
    // Removes arrays that the area covers wholly, together with any that no longer stand anywhere
    // on the sheet.
    arrays.erase(std::remove_if(arrays.begin(), arrays.end(),
                                [&](const ArrayFormula& a) { return area.intersected(a.area) == a.area || !standing(sheet, a); }),
                 arrays.end());
}

QJsonArray arrayFormulasJson(const Worksheet& sheet) {
    QJsonArray out;
    for (const ArrayFormula& a : sheet.arrayFormulas)
        if (standing(sheet, a))
            out.append(QJsonObject{{QStringLiteral("ref"), areaAddress(a.area, false, false)}, {QStringLiteral("f"), a.formula}});
    return out;
}

void readArrayFormulas(Worksheet& sheet, const QJsonArray& arrays) {
    for (const QJsonValue& v : arrays) {
        const QJsonObject o = v.toObject();
        const auto ref = parseReference(o.value(QStringLiteral("ref")).toString());
        const QString f = o.value(QStringLiteral("f")).toString();
        // Entries with an unreadable or sheet-qualified area, or a formula not starting with "=",
        // are skipped silently.
        if (!ref || !ref->sheet.isEmpty() || !f.startsWith(u'=')) continue;
        sheet.arrayFormulas.push_back({ref->area, f});
    }
}

void addArrayFormulaMembers(MemberTable<Range>& t) {
    // An array formula over the range: one formula, the same text in every
    // cell (references do not move from cell to cell), computed as an array.
    // Reading gives the array formula that holds the range, the formula of
    // a single cell, or Null.
    t.prop(
        QStringLiteral("FormulaArray"),
        [](Range& r, const Args&) {
            if (const ArrayFormula* a = arrayHolding(r)) return Variant(englishFormula(a->formula));
            if (r.area.count() == 1) return Variant(formulaText(*r.sheet, r.area.row1, r.area.col1, FormulaStyle::A1English));
            return Variant::null();
        },
        [](Range& r, const Args&, const Variant& v) {
            // Objects, Null and arrays are type mismatches; Empty becomes empty text and is then
            // written as an ordinary Formula below.
            if (v.isObject() || v.isNull() || v.isArray()) vb::raise(vb::kTypeMismatch);
            const QString text = v.isEmpty() ? QString() : vb::toText(v);
            if (text.size() > kMaxArrayFormulaLength || r.area.count() > kMaxWrittenCells || r.area.wholeColumns() ||
                r.area.wholeRows())
                refuse();
            // Text that is not a formula, or is only "=", is handed to the range's ordinary
            // Formula property and no array is recorded.
            if (!text.startsWith(u'=') || text.size() < 2) {
                r.self().put(QStringLiteral("Formula"), v);
                return;
            }
            // A1 text, or else R1C1 text relative to the first cell.
            QString english;
            // If the R1C1 attempt fails too, its error is what the script receives.
            try {
                english = normaliseFormula(text, FormulaStyle::A1English, r.area.row1, r.area.col1);
            } catch (const vb::Error&) {
                english = normaliseFormula(text, FormulaStyle::R1C1English, r.area.row1, r.area.col1);
            }
            Worksheet& s = *r.sheet;
            checkCellsWritable(s, r.area);
            // Arrays wholly inside the target are dropped first so they are not recorded twice
            // alongside the new one.
            releaseArrays(s, r.area);
            // The same text goes into every cell, which keeps the new record standing.
            for (int row = r.area.row1; row <= r.area.row2; ++row)
                for (int col = r.area.col1; col <= r.area.col2; ++col) s.putFormula(row, col, english);
            s.arrayFormulas.push_back({r.area, english});
        });
    t.prop(QStringLiteral("HasArray"), [](Range& r, const Args&) {
        // Each cell reports whether a standing array holds it; a row of 0 always gives False.
        return cellsAggregate(r, [&](int row, int col) { return Variant(row != 0 && arrayFormulaAt(*r.sheet, row, col) != nullptr); });
    });
}

}  // namespace excel

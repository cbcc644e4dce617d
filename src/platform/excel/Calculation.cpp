// Formula cells computed in the order of their precedents, from an explicit
// list of the cells still to compute, and kept until the content changes.
#include "platform/excel/Calculation.h"

#include "platform/excel/Formula.h"
#include "platform/excel/Sheets.h"

#include <set>
#include <tuple>

namespace excel::calculation {

namespace {

using vb::Variant;

struct Target {
    Worksheet* sheet;
    int row, col;
    auto tie() const { return std::make_tuple(static_cast<const void*>(sheet), row, col); }
    bool operator<(const Target& o) const { return tie() < o.tie(); }
};

// Thrown inside a computation that reads formula cells not computed yet:
// the computation is dropped, those cells are computed, and it runs again.
struct NeedCells {
    std::vector<Target> cells;
};

// The one computation under way (there is one thread).
struct Reading {
    bool active = false;
    quint64 number = 0;   // counts readings, so that momentary values last one
    quint64 version = 0;  // the content version the reading computes
    bool momentary = false;         // the cell being computed follows the clock
    std::set<Target> underWay;      // cells waiting for their precedents
};

Reading& reading() {
    static Reading r;
    return r;
}

// The computed value of a cell still valid, or nullptr.
const CalculatedValues::Entry* kept(Worksheet& sheet, int row, int col) {
    Reading& now = reading();
    CalculatedValues& values = sheet.calculated;
    const quint64 version = now.active ? now.version : contentVersion;
    if (values.version != version) {
        values.entries.clear();
        values.version = version;
        return nullptr;
    }
    const auto it = values.entries.find(CellStore::key(row, col));
    if (it == values.entries.end()) return nullptr;
    if (it->second.momentary && !(now.active && it->second.reading == now.number)) return nullptr;
    return &it->second;
}

// Computes a cell and the precedents it needs, the last target first.
Variant compute(Worksheet& sheet, int row, int col) {
    Reading& now = reading();
    struct Active {
        Reading& r;
        ~Active() {
            r.active = false;
            r.underWay.clear();
        }
    } active{now};
    now.active = true;
    ++now.number;
    now.version = contentVersion;
    std::vector<Target> pending{{&sheet, row, col}};
    now.underWay.insert(pending.back());
    while (!pending.empty()) {
        const Target t = pending.back();
        const Cell* cell = t.sheet->cells.find(t.row, t.col);
        if (!cell || !cell->hasFormula() || kept(*t.sheet, t.row, t.col)) {
            now.underWay.erase(t);
            pending.pop_back();
            continue;
        }
        const QString formula = cell->formula;
        now.momentary = false;
        try {
            if (const ArrayFormula* array = arrayFormulaAt(*t.sheet, t.row, t.col)) {
                // An array formula is computed once for all of its cells.
                const Area area = array->area;
                const std::vector<Variant> values = evaluateArrayFormula(*t.sheet, area, formula);
                std::size_t k = 0;
                for (int r = area.row1; r <= area.row2; ++r)
                    for (int c = area.col1; c <= area.col2; ++c)
                        t.sheet->calculated.entries[CellStore::key(r, c)] = {values[k++], now.number, now.momentary};
            } else {
                const Variant v = evaluateFormula(*t.sheet, t.row, t.col, formula);
                t.sheet->calculated.entries[CellStore::key(t.row, t.col)] = {v, now.number, now.momentary};
            }
            now.underWay.erase(t);
            pending.pop_back();
        } catch (const NeedCells& need) {
            bool more = false;
            for (const Target& n : need.cells)
                if (now.underWay.insert(n).second) {
                    pending.push_back(n);
                    more = true;
                }
            if (!more) {
                // Nothing left to compute first: the cell reads as on a
                // circular reference rather than being tried again.
                t.sheet->calculated.entries[CellStore::key(t.row, t.col)] = {Variant(0.0), now.number, true};
                now.underWay.erase(t);
                pending.pop_back();
            }
        }
    }
    const CalculatedValues::Entry* e = kept(sheet, row, col);
    return e ? e->value : Variant(0.0);
}

}  // namespace

void noteMomentary() { reading().momentary = true; }

Variant formulaValue(Worksheet& sheet, int row, int col) {
    Reading& now = reading();
    if (const CalculatedValues::Entry* e = kept(sheet, row, col)) {
        if (e->momentary) noteMomentary();
        return e->value;
    }
    if (!now.active) return compute(sheet, row, col);
    // A cell still waiting for its precedents is read on a circular
    // reference: it reads 0, and what it gives is not kept.
    if (now.underWay.count({&sheet, row, col})) {
        noteMomentary();
        return Variant(0.0);
    }
    throw NeedCells{{{&sheet, row, col}}};
}

void requireComputed(Worksheet& sheet, const std::vector<std::pair<int, int>>& formulaCells) {
    Reading& now = reading();
    if (!now.active) return;
    NeedCells need;
    for (const auto& [r, c] : formulaCells)
        if (!kept(sheet, r, c) && !now.underWay.count({&sheet, r, c})) need.cells.push_back({&sheet, r, c});
    if (!need.cells.empty()) throw need;
}

}  // namespace excel::calculation

// Conditional counts, sums and averages: COUNTIF, SUMIF, AVERAGEIF and their
// forms with several criteria, all through one walk over the cells where
// every criterion holds.
#include "platform/excel/FormulaFunctions.h"

#include "runtime/Error.h"

#include <QHash>
#include <algorithm>

namespace excel::formula::fn {

namespace {

// A range and the criterion its cells must meet, read once.
struct RangeCriterion {
    Val range;
    excel::Criterion criterion;
};

// The stored cells of an area by their place inside it.
using Place = quint64;
Place placeOf(int dr, int dc) { return (quint64(quint32(dr)) << 32) | quint32(dc); }

QHash<Place, Variant> storedCells(const Val& v) {
    QHash<Place, Variant> out;
    v.sheet->forEachValue(v.area, [&](int r, int c, const Variant& cell) {
        out.insert(placeOf(r - v.area.row1, c - v.area.col1), cell);
    });
    return out;
}

// An area of the given size from the top-left cell of another, kept on the
// sheet (SUMIF's sum range takes the size of its criteria range).
Area sized(const Area& from, int rows, int cols) {
    Area a = from;
    a.row2 = std::min(kMaxRows, a.row1 + rows - 1);
    a.col2 = std::min(kMaxColumns, a.col1 + cols - 1);
    return a;
}

struct Tally {
    double count = 0;  // places where every criterion holds
    double sum = 0;    // the numbers of the target there
    double numbers = 0;  // how many of those were numbers
};

// Walks every place of the criteria ranges (all of one size) where each
// criterion holds and adds the target's value there. Only places with a
// stored cell in some range are visited one by one: everywhere else every
// cell is empty, so those places match together or not at all.
Tally tally(const std::vector<RangeCriterion>& criteria, const Val* target) {
    const int rows = criteria.front().range.area.rows(), cols = criteria.front().range.area.columns();
    std::vector<QHash<Place, Variant>> values;
    std::vector<Place> places;
    for (const RangeCriterion& c : criteria) {
        values.push_back(storedCells(c.range));
        for (auto it = values.back().cbegin(); it != values.back().cend(); ++it) places.push_back(it.key());
    }
    QHash<Place, Variant> targetValues;
    if (target) {
        targetValues = storedCells(*target);
        for (auto it = targetValues.cbegin(); it != targetValues.cend(); ++it) places.push_back(it.key());
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    Tally t;
    for (Place p : places) {
        bool all = true;
        for (std::size_t i = 0; i < criteria.size() && all; ++i) all = criteria[i].criterion.matches(values[i].value(p));
        if (!all) continue;
        ++t.count;
        if (!target) continue;
        const Variant v = targetValues.value(p);
        // An error value where the criteria hold is the result.
        Evaluator::check(v);
        if (v.isNumeric() && !v.isBoolean()) {
            t.sum += v.number();
            ++t.numbers;
        }
    }
    bool emptyMatches = true;
    for (const RangeCriterion& c : criteria) emptyMatches = emptyMatches && c.criterion.matches(Variant());
    if (emptyMatches) t.count += double(rows) * cols - double(places.size());
    return t;
}

Val rangeArgument(Evaluator& e, const Node& arg) {
    Val v = e.eval(arg);
    if (!v.isRef()) throw ErrorValue{vb::kErrValue};
    return v;
}

// A criterion: a value, a text such as ">5" or "EE2?", or an error value
// (which counts the cells holding that error).
Variant criterionArgument(Evaluator& e, const Node& arg) {
    try {
        return e.scalar(e.eval(arg));
    } catch (const ErrorValue& x) {
        return Variant::error(x.code);
    }
}

// COUNTIF, SUMIF, AVERAGEIF: range, criterion[, range to add up].
Tally single(Evaluator& e, const Node& n, bool withTarget) {
    std::vector<RangeCriterion> criteria{{rangeArgument(e, *n.kids[0]), excel::Criterion(criterionArgument(e, *n.kids[1]))}};
    if (!withTarget) return tally(criteria, nullptr);
    Val target = criteria.front().range;
    if (n.kids.size() == 3 && n.kids[2]->kind != Node::Missing) target = rangeArgument(e, *n.kids[2]);
    const Area& a = criteria.front().range.area;
    target.area = sized(target.area, a.rows(), a.columns());
    // Places of the criteria range beyond the sheet's edge hold nothing.
    return tally(criteria, &target);
}

// COUNTIFS (pairs from the first argument), SUMIFS and AVERAGEIFS (the range
// to add up first): every range the same size, else #VALUE!.
Tally several(Evaluator& e, const Node& n, bool withTarget) {
    const std::size_t first = withTarget ? 1 : 0;
    if ((n.kids.size() - first) % 2 != 0 || n.kids.size() - first < 2) throw ErrorValue{vb::kErrValue};
    std::vector<RangeCriterion> criteria;
    for (std::size_t i = first; i < n.kids.size(); i += 2)
        criteria.push_back({rangeArgument(e, *n.kids[i]), excel::Criterion(criterionArgument(e, *n.kids[i + 1]))});
    const Area& a = criteria.front().range.area;
    for (const RangeCriterion& c : criteria)
        if (c.range.area.rows() != a.rows() || c.range.area.columns() != a.columns()) throw ErrorValue{vb::kErrValue};
    if (!withTarget) return tally(criteria, nullptr);
    const Val target = rangeArgument(e, *n.kids[0]);
    if (target.area.rows() != a.rows() || target.area.columns() != a.columns()) throw ErrorValue{vb::kErrValue};
    return tally(criteria, &target);
}

// The average of the numbers added up: empty cells, texts and logical values
// of the range to average are left out of it, and with no number #DIV/0!.
Val average(const Tally& t) {
    if (t.numbers == 0) throw ErrorValue{vb::kErrDiv0};
    return num(t.sum / t.numbers);
}

}  // namespace

Val countIf(Evaluator& e, const Node& n) { return num(single(e, n, false).count); }
Val sumIf(Evaluator& e, const Node& n) { return num(single(e, n, true).sum); }
Val averageIf(Evaluator& e, const Node& n) { return average(single(e, n, true)); }
Val countIfs(Evaluator& e, const Node& n) { return num(several(e, n, false).count); }
Val sumIfs(Evaluator& e, const Node& n) { return num(several(e, n, true).sum); }
Val averageIfs(Evaluator& e, const Node& n) { return average(several(e, n, true)); }

}  // namespace excel::formula::fn

// Conditional counts, sums and averages: COUNTIF, SUMIF, AVERAGEIF and their
// forms with several criteria, all through one walk over the cells where
// every criterion holds.
#include "platform/excel/FormulaFunctions.h"

#include "runtime/Error.h"

#include <algorithm>
#include <utility>

namespace excel::formula::fn {

namespace {

// A range and the criterion its cells must meet, read once.
struct RangeCriterion {
    Val range;
    excel::Criterion criterion;
};

// The stored cells of an area by their place inside it, in reading order,
// which is the order of their places.
using Place = quint64;
Place placeOf(int dr, int dc) { return (quint64(quint32(dr)) << 32) | quint32(dc); }

struct StoredCell {
    Place place;
    Variant value;
};

std::vector<StoredCell> storedCells(const Val& v) {
    std::vector<StoredCell> out;
    v.sheet->forEachValue(v.area, [&](int r, int c, const Variant& cell) {
        out.push_back({placeOf(r - v.area.row1, c - v.area.col1), cell});
    });
    return out;
}

// Walks the places of several lists of stored cells together, in order:
// the value of each list at the next place where any holds a cell.
class PlaceWalk {
public:
    explicit PlaceWalk(std::vector<std::vector<StoredCell>> lists) : lists_(std::move(lists)), at_(lists_.size(), 0) {}
    // Moves to the next place; false when every list is done.
    bool next() {
        bool any = false;
        for (std::size_t i = 0; i < lists_.size(); ++i)
            if (at_[i] < lists_[i].size() && (!any || lists_[i][at_[i]].place < place_)) {
                place_ = lists_[i][at_[i]].place;
                any = true;
            }
        if (!any) return false;
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            here_[i] = at_[i] < lists_[i].size() && lists_[i][at_[i]].place == place_;
            if (here_[i]) ++at_[i];
        }
        return true;
    }
    // The value of list i at the place (empty when it holds no cell there).
    const Variant& value(std::size_t i) const {
        static const Variant kEmpty;
        return here_[i] ? lists_[i][at_[i] - 1].value : kEmpty;
    }

private:
    std::vector<std::vector<StoredCell>> lists_;
    std::vector<std::size_t> at_;
    std::vector<char> here_ = std::vector<char>(lists_.size(), 0);
    Place place_ = 0;
};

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
    std::vector<std::vector<StoredCell>> lists;
    for (const RangeCriterion& c : criteria) lists.push_back(storedCells(c.range));
    if (target) lists.push_back(storedCells(*target));
    PlaceWalk walk(std::move(lists));
    const std::size_t targetList = criteria.size();

    Tally t;
    double places = 0;
    while (walk.next()) {
        ++places;
        bool all = true;
        for (std::size_t i = 0; i < criteria.size() && all; ++i) all = criteria[i].criterion.matches(walk.value(i));
        if (!all) continue;
        ++t.count;
        if (!target) continue;
        const Variant& v = walk.value(targetList);
        // An error value where the criteria hold is the result.
        Evaluator::check(v);
        if (v.isNumeric() && !v.isBoolean()) {
            t.sum += v.number();
            ++t.numbers;
        }
    }
    bool emptyMatches = true;
    for (const RangeCriterion& c : criteria) emptyMatches = emptyMatches && c.criterion.matches(Variant());
    if (emptyMatches) t.count += double(rows) * cols - places;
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

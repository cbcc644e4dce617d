// Spread and order: STDEV, STDEVP, VAR, VARP, MEDIAN, MODE, LARGE, SMALL,
// RANK, and SUBTOTAL, which applies one of them to ranges.
#include "platform/excel/FormulaFunctions.h"

#include "runtime/Error.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace excel::formula::fn {

namespace {

// The variance of a sample (divided by n - 1) or of a whole population
// (divided by n); #DIV/0! without enough numbers.
double varianceOf(const std::vector<double>& xs, bool sample) {
    const std::size_t need = sample ? 2 : 1;
    if (xs.size() < need) throw ErrorValue{vb::kErrDiv0};
    double mean = 0;
    for (double x : xs) mean += x;
    mean /= static_cast<double>(xs.size());
    double ss = 0;
    for (double x : xs) ss += (x - mean) * (x - mean);
    return ss / static_cast<double>(xs.size() - (sample ? 1 : 0));
}

// The numbers of a range, union or block argument that takes an array.
std::vector<double> arrayNumbers(Evaluator& e, const Node& arg) {
    std::vector<double> out;
    const Val v = e.evalArray(arg);
    if (v.isSeveral() && !v.isUnion()) throw ErrorValue{vb::kErrValue};  // a span of sheets
    auto take = [&](const Variant& x) {
        Evaluator::check(x);
        if (x.isNumeric() && !x.isBoolean()) out.push_back(x.number());
    };
    if (Evaluator::forEachCell(v, [&](FormulaSheet*, int, int, const Variant& x) { take(x); })) return out;
    if (!v.isArray()) {
        out.push_back(Evaluator::toNumber(v.scalar));
        return out;
    }
    v.matrix->forEach(take);
    return out;
}

// The k-th largest (or smallest): k from 1 to the count, else #NUM!; a
// fractional k counts up.
Val kth(Evaluator& e, const Node& n, bool largestFirst) {
    std::vector<double> xs = arrayNumbers(e, *n.kids[0]);
    const double k = std::ceil(e.numberOf(*n.kids[1]));
    if (k < 1 || k > static_cast<double>(xs.size())) throw ErrorValue{vb::kErrNum};
    const auto at = static_cast<std::size_t>(k) - 1;
    if (largestFirst) std::nth_element(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(at), xs.end(), std::greater<>());
    else std::nth_element(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(at), xs.end());
    return num(xs[at]);
}

}  // namespace

Val standardDeviation(Evaluator& e, const Node& n) { return num(std::sqrt(varianceOf(e.numbers(n.kids), true))); }
Val standardDeviationP(Evaluator& e, const Node& n) { return num(std::sqrt(varianceOf(e.numbers(n.kids), false))); }
Val variance(Evaluator& e, const Node& n) { return num(varianceOf(e.numbers(n.kids), true)); }
Val varianceP(Evaluator& e, const Node& n) { return num(varianceOf(e.numbers(n.kids), false)); }

Val median(Evaluator& e, const Node& n) {
    auto xs = e.numbers(n.kids);
    if (xs.empty()) throw ErrorValue{vb::kErrNum};
    std::sort(xs.begin(), xs.end());
    const std::size_t m = xs.size() / 2;
    return num(xs.size() % 2 ? xs[m] : (xs[m - 1] + xs[m]) / 2);
}

// MODE: the number that occurs most often; of several as often, the one met
// first; #N/A when no number occurs twice.
Val mode(Evaluator& e, const Node& n) {
    const auto xs = e.numbers(n.kids);
    QHash<double, int> counts;
    for (double x : xs) ++counts[x];
    int best = 1;
    double value = 0;
    for (double x : xs) {
        const int c = counts.value(x);
        if (c > best) {
            best = c;
            value = x;
        }
    }
    if (best < 2) throw ErrorValue{vb::kErrNA};
    return num(value);
}

Val largest(Evaluator& e, const Node& n) { return kth(e, n, true); }
Val smallest(Evaluator& e, const Node& n) { return kth(e, n, false); }

// RANK(number, range[, order]): 1 for the largest (order 0 or left out) or
// the smallest (any other order); equal numbers share the best rank; a
// number not in the range is #N/A.
Val rank(Evaluator& e, const Node& n) {
    const double x = e.numberOf(*n.kids[0]);
    const Val r = e.eval(*n.kids[1]);
    if (!r.isRef() && !r.isUnion()) throw ErrorValue{vb::kErrValue};
    const bool ascending = n.kids.size() == 3 && n.kids[2]->kind != Node::Missing && e.numberOf(*n.kids[2]) != 0;
    int before = 0;
    bool present = false;
    Evaluator::forEachCell(r, [&](FormulaSheet*, int, int, const Variant& v) {
        if (!v.isNumeric() || v.isBoolean()) return;
        const double y = v.number();
        if (y == x) present = true;
        else if (ascending ? y < x : y > x) ++before;
    });
    if (!present) throw ErrorValue{vb::kErrNA};
    return num(before + 1);
}

// SUBTOTAL(function, range …): 1 AVERAGE, 2 COUNT, 3 COUNTA, 4 MAX, 5 MIN,
// 6 PRODUCT, 7 STDEV, 8 STDEVP, 9 SUM, 10 VAR, 11 VARP; from 101 to 111 the
// same leaving out hidden rows. Other subtotals inside the ranges are left
// out; any other function number is #VALUE!.
Val subtotal(Evaluator& e, const Node& n) {
    const int fn = wholeNumberOf(e, *n.kids[0]);
    const bool skipHidden = fn > 100;
    const int kind = skipHidden ? fn - 100 : fn;
    if (kind < 1 || kind > 11) throw ErrorValue{vb::kErrValue};
    std::vector<double> xs;
    int nonEmpty = 0;
    for (std::size_t i = 1; i < n.kids.size(); ++i) {
        Val v = e.eval(*n.kids[i]);
        if (!v.isRef() && !v.isUnion()) throw ErrorValue{vb::kErrValue};
        Evaluator::forEachCell(v, [&](FormulaSheet* s, int r, int c, const Variant& cell) {
            if (s->cellFormula(r, c).contains(QLatin1String("SUBTOTAL("))) return;
            if (skipHidden && s->cellIsRowHidden(r)) return;
            Evaluator::check(cell);
            ++nonEmpty;
            if (cell.isNumeric() && !cell.isBoolean()) xs.push_back(cell.number());
        });
    }
    double total = 0;
    for (double x : xs) total += x;
    switch (kind) {
    case 1:
        if (xs.empty()) throw ErrorValue{vb::kErrDiv0};
        return num(total / static_cast<double>(xs.size()));
    case 2: return num(static_cast<double>(xs.size()));
    case 3: return num(nonEmpty);
    case 4: return num(xs.empty() ? 0 : *std::max_element(xs.begin(), xs.end()));
    case 5: return num(xs.empty() ? 0 : *std::min_element(xs.begin(), xs.end()));
    case 6: {
        if (xs.empty()) return num(0);
        double p = 1;
        for (double x : xs) p *= x;
        return num(p);
    }
    case 7: return num(std::sqrt(varianceOf(xs, true)));
    case 8: return num(std::sqrt(varianceOf(xs, false)));
    case 9: return num(total);
    case 10: return num(varianceOf(xs, true));
    default: return num(varianceOf(xs, false));
    }
}

}  // namespace excel::formula::fn

// Rounding (ROUND, ROUNDUP, ROUNDDOWN, TRUNC) on the decimal value a number
// shows, multiples (CEILING, FLOOR), POWER and SUMPRODUCT.
#include "platform/excel/FormulaFunctions.h"

#include "platform/excel/CellNumbers.h"
#include "runtime/Error.h"

#include <algorithm>
#include <cmath>

namespace excel::formula::fn {

namespace {

Val rounding(Evaluator& e, const Node& n, DecimalRounding mode) {
    const double x = e.numberOf(*n.kids[0]);
    // Digits beyond what a double holds change nothing (or leave 0).
    const int digits = n.kids.size() > 1 ? std::clamp(wholeNumberOf(e, *n.kids[1]), -400, 400) : 0;
    const double r = roundDecimal(x, digits, mode);
    if (!std::isfinite(r)) throw ErrorValue{vb::kErrNum};
    return num(r);
}

// The number of whole significances in x, on its decimal value: 4.42 / 0.05
// is 88.4 although the division gives 88.39999….
double multiples(double x, double significance) { return cleanDecimal(x / significance); }

}  // namespace

Val round(Evaluator& e, const Node& n) { return rounding(e, n, DecimalRounding::HalfAwayFromZero); }
Val roundUp(Evaluator& e, const Node& n) { return rounding(e, n, DecimalRounding::AwayFromZero); }
Val roundDown(Evaluator& e, const Node& n) { return rounding(e, n, DecimalRounding::TowardZero); }
Val truncate(Evaluator& e, const Node& n) { return rounding(e, n, DecimalRounding::TowardZero); }

// CEILING(x, significance): up to a multiple (a negative x with a positive
// significance toward zero); a positive x with a negative significance is
// #NUM!, a significance of 0 gives 0.
Val ceiling(Evaluator& e, const Node& n) {
    const double x = e.numberOf(*n.kids[0]), s = e.numberOf(*n.kids[1]);
    if (x == 0 || s == 0) return num(0);
    if (x > 0 && s < 0) throw ErrorValue{vb::kErrNum};
    return num(cleanDecimal(std::ceil(multiples(x, s)) * s));
}

// FLOOR(x, significance): down to a multiple (a negative x with a positive
// significance away from zero); a positive x with a negative significance is
// #NUM!, a significance of 0 #DIV/0!.
Val floor(Evaluator& e, const Node& n) {
    const double x = e.numberOf(*n.kids[0]), s = e.numberOf(*n.kids[1]);
    if (s == 0) throw ErrorValue{vb::kErrDiv0};
    if (x == 0) return num(0);
    if (x > 0 && s < 0) throw ErrorValue{vb::kErrNum};
    return num(cleanDecimal(std::floor(multiples(x, s)) * s));
}

Val power(Evaluator& e, const Node& n) {
    const Variant x = e.scalar(e.eval(*n.kids[0]));
    Evaluator::check(x);
    const Variant y = e.scalar(e.eval(*n.kids[1]));
    return value(Evaluator::operate(QStringLiteral("^"), x, y));
}

// SUMPRODUCT(array1, array2 …): the arrays (operations on ranges work cell
// by cell) must be of one size, else #VALUE!; what is not a number counts 0,
// an error value is the result.
Val sumProduct(Evaluator& e, const Node& n) {
    if (n.kids.empty()) throw ErrorValue{vb::kErrValue};
    std::vector<Matrix> arrays;
    for (const auto& k : n.kids) {
        if (k->kind == Node::Missing) throw ErrorValue{vb::kErrValue};
        arrays.push_back(Evaluator::matrixOf(e.evalArray(*k)));
        if (arrays.back().rows != arrays.front().rows || arrays.back().cols != arrays.front().cols)
            throw ErrorValue{vb::kErrValue};
    }
    // The rows from `stored` on repeat one row in every array: that row is
    // added up once for all of them.
    const Matrix& first = arrays.front();
    int stored = 0;
    for (const Matrix& m : arrays) stored = std::max(stored, m.storedRows());
    stored = std::min(stored, first.rows);
    auto rowTotal = [&](int r) {
        double t = 0;
        for (int c = 0; c < first.cols; ++c) {
            double p = 1;
            for (const Matrix& m : arrays) {
                const Variant& v = m.at(r, c);
                Evaluator::check(v);
                p *= v.isNumeric() && !v.isBoolean() ? v.number() : 0;
            }
            t += p;
        }
        return t;
    };
    double total = 0;
    for (int r = 0; r < stored; ++r) total += rowTotal(r);
    if (stored < first.rows) total += rowTotal(stored) * (first.rows - stored);
    return num(total);
}

}  // namespace excel::formula::fn

// The evaluator: a formula's syntax tree computed against the cells of its
// sheet, with references, implicit intersection, operators, error values
// and calls through the function table.
#include "platform/excel/FormulaEvaluator.h"

#include "platform/excel/Calculation.h"
#include "platform/excel/CellNumbers.h"
#include "platform/excel/FormulaStack.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace excel::formula {

namespace {
// Ends the computation of a formula that meets a name referring to itself.
struct CircularName {};
Variant pick(const Matrix& m, int r, int c);
std::shared_ptr<Node> parsed(const QString& english, bool nameText = false);
// Names computed inside names, at most: as deep as functions may nest.
constexpr std::size_t kMaxNestedNames = kMaxNestedFunctions;
}  // namespace

Variant Evaluator::run(const Node& n) {
    try {
        Val v = eval(n);
        Variant s = scalar(v);
        if (s.isEmpty()) return Variant(0.0);
        if (s.isNumeric() && !s.isBoolean() && !std::isfinite(s.number())) return Variant::error(vb::kErrNum);
        return s;
    } catch (const ErrorValue& e) {
        return Variant::error(e.code);
    } catch (const CircularName&) {
        return Variant(0.0);
    }
}

std::vector<Variant> Evaluator::runArray(const Node& n, int rows, int cols) {
    arrayMode_ = arrayFormula_ = true;
    Matrix m;
    try {
        m = matrixOf(eval(n));
    } catch (const ErrorValue& e) {
        return std::vector<Variant>(static_cast<std::size_t>(rows) * cols, Variant::error(e.code));
    } catch (const CircularName&) {
        return std::vector<Variant>(static_cast<std::size_t>(rows) * cols, Variant(0.0));
    }
    std::vector<Variant> out;
    out.reserve(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Variant v = pick(m, r, c);
            if (v.isEmpty()) out.emplace_back(0.0);
            else if (v.isNumeric() && !v.isBoolean() && !std::isfinite(v.number())) out.push_back(Variant::error(vb::kErrNum));
            else out.push_back(v);
        }
    return out;
}

Variant Evaluator::scalar(const Val& v) {
    if (v.isArray()) return v.matrix->count() == 0 ? Variant::error(vb::kErrValue) : v.matrix->at(0, 0);
    if (!v.isRef()) return v.scalar;
    const Area& a = v.area;
    if (a.count() == 1) return v.sheet->cellValue(a.row1, a.col1);
    // Implicit intersection with the formula's row or column.
    if (a.columns() == 1 && row_ >= a.row1 && row_ <= a.row2) return v.sheet->cellValue(row_, a.col1);
    if (a.rows() == 1 && col_ >= a.col1 && col_ <= a.col2) return v.sheet->cellValue(a.row1, col_);
    return Variant::error(vb::kErrValue);
}

void Evaluator::check(const Variant& v) {
    if (v.isError()) throw ErrorValue{v.errorCode()};
}

double Evaluator::toNumber(const Variant& v) {
    check(v);
    if (v.isEmpty()) return 0;
    if (v.isBoolean()) return v.boolValue() ? 1 : 0;
    if (v.isNumeric()) return v.number();
    if (v.isString()) {
        if (auto d = numberFromText(v.string())) return *d;
        throw ErrorValue{vb::kErrValue};
    }
    throw ErrorValue{vb::kErrValue};
}

void Evaluator::checkBlockSize(qint64 rows, qint64 cols) {
    // A whole column is the most a block holds (twice, for two columns);
    // beyond, the memory it would take is refused rather than run out of.
    constexpr qint64 kMaxCells = 2LL * kMaxRows;
    if (rows * cols > kMaxCells) throw ErrorValue{vb::kErrNum};
}

Matrix Evaluator::matrixOf(const Val& v) {
    if (v.isArray()) return *v.matrix;
    Matrix m;
    if (!v.isRef()) {
        m.rows = m.cols = 1;
        m.cells.push_back(v.scalar);
        return m;
    }
    const Area& a = v.area;
    m.rows = a.rows();
    m.cols = a.columns();
    // Rows below the sheet's last used row are all empty: one row of them
    // stands for the rest.
    checkBlockSize(m.rows, m.cols);
    const int stored = std::clamp(v.sheet->lastUsedRow() - a.row1 + 1, 0, m.rows);
    if (stored < m.rows) m.tail.assign(static_cast<std::size_t>(m.cols), Variant());
    m.cells.resize(static_cast<std::size_t>(stored) * m.cols);
    if (stored == 0) return m;
    Area used = a;
    used.row2 = a.row1 + stored - 1;
    // Empty cells stay empty; the stored ones are read once each.
    v.sheet->forEachValue(used, [&](int r, int c, const Variant& cell) {
        m.cells[static_cast<std::size_t>(r - a.row1) * m.cols + (c - a.col1)] = cell;
    });
    return m;
}

Matrix Matrix::part(int r1, int r2, int c1, int c2) const {
    Matrix p;
    p.rows = r2 - r1 + 1;
    p.cols = c2 - c1 + 1;
    const int stored = storedRows();
    for (int r = r1; r <= std::min(r2, stored - 1); ++r)
        for (int c = c1; c <= c2; ++c) p.cells.push_back(at(r, c));
    if (r2 >= stored)
        p.tail.assign(tail.begin() + c1, tail.begin() + c2 + 1);
    return p;
}

QString Evaluator::toText(const Variant& v) {
    check(v);
    if (v.isEmpty()) return {};
    if (v.isBoolean()) return v.boolValue() ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
    if (v.isNumeric()) return vb::numberText(v.number());
    if (v.isString()) return v.string();
    return {};
}

bool Evaluator::toBool(const Variant& v) {
    check(v);
    if (v.isBoolean()) return v.boolValue();
    if (v.isEmpty()) return false;
    if (v.isNumeric()) return v.number() != 0;
    if (v.isString()) {
        const QString u = v.string().toUpper();
        if (u == QLatin1String("TRUE") || u == QLatin1String("VERDADERO")) return true;
        if (u == QLatin1String("FALSE") || u == QLatin1String("FALSO")) return false;
    }
    throw ErrorValue{vb::kErrValue};
}

int Evaluator::rank(const Variant& v) {
    if (v.isBoolean()) return 2;
    if (v.isString()) return 1;
    return 0;
}

int Evaluator::compare(const Variant& a0, const Variant& b0) {
    check(a0);
    check(b0);
    Variant a = a0, b = b0;
    if (a.isEmpty()) a = b.isString() ? Variant(QString()) : b.isBoolean() ? Variant(false) : Variant(0.0);
    if (b.isEmpty()) b = a.isString() ? Variant(QString()) : a.isBoolean() ? Variant(false) : Variant(0.0);
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 1) return a.string().compare(b.string(), Qt::CaseInsensitive) < 0 ? -1
                      : a.string().compare(b.string(), Qt::CaseInsensitive) > 0 ? 1 : 0;
    const double x = ra == 2 ? (a.boolValue() ? 1 : 0) : a.number();
    const double y = rb == 2 ? (b.boolValue() ? 1 : 0) : b.number();
    return x < y ? -1 : x > y ? 1 : 0;
}

Val Evaluator::fromReference(const Reference& ref) {
    FormulaSheet* target = &sheet_;
    if (ref.sheet.contains(u':')) {
        // A span of sheets (no sheet's name holds ":"): the sheets are found
        // when the formula is computed, so sheets renamed, moved or deleted
        // inside it are followed, and a missing end is #REF!.
        const auto sheets = sheet_.sheetSpan(ref.sheet.section(u':', 0, 0), ref.sheet.section(u':', 1));
        if (sheets.empty()) throw ErrorValue{vb::kErrRef};
        auto areas = std::make_shared<Areas>();
        for (FormulaSheet* s : sheets) areas->emplace_back(s, ref.area);
        Val v = value(Variant::error(vb::kErrValue));
        v.areas = std::move(areas);
        return v;
    }
    if (!ref.sheet.isEmpty()) {
        target = sheet_.sheetNamed(ref.sheet);
        if (!target) throw ErrorValue{vb::kErrRef};
    }
    return referenceTo(target, ref.area);
}

namespace {

// An operand that is an error value, which a reference operator gives as
// every other operator does (#REF!:INDEX(…) is #REF!).
bool isErrorValue(const Val& v) { return !v.isRef() && !v.isSeveral() && !v.isArray() && v.scalar.isError(); }

// The areas of an operand of a reference operator: a reference, or the
// areas of a union; its own error for an error value, #VALUE! for anything
// else (another value, a span of sheets).
Areas areasOf(const Val& v) {
    if (v.isRef()) return {{v.sheet, v.area}};
    if (v.isUnion()) return *v.areas;
    if (isErrorValue(v)) throw ErrorValue{v.scalar.errorCode()};
    throw ErrorValue{vb::kErrValue};
}

// A reference operator's operands on two sheets are #VALUE!.
void checkOneSheet(const Areas& x, const Areas& y) {
    if (x.front().first != y.front().first) throw ErrorValue{vb::kErrValue};
}

}  // namespace

Val Evaluator::intersection(const Val& a, const Val& b) {
    // Each area of one meets each area of the other; what they have in
    // common, area by area, is the result (#NULL! when nothing is).
    const Areas x = areasOf(a), y = areasOf(b);
    checkOneSheet(x, y);
    Areas common;
    for (const auto& p : x)
        for (const auto& q : y)
            if (const auto c = p.second.intersected(q.second)) {
                common.emplace_back(p.first, *c);
                if (common.size() > kMaxAreas) throw ErrorValue{vb::kErrNum};
            }
    if (common.empty()) throw ErrorValue{vb::kErrNull};
    if (common.size() == 1) return referenceTo(common.front().first, common.front().second);
    Val v = value(Variant::error(vb::kErrValue));
    v.areas = std::make_shared<const Areas>(std::move(common));
    return v;
}

Val Evaluator::rangeBetween(const Val& a, const Val& b) {
    // The smallest range that holds every area of both.
    const Areas x = areasOf(a), y = areasOf(b);
    checkOneSheet(x, y);
    Area box = x.front().second;
    for (const Areas* side : {&x, &y})
        for (const auto& part : *side) box = box.united(part.second);
    return referenceTo(x.front().first, box);
}

Val Evaluator::definedName(const QString& name) {
    QString text = sheet_.definedNameFormula(name);
    if (!text.startsWith(u'=')) text.prepend(u'=');
    // The commas of a union (=Datos!$A$1:$A$3,Datos!$C$1:$C$3) join its
    // references as they do inside parentheses.
    const auto node = parsed(text, true);
    if (!node) throw ErrorValue{vb::kErrName};
    // A name met again while it is computed refers to itself: the formula
    // is a circular reference and reads 0. Names nested beyond what a
    // formula may nest are #REF!.
    const QString key = name.toUpper();
    if (std::find(names_.begin(), names_.end(), key) != names_.end()) throw CircularName{};
    if (names_.size() >= kMaxNestedNames) {
        ++tooDeep_;
        throw ErrorValue{vb::kErrRef};
    }
    // Computed once for the formula, the name's value is given again
    // wherever the formula meets it in the same way (as an array or not):
    // names that use others over and over then cost what each costs once.
    // A value that met names nested too deep holds at its own depth only.
    const QString anywhere = key + u'\n' + QChar(u'0' + (arrayMode_ ? 1 : 0) + (callerArray_ ? 2 : 0));
    const QString here = anywhere + u'\n' + QString::number(names_.size());
    for (const QString* k : {&anywhere, &here})
        if (const auto it = nameValues_.constFind(*k); it != nameValues_.cend()) {
            // A value of its depth only makes what uses it one too.
            if (k == &here) ++tooDeep_;
            if (it->error) throw ErrorValue{it->error};
            return it->value;
        }
    const std::size_t tooDeepBefore = tooDeep_;
    names_.push_back(key);
    struct Done {
        std::vector<QString>& names;
        ~Done() { names.pop_back(); }
    } done{names_};
    auto keep = [&](const Val& value, int error) {
        nameValues_.insert(tooDeep_ == tooDeepBefore ? anywhere : here, {value, error});
    };
    try {
        Val v = eval(*node);
        keep(v, 0);
        return v;
    } catch (const ErrorValue& e) {
        keep({}, e.code);
        throw;
    }
}

Val Evaluator::unionOf(const Node& n) {
    // Every part is computed, in order, so that an error one of them raises
    // is the union's; the areas are gathered as they come, and once a part
    // is no reference of the sheet, or the areas are more than a reference
    // holds, none is kept any longer.
    auto areas = std::make_shared<Areas>();
    int failure = 0;
    auto add = [&](FormulaSheet* sheet, const Area& area) {
        if (!areas->empty() && areas->front().first != sheet) failure = vb::kErrValue;  // areas of several sheets
        else if (areas->size() == kMaxAreas) failure = vb::kErrNum;
        else areas->emplace_back(sheet, area);
    };
    for (const auto& k : n.kids) {
        const Val v = eval(*k);
        if (failure) continue;
        if (v.isRef()) add(v.sheet, v.area);
        else if (v.isSeveral())
            for (auto it = v.areas->begin(); it != v.areas->end() && !failure; ++it) add(it->first, it->second);
        else failure = vb::kErrValue;
    }
    if (failure) throw ErrorValue{failure};
    Val v = value(Variant::error(vb::kErrValue));
    v.areas = std::move(areas);
    return v;
}

bool Evaluator::forEachCell(const Val& v, const std::function<void(FormulaSheet*, int, int, const Variant&)>& fn) {
    if (v.isRef()) {
        FormulaSheet* s = v.sheet;
        s->forEachValue(v.area, [&](int r, int c, const Variant& cell) { fn(s, r, c, cell); });
        return true;
    }
    if (!v.isSeveral()) return false;
    for (const auto& part : *v.areas) {
        FormulaSheet* s = part.first;
        s->forEachValue(part.second, [&](int r, int c, const Variant& cell) { fn(s, r, c, cell); });
    }
    return true;
}

void Evaluator::collect(const Arguments& args, std::size_t from,
                        const std::function<void(const Variant&, bool fromRef, int row, FormulaSheet*)>& fn) {
    for (std::size_t i = from; i < args.size(); ++i) {
        if (args[i]->kind == Node::Missing) continue;
        Val v = eval(*args[i]);
        if (forEachCell(v, [&](FormulaSheet* s, int r, int, const Variant& cell) { fn(cell, true, r, s); })) continue;
        if (v.isArray()) v.matrix->forEach([&](const Variant& cell) { fn(cell, true, 0, nullptr); });
        else fn(v.scalar, false, 0, nullptr);
    }
}

std::vector<double> Evaluator::numbers(const Arguments& args, std::size_t from) {
    std::vector<double> out;
    collect(args, from, [&](const Variant& v, bool fromRef, int, FormulaSheet*) {
        if (fromRef) {
            check(v);
            if (v.isNumeric() && !v.isBoolean()) out.push_back(v.number());
        } else {
            out.push_back(toNumber(v));
        }
    });
    return out;
}


namespace {

bool isComparison(const QString& op) {
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
           op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=");
}

bool isOperator(const Node& n) { return n.kind == Node::Binary || n.kind == Node::Unary || n.kind == Node::Percent; }

}  // namespace

Val Evaluator::eval(const Node& n) {
    if (!given_.empty()) {
        const auto it = given_.find(&n);
        if (it != given_.end()) return value(it->second);
    }
    if (isOperator(n)) return operators(n);
    switch (n.kind) {
    case Node::Number: return num(n.number);
    case Node::String: return str(n.text);
    case Node::Bool: return boolean(n.text == QLatin1String("TRUE"));
    case Node::Error: return err(*errorCodeOf(n.text));
    case Node::Missing: return value(Variant());
    case Node::Array: {
        auto m = std::make_shared<Matrix>();
        m->cols = static_cast<int>(n.number);
        m->rows = m->cols == 0 ? 0 : static_cast<int>(n.kids.size()) / m->cols;
        for (const auto& k : n.kids) m->cells.push_back(eval(*k).scalar);
        return block(std::move(m));
    }
    case Node::Ref: {
        auto ref = parseReference(n.text);
        if (!ref) throw ErrorValue{vb::kErrRef};
        return fromReference(*ref);
    }
    case Node::Name: return definedName(n.text);
    case Node::StructRef: {
        if (auto ref = sheet_.structuredReference(n.text)) return fromReference(*ref);
        throw ErrorValue{vb::kErrRef};
    }
    case Node::Func: return call(n);
    case Node::Union: return unionOf(n);
    default: break;
    }
    throw ErrorValue{vb::kErrValue};
}

Val Evaluator::operators(const Node& root) {
    // The operators of a formula are computed with a stack of their own, so
    // that a chain of any length (=1+1+1+… over thousands of terms) takes no
    // more of the program's stack than one operator does. Operands that are
    // no operators (references, calls, constants) are computed by eval, whose
    // depth is bounded by the nesting of functions.
    struct Step {
        const Node* node;
        std::size_t done = 0;  // operands computed
        Val first;             // the left operand of a binary operator
    };
    std::vector<Step> steps{{&root, 0, {}}};
    Val result;
    bool returned = false;  // result holds the operand just computed
    for (;;) {
        Step& s = steps.back();
        const Node& n = *s.node;
        const std::size_t arity = n.kind == Node::Binary ? 2 : 1;
        if (returned) {
            returned = false;
            if (s.done + 1 < arity) {
                s.first = std::move(result);
                // References stay references for the intersection, and
                // blocks (array constants) stay blocks.
                // The left operand's error comes first, before the right one is computed.
                if (!arrayMode_ && !isReferenceOperator(n.text) && !s.first.isArray()) {
                    s.first = value(scalar(s.first));
                    if (!isComparison(n.text)) check(s.first.scalar);
                } else if (isReferenceOperator(n.text) && isErrorValue(s.first)) {
                    check(s.first.scalar);
                }
                ++s.done;
            } else {
                Val v = arity == 2 ? binary(n, s.first, result) : unary(n, result);
                steps.pop_back();
                if (steps.empty()) return v;
                result = std::move(v);
                returned = true;
                continue;
            }
        }
        const Node& kid = *n.kids[s.done];
        if (isOperator(kid) && (given_.empty() || !given_.count(&kid))) {
            steps.push_back({&kid, 0, {}});
            continue;
        }
        result = eval(kid);
        returned = true;
    }
}

Val Evaluator::evalArray(const Node& n) {
    const bool outer = arrayMode_;
    arrayMode_ = true;
    try {
        Val v = eval(n);
        arrayMode_ = outer;
        return v;
    } catch (...) {
        arrayMode_ = outer;
        throw;
    }
}

namespace {

// Whether a value stands for several cells (and so works cell by cell
// inside an array argument).
bool isBlock(const Val& v) {
    if (v.isArray()) return v.matrix->count() != 1;
    return v.isRef() && v.area.count() != 1;
}

// How a block computed cell by cell from several is laid out: a single row
// or column is repeated to the others' size, and where one block is smaller
// than another, the cells beyond it are #N/A. The rows from `stored` on are
// alike (each block repeats one row there, or has ended), so one of them is
// computed for all.
struct Layout {
    int rows = 0, cols = 0, stored = 0;
};

Layout layoutOf(const std::vector<const Matrix*>& blocks) {
    Layout l;
    for (const Matrix* m : blocks) {
        l.rows = std::max(l.rows, m->rows);
        l.cols = std::max(l.cols, m->cols);
    }
    for (const Matrix* m : blocks) {
        if (m->rows == 1) continue;  // the same row everywhere
        const int alikeFrom = m->rows < l.rows || m->tail.empty() ? m->rows : m->storedRows();
        l.stored = std::max(l.stored, alikeFrom);
    }
    if (l.rows - l.stored < 2) l.stored = l.rows;
    return l;
}

// A block's value at a cell of a larger layout.
Variant pick(const Matrix& m, int r, int c) {
    const int rr = m.rows == 1 ? 0 : r, cc = m.cols == 1 ? 0 : c;
    if (rr >= m.rows || cc >= m.cols) return Variant::error(vb::kErrNA);
    return m.at(rr, cc);
}

}  // namespace

Variant Evaluator::operate(const QString& op, const Variant& x, const Variant& y) {
    if (op == QLatin1String("&")) {
        const QString a = toText(x), b = toText(y);
        // A text longer than a cell holds is #VALUE!, so that chains of
        // joins cannot grow without end.
        if (a.size() + b.size() > kMaxTextLength) throw ErrorValue{vb::kErrValue};
        return Variant(a + b);
    }
    if (isComparison(op)) {
        const int c = compare(x, y);
        if (op == QLatin1String("=")) return Variant(c == 0);
        if (op == QLatin1String("<>")) return Variant(c != 0);
        if (op == QLatin1String("<")) return Variant(c < 0);
        if (op == QLatin1String(">")) return Variant(c > 0);
        if (op == QLatin1String("<=")) return Variant(c <= 0);
        return Variant(c >= 0);
    }
    const double a = toNumber(x);
    const double b = toNumber(y);
    // A result beyond what a cell holds is #NUM!.
    auto finite = [](double d) {
        if (!std::isfinite(d)) throw ErrorValue{vb::kErrNum};
        return Variant(d);
    };
    if (op == QLatin1String("+")) return finite(a + b);
    if (op == QLatin1String("-")) return finite(a - b);
    if (op == QLatin1String("*")) return finite(a * b);
    if (op == QLatin1String("/")) {
        if (b == 0) throw ErrorValue{vb::kErrDiv0};
        return finite(a / b);
    }
    if (op == QLatin1String("^")) {
        // 0^0 has no value; 0 to a negative power divides by zero.
        if (a == 0 && b == 0) throw ErrorValue{vb::kErrNum};
        if (a == 0 && b < 0) throw ErrorValue{vb::kErrDiv0};
        const double p = std::pow(a, b);
        if (std::isnan(p) || std::isinf(p)) throw ErrorValue{vb::kErrNum};
        return Variant(p);
    }
    throw ErrorValue{vb::kErrValue};
}

Val Evaluator::elementwise(const Val& a, const Val& b, const std::function<Variant(const Variant&, const Variant&)>& fn) {
    const Matrix x = matrixOf(a), y = matrixOf(b);
    const Layout l = layoutOf({&x, &y});
    auto out = std::make_shared<Matrix>();
    out->rows = l.rows;
    out->cols = l.cols;
    checkBlockSize(l.rows, l.cols);  // a row against a column spans both
    out->cells.reserve(static_cast<std::size_t>(l.stored) * l.cols);
    auto one = [&](int r, int c) {
        try {
            return fn(pick(x, r, c), pick(y, r, c));
        } catch (const ErrorValue& e) {
            return Variant::error(e.code);
        }
    };
    for (int r = 0; r < l.stored; ++r)
        for (int c = 0; c < l.cols; ++c) out->cells.push_back(one(r, c));
    if (l.stored < l.rows)
        for (int c = 0; c < l.cols; ++c) out->tail.push_back(one(l.stored, c));
    return block(std::move(out));
}

Val Evaluator::binary(const Node& n, const Val& a, const Val& b) {
    const QString& op = n.text;
    if (op == kIntersection) return intersection(a, b);
    if (op == kRange) return rangeBetween(a, b);
    auto elements = [&](const Val& x, const Val& y) {
        return elementwise(x, y, [&](const Variant& p, const Variant& q) { return operate(op, p, q); });
    };
    if (arrayMode_) {
        if (isBlock(a) || isBlock(b)) return elements(a, b);
        return value(operate(op, scalar(a), scalar(b)));
    }
    // Outside array arguments an array constant is computed element by
    // element all the same ({1,2}*{3,4} is {3,8}); a range there stands
    // for its one cell in the formula's row or column.
    if (a.isArray() || b.isArray()) return elements(a.isArray() ? a : value(scalar(a)), b.isArray() ? b : value(scalar(b)));
    return value(operate(op, a.scalar, scalar(b)));
}

Val Evaluator::unary(const Node& n, const Val& a) {
    const bool negate = n.kind == Node::Unary && n.text == QLatin1String("-");
    const bool percent = n.kind == Node::Percent;
    auto apply = [&](const Variant& v, const Variant&) -> Variant {
        const double d = toNumber(v);
        return Variant(percent ? d / 100.0 : negate ? -d : d);
    };
    if ((arrayMode_ && isBlock(a)) || a.isArray()) return elementwise(a, num(0), apply);
    return value(apply(scalar(a), Variant()));
}

// Values given to arguments while a function computes, taken back when it
// is done, however it ends.
class Evaluator::Givens {
public:
    explicit Givens(Evaluator& e) : e_(e) {}
    Givens(const Givens&) = delete;
    Givens& operator=(const Givens&) = delete;
    ~Givens() {
        for (const Node* k : nodes_) e_.given_.erase(k);
    }
    void set(const Node* k, Variant v) {
        if (e_.given_.insert_or_assign(k, std::move(v)).second) nodes_.push_back(k);
    }

private:
    Evaluator& e_;
    std::vector<const Node*> nodes_;
};

// The evaluator's modes while a function computes, as they were again when
// it is done.
class Evaluator::Modes {
public:
    Modes(Evaluator& e, bool arrayMode, bool callerArray)
        : e_(e), arrayMode_(e.arrayMode_), callerArray_(e.callerArray_) {
        e.arrayMode_ = arrayMode;
        e.callerArray_ = callerArray;
    }
    Modes(const Modes&) = delete;
    Modes& operator=(const Modes&) = delete;
    ~Modes() {
        e_.arrayMode_ = arrayMode_;
        e_.callerArray_ = callerArray_;
    }

private:
    Evaluator& e_;
    bool arrayMode_, callerArray_;
};

bool FunctionSpec::takesOneValue(std::size_t i) const {
    const char* rest = std::strchr(oneValue, '|');
    const std::size_t listed = rest ? static_cast<std::size_t>(rest - oneValue) : std::strlen(oneValue);
    if (i < listed) return oneValue[i] == 'v';
    if (!rest || rest[1] == 0) return false;
    return rest[1 + (i - listed) % std::strlen(rest + 1)] == 'v';
}

Val Evaluator::call(const Node& n) {
    const FunctionSpec* f = findFunction(n.text);
    if (!f) throw ErrorValue{vb::kErrName};
    if (n.kids.size() < f->minArgs || n.kids.size() > f->maxArgs) throw ErrorValue{vb::kErrValue};
    if (f->followsClock) calculation::noteMomentary();
    // The arguments that take one value are computed first, each once. An
    // array among them, or inside an array argument a range, makes the
    // function compute once for each element: SUM(COUNTIF(A1:A9,{"x","y"}))
    // adds two counts, SUMPRODUCT(LEN(A1:A9)) the lengths. An argument whose
    // computation raised an error value takes that value, which the
    // function raises when it reads it (ISERROR(1/0) reads it as a value).
    // A function whose first argument picks among the others (IF, CHOOSE,
    // IFERROR, IFNA) computes that argument as a plain formula does outside
    // array formulas, and is computed element by element over all of its
    // arguments only where an array is given there (an array formula takes
    // a range there cell by cell); with one index or condition it computes
    // once and gives the argument it picked as it is, a reference staying a
    // reference (FunctionSpec::picksAnArgument).
    const bool plainPick = f->picksAnArgument && !arrayFormula_;
    auto argument = [&](const Node& k, bool oneValue) {
        try {
            if (!oneValue) return eval(k);
            Modes modes(*this, arrayMode_ && !plainPick, callerArray_);
            Val v = eval(k);
            // Outside array arguments a range stands for one cell.
            if (!arrayMode_ && !v.isArray()) v = value(scalar(v));
            return v;
        } catch (const ErrorValue& x) {
            return err(x.code);
        }
    };
    std::vector<std::pair<const Node*, Val>> single;
    bool anyBlock = false;
    for (std::size_t i = 0; i < n.kids.size(); ++i) {
        const Node& k = *n.kids[i];
        if (k.kind == Node::Missing || !f->takesOneValue(i)) continue;
        single.emplace_back(&k, argument(k, true));
        anyBlock = anyBlock || isBlock(single.back().second);
    }
    if (anyBlock && f->picksAnArgument)
        for (std::size_t i = 0; i < n.kids.size(); ++i) {
            const Node& k = *n.kids[i];
            if (k.kind != Node::Missing && !f->takesOneValue(i)) single.emplace_back(&k, argument(k, false));
        }
    if (anyBlock) return cellByCell(*f, n, single);
    Givens given(*this);
    for (const auto& [k, v] : single) given.set(k, scalar(v));
    // A function takes its arguments one value at a time unless it asks for
    // an array itself (evalArray), or the whole formula is an array formula.
    Modes modes(*this, arrayFormula_, arrayMode_);
    return f->compute(*this, n);
}

Val Evaluator::cellByCell(const FunctionSpec& f, const Node& n, const std::vector<std::pair<const Node*, Val>>& args) {
    std::vector<Matrix> blocks;
    blocks.reserve(args.size());
    for (const auto& a : args) blocks.push_back(matrixOf(a.second));
    std::vector<const Matrix*> all;
    for (const Matrix& m : blocks) all.push_back(&m);
    const Layout l = layoutOf(all);
    auto out = std::make_shared<Matrix>();
    out->rows = l.rows;
    out->cols = l.cols;
    checkBlockSize(l.rows, l.cols);
    out->cells.reserve(static_cast<std::size_t>(l.stored) * l.cols);
    // Each argument stands for its value at the cell while the function
    // computes; the others it computes as it does for one value.
    Givens given(*this);
    Modes modes(*this, arrayFormula_, false);
    auto one = [&](int r, int c) {
        for (std::size_t i = 0; i < blocks.size(); ++i) given.set(args[i].first, pick(blocks[i], r, c));
        try {
            return scalar(f.compute(*this, n));
        } catch (const ErrorValue& e) {
            return Variant::error(e.code);
        }
    };
    for (int r = 0; r < l.stored; ++r)
        for (int c = 0; c < l.cols; ++c) out->cells.push_back(one(r, c));
    if (l.stored < l.rows)
        for (int c = 0; c < l.cols; ++c) out->tail.push_back(one(l.stored, c));
    return block(std::move(out));
}

namespace {

// Parsed formulas and defined names' texts by their text (nullptr for one
// that does not parse): evaluation runs often on few texts. The cache starts
// again past a few thousand.
std::shared_ptr<Node> parsed(const QString& english, bool nameText) {
    static QHash<std::pair<QString, bool>, std::shared_ptr<Node>> cache;
    const std::pair<QString, bool> key{english, nameText};
    if (auto it = cache.constFind(key); it != cache.cend()) return *it;
    std::shared_ptr<Node> node;
    try {
        node = std::shared_ptr<Node>(parse(tokenize(english, FormulaStyle::A1English, 1, 1), nameText).release());
    } catch (const vb::Error&) {
        node = nullptr;
    }
    if (cache.size() > 5000) cache.clear();
    cache.insert(key, node);
    return node;
}

}  // namespace

}  // namespace excel::formula

namespace excel {

// Formulas are computed on the evaluation stack, which holds the deepest
// one a file can hold however little stack the asking thread has.
vb::Variant evaluateFormula(FormulaSheet& sheet, int row, int col, const QString& english) {
    auto node = formula::parsed(english);
    if (!node) return vb::Variant::error(vb::kErrName);
    vb::Variant result;
    formula::onEvaluationStack([&] { result = formula::Evaluator(sheet, row, col).run(*node); });
    return result;
}

std::vector<vb::Variant> evaluateArrayFormula(FormulaSheet& sheet, const Area& area, const QString& english) {
    auto node = formula::parsed(english);
    if (!node) return std::vector<vb::Variant>(static_cast<std::size_t>(area.count()), vb::Variant::error(vb::kErrName));
    std::vector<vb::Variant> result;
    formula::onEvaluationStack(
        [&] { result = formula::Evaluator(sheet, area.row1, area.col1).runArray(*node, area.rows(), area.columns()); });
    return result;
}

}  // namespace excel

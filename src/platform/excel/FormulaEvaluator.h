#pragma once
// The evaluator of the formula engine and what the worksheet functions use
// of it. Nothing outside the formula engine includes this.

#include "platform/excel/FormulaSyntax.h"
#include "runtime/Variant.h"

#include <QHash>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace excel::formula {

using vb::Variant;

// A block of values, rows by columns in reading order: what an argument
// that takes an array (SUMPRODUCT's, LOOKUP's) computes from an operation on
// ranges, such as (A1:A5="x")*B1:B5. A block over whole columns keeps the
// rows down to the sheet's last used row one by one and the rest, which are
// all alike, as one row repeated, so it costs what the used rows cost.
struct Matrix {
    int rows = 0;
    int cols = 0;
    // The values of the first rows (all of them when tail is empty).
    std::vector<Variant> cells;
    // The one row that every row below those repeats; empty when none does.
    std::vector<Variant> tail;

    qint64 count() const { return qint64(rows) * cols; }
    int storedRows() const { return tail.empty() ? rows : cols == 0 ? 0 : static_cast<int>(cells.size()) / cols; }
    const Variant& at(int r, int c) const {
        return r < storedRows() ? cells[static_cast<std::size_t>(r) * cols + c] : tail[static_cast<std::size_t>(c)];
    }
    // Calls fn for every value in reading order, the repeated row as often
    // as it stands.
    template <class F>
    void forEach(F&& fn) const {
        for (const Variant& v : cells) fn(v);
        if (tail.empty()) return;
        for (int r = storedRows(); r < rows; ++r)
            for (const Variant& v : tail) fn(v);
    }
    // The rows r1 to r2 and columns c1 to c2 (from 0) of the block.
    Matrix part(int r1, int r2, int c1, int c2) const;
};

// Several areas read together: the same area on each sheet of a span of
// sheets ('Hoja1:Hoja3'!A1), or the areas of a union, typed in parentheses
// ((A1:A3,C1:C3)) or referred to by a defined name
// (=Datos!$A$1:$A$3,Datos!$C$1:$C$3).
using Areas = std::vector<std::pair<FormulaSheet*, Area>>;

// The most areas a union or an intersection holds. A union typed in one
// formula holds a few thousand at most, as long as its text may be, but
// unions given by names, and intersections of unions, multiply them: past
// this a reference is #NUM!, as a block larger than one may be is, so that
// whatever formula a file holds computes in bounded time and memory.
constexpr std::size_t kMaxAreas = 8192;

// A value during evaluation: a scalar, a reference to cells of a sheet, a
// block of values (an array constant, or an operation on ranges inside an
// array argument), or several areas (a span of sheets, a union), which only
// the functions that gather values take (SUM, COUNT, MAX, LARGE, RANK,
// SUBTOTAL …) and INDEX, which picks one area: anywhere else they are
// #VALUE!.
struct Val {
    Variant scalar;
    FormulaSheet* sheet = nullptr;
    Area area;
    std::shared_ptr<const Matrix> matrix = nullptr;
    std::shared_ptr<const Areas> areas = nullptr;
    bool isRef() const { return sheet != nullptr; }
    bool isArray() const { return matrix != nullptr; }
    bool isSeveral() const { return areas != nullptr; }
    // Several areas of one sheet: a union. The functions that take a union
    // but no span of sheets (LARGE, RANK, SUBTOTAL, INDEX) ask this.
    bool isUnion() const {
        if (!isSeveral()) return false;
        for (const auto& part : *areas)
            if (part.first != areas->front().first) return false;
        return true;
    }
};

// An error value that ends the evaluation of a formula (#DIV/0! …), unless a
// function such as IFERROR catches it.
struct ErrorValue {
    int code;
};

inline Val value(Variant v) { return {std::move(v), nullptr, {}, nullptr, nullptr}; }
inline Val err(int code) { return value(Variant::error(code)); }
// A number result; one beyond what a cell holds (an overflow, an infinity)
// is #NUM!, never a number.
inline Val num(double d) {
    if (!std::isfinite(d)) throw ErrorValue{vb::kErrNum};
    return value(Variant(d));
}
// The longest text a cell holds; a longer text result is #VALUE!.
constexpr int kMaxTextLength = 32767;
inline Val str(const QString& s) {
    if (s.size() > kMaxTextLength) throw ErrorValue{vb::kErrValue};
    return value(Variant(s));
}
inline Val boolean(bool b) { return value(Variant(b)); }
inline Val referenceTo(FormulaSheet* sheet, const Area& area) { return {Variant(), sheet, area, nullptr, nullptr}; }
inline Val block(std::shared_ptr<const Matrix> m) { return {Variant(), nullptr, {}, std::move(m), nullptr}; }

using Arguments = std::vector<std::unique_ptr<Node>>;
struct FunctionSpec;

class Evaluator {
public:
    Evaluator(FormulaSheet& sheet, int row, int col) : sheet_(sheet), row_(row), col_(col) {}

    // The value of a whole formula: an error value rather than an exception,
    // and 0 for an empty result.
    Variant run(const Node& n);
    // The values of an array formula over a block of rows by cols cells (the
    // evaluator's cell its top-left one), in reading order: everything in it
    // is computed as an array argument is, and each cell shows the element
    // at its place (a single row or column repeated, #N/A beyond the array).
    std::vector<Variant> runArray(const Node& n, int rows, int cols);

    Val eval(const Node& n);
    // The value of an argument that takes an array: operators on ranges work
    // cell by cell and give a block of values (functions inside it still
    // take their own arguments one value at a time).
    Val evalArray(const Node& n);

    // Whether the function computing now was called inside an array
    // argument (ROW and COLUMN then give every row or column of a range).
    bool callerTakesArray() const { return callerArray_; }

    // The cell of the formula.
    int row() const { return row_; }
    int column() const { return col_; }

    // ---- conversions -------------------------------------------------
    // A reference read as one value: its cell, or the cell that crosses the
    // formula's row or column (#VALUE! when none does); a block reads its
    // first value.
    Variant scalar(const Val& v);
    // The values of a reference or block as a block (a scalar is 1 by 1).
    // Raises #NUM! beyond what a block may hold.
    static Matrix matrixOf(const Val& v);
    // Raises #NUM! for a block larger than one may be.
    static void checkBlockSize(qint64 rows, qint64 cols);
    static void check(const Variant& v);
    // A number from a value: texts read as numbers as the application reads
    // them (numberFromText), #VALUE! for any other text.
    static double toNumber(const Variant& v);
    static QString toText(const Variant& v);
    static bool toBool(const Variant& v);
    double numberOf(const Node& n) { return toNumber(scalar(eval(n))); }
    QString textOf(const Node& n) { return toText(scalar(eval(n))); }

    // Order of values as the application compares them: numbers, then texts
    // (case-insensitive), then logical values.
    static int rank(const Variant& v);
    static int compare(const Variant& a, const Variant& b);

    // Calls fn for every stored cell of a reference, or of each area of
    // several; false (and no call) for any other value.
    static bool forEachCell(const Val& v, const std::function<void(FormulaSheet*, int row, int col, const Variant&)>& fn);
    // Values of the arguments for aggregate functions: cells of references
    // (with whether they came from a reference; the cells of every sheet of
    // a span too), the values of blocks and direct values.
    void collect(const Arguments& args, std::size_t from,
                 const std::function<void(const Variant&, bool fromRef, int row, FormulaSheet*)>& fn);
    // The numbers of the arguments: numbers of referenced cells, and direct
    // values converted.
    std::vector<double> numbers(const Arguments& args, std::size_t from = 0);

    // One operator on two values ("+", "&", "<=" …); raises the error value.
    static Variant operate(const QString& op, const Variant& a, const Variant& b);

private:
    class Givens;
    class Modes;

    Val fromReference(const Reference& ref);
    // The value of a defined name: the formula it stands for (a reference,
    // an intersection, a union of references, a span of sheets, a constant
    // or any other formula), computed where the name is used.
    Val definedName(const QString& name);
    // The common cells of two references on one sheet (A1:C3 B2:D4), area
    // by area where either is a union.
    static Val intersection(const Val& a, const Val& b);
    // The smallest range holding two references on one sheet
    // (A1:INDEX(A1:A9,3)); #VALUE! where either is no reference.
    static Val rangeBetween(const Val& a, const Val& b);
    // The areas of the references of a union node on one sheet read
    // together; #VALUE! for anything else among them, #NUM! past kMaxAreas.
    Val unionOf(const Node& n);
    // A tree of operators computed without recursion; the operators on their
    // computed operands (the left one of a binary operator already a single
    // value outside array arguments).
    Val operators(const Node& root);
    Val binary(const Node& n, const Val& a, const Val& b);
    Val unary(const Node& n, const Val& a);
    Val call(const Node& n);
    // An operation cell by cell over blocks (array arguments).
    static Val elementwise(const Val& a, const Val& b, const std::function<Variant(const Variant&, const Variant&)>& fn);
    // A function computed once for each element of the blocks given to its
    // arguments that take one value (the arguments with their values): a
    // block of its results.
    Val cellByCell(const FunctionSpec& f, const Node& n, const std::vector<std::pair<const Node*, Val>>& args);

    FormulaSheet& sheet_;
    int row_, col_;
    bool arrayMode_ = false;
    bool callerArray_ = false;
    bool arrayFormula_ = false;  // the whole formula is an array formula
    // Values that arguments stand for while a function computes: the ones
    // computed before it, or their elements while it computes one cell of a
    // block (cellByCell).
    std::unordered_map<const Node*, Variant> given_;
    // The defined names being computed, innermost last.
    std::vector<QString> names_;
    // The values of the names computed so far (an error value's code in
    // place of a value), by name and how they were computed (definedName),
    // and how often a name was met nested too deep.
    struct NameValue {
        Val value;
        int error = 0;
    };
    QHash<QString, NameValue> nameValues_;
    std::size_t tooDeep_ = 0;
};

// One worksheet function: its English name (as `Formula` shows it), its
// Spanish name (as `FormulaLocal` shows it), how many arguments it takes
// (fewer or more give #VALUE!) and what it computes.
struct FunctionSpec {
    static constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
    const char* english;
    const char* spanish;
    std::size_t minArgs;
    std::size_t maxArgs;
    Val (*compute)(Evaluator& e, const Node& call);
    // Which arguments take one value (a number, a text, a criterion, a value
    // sought): one letter for each argument in order, "v" for one that does
    // and "." for any other (a range, an array); the letters after a "|"
    // stand for the rest of the arguments, over and over ("|v": every one).
    // An array given where one value is taken makes the function compute
    // once for each of its elements and give a block of the results
    // (SUM(COUNTIF(A1:A9,{"x","y"})) counts both); so does a range inside an
    // array argument or an array formula, while elsewhere a range there
    // stands for its one cell in the formula's row or column.
    const char* oneValue = "";
    // Whether its value follows the clock (TODAY, NOW), so that formulas
    // using it are computed again at every reading.
    bool followsClock = false;
    // Whether its first argument picks what the others give (IF, CHOOSE,
    // IFERROR, IFNA). It computes element by element only over an array
    // given to that first argument: an array constant, an operation or a
    // function giving one, or in an array formula a range, taken cell by
    // cell there. Outside array formulas a range there stands for its one
    // cell, even inside an array argument (SUMPRODUCT(IF(A1:A9>1,…)) needs an
    // array formula). Computing element by element, ranges and blocks given
    // to the other arguments are taken whole: CHOOSE({1,2},A1:A5,C1:C5) puts
    // the two columns side by side. With one index or condition it computes
    // once and gives the argument it picked as it is, a reference staying a
    // reference (COUNTIF(CHOOSE(2,A1:A5,C1:C5),">2") counts C1:C5), and the
    // arguments it did not pick are not computed.
    bool picksAnArgument = false;

    // Whether argument i (from 0) takes one value.
    bool takesOneValue(std::size_t i) const;
};

// Every function the engine knows, in one table (FormulaFunctions.cpp).
const std::vector<FunctionSpec>& functionTable();
// The function of an English name (upper case), or nullptr.
const FunctionSpec* findFunction(const QString& english);

}  // namespace excel::formula

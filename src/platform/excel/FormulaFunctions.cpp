// The worksheet functions: one table with each function's English and
// Spanish names, how many arguments it takes and what it computes.
#include "platform/excel/FormulaFunctions.h"

#include "platform/excel/CellNumbers.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace excel::formula {

namespace {

// ---- helpers shared by several functions ------------------------------------

Val logical(Evaluator& e, const Node& n, bool all) {
    // Both flags start neutral: every stays true and any stays false until a value is seen. Values
    // from references that are neither logical nor numeric, such as texts and empty cells, are
    // skipped, while each direct value goes through Evaluator::toBool.
    bool every = true, any = false, seen = false;
    e.collect(n.kids, 0, [&](const Variant& v, bool fromRef, int, FormulaSheet*) {
        if (fromRef && !(v.isBoolean() || (v.isNumeric()))) return;
        const bool b = Evaluator::toBool(v);
        seen = true;
        every = every && b;
        any = any || b;
    });
    // When nothing was counted, for example AND over a range that holds only texts, the result is
    // #VALUE! rather than TRUE or FALSE.
    if (!seen) throw ErrorValue{vb::kErrValue};
    return boolean(all ? every : any);
}

// The value an IS… function inspects: an error value is a value here.
Variant inspected(Evaluator& e, const Node& n) {
    try {
        // A thrown ErrorValue becomes an error Variant here, so the IS… functions can test it
        // instead of letting it end the whole formula.
        return e.scalar(e.eval(*n.kids[0]));
    } catch (const ErrorValue& x) {
        return Variant::error(x.code);
    }
}

// ---- the functions ----------------------------------------------------------

Val sum(Evaluator& e, const Node& n) {
    double t = 0;
    // Only the values that e.numbers gives are added, and an empty list sums to 0.
    for (double x : e.numbers(n.kids)) t += x;
    return num(t);
}

Val averageOf(Evaluator& e, const Node& n) {
    auto xs = e.numbers(n.kids);
    // With no numbers, for example an average over texts only, the division would be 0/0, so
    // #DIV/0! is raised first.
    if (xs.empty()) throw ErrorValue{vb::kErrDiv0};
    double t = 0;
    for (double x : xs) t += x;
    return num(t / xs.size());
}

Val maximum(Evaluator& e, const Node& n) {
    auto xs = e.numbers(n.kids);
    // No numbers gives 0, not an error: MAX over an all-text range is 0.
    return num(xs.empty() ? 0 : *std::max_element(xs.begin(), xs.end()));
}

Val minimum(Evaluator& e, const Node& n) {
    auto xs = e.numbers(n.kids);
    return num(xs.empty() ? 0 : *std::min_element(xs.begin(), xs.end()));
}

// PRODUCT: the product of the numbers; 0 when there is none.
Val productOf(Evaluator& e, const Node& n) {
    const auto xs = e.numbers(n.kids);
    // Without this return the product of an empty list would stay at 1.
    if (xs.empty()) return num(0);
    double p = 1;
    for (double x : xs) p *= x;
    return num(p);
}

// COUNT: numbers of ranges; of direct values, numbers and texts that read
// as numbers.
Val countNumbers(Evaluator& e, const Node& n) {
    int c = 0;
    e.collect(n.kids, 0, [&](const Variant& v, bool fromRef, int, FormulaSheet*) {
        // Values from references count only when numeric and not logical, so TRUE in a cell is
        // skipped. Direct values count when isNumeric holds, with no logical test, or when the
        // text reads as a number: COUNT(1,"2","a") is 2.
        if (fromRef ? (v.isNumeric() && !v.isBoolean()) : (v.isNumeric() || (v.isString() && numberFromText(v.string()))))
            ++c;
    });
    return num(c);
}

// COUNTA: non-empty cells of ranges, and every direct value, a left-out
// argument too (COUNTA(1,,2) is 3).
Val countNonEmpty(Evaluator& e, const Node& n) {
    int c = 0;
    // This loop counts the left-out arguments, which never reach the callback's value. The
    // callback then adds each direct value and each non-empty cell of a reference.
    for (const auto& k : n.kids)
        if (k->kind == Node::Missing) ++c;
    e.collect(n.kids, 0, [&](const Variant& v, bool fromRef, int, FormulaSheet*) {
        if (!v.isEmpty() || !fromRef) ++c;
    });
    return num(c);
}

Val countBlank(Evaluator& e, const Node& n) {
    Val v = e.eval(*n.kids[0]);
    // COUNTBLANK takes only a reference; an array or single value gives #VALUE!.
    if (!v.isRef()) throw ErrorValue{vb::kErrValue};
    qint64 filled = 0;
    v.sheet->forEachValue(v.area, [&](int, int, const Variant& cell) {
        // Every visited cell except an empty text counts as filled, so a cell holding "" counts as
        // blank. For example, A1:A10 with three numbers and one "" gives 10 − 3 = 7.
        if (!(cell.isString() && cell.string().isEmpty())) ++filled;
    });
    return num(double(v.area.count() - filled));
}

// IF(condition, then, else): a left-out branch that is chosen is 0 (IF(x,,1)
// gives 0 when x holds); a branch not written at all is FALSE.
Val ifFunction(Evaluator& e, const Node& n) {
    const auto& a = n.kids;
    // The condition is reduced to one value before conversion, so a reference argument is read as
    // its scalar.
    const bool cond = Evaluator::toBool(e.scalar(e.eval(*a[0])));
    const std::size_t branch = cond ? 1 : 2;
    // Index 1 is the then-branch and index 2 the else-branch. In IF(FALSE,1) only two arguments
    // exist, so branch 2 is past the end and the result is FALSE.
    if (a.size() <= branch) return boolean(false);
    if (a[branch]->kind == Node::Missing) return num(0);
    return e.eval(*a[branch]);
}

Val andFunction(Evaluator& e, const Node& n) { return logical(e, n, true); }
Val orFunction(Evaluator& e, const Node& n) { return logical(e, n, false); }
// NOT reduces its argument to one value and inverts its truth.
Val notFunction(Evaluator& e, const Node& n) { return boolean(!Evaluator::toBool(e.scalar(e.eval(*n.kids[0])))); }
// TRUE, FALSE, NA and PI accept any number of arguments and never evaluate them.
Val trueFunction(Evaluator&, const Node&) { return boolean(true); }
Val falseFunction(Evaluator&, const Node&) { return boolean(false); }
Val notAvailable(Evaluator&, const Node&) { throw ErrorValue{vb::kErrNA}; }
Val piValue(Evaluator&, const Node&) { return num(M_PI); }

// IFERROR and IFNA: the value, or the second argument when the value is an
// error value (IFNA: only #N/A; other error values stay). An array value is
// caught element by element (FunctionSpec::picksAnArgument):
// SUM(IFERROR({1,#N/A,3},10)) is 14.
Val caught(Evaluator& e, const Node& n, bool onlyNotAvailable) {
    // A code of 0 is never reached past the early return; one of the two paths below always sets
    // the code.
    int code = 0;
    try {
        Val v = e.eval(*n.kids[0]);
        Variant s = e.scalar(v);
        // A value that is not an error passes through. A reference is turned into its cell value,
        // while arrays and other values are returned unchanged.
        if (!s.isError()) return v.isRef() ? value(s) : v;
        code = s.errorCode();
    } catch (const ErrorValue& x) {
        code = x.code;
    }
    // For IFNA, any error other than #N/A is raised again as it was.
    if (onlyNotAvailable && code != vb::kErrNA) throw ErrorValue{code};
    // A left-out second argument gives 0, as in IF.
    if (n.kids[1]->kind == Node::Missing) return num(0);
    return e.eval(*n.kids[1]);
}

Val ifError(Evaluator& e, const Node& n) { return caught(e, n, false); }
Val ifNotAvailable(Evaluator& e, const Node& n) { return caught(e, n, true); }

Val isError(Evaluator& e, const Node& n) { return boolean(inspected(e, n).isError()); }
// ISNA is true only for the #N/A code; ISERR below is true for every other error code.
Val isNotAvailable(Evaluator& e, const Node& n) {
    const Variant v = inspected(e, n);
    return boolean(v.isError() && v.errorCode() == vb::kErrNA);
}
Val isErrorButNotAvailable(Evaluator& e, const Node& n) {
    const Variant v = inspected(e, n);
    return boolean(v.isError() && v.errorCode() != vb::kErrNA);
}
Val isLogical(Evaluator& e, const Node& n) { return boolean(inspected(e, n).isBoolean()); }
// Only an empty value counts as blank; a cell holding "" is a text, so ISBLANK is false for it.
Val isBlank(Evaluator& e, const Node& n) { return boolean(inspected(e, n).isEmpty()); }
Val isNumber(Evaluator& e, const Node& n) {
    const Variant v = inspected(e, n);
    // Logical values are excluded, so ISNUMBER(TRUE) is FALSE even when a logical value is
    // numeric.
    return boolean(v.isNumeric() && !v.isBoolean());
}
Val isText(Evaluator& e, const Node& n) { return boolean(inspected(e, n).isString()); }

// ERROR.TYPE: the number of an error value, 1 #NULL! to 7 #N/A; any other
// value is #N/A.
Val errorType(Evaluator& e, const Node& n) {
    const Variant v = inspected(e, n);
    if (v.isError()) {
        // The position in this list plus one is the result: #DIV/0! sits at index 1 and gives 2.
        const int codes[] = {vb::kErrNull, vb::kErrDiv0, vb::kErrValue, vb::kErrRef, vb::kErrName, vb::kErrNum, vb::kErrNA};
        for (int i = 0; i < 7; ++i)
            if (v.errorCode() == codes[i]) return num(i + 1);
    }
    // A value that is not an error, or an error code not in the list, gives #N/A.
    throw ErrorValue{vb::kErrNA};
}

Val absoluteValue(Evaluator& e, const Node& n) { return num(std::fabs(e.numberOf(*n.kids[0]))); }
// floor rounds toward minus infinity, so INT(-2.5) is -3, not -2.
Val integerPart(Evaluator& e, const Node& n) { return num(std::floor(e.numberOf(*n.kids[0]))); }

Val squareRoot(Evaluator& e, const Node& n) {
    const double x = e.numberOf(*n.kids[0]);
    // A negative argument gives #NUM! instead of the NaN that std::sqrt would return.
    if (x < 0) throw ErrorValue{vb::kErrNum};
    return num(std::sqrt(x));
}

Val modulo(Evaluator& e, const Node& n) {
    const double x = e.numberOf(*n.kids[0]), y = e.numberOf(*n.kids[1]);
    if (y == 0) throw ErrorValue{vb::kErrDiv0};
    // The floor makes the result take the sign of the divisor. MOD(-7,3): floor(-2.33) is -3, and
    // -7 − 3·(-3) = 2.
    return num(x - y * std::floor(x / y));
}

Val concatenate(Evaluator& e, const Node& n) {
    QString s;
    // Each argument is turned to text by e.textOf and appended in order.
    for (const auto& k : n.kids) s += e.textOf(*k);
    return str(s);
}

// LEFT and RIGHT: a count of characters, 1 when left out.
int characterCount(Evaluator& e, const Node& n) {
    // The count is cut toward zero by the int conversion, so LEFT("abc",2.9) takes 2. A count
    // beyond the text's length returns the whole text, because QString::left and QString::right
    // clamp.
    const int k = n.kids.size() == 2 ? int(e.numberOf(*n.kids[1])) : 1;
    if (k < 0) throw ErrorValue{vb::kErrValue};
    return k;
}

Val leftText(Evaluator& e, const Node& n) {
    const QString s = e.textOf(*n.kids[0]);
    return str(s.left(characterCount(e, n)));
}

Val rightText(Evaluator& e, const Node& n) {
    const QString s = e.textOf(*n.kids[0]);
    return str(s.right(characterCount(e, n)));
}

Val middle(Evaluator& e, const Node& n) {
    const QString s = e.textOf(*n.kids[0]);
    const int start = int(e.numberOf(*n.kids[1])), k = int(e.numberOf(*n.kids[2]));
    // The start is 1-based, so QString::mid gets start − 1. MID("abcdef",2,3) is "bcd", and a
    // start past the end gives an empty text.
    if (start < 1 || k < 0) throw ErrorValue{vb::kErrValue};
    return str(s.mid(start - 1, k));
}

// LEN counts QString's UTF-16 code units.
Val textLength(Evaluator& e, const Node& n) { return num(e.textOf(*n.kids[0]).size()); }
Val upperText(Evaluator& e, const Node& n) { return str(e.textOf(*n.kids[0]).toUpper()); }
Val lowerText(Evaluator& e, const Node& n) { return str(e.textOf(*n.kids[0]).toLower()); }

// Shorthand for the table's maximum argument count meaning "no limit".
constexpr std::size_t kAny = FunctionSpec::kAny;

}  // namespace

int wholeNumberOf(Evaluator& e, const Node& arg) {
    // The number is cut toward zero, so 3.9 gives 3 and -3.9 gives -3. The clamp keeps the cast to
    // int in range, so 1e12 becomes 1e9.
    const double d = std::trunc(e.numberOf(arg));
    constexpr double kLimit = 1e9;  // far beyond any count, position or digit the functions use
    return static_cast<int>(std::clamp(d, -kLimit, kLimit));
}

// The table is built once, on the first call. Each entry holds the English and Spanish names, the
// fewest and most arguments, the function, and the argument pattern. IF, CHOOSE, IFERROR and IFNA
// carry a final true flag; their code evaluates only the argument it picks.
const std::vector<FunctionSpec>& functionTable() {
    // After the function, the arguments that take one value ("|v": all of
    // them; FunctionSpec::oneValue).
    static const std::vector<FunctionSpec> table = {
        // Sums, counts and averages
        {"SUM", "SUMA", 1, kAny, sum},
        {"AVERAGE", "PROMEDIO", 1, kAny, averageOf},
        {"MAX", "MAX", 1, kAny, maximum},
        {"MIN", "MIN", 1, kAny, minimum},
        {"PRODUCT", "PRODUCTO", 1, kAny, productOf},
        {"COUNT", "CONTAR", 1, kAny, countNumbers},
        {"COUNTA", "CONTARA", 1, kAny, countNonEmpty},
        {"COUNTBLANK", "CONTAR.BLANCO", 1, 1, countBlank},
        {"SUBTOTAL", "SUBTOTALES", 2, kAny, fn::subtotal, "v|."},
        {"SUMPRODUCT", "SUMAPRODUCTO", 1, 255, fn::sumProduct},
        // Conditional counts, sums and averages
        {"COUNTIF", "CONTAR.SI", 2, 2, fn::countIf, ".v"},
        {"SUMIF", "SUMAR.SI", 2, 3, fn::sumIf, ".v."},
        {"AVERAGEIF", "PROMEDIO.SI", 2, 3, fn::averageIf, ".v."},
        {"COUNTIFS", "CONTAR.SI.CONJUNTO", 2, 254, fn::countIfs, "|.v"},
        {"SUMIFS", "SUMAR.SI.CONJUNTO", 3, 255, fn::sumIfs, ".|.v"},
        {"AVERAGEIFS", "PROMEDIO.SI.CONJUNTO", 3, 255, fn::averageIfs, ".|.v"},
        // Look-ups and positions
        {"VLOOKUP", "BUSCARV", 3, 4, fn::verticalLookup, "v.vv"},
        {"HLOOKUP", "BUSCARH", 3, 4, fn::horizontalLookup, "v.vv"},
        {"LOOKUP", "BUSCAR", 2, 3, fn::lookupVector, "v.."},
        {"MATCH", "COINCIDIR", 2, 3, fn::matchPosition, "v.v"},
        {"INDEX", "INDICE", 2, 4, fn::indexOf, ".vvv"},
        {"CHOOSE", "ELEGIR", 2, 255, fn::choose, "v", false, true},
        {"ROW", "FILA", 0, 1, fn::rowOf},
        {"ROWS", "FILAS", 1, 1, fn::rowsOf},
        {"COLUMN", "COLUMNA", 0, 1, fn::columnOf},
        {"COLUMNS", "COLUMNAS", 1, 1, fn::columnsOf},
        // Logic and information
        {"IF", "SI", 1, 3, ifFunction, "v", false, true},
        {"AND", "Y", 1, kAny, andFunction},
        {"OR", "O", 1, kAny, orFunction},
        {"NOT", "NO", 1, 1, notFunction, "|v"},
        {"TRUE", "VERDADERO", 0, kAny, trueFunction},
        {"FALSE", "FALSO", 0, kAny, falseFunction},
        {"IFERROR", "SI.ERROR", 2, 2, ifError, "v", false, true},
        {"IFNA", "SI.ND", 2, 2, ifNotAvailable, "v", false, true},
        {"NA", "NOD", 0, kAny, notAvailable},
        {"ISBLANK", "ESBLANCO", 1, 1, isBlank, "|v"},
        {"ISERROR", "ESERROR", 1, 1, isError, "|v"},
        {"ISERR", "ESERR", 1, 1, isErrorButNotAvailable, "|v"},
        {"ISNA", "ESNOD", 1, 1, isNotAvailable, "|v"},
        {"ISLOGICAL", "ESLOGICO", 1, 1, isLogical, "|v"},
        {"ISNUMBER", "ESNUMERO", 1, 1, isNumber, "|v"},
        {"ISTEXT", "ESTEXTO", 1, 1, isText, "|v"},
        {"ERROR.TYPE", "TIPO.DE.ERROR", 1, 1, errorType, "|v"},
        // Numbers
        {"ROUND", "REDONDEAR", 2, 2, fn::round, "|v"},
        {"ROUNDUP", "REDONDEAR.MAS", 2, 2, fn::roundUp, "|v"},
        {"ROUNDDOWN", "REDONDEAR.MENOS", 2, 2, fn::roundDown, "|v"},
        {"TRUNC", "TRUNCAR", 1, 2, fn::truncate, "|v"},
        {"CEILING", "MULTIPLO.SUPERIOR", 2, 2, fn::ceiling, "|v"},
        {"FLOOR", "MULTIPLO.INFERIOR", 2, 2, fn::floor, "|v"},
        {"INT", "ENTERO", 1, 1, integerPart, "|v"},
        {"ABS", "ABS", 1, 1, absoluteValue, "|v"},
        {"SQRT", "RAIZ", 1, 1, squareRoot, "|v"},
        {"POWER", "POTENCIA", 2, 2, fn::power, "|v"},
        {"MOD", "RESIDUO", 2, 2, modulo, "|v"},
        {"PI", "PI", 0, kAny, piValue},
        // Statistics
        {"MEDIAN", "MEDIANA", 1, kAny, fn::median},
        {"MODE", "MODA", 1, kAny, fn::mode},
        {"STDEV", "DESVEST", 1, kAny, fn::standardDeviation},
        {"STDEVP", "DESVESTP", 1, kAny, fn::standardDeviationP},
        {"VAR", "VAR", 1, kAny, fn::variance},
        {"VARP", "VARP", 1, kAny, fn::varianceP},
        {"LARGE", "K.ESIMO.MAYOR", 2, 2, fn::largest, ".v"},
        {"SMALL", "K.ESIMO.MENOR", 2, 2, fn::smallest, ".v"},
        {"RANK", "JERARQUIA", 2, 3, fn::rank, "v.v"},
        // Texts
        {"CONCATENATE", "CONCATENAR", 1, kAny, concatenate, "|v"},
        {"LEFT", "IZQUIERDA", 1, 2, leftText, "|v"},
        {"RIGHT", "DERECHA", 1, 2, rightText, "|v"},
        {"MID", "EXTRAE", 3, 3, middle, "|v"},
        {"LEN", "LARGO", 1, 1, textLength, "|v"},
        {"UPPER", "MAYUSC", 1, 1, upperText, "|v"},
        {"LOWER", "MINUSC", 1, 1, lowerText, "|v"},
        {"PROPER", "NOMPROPIO", 1, 1, fn::proper, "|v"},
        {"TRIM", "ESPACIOS", 1, 1, fn::trim, "|v"},
        {"TEXT", "TEXTO", 2, 2, fn::text, "|v"},
        {"VALUE", "VALOR", 1, 1, fn::valueOf, "|v"},
        {"FIND", "ENCONTRAR", 2, 3, fn::find, "|v"},
        {"SEARCH", "HALLAR", 2, 3, fn::search, "|v"},
        {"SUBSTITUTE", "SUSTITUIR", 3, 4, fn::substitute, "|v"},
        {"REPT", "REPETIR", 2, 2, fn::repeat, "|v"},
        {"EXACT", "IGUAL", 2, 2, fn::exact, "|v"},
        {"CHAR", "CARACTER", 1, 1, fn::character, "|v"},
        {"CODE", "CODIGO", 1, 1, fn::code, "|v"},
        // Dates and times
        {"DATE", "FECHA", 3, 3, fn::date, "|v"},
        {"TIME", "NSHORA", 3, 3, fn::time, "|v"},
        {"YEAR", "AÑO", 1, 1, fn::year, "|v"},
        {"MONTH", "MES", 1, 1, fn::month, "|v"},
        {"DAY", "DIA", 1, 1, fn::day, "|v"},
        {"HOUR", "HORA", 1, 1, fn::hour, "|v"},
        {"MINUTE", "MINUTO", 1, 1, fn::minute, "|v"},
        {"SECOND", "SEGUNDO", 1, 1, fn::second, "|v"},
        {"WEEKDAY", "DIASEM", 1, 2, fn::weekday, "|v"},
        {"DATEDIF", "SIFECHA", 3, 3, fn::dateDifference, "|v"},
        {"TODAY", "HOY", 0, 0, fn::today, "", true},
        {"NOW", "AHORA", 0, 0, fn::now, "", true},
    };
    // The table lives for the whole run, so pointers into it, such as the ones findFunction keeps,
    // stay valid.
    return table;
}

const FunctionSpec* findFunction(const QString& english) {
    // The map is filled once, from pointers into the static table, and only under the English
    // names. A Spanish name is therefore not found here.
    static const QHash<QString, const FunctionSpec*> byName = [] {
        QHash<QString, const FunctionSpec*> m;
        for (const FunctionSpec& f : functionTable()) m.insert(QString::fromLatin1(f.english), &f);
        return m;
    }();
    // QString keys compare case by case, so a name must match the table's capitals exactly, for
    // example "SUM" and not "sum". An unknown name gives nullptr.
    return byName.value(english, nullptr);
}

}  // namespace excel::formula

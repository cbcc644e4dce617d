// The text forms of formulas: English function names and A1 references as
// `Formula` keeps them, the Spanish names of `FormulaLocal`, R1C1 text, error
// value texts, and the criteria of COUNTIF and SUMIF. The tokenizer, parser,
// evaluator and function table are FormulaTokenizer.cpp, FormulaParser.cpp,
// FormulaEvaluator.cpp and FormulaFunctions.cpp.
#include "platform/excel/Formula.h"

#include "platform/excel/CellNumbers.h"
#include "platform/excel/FormulaEvaluator.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"

#include <QHash>

namespace excel {

using vb::Variant;
using formula::Tok;
using formula::Token;

// ---------------------------------------------------------------------------
// Function names

namespace {

// Both directions of the function table's names.
const QHash<QString, QString>& englishToSpanish() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const auto& f : formula::functionTable()) m.insert(QString::fromUtf8(f.english), QString::fromUtf8(f.spanish));
        return m;
    }();
    return map;
}

const QHash<QString, QString>& spanishToEnglish() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const auto& f : formula::functionTable()) m.insert(QString::fromUtf8(f.spanish), QString::fromUtf8(f.english));
        return m;
    }();
    return map;
}

struct ErrorName {
    int code;
    const char* text;
};
const ErrorName kErrorNames[] = {
    {vb::kErrNull, "#NULL!"}, {vb::kErrDiv0, "#DIV/0!"}, {vb::kErrValue, "#VALUE!"}, {vb::kErrRef, "#REF!"},
    {vb::kErrName, "#NAME?"}, {vb::kErrNum, "#NUM!"},   {vb::kErrNA, "#N/A"},
};

}  // namespace

QString englishFunctionName(const QString& spanish) { return spanishToEnglish().value(spanish.toUpper()); }
QString spanishFunctionName(const QString& english) { return englishToSpanish().value(english.toUpper()); }

QString errorText(int code) {
    for (const auto& e : kErrorNames)
        if (e.code == code) return QString::fromLatin1(e.text);
    return QStringLiteral("#VALUE!");
}

std::optional<int> errorCodeOf(const QString& text) {
    for (const auto& e : kErrorNames)
        if (text.compare(QLatin1String(e.text), Qt::CaseInsensitive) == 0) return e.code;
    return std::nullopt;
}


// ---------------------------------------------------------------------------
// Text forms

QString normaliseFormula(const QString& text, FormulaStyle style, int row, int col) {
    auto toks = formula::tokenize(text, style, row, col);
    formula::parse(toks);  // refuses what does not parse
    return formula::render(toks);
}

QString spanishFormula(const QString& english) {
    std::vector<Token> toks;
    try {
        toks = formula::tokenize(english, FormulaStyle::A1English, 1, 1);
    } catch (const vb::Error&) {
        return english;
    }
    for (auto& t : toks) {
        if (t.type == Tok::Func) {
            const QString es = spanishFunctionName(t.text);
            if (!es.isEmpty()) t.text = es;
        } else if (t.type == Tok::Bool) {
            t.text = t.text == QLatin1String("TRUE") ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
        }
    }
    return formula::render(toks);
}

QString r1c1Formula(const QString& english, int row, int col) {
    std::vector<Token> toks;
    try {
        toks = formula::tokenize(english, FormulaStyle::A1English, 1, 1);
    } catch (const vb::Error&) {
        return english;
    }
    auto part = [&](int value, int base, bool abs, QChar letter) {
        if (abs) return QString(letter) + QString::number(value);
        if (value == base) return QString(letter);
        return QString(letter) + u'[' + QString::number(value - base) + u']';
    };
    for (auto& t : toks) {
        if (t.type != Tok::Ref) continue;
        auto ref = parseReference(t.text);
        if (!ref) continue;
        QString prefix;
        const int bang = t.text.lastIndexOf(u'!');
        if (bang >= 0) prefix = t.text.left(bang + 1);
        const Area& a = ref->area;
        QString body;
        if (a.wholeColumns()) {
            body = part(a.col1, col, ref->absCol1, u'C');
            if (a.col2 != a.col1) body += u':' + part(a.col2, col, ref->absCol2, u'C');
        } else if (a.wholeRows()) {
            body = part(a.row1, row, ref->absRow1, u'R');
            if (a.row2 != a.row1) body += u':' + part(a.row2, row, ref->absRow2, u'R');
        } else {
            body = part(a.row1, row, ref->absRow1, u'R') + part(a.col1, col, ref->absCol1, u'C');
            if (a.count() > 1) body += u':' + part(a.row2, row, ref->absRow2, u'R') + part(a.col2, col, ref->absCol2, u'C');
        }
        t.text = prefix + body;
    }
    return formula::render(toks);
}

// ---------------------------------------------------------------------------
// Criteria

}  // namespace excel

namespace excel::formula {

bool wildcardMatch(const QString& text, const QString& pattern, bool prefix) {
    // The pattern as its parts: a character, any one, any run.
    enum Kind { Plain, One, Run };
    struct Part {
        Kind kind;
        QChar c;
    };
    std::vector<Part> parts;
    const QString p = pattern.toUpper();
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'~' && i + 1 < p.size() && (p[i + 1] == u'*' || p[i + 1] == u'?' || p[i + 1] == u'~')) {
            parts.push_back({Plain, p[++i]});
        } else {
            parts.push_back({c == u'*' ? Run : c == u'?' ? One : Plain, c});
        }
    }
    if (prefix) parts.push_back({Run, QChar()});
    // Matching with the last run remembered, to go back to on a mismatch.
    const QString t = text.toUpper();
    std::size_t pi = 0, runAt = 0;
    int ti = 0, runText = 0;
    bool inRun = false;
    while (ti < t.size()) {
        if (pi < parts.size() && parts[pi].kind == Run) {
            inRun = true;
            runAt = pi++;
            runText = ti;
            continue;
        }
        if (pi < parts.size() && (parts[pi].kind == One || parts[pi].c == t[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (!inRun) return false;
        pi = runAt + 1;
        ti = ++runText;
    }
    while (pi < parts.size() && parts[pi].kind == Run) ++pi;
    return pi == parts.size();
}

}  // namespace excel::formula

namespace excel {

using formula::wildcardMatch;

bool matchesCriterion(const Variant& value, const Variant& criterion) {
    if (criterion.isError()) return value.isError() && value.errorCode() == criterion.errorCode();
    if (!criterion.isString()) {
        if (criterion.isEmpty()) return value.isNumeric() && !value.isBoolean() && value.number() == 0;
        if (criterion.isBoolean()) return value.isBoolean() && value.boolValue() == criterion.boolValue();
        if (value.isNumeric() && !value.isBoolean()) return value.number() == criterion.number();
        if (value.isString()) {
            auto d = numberFromText(value.string());
            return d && *d == criterion.number();
        }
        return false;
    }
    QString c = criterion.string();
    QString op = QStringLiteral("=");
    for (const char* o : {"<=", ">=", "<>", "<", ">", "="}) {
        if (c.startsWith(QLatin1String(o))) {
            op = QLatin1String(o);
            c = c.mid(op.size());
            break;
        }
    }
    const bool explicitOp = criterion.string().size() != c.size();
    const auto critNumber = numberFromText(c);
    if (c.isEmpty()) {
        const bool blank = value.isEmpty() || (value.isString() && value.string().isEmpty());
        if (op == QLatin1String("=")) return explicitOp ? value.isEmpty() : blank;
        if (op == QLatin1String("<>")) return !value.isEmpty();
        return false;
    }
    if (value.isError()) {
        auto code = errorCodeOf(c);
        if (!code) return op == QLatin1String("<>");
        return (value.errorCode() == *code) == (op == QLatin1String("="));
    }
    if (critNumber) {
        double x;
        if (value.isNumeric() && !value.isBoolean()) {
            x = value.number();
        } else if (value.isString() && op == QLatin1String("=") && numberFromText(value.string())) {
            x = *numberFromText(value.string());
        } else {
            return op == QLatin1String("<>");
        }
        const double y = *critNumber;
        if (op == QLatin1String("=")) return x == y;
        if (op == QLatin1String("<>")) return x != y;
        if (op == QLatin1String("<")) return x < y;
        if (op == QLatin1String(">")) return x > y;
        if (op == QLatin1String("<=")) return x <= y;
        return x >= y;
    }
    const QString up = c.toUpper();
    if (up == QLatin1String("TRUE") || up == QLatin1String("VERDADERO") || up == QLatin1String("FALSE") ||
        up == QLatin1String("FALSO")) {
        const bool want = up == QLatin1String("TRUE") || up == QLatin1String("VERDADERO");
        const bool eq = value.isBoolean() && value.boolValue() == want;
        return op == QLatin1String("<>") ? !eq : eq;
    }
    if (!value.isString()) return op == QLatin1String("<>");
    const QString& v = value.string();
    if (op == QLatin1String("=")) return wildcardMatch(v, c);
    if (op == QLatin1String("<>")) return !wildcardMatch(v, c);
    const int cmp = v.compare(c, Qt::CaseInsensitive);
    if (op == QLatin1String("<")) return cmp < 0;
    if (op == QLatin1String(">")) return cmp > 0;
    if (op == QLatin1String("<=")) return cmp <= 0;
    return cmp >= 0;
}

}  // namespace excel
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
    // Built once, on first use; if two table entries shared a name, QHash::insert keeps the later
    // one.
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

// The name is upper-cased before lookup; a name absent from the table gives an empty string, which
// spanishFormula uses to tell unknown functions apart.
QString englishFunctionName(const QString& spanish) { return spanishToEnglish().value(spanish.toUpper()); }
QString spanishFunctionName(const QString& english) { return englishToSpanish().value(english.toUpper()); }

QString errorText(int code) {
    for (const auto& e : kErrorNames)
        if (e.code == code) return QString::fromLatin1(e.text);
    // A code with no entry reads "#VALUE!".
    return QStringLiteral("#VALUE!");
}

std::optional<int> errorCodeOf(const QString& text) {
    for (const auto& e : kErrorNames)
        if (text.compare(QLatin1String(e.text), Qt::CaseInsensitive) == 0) return e.code;
    return std::nullopt;
}


// ---------------------------------------------------------------------------
// Text forms

namespace {

// A function that needs an argument called without one (=SUM(), =AND())
// is refused as the application refuses it when the formula is typed.
void refuseCallsWithoutArguments(const formula::Node& root) {
    // Depth-first with an explicit stack instead of recursion. A function absent from the table is
    // let through here.
    std::vector<const formula::Node*> pending{&root};
    while (!pending.empty()) {
        const formula::Node* n = pending.back();
        pending.pop_back();
        if (n->kind == formula::Node::Func && n->kids.empty()) {
            const formula::FunctionSpec* f = formula::findFunction(n->text);
            if (f && f->minArgs > 0) formula::refuse();
        }
        for (const auto& k : n->kids) pending.push_back(k.get());
    }
}

}  // namespace

QString normaliseFormula(const QString& text, FormulaStyle style, int row, int col) {
    auto toks = formula::tokenize(text, style, row, col);
    // The parse result is used only for validation; the returned text is rendered from the tokens.
    refuseCallsWithoutArguments(*formula::parse(toks));  // parse refuses what does not parse
    return formula::render(toks);
}

namespace {

// A function name as a form shows it: one the Spanish form did not know is
// shown as it was typed there, without its mark.
QString shownFunctionName(const QString& held) {
    // Only the mark prefix is removed; the name keeps the spelling it was typed with.
    return held.startsWith(formula::kUnknownLocalFunction) ? held.mid(formula::kUnknownLocalFunction.size()) : held;
}

}  // namespace

QString englishFormula(const QString& held) {
    // A formula with no marked name needs no change and is returned without tokenizing.
    if (!held.contains(formula::kUnknownLocalFunction)) return held;
    std::vector<Token> toks;
    try {
        toks = formula::tokenize(held, FormulaStyle::A1English, 1, 1);
    } catch (const vb::Error&) {
        // Text that does not tokenize is returned unchanged rather than raising.
        return held;
    }
    for (auto& t : toks)
        if (t.type == Tok::Func) t.text = shownFunctionName(t.text);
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
            // A name the table lacks keeps its own spelling without the mark.
            t.text = es.isEmpty() ? shownFunctionName(t.text) : es;
        } else if (t.type == Tok::Bool) {
            // Any Bool token other than "TRUE" becomes "FALSO".
            t.text = t.text == QLatin1String("TRUE") ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
        } else if (t.type == Tok::Array) {
            int i = 0;
            // The array constant is read from position 0 and written again with
            // arrayConstantText's second argument true.
            t.text = formula::arrayConstantText(formula::readArrayConstant(t.text, i), true);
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
    // Absolute parts write the number, relative parts the offset from the formula's cell. Example
    // at row 5: absolute 3 gives "R3", relative 5 gives "R", relative 3 gives "R[-2]".
    auto part = [&](int value, int base, bool abs, QChar letter) {
        if (abs) return QString(letter) + QString::number(value);
        if (value == base) return QString(letter);
        return QString(letter) + u'[' + QString::number(value - base) + u']';
    };
    for (std::size_t k = 0; k < toks.size(); ++k) {
        auto& t = toks[k];
        if (t.type == Tok::Func) t.text = shownFunctionName(t.text);
        if (t.type != Tok::Ref) continue;
        auto ref = parseReference(t.text);
        if (!ref) continue;
        QString prefix;
        // Everything up to and including the last "!" is the sheet prefix and is kept as written.
        const int bang = t.text.lastIndexOf(u'!');
        if (bang >= 0) prefix = t.text.left(bang + 1);
        const Area& a = ref->area;
        // One column or row alone is written once ("C[-2]", "R3"), unless
        // the range operator follows: "C[-2]:C[1]" would read as one
        // reference, so J:J:C:C is written "C[-2]:C[-2]:C[-9]". Cells keep
        // the form they were typed in ("A1:A1" stays two corners).
        const bool rangeFollows = k + 1 < toks.size() && toks[k + 1].type == Tok::Op && toks[k + 1].text == formula::kRange;
        QString body;
        if (ref->span == Reference::Span::Columns) {
            body = part(a.col1, col, ref->absCol1, u'C');
            // A second part is written when the columns differ, when only one end is absolute, or
            // when a range operator follows.
            if (a.col2 != a.col1 || ref->absCol1 != ref->absCol2 || rangeFollows) body += u':' + part(a.col2, col, ref->absCol2, u'C');
        } else if (ref->span == Reference::Span::Rows) {
            body = part(a.row1, row, ref->absRow1, u'R');
            if (a.row2 != a.row1 || ref->absRow1 != ref->absRow2 || rangeFollows) body += u':' + part(a.row2, row, ref->absRow2, u'R');
        } else {
            body = part(a.row1, row, ref->absRow1, u'R') + part(a.col1, col, ref->absCol1, u'C');
            // When there is no "!", bang is -1 and mid(0) checks the whole token text.
            if (t.text.mid(bang + 1).contains(u':'))
                body += u':' + part(a.row2, row, ref->absRow2, u'R') + part(a.col2, col, ref->absCol2, u'C');
        }
        t.text = prefix + body;
    }
    return formula::render(toks);
}

// ---------------------------------------------------------------------------
// Criteria

}  // namespace excel

namespace excel::formula {

WildcardPattern::WildcardPattern(const QString& pattern, bool prefix) {
    const QString p = pattern.toUpper();
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        // "~" makes the following "*", "?" or "~" literal: "A~*B" gives plain A, plain "*" and
        // plain B. A "~" before any other character, or at the end, stays a plain "~".
        if (c == u'~' && i + 1 < p.size() && (p[i + 1] == u'*' || p[i + 1] == u'?' || p[i + 1] == u'~')) {
            parts_.push_back({Plain, p[++i]});
        } else {
            parts_.push_back({c == u'*' ? Run : c == u'?' ? One : Plain, c});
        }
    }
    // The trailing run makes the pattern match any text that begins with it.
    if (prefix) parts_.push_back({Run, QChar()});
}

namespace {

// Whether every character of a text has a capital of one character, the one
// QChar::toUpper gives: the Latin-1 characters but "ß", whose capital is
// "SS".
bool capitalsCharByChar(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF || c == u'\u00DF') return false;
    return true;
}

}  // namespace

bool WildcardPattern::matches(const QString& text) const {
    // A text whose characters have one-character capitals is read in
    // capitals a character at a time, with no copy made; any other is
    // copied in capitals first.
    if (capitalsCharByChar(text)) return matchesCapitals(text, [](QChar c) { return c.toUpper(); });
    return matchesCapitals(text.toUpper(), [](QChar c) { return c; });
}

template <class Capital>
bool WildcardPattern::matchesCapitals(const QString& t, Capital capital) const {
    // Matching with the last run remembered, to go back to on a mismatch.
    std::size_t pi = 0, runAt = 0;
    int ti = 0, runText = 0;
    bool inRun = false;
    while (ti < t.size()) {
        if (pi < parts_.size() && parts_[pi].kind == Run) {
            inRun = true;
            runAt = pi++;
            runText = ti;
            continue;
        }
        if (pi < parts_.size() && (parts_[pi].kind == One || parts_[pi].c == capital(t[ti]))) {
            ++pi;
            ++ti;
            continue;
        }
        if (!inRun) return false;
        pi = runAt + 1;
        ti = ++runText;
    }
    while (pi < parts_.size() && parts_[pi].kind == Run) ++pi;
    return pi == parts_.size();
}

}  // namespace excel::formula

namespace excel {

Criterion::Criterion(const Variant& criterion) : given_(criterion) {
    if (!criterion.isString()) return;
    text_ = criterion.string();
    // Two-character operators are tried first so "<=5" is not read as "<" followed by "=5".
    for (const char* o : {"<=", ">=", "<>", "<", ">", "="}) {
        if (text_.startsWith(QLatin1String(o))) {
            op_ = QLatin1String(o);
            text_ = text_.mid(op_.size());
            break;
        }
    }
    // True only when an operator was stripped, which lets an explicit "=" with nothing after it be
    // told apart from an empty criterion.
    explicitOp_ = criterion.string().size() != text_.size();
    // The rest is read as a number, a logical, an error text and a wildcard pattern; matches tries
    // them in that order.
    number_ = numberFromText(text_);
    const QString up = text_.toUpper();
    if (up == QLatin1String("TRUE") || up == QLatin1String("VERDADERO")) logical_ = true;
    else if (up == QLatin1String("FALSE") || up == QLatin1String("FALSO")) logical_ = false;
    errorCode_ = errorCodeOf(text_);
    pattern_ = formula::WildcardPattern(text_);
}

bool Criterion::matches(const Variant& value) const {
    const Variant& criterion = given_;
    // An error criterion matches only a value with the same error code.
    if (criterion.isError()) return value.isError() && value.errorCode() == criterion.errorCode();
    if (!criterion.isString()) {
        // An empty criterion matches numeric zero but not False or empty values.
        if (criterion.isEmpty()) return value.isNumeric() && !value.isBoolean() && value.number() == 0;
        if (criterion.isBoolean()) return value.isBoolean() && value.boolValue() == criterion.boolValue();
        // A non-text criterion matches equal numbers and text that reads as the same number.
        if (value.isNumeric() && !value.isBoolean()) return value.number() == criterion.number();
        if (value.isString()) {
            auto d = numberFromText(value.string());
            return d && *d == criterion.number();
        }
        return false;
    }
    const QString& op = op_;
    if (text_.isEmpty()) {
        const bool blank = value.isEmpty() || (value.isString() && value.string().isEmpty());
        // A written "=" with nothing after it matches only truly empty values; otherwise empty
        // strings count as blank too. "<>" matches any value that is not empty, empty strings
        // included.
        if (op == QLatin1String("=")) return explicitOp_ ? value.isEmpty() : blank;
        if (op == QLatin1String("<>")) return !value.isEmpty();
        return false;
    }
    if (value.isError()) {
        // Against an error value, a criterion that is no error text matches only under "<>"; an
        // error text matches the same code under "=" and other codes under "<>".
        if (!errorCode_) return op == QLatin1String("<>");
        return (value.errorCode() == *errorCode_) == (op == QLatin1String("="));
    }
    if (number_) {
        double x;
        if (value.isNumeric() && !value.isBoolean()) {
            x = value.number();
        } else if (value.isString() && op == QLatin1String("=")) {
            const auto d = numberFromText(value.string());
            if (!d) return false;
            x = *d;
        } else {
            // A value that is neither a number nor text under "=" matches only "<>".
            return op == QLatin1String("<>");
        }
        const double y = *number_;
        if (op == QLatin1String("=")) return x == y;
        if (op == QLatin1String("<>")) return x != y;
        if (op == QLatin1String("<")) return x < y;
        if (op == QLatin1String(">")) return x > y;
        if (op == QLatin1String("<=")) return x <= y;
        return x >= y;
    }
    if (logical_) {
        const bool eq = value.isBoolean() && value.boolValue() == *logical_;
        return op == QLatin1String("<>") ? !eq : eq;
    }
    // Non-text values fail every text criterion except "<>".
    if (!value.isString()) return op == QLatin1String("<>");
    const QString& v = value.string();
    if (op == QLatin1String("=")) return pattern_.matches(v);
    if (op == QLatin1String("<>")) return !pattern_.matches(v);
    // Ordering operators compare without case and without wildcards: "<b" matches "Apple", and "*"
    // stays a plain character.
    const int cmp = v.compare(text_, Qt::CaseInsensitive);
    if (op == QLatin1String("<")) return cmp < 0;
    if (op == QLatin1String(">")) return cmp > 0;
    if (op == QLatin1String("<=")) return cmp <= 0;
    return cmp >= 0;
}

// A new Criterion is built on each call; code testing many values against one criterion can build
// it once and call matches.
bool matchesCriterion(const Variant& value, const Variant& criterion) { return Criterion(criterion).matches(value); }

}  // namespace excel

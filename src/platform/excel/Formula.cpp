#include "platform/excel/Formula.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace excel {

using vb::Variant;

// ---------------------------------------------------------------------------
// Function names

namespace {

struct NamePair {
    const char* english;
    const char* spanish;
};

// Every function the evaluator knows, with the Spanish name the local text uses.
const NamePair kFunctionNames[] = {
    {"SUM", "SUMA"},           {"AVERAGE", "PROMEDIO"},     {"MAX", "MAX"},
    {"MIN", "MIN"},            {"COUNT", "CONTAR"},         {"COUNTA", "CONTARA"},
    {"COUNTBLANK", "CONTAR.BLANCO"}, {"COUNTIF", "CONTAR.SI"}, {"SUMIF", "SUMAR.SI"},
    {"AVERAGEIF", "PROMEDIO.SI"}, {"VLOOKUP", "BUSCARV"},   {"HLOOKUP", "BUSCARH"},
    {"IF", "SI"},              {"AND", "Y"},                {"OR", "O"},
    {"NOT", "NO"},             {"IFERROR", "SI.ERROR"},     {"STDEV", "DESVEST"},
    {"SUBTOTAL", "SUBTOTALES"}, {"ROUND", "REDONDEAR"},     {"ABS", "ABS"},
    {"INT", "ENTERO"},         {"PRODUCT", "PRODUCTO"},     {"CONCATENATE", "CONCATENAR"},
    {"LEFT", "IZQUIERDA"},     {"RIGHT", "DERECHA"},        {"MID", "EXTRAE"},
    {"LEN", "LARGO"},          {"UPPER", "MAYUSC"},         {"LOWER", "MINUSC"},
    {"TRIM", "ESPACIOS"},      {"ISBLANK", "ESBLANCO"},     {"ISERROR", "ESERROR"},
    {"ISNUMBER", "ESNUMERO"},  {"ISTEXT", "ESTEXTO"},       {"MATCH", "COINCIDIR"},
    {"INDEX", "INDICE"},       {"SQRT", "RAIZ"},            {"POWER", "POTENCIA"},
    {"MOD", "RESIDUO"},        {"TRUE", "VERDADERO"},       {"FALSE", "FALSO"},
    {"NA", "NOD"},             {"PI", "PI"},                {"MEDIAN", "MEDIANA"},
};

const QHash<QString, QString>& englishToSpanish() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const auto& p : kFunctionNames) m.insert(QString::fromUtf8(p.english), QString::fromUtf8(p.spanish));
        return m;
    }();
    return map;
}

const QHash<QString, QString>& spanishToEnglish() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const auto& p : kFunctionNames) m.insert(QString::fromUtf8(p.spanish), QString::fromUtf8(p.english));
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
// Tokens

namespace {

enum class Tok { Number, String, Bool, Error, Ref, Func, Name, StructRef, Op, LParen, RParen, Comma, Space, End };

struct Token {
    Tok type;
    QString text;  // as it is rendered in English A1 text
};

[[noreturn]] void refuse() { vb::raise(vb::kApplicationDefined, QStringLiteral("Error definido por la aplicación o el objeto.")); }

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\'; }

// An R1C1 reference part at position i ("R[-2]C", "R1C1", "RC[3]"), turned
// into its A1 text relative to (row, col). Advances i on success.
std::optional<QString> readR1C1(const QString& s, int& i, int row, int col) {
    static const QRegularExpression re(QStringLiteral("\\G(R(\\[-?\\d+\\]|\\d+)?)?(C(\\[-?\\d+\\]|\\d+)?)?"),
                                       QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(s, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch() || m.capturedLength() == 0) return std::nullopt;
    const int end = i + m.capturedLength();
    if (end < s.size() && (s[end].isLetterOrNumber() || s[end] == u'(' || s[end] == u'_' || s[end] == u'.'))
        return std::nullopt;
    const bool hasR = !m.captured(1).isEmpty(), hasC = !m.captured(3).isEmpty();
    auto part = [](const QString& text, int base, bool& abs) -> int {
        abs = false;
        if (text.isEmpty()) return base;
        if (text.startsWith(u'[')) return base + text.mid(1, text.size() - 2).toInt();
        abs = true;
        return text.toInt();
    };
    bool absR = false, absC = false;
    const int r = part(m.captured(2), row, absR);
    const int c = part(m.captured(4), col, absC);
    i = end;
    // A relative reference moved off the sheet becomes #REF!, as when a
    // formula is copied or sorted past the sheet's edge.
    if ((hasR && (r < 1 || r > kMaxRows)) || (hasC && (c < 1 || c > kMaxColumns))) return QStringLiteral("#REF!");
    if (hasR && hasC) return cellAddress(r, c, absR, absC);
    if (hasR) return (absR ? QStringLiteral("$") : QString()) + QString::number(r);
    return (absC ? QStringLiteral("$") : QString()) + columnLetters(c);
}

class Tokenizer {
public:
    Tokenizer(const QString& text, FormulaStyle style, int row, int col)
        : s_(text), style_(style), row_(row), col_(col) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        int i = 1;  // after "="
        const int n = s_.size();
        while (i < n) {
            const QChar c = s_[i];
            if (c == u' ') {
                int j = i;
                while (j < n && s_[j] == u' ') ++j;
                out.push_back({Tok::Space, s_.mid(i, j - i)});
                i = j;
            } else if (c == u'"') {
                int j = i + 1;
                QString lit;
                for (;;) {
                    if (j >= n) refuse();
                    if (s_[j] == u'"') {
                        if (j + 1 < n && s_[j + 1] == u'"') { lit += u'"'; j += 2; continue; }
                        break;
                    }
                    lit += s_[j++];
                }
                out.push_back({Tok::String, s_.mid(i, j + 1 - i)});
                i = j + 1;
            } else if (c == u'#') {
                int j = i + 1;
                while (j < n && (s_[j].isLetter() || s_[j] == u'/' || s_[j] == u'0' || s_[j] == u'!' ||
                                 s_[j] == u'?' || s_[j] == u'¡' || s_[j] == u'¿'))
                    ++j;
                QString t = s_.mid(i, j - i).toUpper().remove(u'¡').remove(u'¿');
                static const QHash<QString, QString> spanishErrors = {
                    {QStringLiteral("#VALOR!"), QStringLiteral("#VALUE!")},
                    {QStringLiteral("#NOMBRE?"), QStringLiteral("#NAME?")},
                    {QStringLiteral("#NULO!"), QStringLiteral("#NULL!")},
                    {QStringLiteral("#NUM!"), QStringLiteral("#NUM!")}};
                if (spanishErrors.contains(t)) t = spanishErrors.value(t);
                if (!errorCodeOf(t)) refuse();
                out.push_back({Tok::Error, t});
                i = j;
            } else if (c == u'(') {
                out.push_back({Tok::LParen, QStringLiteral("(")});
                ++i;
            } else if (c == u')') {
                out.push_back({Tok::RParen, QStringLiteral(")")});
                ++i;
            } else if (c == u',' || c == u';') {
                out.push_back({Tok::Comma, QStringLiteral(",")});
                ++i;
            } else if (QStringLiteral("+-*/^&%").contains(c)) {
                out.push_back({Tok::Op, QString(c)});
                ++i;
            } else if (c == u'<' || c == u'>' || c == u'=') {
                QString op(c);
                if (i + 1 < n && ((c == u'<' && (s_[i + 1] == u'=' || s_[i + 1] == u'>')) || (c == u'>' && s_[i + 1] == u'=')))
                    op += s_[i + 1];
                out.push_back({Tok::Op, op});
                i += op.size();
            } else if (c == u'\'') {
                // A quoted sheet name: 'Mis datos'!A1
                int j = i + 1;
                while (j < n) {
                    if (s_[j] == u'\'') {
                        if (j + 1 < n && s_[j + 1] == u'\'') { j += 2; continue; }
                        break;
                    }
                    ++j;
                }
                if (j + 1 >= n || s_[j + 1] != u'!') refuse();
                const QString sheet = s_.mid(i, j + 2 - i);
                i = j + 2;
                out.push_back({Tok::Ref, sheet + readRefBody(i)});
            } else if (c.isDigit() || (c == u'.' && i + 1 < n && s_[i + 1].isDigit())) {
                // A number, or a row range such as 3:5.
                int j = i;
                while (j < n && s_[j].isDigit()) ++j;
                if (j < n && s_[j] == u':' && j + 1 < n && (s_[j + 1].isDigit() || s_[j + 1] == u'$')) {
                    int k = i;
                    out.push_back({Tok::Ref, readRefBody(k)});
                    i = k;
                    continue;
                }
                if (j < n && s_[j] == u'.') { ++j; while (j < n && s_[j].isDigit()) ++j; }
                if (j < n && (s_[j] == u'E' || s_[j] == u'e') && j + 1 < n &&
                    (s_[j + 1].isDigit() || ((s_[j + 1] == u'+' || s_[j + 1] == u'-') && j + 2 < n && s_[j + 2].isDigit()))) {
                    j += 2;
                    while (j < n && s_[j].isDigit()) ++j;
                }
                out.push_back({Tok::Number, s_.mid(i, j - i)});
                i = j;
            } else if (isNameChar(c)) {
                out.push_back(readWord(i));
            } else {
                refuse();
            }
        }
        return out;
    }

private:
    // A reference body after a possible sheet prefix: "A1", "$A$1:B2", "K:K", "3:5".
    QString readRefBody(int& i) {
        const int n = s_.size();
        auto onePart = [&]() -> QString {
            if (style_ == FormulaStyle::R1C1English) {
                if (auto r = readR1C1(s_, i, row_, col_)) return *r;
            }
            int j = i;
            while (j < n && (s_[j].isLetterOrNumber() || s_[j] == u'$')) ++j;
            QString t = s_.mid(i, j - i);
            i = j;
            return t;
        };
        QString text = onePart();
        if (i < n && s_[i] == u':') {
            ++i;
            text += u':' + onePart();
        }
        auto ref = parseReference(text);
        if (!ref) refuse();
        return text.toUpper();
    }

    Token readWord(int& i) {
        const int n = s_.size();
        const int start = i;
        if (style_ == FormulaStyle::R1C1English) {
            int k = i;
            if (auto r = readR1C1(s_, k, row_, col_)) {
                QString text = *r;
                if (k < n && s_[k] == u':') {
                    int m = k + 1;
                    if (auto r2 = readR1C1(s_, m, row_, col_)) {
                        text = *r2 == QLatin1String("#REF!") ? *r2 : text + u':' + *r2;
                        k = m;
                    }
                }
                if (text.startsWith(QLatin1String("#REF!"))) {
                    i = k;
                    return {Tok::Error, QStringLiteral("#REF!")};
                }
                if (parseReference(text)) {
                    i = k;
                    return {Tok::Ref, text};
                }
            }
        }
        int j = i;
        while (j < n && isNameChar(s_[j])) ++j;
        QString word = s_.mid(i, j - i);
        // Sheet-qualified reference: Hoja1!A1
        if (j < n && s_[j] == u'!') {
            i = j + 1;
            return {Tok::Ref, word + u'!' + readRefBody(i)};
        }
        // Structured reference: Tabla1[Columna]
        if (j < n && s_[j] == u'[') {
            int k = j;
            int depth = 0;
            while (k < n) {
                if (s_[k] == u'[') ++depth;
                if (s_[k] == u']' && --depth == 0) break;
                ++k;
            }
            if (k >= n) refuse();
            i = k + 1;
            return {Tok::StructRef, s_.mid(start, i - start)};
        }
        // Function call.
        int k = j;
        if (k < n && s_[k] == u'(') {
            i = j;
            QString name = word.toUpper();
            if (style_ == FormulaStyle::A1Spanish) {
                const QString en = englishFunctionName(name);
                if (!en.isEmpty()) name = en;
            }
            return {Tok::Func, name};
        }
        // Reference (A1, $B$5:F14, K:K).
        if (j < n && s_[j] == u':') {
            int m = i;
            const QString text = readRefBodyNoThrow(m);
            if (!text.isEmpty()) {
                i = m;
                return {Tok::Ref, text};
            }
        }
        i = j;
        if (auto ref = parseReference(word); ref && ref->area.count() == 1 && !word.contains(u'.'))
            return {Tok::Ref, word.toUpper()};
        const QString up = word.toUpper();
        if (up == QLatin1String("TRUE") || up == QLatin1String("VERDADERO")) return {Tok::Bool, QStringLiteral("TRUE")};
        if (up == QLatin1String("FALSE") || up == QLatin1String("FALSO")) return {Tok::Bool, QStringLiteral("FALSE")};
        if (word.contains(u'$') || word.contains(u'\\') || word[0].isDigit()) refuse();
        return {Tok::Name, word};
    }

    QString readRefBodyNoThrow(int& i) {
        const int save = i;
        try {
            return readRefBody(i);
        } catch (const vb::Error&) {
            i = save;
            return {};
        }
    }

    const QString& s_;
    FormulaStyle style_;
    int row_, col_;
};

std::vector<Token> tokenize(const QString& text, FormulaStyle style, int row, int col) {
    if (!text.startsWith(u'=') || text.size() < 2) refuse();
    return Tokenizer(text, style, row, col).run();
}

// ---------------------------------------------------------------------------
// Syntax tree

struct Node {
    enum Kind { Number, String, Bool, Error, Ref, Name, StructRef, Func, Unary, Binary, Percent, Missing } kind;
    double number = 0;
    QString text;
    std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

class Parser {
public:
    explicit Parser(const std::vector<Token>& toks) {
        for (const auto& t : toks)
            if (t.type != Tok::Space) toks_.push_back(t);
        toks_.push_back({Tok::End, {}});
    }
    NodePtr parse() {
        NodePtr n = comparison();
        if (peek().type != Tok::End) refuse();
        return n;
    }

private:
    const Token& peek() const { return toks_[pos_]; }
    Token next() { return toks_[pos_++]; }
    bool isOp(const char* op) const { return peek().type == Tok::Op && peek().text == QLatin1String(op); }

    static NodePtr make(Node::Kind k, QString text = {}) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->text = std::move(text);
        return n;
    }
    static NodePtr binary(const QString& op, NodePtr a, NodePtr b) {
        auto n = make(Node::Binary, op);
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return n;
    }

    // Nesting deeper than the application allows is refused rather than
    // exhausting the stack.
    struct Depth {
        explicit Depth(int& d) : d_(d) {
            if (++d_ > kMaxNesting) refuse();
        }
        ~Depth() { --d_; }
        int& d_;
    };
    static constexpr int kMaxNesting = 200;
    int depth_ = 0;

    NodePtr comparison() {
        Depth guard(depth_);
        NodePtr a = concat();
        while (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">=")) {
            const QString op = next().text;
            a = binary(op, std::move(a), concat());
        }
        return a;
    }
    NodePtr concat() {
        NodePtr a = additive();
        while (isOp("&")) {
            next();
            a = binary(QStringLiteral("&"), std::move(a), additive());
        }
        return a;
    }
    NodePtr additive() {
        NodePtr a = multiplicative();
        while (isOp("+") || isOp("-")) {
            const QString op = next().text;
            a = binary(op, std::move(a), multiplicative());
        }
        return a;
    }
    NodePtr multiplicative() {
        NodePtr a = power();
        while (isOp("*") || isOp("/")) {
            const QString op = next().text;
            a = binary(op, std::move(a), power());
        }
        return a;
    }
    NodePtr power() {
        NodePtr a = unary();
        while (isOp("^")) {
            next();
            a = binary(QStringLiteral("^"), std::move(a), unary());
        }
        return a;
    }
    NodePtr unary() {
        Depth guard(depth_);
        if (isOp("-") || isOp("+")) {
            const QString op = next().text;
            auto n = make(Node::Unary, op);
            n->kids.push_back(unary());
            return n;
        }
        NodePtr a = primary();
        while (isOp("%")) {
            next();
            auto n = make(Node::Percent);
            n->kids.push_back(std::move(a));
            a = std::move(n);
        }
        return a;
    }
    NodePtr primary() {
        Token t = next();
        switch (t.type) {
        case Tok::Number: {
            auto n = make(Node::Number, t.text);
            bool ok = false;
            n->number = t.text.toDouble(&ok);
            if (!ok) refuse();
            return n;
        }
        case Tok::String: {
            QString lit = t.text.mid(1, t.text.size() - 2);
            lit.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return make(Node::String, lit);
        }
        case Tok::Bool: return make(Node::Bool, t.text);
        case Tok::Error: return make(Node::Error, t.text);
        case Tok::Ref: return make(Node::Ref, t.text);
        case Tok::Name: return make(Node::Name, t.text);
        case Tok::StructRef: return make(Node::StructRef, t.text);
        case Tok::LParen: {
            NodePtr n = comparison();
            if (next().type != Tok::RParen) refuse();
            return n;
        }
        case Tok::Func: {
            auto n = make(Node::Func, t.text);
            if (next().type != Tok::LParen) refuse();
            if (peek().type == Tok::RParen) {
                next();
                return n;
            }
            for (;;) {
                if (peek().type == Tok::Comma || peek().type == Tok::RParen)
                    n->kids.push_back(make(Node::Missing));
                else
                    n->kids.push_back(comparison());
                const Token sep = next();
                if (sep.type == Tok::RParen) break;
                if (sep.type != Tok::Comma) refuse();
            }
            return n;
        }
        default: refuse();
        }
    }

    std::vector<Token> toks_;
    std::size_t pos_ = 0;
};

QString render(const std::vector<Token>& toks) {
    QString out = QStringLiteral("=");
    for (const auto& t : toks) out += t.text;
    return out;
}

}  // namespace

QString normaliseFormula(const QString& text, FormulaStyle style, int row, int col) {
    auto toks = tokenize(text, style, row, col);
    Parser(toks).parse();  // refuses what does not parse
    return render(toks);
}

QString spanishFormula(const QString& english) {
    std::vector<Token> toks;
    try {
        toks = tokenize(english, FormulaStyle::A1English, 1, 1);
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
    return render(toks);
}

QString r1c1Formula(const QString& english, int row, int col) {
    std::vector<Token> toks;
    try {
        toks = tokenize(english, FormulaStyle::A1English, 1, 1);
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
    return render(toks);
}

// ---------------------------------------------------------------------------
// Evaluation

namespace {

// A value during evaluation: a scalar, or a reference to cells of a sheet.
struct Val {
    Variant scalar;
    FormulaSheet* sheet = nullptr;
    Area area;
    bool isRef() const { return sheet != nullptr; }
};

Val err(int code) { return {Variant::error(code), nullptr, {}}; }
Val num(double d) { return {Variant(d), nullptr, {}}; }
Val str(const QString& s) { return {Variant(s), nullptr, {}}; }
Val boolean(bool b) { return {Variant(b), nullptr, {}}; }

struct ErrorValue {
    int code;
};

class Evaluator {
public:
    Evaluator(FormulaSheet& sheet, int row, int col) : sheet_(sheet), row_(row), col_(col) {}

    Variant run(const Node& n) {
        try {
            Val v = eval(n);
            Variant s = scalar(v);
            if (s.isEmpty()) return Variant(0.0);
            return s;
        } catch (const ErrorValue& e) {
            return Variant::error(e.code);
        }
    }

private:
    // ---- conversions -------------------------------------------------
    Variant scalar(const Val& v) {
        if (!v.isRef()) return v.scalar;
        const Area& a = v.area;
        if (a.count() == 1) return v.sheet->cellValue(a.row1, a.col1);
        // Implicit intersection with the formula's row or column.
        if (a.columns() == 1 && row_ >= a.row1 && row_ <= a.row2) return v.sheet->cellValue(row_, a.col1);
        if (a.rows() == 1 && col_ >= a.col1 && col_ <= a.col2) return v.sheet->cellValue(a.row1, col_);
        return Variant::error(vb::kErrValue);
    }
    static void check(const Variant& v) {
        if (v.isError()) throw ErrorValue{v.errorCode()};
    }
    static double toNumber(const Variant& v) {
        check(v);
        if (v.isEmpty()) return 0;
        if (v.isBoolean()) return v.boolValue() ? 1 : 0;
        if (v.isNumeric()) return v.number();
        if (v.isString()) {
            if (auto d = vb::parseNumber(v.string())) return *d;
            throw ErrorValue{vb::kErrValue};
        }
        throw ErrorValue{vb::kErrValue};
    }
    static QString toText(const Variant& v) {
        check(v);
        if (v.isEmpty()) return {};
        if (v.isBoolean()) return v.boolValue() ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
        if (v.isNumeric()) return vb::numberText(v.number());
        if (v.isString()) return v.string();
        return {};
    }
    static bool toBool(const Variant& v) {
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
    double numberOf(const Node& n) { return toNumber(scalar(eval(n))); }
    QString textOf(const Node& n) { return toText(scalar(eval(n))); }

    // Order of values as the application compares them: numbers, then texts
    // (case-insensitive), then logical values.
    static int rank(const Variant& v) {
        if (v.isBoolean()) return 2;
        if (v.isString()) return 1;
        return 0;
    }
    static int compare(const Variant& a0, const Variant& b0) {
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

    // ---- references ----------------------------------------------------
    Val reference(const QString& text) {
        auto ref = parseReference(text);
        if (!ref) throw ErrorValue{vb::kErrRef};
        FormulaSheet* target = &sheet_;
        if (!ref->sheet.isEmpty()) {
            target = sheet_.sheetNamed(ref->sheet);
            if (!target) throw ErrorValue{vb::kErrRef};
        }
        return {Variant(), target, ref->area};
    }
    Val fromReference(const Reference& ref) {
        FormulaSheet* target = &sheet_;
        if (!ref.sheet.isEmpty()) {
            target = sheet_.sheetNamed(ref.sheet);
            if (!target) throw ErrorValue{vb::kErrRef};
        }
        return {Variant(), target, ref.area};
    }

    // Values of the arguments for aggregate functions: cells of references
    // (with whether they came from a reference) and direct values.
    void collect(const std::vector<std::unique_ptr<Node>>& args, std::size_t from,
                 const std::function<void(const Variant&, bool fromRef, int row, FormulaSheet*)>& fn) {
        for (std::size_t i = from; i < args.size(); ++i) {
            if (args[i]->kind == Node::Missing) continue;
            Val v = eval(*args[i]);
            if (v.isRef()) {
                FormulaSheet* s = v.sheet;
                s->forEachValue(v.area, [&](int r, int c, const Variant& cell) { fn(cell, true, r, s); });
            } else {
                fn(v.scalar, false, 0, nullptr);
            }
        }
    }
    std::vector<double> numbers(const std::vector<std::unique_ptr<Node>>& args, std::size_t from = 0) {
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

    // ---- nodes ---------------------------------------------------------
    Val eval(const Node& n) {
        switch (n.kind) {
        case Node::Number: return num(n.number);
        case Node::String: return str(n.text);
        case Node::Bool: return boolean(n.text == QLatin1String("TRUE"));
        case Node::Error: return err(*errorCodeOf(n.text));
        case Node::Missing: return {Variant(), nullptr, {}};
        case Node::Ref: return reference(n.text);
        case Node::Name: {
            if (auto ref = sheet_.definedName(n.text)) return fromReference(*ref);
            throw ErrorValue{vb::kErrName};
        }
        case Node::StructRef: {
            if (auto ref = sheet_.structuredReference(n.text)) return fromReference(*ref);
            throw ErrorValue{vb::kErrRef};
        }
        case Node::Unary: {
            const double d = numberOf(*n.kids[0]);
            return num(n.text == QLatin1String("-") ? -d : d);
        }
        case Node::Percent: return num(numberOf(*n.kids[0]) / 100.0);
        case Node::Binary: return binary(n);
        case Node::Func: return call(n);
        }
        throw ErrorValue{vb::kErrValue};
    }

    Val binary(const Node& n) {
        const QString& op = n.text;
        if (op == QLatin1String("&")) return str(textOf(*n.kids[0]) + textOf(*n.kids[1]));
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
            op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=")) {
            const int c = compare(scalar(eval(*n.kids[0])), scalar(eval(*n.kids[1])));
            if (op == QLatin1String("=")) return boolean(c == 0);
            if (op == QLatin1String("<>")) return boolean(c != 0);
            if (op == QLatin1String("<")) return boolean(c < 0);
            if (op == QLatin1String(">")) return boolean(c > 0);
            if (op == QLatin1String("<=")) return boolean(c <= 0);
            return boolean(c >= 0);
        }
        const double a = numberOf(*n.kids[0]);
        const double b = numberOf(*n.kids[1]);
        if (op == QLatin1String("+")) return num(a + b);
        if (op == QLatin1String("-")) return num(a - b);
        if (op == QLatin1String("*")) return num(a * b);
        if (op == QLatin1String("/")) {
            if (b == 0) throw ErrorValue{vb::kErrDiv0};
            return num(a / b);
        }
        if (op == QLatin1String("^")) {
            const double p = std::pow(a, b);
            if (std::isnan(p) || std::isinf(p)) throw ErrorValue{vb::kErrNum};
            return num(p);
        }
        throw ErrorValue{vb::kErrValue};
    }

    static void arity(const Node& n, std::size_t min, std::size_t max) {
        if (n.kids.size() < min || n.kids.size() > max) throw ErrorValue{vb::kErrValue};
    }

    static double stdev(const std::vector<double>& xs) {
        if (xs.size() < 2) throw ErrorValue{vb::kErrDiv0};
        double mean = 0;
        for (double x : xs) mean += x;
        mean /= xs.size();
        double ss = 0;
        for (double x : xs) ss += (x - mean) * (x - mean);
        return std::sqrt(ss / (xs.size() - 1));
    }

    Val lookup(const Node& n, bool vertical) {
        arity(n, 3, 4);
        const Variant key = scalar(eval(*n.kids[0]));
        check(key);
        Val table = eval(*n.kids[1]);
        if (!table.isRef()) throw ErrorValue{vb::kErrValue};
        const int index = int(numberOf(*n.kids[2]));
        bool approximate = true;
        if (n.kids.size() == 4 && n.kids[3]->kind != Node::Missing) approximate = toBool(scalar(eval(*n.kids[3])));
        const Area& a = table.area;
        const int extent = vertical ? a.columns() : a.rows();
        if (index < 1) throw ErrorValue{vb::kErrValue};
        if (index > extent) throw ErrorValue{vb::kErrRef};
        const int count = vertical ? a.rows() : a.columns();
        int found = -1;
        for (int i = 0; i < count; ++i) {
            const Variant v = vertical ? table.sheet->cellValue(a.row1 + i, a.col1) : table.sheet->cellValue(a.row1, a.col1 + i);
            if (v.isError() || v.isEmpty()) continue;
            if (approximate) {
                if (rank(v) != rank(key)) continue;
                if (compare(v, key) <= 0) found = i;
                else break;
            } else if (rank(v) == rank(key) && compare(v, key) == 0) {
                found = i;
                break;
            }
        }
        if (found < 0) throw ErrorValue{vb::kErrNA};
        return {vertical ? table.sheet->cellValue(a.row1 + found, a.col1 + index - 1)
                         : table.sheet->cellValue(a.row1 + index - 1, a.col1 + found),
                nullptr, {}};
    }

    Val conditional(const Node& n, bool sum, bool average) {
        arity(n, 2, 3);
        Val range = eval(*n.kids[0]);
        if (!range.isRef()) throw ErrorValue{vb::kErrValue};
        const Variant criterion = scalar(eval(*n.kids[1]));
        check(criterion);
        Val target = range;
        if (n.kids.size() == 3) {
            target = eval(*n.kids[2]);
            if (!target.isRef()) throw ErrorValue{vb::kErrValue};
        }
        double total = 0;
        int count = 0;
        const Area& a = range.area;
        auto visit = [&](int r, int c, const Variant& v) {
            if (!matchesCriterion(v, criterion)) return;
            ++count;
            if (sum || average) {
                const Variant t = target.sheet->cellValue(target.area.row1 + (r - a.row1), target.area.col1 + (c - a.col1));
                if (t.isNumeric() && !t.isBoolean()) total += t.number();
            }
        };
        // Blank cells can match a criterion ("" or "<>x"): walk every cell of
        // small areas, and only the stored cells of whole rows or columns.
        if (a.count() <= 200000) {
            for (int r = a.row1; r <= a.row2; ++r)
                for (int c = a.col1; c <= a.col2; ++c) visit(r, c, range.sheet->cellValue(r, c));
        } else {
            range.sheet->forEachValue(a, visit);
        }
        if (average) {
            if (count == 0) throw ErrorValue{vb::kErrDiv0};
            return num(total / count);
        }
        return num(sum ? total : count);
    }

    Val subtotal(const Node& n) {
        if (n.kids.size() < 2) throw ErrorValue{vb::kErrValue};
        const int fn = int(numberOf(*n.kids[0]));
        const bool skipHidden = fn > 100;
        const int kind = fn % 100;
        std::vector<double> xs;
        int nonEmpty = 0;
        for (std::size_t i = 1; i < n.kids.size(); ++i) {
            Val v = eval(*n.kids[i]);
            if (!v.isRef()) throw ErrorValue{vb::kErrValue};
            FormulaSheet* s = v.sheet;
            s->forEachValue(v.area, [&](int r, int c, const Variant& cell) {
                // Other subtotals inside the range are left out.
                if (s->cellFormula(r, c).contains(QLatin1String("SUBTOTAL("))) return;
                if (skipHidden && s->cellIsRowHidden(r)) return;
                check(cell);
                ++nonEmpty;
                if (cell.isNumeric() && !cell.isBoolean()) xs.push_back(cell.number());
            });
        }
        double total = 0;
        for (double x : xs) total += x;
        switch (kind) {
        case 1:
            if (xs.empty()) throw ErrorValue{vb::kErrDiv0};
            return num(total / xs.size());
        case 2: return num(double(xs.size()));
        case 3: return num(nonEmpty);
        case 4: return num(xs.empty() ? 0 : *std::max_element(xs.begin(), xs.end()));
        case 5: return num(xs.empty() ? 0 : *std::min_element(xs.begin(), xs.end()));
        case 6: {
            double p = 1;
            for (double x : xs) p *= x;
            return num(p);
        }
        case 7: return num(stdev(xs));
        case 9: return num(total);
        default: throw ErrorValue{vb::kErrValue};
        }
    }

    Val call(const Node& n) {
        const QString& f = n.text;
        const auto& a = n.kids;
        if (f == QLatin1String("SUM")) {
            double t = 0;
            for (double x : numbers(a)) t += x;
            return num(t);
        }
        if (f == QLatin1String("AVERAGE")) {
            auto xs = numbers(a);
            if (xs.empty()) throw ErrorValue{vb::kErrDiv0};
            double t = 0;
            for (double x : xs) t += x;
            return num(t / xs.size());
        }
        if (f == QLatin1String("MAX") || f == QLatin1String("MIN")) {
            auto xs = numbers(a);
            if (xs.empty()) return num(0);
            return num(f == QLatin1String("MAX") ? *std::max_element(xs.begin(), xs.end())
                                                : *std::min_element(xs.begin(), xs.end()));
        }
        if (f == QLatin1String("PRODUCT")) {
            double p = 1;
            for (double x : numbers(a)) p *= x;
            return num(p);
        }
        if (f == QLatin1String("MEDIAN")) {
            auto xs = numbers(a);
            if (xs.empty()) throw ErrorValue{vb::kErrNum};
            std::sort(xs.begin(), xs.end());
            const std::size_t m = xs.size() / 2;
            return num(xs.size() % 2 ? xs[m] : (xs[m - 1] + xs[m]) / 2);
        }
        if (f == QLatin1String("STDEV")) return num(stdev(numbers(a)));
        if (f == QLatin1String("COUNT")) {
            int c = 0;
            collect(a, 0, [&](const Variant& v, bool fromRef, int, FormulaSheet*) {
                if (fromRef ? (v.isNumeric() && !v.isBoolean()) : (v.isNumeric() || (v.isString() && vb::parseNumber(v.string()))))
                    ++c;
            });
            return num(c);
        }
        if (f == QLatin1String("COUNTA")) {
            int c = 0;
            collect(a, 0, [&](const Variant& v, bool fromRef, int, FormulaSheet*) {
                if (!v.isEmpty() || !fromRef) ++c;
            });
            return num(c);
        }
        if (f == QLatin1String("COUNTBLANK")) {
            arity(n, 1, 1);
            Val v = eval(*a[0]);
            if (!v.isRef()) throw ErrorValue{vb::kErrValue};
            qint64 filled = 0;
            v.sheet->forEachValue(v.area, [&](int, int, const Variant& cell) {
                if (!(cell.isString() && cell.string().isEmpty())) ++filled;
            });
            return num(double(v.area.count() - filled));
        }
        if (f == QLatin1String("COUNTIF")) { arity(n, 2, 2); return conditional(n, false, false); }
        if (f == QLatin1String("SUMIF")) return conditional(n, true, false);
        if (f == QLatin1String("AVERAGEIF")) return conditional(n, false, true);
        if (f == QLatin1String("VLOOKUP")) return lookup(n, true);
        if (f == QLatin1String("HLOOKUP")) return lookup(n, false);
        if (f == QLatin1String("SUBTOTAL")) return subtotal(n);
        if (f == QLatin1String("IF")) {
            arity(n, 1, 3);
            const bool cond = toBool(scalar(eval(*a[0])));
            if (cond) return a.size() >= 2 && a[1]->kind != Node::Missing ? eval(*a[1]) : boolean(a.size() >= 2 ? false : true);
            if (a.size() == 3) return a[2]->kind == Node::Missing ? num(0) : eval(*a[2]);
            return boolean(false);
        }
        if (f == QLatin1String("AND") || f == QLatin1String("OR")) {
            if (a.empty()) throw ErrorValue{vb::kErrValue};
            bool all = true, any = false, seen = false;
            collect(a, 0, [&](const Variant& v, bool fromRef, int, FormulaSheet*) {
                if (fromRef && !(v.isBoolean() || (v.isNumeric()))) return;
                const bool b = toBool(v);
                seen = true;
                all = all && b;
                any = any || b;
            });
            if (!seen) throw ErrorValue{vb::kErrValue};
            return boolean(f == QLatin1String("AND") ? all : any);
        }
        if (f == QLatin1String("NOT")) { arity(n, 1, 1); return boolean(!toBool(scalar(eval(*a[0])))); }
        if (f == QLatin1String("TRUE")) return boolean(true);
        if (f == QLatin1String("FALSE")) return boolean(false);
        if (f == QLatin1String("NA")) throw ErrorValue{vb::kErrNA};
        if (f == QLatin1String("PI")) return num(M_PI);
        if (f == QLatin1String("IFERROR")) {
            arity(n, 2, 2);
            try {
                Val v = eval(*a[0]);
                Variant s = scalar(v);
                if (!s.isError()) return v.isRef() ? Val{s, nullptr, {}} : v;
            } catch (const ErrorValue&) {
            }
            return eval(*a[1]);
        }
        if (f == QLatin1String("ISERROR") || f == QLatin1String("ISBLANK") || f == QLatin1String("ISNUMBER") ||
            f == QLatin1String("ISTEXT")) {
            arity(n, 1, 1);
            Variant v;
            try {
                v = scalar(eval(*a[0]));
            } catch (const ErrorValue& e) {
                v = Variant::error(e.code);
            }
            if (f == QLatin1String("ISERROR")) return boolean(v.isError());
            if (f == QLatin1String("ISBLANK")) return boolean(v.isEmpty());
            if (f == QLatin1String("ISNUMBER")) return boolean(v.isNumeric() && !v.isBoolean());
            return boolean(v.isString());
        }
        if (f == QLatin1String("ROUND")) {
            arity(n, 2, 2);
            const double x = numberOf(*a[0]);
            const int d = int(numberOf(*a[1]));
            const double m = std::pow(10.0, d);
            return num(std::round(x * m) / m);
        }
        if (f == QLatin1String("ABS")) { arity(n, 1, 1); return num(std::fabs(numberOf(*a[0]))); }
        if (f == QLatin1String("INT")) { arity(n, 1, 1); return num(std::floor(numberOf(*a[0]))); }
        if (f == QLatin1String("SQRT")) {
            arity(n, 1, 1);
            const double x = numberOf(*a[0]);
            if (x < 0) throw ErrorValue{vb::kErrNum};
            return num(std::sqrt(x));
        }
        if (f == QLatin1String("POWER")) { arity(n, 2, 2); return num(std::pow(numberOf(*a[0]), numberOf(*a[1]))); }
        if (f == QLatin1String("MOD")) {
            arity(n, 2, 2);
            const double x = numberOf(*a[0]), y = numberOf(*a[1]);
            if (y == 0) throw ErrorValue{vb::kErrDiv0};
            return num(x - y * std::floor(x / y));
        }
        if (f == QLatin1String("CONCATENATE")) {
            QString s;
            for (const auto& k : a) s += textOf(*k);
            return str(s);
        }
        if (f == QLatin1String("LEFT") || f == QLatin1String("RIGHT")) {
            arity(n, 1, 2);
            const QString s = textOf(*a[0]);
            const int k = a.size() == 2 ? int(numberOf(*a[1])) : 1;
            if (k < 0) throw ErrorValue{vb::kErrValue};
            return str(f == QLatin1String("LEFT") ? s.left(k) : s.right(k));
        }
        if (f == QLatin1String("MID")) {
            arity(n, 3, 3);
            const QString s = textOf(*a[0]);
            const int start = int(numberOf(*a[1])), k = int(numberOf(*a[2]));
            if (start < 1 || k < 0) throw ErrorValue{vb::kErrValue};
            return str(s.mid(start - 1, k));
        }
        if (f == QLatin1String("LEN")) { arity(n, 1, 1); return num(textOf(*a[0]).size()); }
        if (f == QLatin1String("UPPER")) { arity(n, 1, 1); return str(textOf(*a[0]).toUpper()); }
        if (f == QLatin1String("LOWER")) { arity(n, 1, 1); return str(textOf(*a[0]).toLower()); }
        if (f == QLatin1String("TRIM")) { arity(n, 1, 1); return str(textOf(*a[0]).simplified()); }
        if (f == QLatin1String("MATCH")) {
            arity(n, 2, 3);
            const Variant key = scalar(eval(*a[0]));
            check(key);
            Val r = eval(*a[1]);
            if (!r.isRef() || (r.area.rows() > 1 && r.area.columns() > 1)) throw ErrorValue{vb::kErrNA};
            const int type = a.size() == 3 ? int(numberOf(*a[2])) : 1;
            const int count = r.area.rows() > 1 ? r.area.rows() : r.area.columns();
            int found = -1;
            for (int i = 0; i < count; ++i) {
                const Variant v = r.area.rows() > 1 ? r.sheet->cellValue(r.area.row1 + i, r.area.col1)
                                                    : r.sheet->cellValue(r.area.row1, r.area.col1 + i);
                if (v.isEmpty() || v.isError() || rank(v) != rank(key)) continue;
                const int c = compare(v, key);
                if (type == 0) {
                    if (c == 0) { found = i; break; }
                } else if (type > 0 ? c <= 0 : c >= 0) {
                    found = i;
                } else {
                    break;
                }
            }
            if (found < 0) throw ErrorValue{vb::kErrNA};
            return num(found + 1);
        }
        if (f == QLatin1String("INDEX")) {
            arity(n, 2, 3);
            Val r = eval(*a[0]);
            if (!r.isRef()) throw ErrorValue{vb::kErrValue};
            int row = int(numberOf(*a[1]));
            int col = a.size() == 3 ? int(numberOf(*a[2])) : 1;
            if (a.size() == 2 && r.area.rows() == 1) { col = row; row = 1; }
            if (row < 1 || col < 1 || row > r.area.rows() || col > r.area.columns()) throw ErrorValue{vb::kErrRef};
            return {Variant(), r.sheet, Area::cell(r.area.row1 + row - 1, r.area.col1 + col - 1)};
        }
        throw ErrorValue{vb::kErrName};
    }

    FormulaSheet& sheet_;
    int row_, col_;
};

// Parsed formulas by their text: evaluation runs often on few formulas.
std::shared_ptr<Node> parsed(const QString& english) {
    static QHash<QString, std::shared_ptr<Node>> cache;
    auto it = cache.constFind(english);
    if (it != cache.cend()) return *it;
    std::shared_ptr<Node> node;
    try {
        node = std::shared_ptr<Node>(Parser(tokenize(english, FormulaStyle::A1English, 1, 1)).parse().release());
    } catch (const vb::Error&) {
        node = nullptr;
    }
    if (cache.size() > 5000) cache.clear();
    cache.insert(english, node);
    return node;
}

}  // namespace

Variant evaluateFormula(FormulaSheet& sheet, int row, int col, const QString& english) {
    auto node = parsed(english);
    if (!node) return Variant::error(vb::kErrName);
    return Evaluator(sheet, row, col).run(*node);
}

// ---------------------------------------------------------------------------
// Criteria

namespace {

bool wildcardMatch(const QString& text, const QString& pattern) {
    // Iterative matcher for "*", "?" and "~" escapes, case-insensitive.
    const QString t = text.toUpper(), p = pattern.toUpper();
    int ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            QChar pc = p[pi];
            if (pc == u'*') { starP = pi++; starT = ti; continue; }
            bool literal = false;
            if (pc == u'~' && pi + 1 < p.size() && (p[pi + 1] == u'*' || p[pi + 1] == u'?' || p[pi + 1] == u'~')) {
                pc = p[pi + 1];
                literal = true;
            }
            if ((!literal && pc == u'?') || pc == t[ti]) {
                pi += literal ? 2 : 1;
                ++ti;
                continue;
            }
        }
        if (starP < 0) return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == u'*') ++pi;
    return pi == p.size();
}

}  // namespace

bool matchesCriterion(const Variant& value, const Variant& criterion) {
    if (!criterion.isString()) {
        if (criterion.isEmpty()) return value.isNumeric() && !value.isBoolean() && value.number() == 0;
        if (criterion.isBoolean()) return value.isBoolean() && value.boolValue() == criterion.boolValue();
        if (value.isNumeric() && !value.isBoolean()) return value.number() == criterion.number();
        if (value.isString()) {
            auto d = vb::parseNumber(value.string());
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
    const auto critNumber = vb::parseNumber(c);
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
        } else if (value.isString() && op == QLatin1String("=") && vb::parseNumber(value.string())) {
            x = *vb::parseNumber(value.string());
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

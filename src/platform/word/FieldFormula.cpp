/*
 * Turns the code of a formula field into its result text. evaluateFormula splits off the "\#"
 * number picture, tokenizes the rest and runs a recursive-descent Parser whose levels go
 * comparison, additive, term, power, unary, primary, each calling the next for its operands. Any
 * failure throws a FormulaError carrying Word's error text, which evaluateFormula turns into a
 * result marked not ok. Table cells and bookmarks are reached only through the FormulaContext
 * callbacks, and cellNumber reads a number out of their text. The value is written with
 * formatNumber when a picture is given, with generalNumber otherwise.
 */
#include "platform/word/FieldFormula.h"

#include "runtime/Convert.h"

#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace word {

namespace {

// Word's error texts for a formula that cannot be worked out.
const QString kSyntaxError = QStringLiteral("¡Error de sintaxis!");
const QString kDivideByZero = QStringLiteral("¡División entre cero!");
const QString kUnexpectedEnd = QStringLiteral("¡Final de fórmula inesperado!");
const QString kNotInTable = QStringLiteral("¡No está en la tabla!");
const QString kUndefinedBookmark = QStringLiteral("¡Marcador no definido!");
const QString kMissingOperator = QStringLiteral("¡Falta un operador!");

// Thrown by error() and by Nesting, and caught in two places: evaluateFormula, and the inner parse
// of DEFINED.
struct FormulaError {
    QString text;
    // Nested past kMaxNesting: the whole formula is refused, even inside
    // DEFINED, which otherwise answers 0 for an argument that fails.
    bool tooDeep = false;
};

// Never returns, so a switch case or branch that calls it needs no break or return after it.
[[noreturn]] void error(const QString& text) { throw FormulaError{text}; }

// Half away from zero, as Word rounds a shown number (2.345 to 2.35, which
// a binary 234.4999... would miss).
double roundAway(double v, int digits) {
    // A relative nudge of 1e-13 toward the sign of x pushes a product that fell just short of .5
    // over it. Example: 2.345 with 2 digits gives x = 234.4999…, the nudge adds about 2.3e-11, and
    // std::round gives 235, so 2.35. Negative digits round to tens: 1234 with -1 gives 1230.
    const double f = std::pow(10.0, digits);
    const double x = v * f;
    return std::round(x + std::copysign(std::fabs(x) * 1e-13, x)) / f;
}

// tokenize always ends the list with one End token, and take() never moves past it, so peek()
// stays in range.
struct Token {
    enum Kind { End, Number, Name, Op, Open, Close, Separator, Colon } kind = End;
    QString text;
    double number = 0;
};

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            int j = i;
            while (j < n && (s.at(j).isDigit() || s.at(j) == u'.')) ++j;
            // A name that begins with digits is not a number (a row range "1:1" is).
            bool ok = false;
            t.kind = Token::Number;
            t.number = s.mid(i, j - i).toDouble(&ok);
            if (!ok) error(kSyntaxError);
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c.isLetter() || c == u'_') {
            int j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == u'_')) ++j;
            t.kind = Token::Name;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == u'(') {
            t.kind = Token::Open;
            ++i;
        } else if (c == u')') {
            t.kind = Token::Close;
            ++i;
        } else if (c == u',' || c == u';') {
            t.kind = Token::Separator;
            ++i;
        } else if (c == u':') {
            t.kind = Token::Colon;
            ++i;
        } else if (QStringLiteral("+-*/^%=<>").contains(c)) {
            t.kind = Token::Op;
            t.text = QString(c);
            ++i;
            if ((c == u'<' || c == u'>') && i < n && (s.at(i) == u'=' || (c == u'<' && s.at(i) == u'>'))) t.text += s.at(i++);
        } else {
            error(kSyntaxError);
        }
        out.push_back(t);
    }
    out.push_back(Token{});
    return out;
}

// A cell reference "B3" (column letters, row number).
bool parseCell(const QString& name, int* row, int* column) {
    // One or two column letters and up to four row digits. Letters count base 26 with A as 1:
    // "AB7" gives column 1*26+2 = 28, row 7. "A0" fails the row check, and "ABC1" fails the
    // pattern, so either is treated as a bookmark name.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z]{1,2})([0-9]{1,4})$"));
    const auto m = re.match(name);
    if (!m.hasMatch()) return false;
    int col = 0;
    for (QChar ch : m.captured(1).toUpper()) col = col * 26 + (ch.unicode() - u'A' + 1);
    *column = col;
    *row = m.captured(2).toInt();
    return *row > 0;
}

// The parser descends one level of calls for each parenthesis and function
// it enters, so a formula nested past kMaxNesting levels (parentheses and
// functions together) is refused as a syntax error before the call stack
// can run out, whatever the field's code holds (a code read from a file, or
// given to Fields.Add). Signs before an operand ("- - -3") are read in a
// loop, so any number of them is read.
class Parser {
public:
    // depth is passed in so that the separate parser DEFINED builds for its argument goes on
    // counting from the enclosing nesting level.
    Parser(std::vector<Token> tokens, const FormulaContext& ctx, int depth = 0) : t_(std::move(tokens)), ctx_(ctx), depth_(depth) {}

    // An empty formula raises unexpected end. Tokens left after a complete expression raise
    // missing operator when the next is a number or name ("3 4"), and a syntax error otherwise (a
    // stray ")").
    double formula() {
        if (peek().kind == Token::End) error(kUnexpectedEnd);
        const double v = comparison();
        if (peek().kind != Token::End) error(peek().kind == Token::Number || peek().kind == Token::Name ? kMissingOperator : kSyntaxError);
        return v;
    }

private:
    const Token& peek() const { return t_[pos_]; }
    Token take() {
        const Token t = t_[pos_];
        if (t.kind != Token::End) ++pos_;
        return t;
    }
    bool isOp(const char* op) const { return peek().kind == Token::Op && peek().text == QLatin1String(op); }
    void expect(Token::Kind k) {
        if (peek().kind == Token::End) error(kUnexpectedEnd);
        if (peek().kind != k) error(kSyntaxError);
        take();
    }

    // At most one comparison is read, and its result is 1 or 0. In "1<2<3" the second "<" is left
    // over and the caller reports it.
    double comparison() {
        double v = additive();
        static const char* ops[] = {"=", "<>", "<=", ">=", "<", ">"};
        for (const char* op : ops) {
            if (!isOp(op)) continue;
            take();
            const double r = additive();
            const QString o = QString::fromLatin1(op);
            bool b = false;
            if (o == QLatin1String("=")) b = v == r;
            else if (o == QLatin1String("<>")) b = v != r;
            else if (o == QLatin1String("<=")) b = v <= r;
            else if (o == QLatin1String(">=")) b = v >= r;
            else if (o == QLatin1String("<")) b = v < r;
            else b = v > r;
            return b ? 1 : 0;
        }
        return v;
    }
    double additive() {
        double v = term();
        while (isOp("+") || isOp("-")) {
            const bool plus = take().text == QLatin1String("+");
            const double r = term();
            v = plus ? v + r : v - r;
        }
        return v;
    }
    // Division is refused before it is done, so "1/0" gives the division-by-zero text rather than
    // an infinity.
    double term() {
        double v = power();
        while (isOp("*") || isOp("/")) {
            const bool times = take().text == QLatin1String("*");
            const double r = power();
            if (!times && r == 0) error(kDivideByZero);
            v = times ? v * r : v / r;
        }
        return v;
    }
    // Its operands come from unary, so signs bind tighter than "^": "-2^2" is (-2)^2 = 4. The loop
    // makes "^" left-associative: "2^3^2" is (2^3)^2 = 64.
    double power() {
        double v = unary();
        while (isOp("^")) {
            take();
            v = std::pow(v, unary());
        }
        return v;
    }
    // Each "-" flips the sign and "+" changes nothing, so "- - -3" is -3. "%" divides the operand
    // by 100 before the sign is applied, once per "%": "-50%" is -0.5 and "50%%" is 0.005.
    double unary() {
        bool negative = false;
        while (isOp("-") || isOp("+"))
            if (take().text == QLatin1String("-")) negative = !negative;
        double v = primary();
        while (isOp("%")) {
            take();
            v /= 100;
        }
        return negative ? -v : v;
    }

    // One level deeper for the life of a parenthesis or a function call.
    class Nesting {
    public:
        // Raises past kMaxNesting; the destructor gives the level back when the scope ends,
        // including by an exception, so depth_ always matches the levels still open.
        explicit Nesting(int& depth) : depth_(depth) {
            if (++depth_ > kMaxNesting) throw FormulaError{kSyntaxError, true};
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };
    // A name followed by "(" is a function. Otherwise it is TRUE, FALSE, or a reference that must
    // give exactly one number: "A1:A3+1" is refused unless exactly one cell of the range holds a
    // number.
    double primary() {
        const Token t = peek();
        switch (t.kind) {
        case Token::End: error(kUnexpectedEnd);
        case Token::Number: take(); return t.number;
        case Token::Open: {
            take();
            const Nesting nested(depth_);
            const double v = comparison();
            expect(Token::Close);
            return v;
        }
        case Token::Name: {
            take();
            const QString name = t.text.toUpper();
            if (peek().kind == Token::Open) {
                const Nesting nested(depth_);
                return function(name);
            }
            if (name == QLatin1String("TRUE")) return 1;
            if (name == QLatin1String("FALSE")) return 0;
            std::vector<double> values = reference(t.text);
            if (values.size() != 1) error(kSyntaxError);
            return values.front();
        }
        default: error(kSyntaxError);
        }
    }

    // A cell, a range of cells, or a bookmark, as the numbers they hold.
    std::vector<double> reference(const QString& name) {
        int r1 = 0, c1 = 0;
        if (parseCell(name, &r1, &c1)) {
            int r2 = r1, c2 = c1;
            if (peek().kind == Token::Colon) {
                take();
                const Token other = take();
                if (other.kind != Token::Name || !parseCell(other.text, &r2, &c2)) error(kSyntaxError);
            }
            const auto values = cells(std::min(r1, r2), std::max(r1, r2), std::min(c1, c2), std::max(c1, c2));
            // One cell without a number counts as 0.
            if (r1 == r2 && c1 == c2 && values.empty()) return {0.0};
            return values;
        }
        if (!ctx_.bookmarkText) error(kUndefinedBookmark);
        const std::optional<QString> text = ctx_.bookmarkText(name);
        if (!text) error(kUndefinedBookmark);
        const CellNumber n = cellNumber(*text);
        return {n.kind == CellNumber::None ? 0.0 : n.value};
    }

    // The field's own cell is skipped. Rows past the table, and cells past the end of a shorter
    // row, are left out without error. Cells with mixed text count with their inner number; cells
    // with no number are left out.
    std::vector<double> cells(int r1, int r2, int c1, int c2) {
        if (ctx_.row == 0) error(kNotInTable);
        std::vector<double> out;
        for (int r = r1; r <= r2 && r <= ctx_.rows; ++r)
            for (int c = c1; c <= c2 && c <= ctx_.cellsInRow(r); ++c) {
                if (r == ctx_.row && c == ctx_.column) continue;
                const CellNumber n = cellNumber(ctx_.cellText(r, c));
                if (n.kind != CellNumber::None) out.push_back(n.value);
            }
        return out;
    }

    // ABOVE, LEFT, BELOW, RIGHT: from the field's cell outwards, starting at
    // the first cell that holds a number and going on while cells hold
    // numbers alone. Along a row the walk ends at the row's last cell; down
    // or up a column it ends at the table's first or last row, a shorter
    // row on the way being passed over until a number has been found.
    std::vector<double> positional(int dRow, int dColumn) {
        if (ctx_.row == 0) error(kNotInTable);
        std::vector<double> out;
        bool started = false;
        for (int r = ctx_.row + dRow, c = ctx_.column + dColumn; r >= 1 && r <= ctx_.rows && c >= 1; r += dRow, c += dColumn) {
            if (c > ctx_.cellsInRow(r)) {
                if (started || dColumn != 0) break;
                continue;
            }
            const CellNumber n = cellNumber(ctx_.cellText(r, c));
            if (!started) {
                if (n.kind == CellNumber::None) continue;
                started = true;
                out.push_back(n.value);
                continue;
            }
            if (n.kind != CellNumber::Number) break;
            out.push_back(n.value);
        }
        return out;
    }

    // One argument of a function: an expression, a range or a direction.
    void argument(std::vector<double>& into) {
        // A name not followed by "(" may be a direction or the first cell of a range. t_[pos_ + 1]
        // exists because the current token is a Name, not the End.
        if (peek().kind == Token::Name && t_[pos_ + 1].kind != Token::Open) {
            const QString name = peek().text.toUpper();
            const int dRow = name == QLatin1String("ABOVE") ? -1 : name == QLatin1String("BELOW") ? 1 : 0;
            const int dCol = name == QLatin1String("LEFT") ? -1 : name == QLatin1String("RIGHT") ? 1 : 0;
            if (dRow != 0 || dCol != 0) {
                take();
                const auto v = positional(dRow, dCol);
                into.insert(into.end(), v.begin(), v.end());
                return;
            }
            int r = 0, c = 0;
            // A cell followed by ":" adds every number of its range as separate arguments, as in
            // SUM(A1:A3;5). A lone cell falls through to comparison, so "A1+1" is allowed as an
            // argument.
            if (parseCell(peek().text, &r, &c) && t_[pos_ + 1].kind == Token::Colon) {
                const Token first = take();
                const auto v = reference(first.text);
                into.insert(into.end(), v.begin(), v.end());
                return;
            }
        }
        into.push_back(comparison());
    }

    // "()" gives no values. Arguments are split by "," or ";", both read as the same Separator
    // token.
    std::vector<double> arguments() {
        expect(Token::Open);
        std::vector<double> values;
        if (peek().kind == Token::Close) {
            take();
            return values;
        }
        for (;;) {
            argument(values);
            if (peek().kind == Token::Separator) {
                take();
                continue;
            }
            expect(Token::Close);
            return values;
        }
    }

    double function(const QString& name) {
        // DEFINED takes an expression that may fail.
        if (name == QLatin1String("DEFINED")) {
            // The tokens up to the matching ")" are skipped by counting parentheses; an unbalanced
            // argument raises unexpected end. The inner tokens, without the closing ")", get their
            // own End and are parsed by a separate Parser: success gives 1 and any error gives 0,
            // except a nesting error, which is thrown on. An empty DEFINED() fails its inner parse
            // and so gives 0.
            expect(Token::Open);
            const int start = pos_;
            int depth = 1;
            while (depth > 0 && peek().kind != Token::End) {
                if (peek().kind == Token::Open) ++depth;
                if (peek().kind == Token::Close) --depth;
                take();
            }
            if (depth > 0) error(kUnexpectedEnd);
            std::vector<Token> inner(t_.begin() + start, t_.begin() + pos_ - 1);
            inner.push_back(Token{});
            try {
                Parser(inner, ctx_, depth_).formula();
                return 1;
            } catch (const FormulaError& e) {
                if (e.tooDeep) throw;
                return 0;
            }
        }
        const std::vector<double> v = arguments();
        if (name == QLatin1String("SUM")) {
            double s = 0;
            for (double x : v) s += x;
            return s;
        }
        if (name == QLatin1String("PRODUCT")) {
            // The product of no values is 0, not 1.
            double p = v.empty() ? 0 : 1;
            for (double x : v) p *= x;
            return p;
        }
        if (name == QLatin1String("AVERAGE")) {
            // AVERAGE of no values, for example ABOVE with no numbers, gives the division-by-zero
            // text.
            if (v.empty()) error(kDivideByZero);
            double s = 0;
            for (double x : v) s += x;
            return s / double(v.size());
        }
        if (name == QLatin1String("COUNT")) return double(v.size());
        if (name == QLatin1String("MIN") || name == QLatin1String("MAX")) {
            // MIN and MAX of no values give 0.
            if (v.empty()) return 0;
            double m = v.front();
            for (double x : v) m = name == QLatin1String("MIN") ? std::min(m, x) : std::max(m, x);
            return m;
        }
        // Functions of a fixed number of arguments.
        struct Fixed {
            const char* name;
            std::size_t count;
            double (*apply)(const std::vector<double>&);
        };
        // The argument count must match exactly, or a syntax error is raised. arguments() has
        // already worked out every argument, so an error in the branch IF does not choose still
        // fails the formula. ROUND truncates its digits with int(); INT truncates toward zero, so
        // INT(-2.5) is -2.
        static const Fixed fixed[] = {
            {"ABS", 1, [](const std::vector<double>& x) { return std::fabs(x[0]); }},
            {"INT", 1, [](const std::vector<double>& x) { return std::trunc(x[0]); }},
            {"SIGN", 1, [](const std::vector<double>& x) { return double((x[0] > 0) - (x[0] < 0)); }},
            {"NOT", 1, [](const std::vector<double>& x) { return x[0] == 0 ? 1.0 : 0.0; }},
            {"ROUND", 2, [](const std::vector<double>& x) { return roundAway(x[0], int(x[1])); }},
            {"IF", 3, [](const std::vector<double>& x) { return x[0] != 0 ? x[1] : x[2]; }},
            {"AND", 2, [](const std::vector<double>& x) { return x[0] != 0 && x[1] != 0 ? 1.0 : 0.0; }},
            {"OR", 2, [](const std::vector<double>& x) { return x[0] != 0 || x[1] != 0 ? 1.0 : 0.0; }},
        };
        for (const Fixed& f : fixed) {
            if (name != QLatin1String(f.name)) continue;
            if (v.size() != f.count) error(kSyntaxError);
            return f.apply(v);
        }
        if (name == QLatin1String("MOD")) {
            if (v.size() != 2) error(kSyntaxError);
            if (v[1] == 0) error(kDivideByZero);
            // fmod keeps the sign of the dividend: MOD(-7;3) is -1.
            return std::fmod(v[0], v[1]);
        }
        // TRUE() and FALSE() accept any arguments; they are parsed but not used.
        if (name == QLatin1String("TRUE")) return 1;
        if (name == QLatin1String("FALSE")) return 0;
        error(kSyntaxError);
    }

    std::vector<Token> t_;
    // Held by reference, so the context must outlive the parser, as it does within
    // evaluateFormula.
    const FormulaContext& ctx_;
    int depth_ = 0;
    int pos_ = 0;
};

// Splits a field code into its formula and its number picture (the "\#"
// switch); other switches ("\* MERGEFORMAT") change nothing here.
void splitSwitches(const QString& code, QString* formula, QString* picture) {
    // Example: ` =SUM(ABOVE) \# "0.00" ` gives the formula "SUM(ABOVE) " and the picture 0.00. The
    // formula ends at the first backslash of any switch. A quoted picture with no closing quote
    // runs to the end of the code; an unquoted one ends at the next blank.
    QString body = code.trimmed();
    if (body.startsWith(u'=')) body.remove(0, 1);
    const int slash = body.indexOf(u'\\');
    *formula = slash < 0 ? body : body.left(slash);
    picture->clear();
    const int pic = body.indexOf(QStringLiteral("\\#"));
    if (pic < 0) return;
    QString rest = body.mid(pic + 2).trimmed();
    if (rest.startsWith(u'"')) {
        const int close = rest.indexOf(u'"', 1);
        *picture = close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    } else {
        const int blank = rest.indexOf(u' ');
        *picture = blank < 0 ? rest : rest.left(blank);
    }
}

}  // namespace

// First the whole text is tried with "$", commas and blanks removed: "1,250.50" and "$ 30" become
// Number 1250.5 and 30. Failing that, the first run of digits is taken as Mixed: "No. 3" gives 3.
// Text that is empty after trimming gives None.
CellNumber cellNumber(const QString& raw) {
    CellNumber out;
    QString t = raw;
    // Characters 13 and 7 are removed before trimming so that they neither block the parse nor
    // count as text.
    t.remove(QChar(13)).remove(QChar(7));
    t = t.trimmed();
    if (t.isEmpty()) return out;
    QString plain = t;
    plain.remove(u'$').remove(u',').remove(u' ');
    if (const auto n = vb::parseNumber(plain)) {
        out.kind = CellNumber::Number;
        out.value = *n;
        return out;
    }
    static const QRegularExpression number(QStringLiteral("-?[0-9][0-9,]*(\\.[0-9]+)?"));
    const auto m = number.match(t);
    if (!m.hasMatch()) return out;
    QString digits = m.captured(0);
    digits.remove(u',');
    out.kind = CellNumber::Mixed;
    out.value = digits.toDouble();
    return out;
}

QString generalNumber(double value) {
    // Zero is answered directly, so a negative zero is also written "0".
    if (value == 0) return QStringLiteral("0");
    return vb::numberText(value);
}

// Sections are split on ";" outside single quotes. A negative value with a second section uses
// that section without a minus sign, and zero with a third section uses the third. Example:
// -1234.5 with "$#,##0.00;($#,##0.00)" takes "($#,##0.00)", whose pattern "#,##0.00" gives
// "1,234.50", so the result is "($1,234.50)".
QString formatNumber(double value, const QString& picture) {
    // Sections: positive; negative; zero.
    QStringList sections;
    QString cur;
    bool quoted = false;
    for (QChar c : picture) {
        if (c == u'\'') quoted = !quoted;
        if (c == u';' && !quoted) {
            sections << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    sections << cur;
    QString section = sections.front();
    bool minus = value < 0;
    if (value < 0 && sections.size() > 1) {
        section = sections.at(1);
        minus = false;
    } else if (value == 0 && sections.size() > 2) {
        section = sections.at(2);
    }
    // The section's parts: text before the first placeholder, the number's
    // pattern, text after the last placeholder.
    auto isPlaceholder = [](QChar c) { return c == u'0' || c == u'#' || c == u'x'; };
    int first = -1, last = -1;
    quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        if (section.at(i) == u'\'') quoted = !quoted;
        if (!quoted && isPlaceholder(section.at(i))) {
            if (first < 0) first = i;
            last = i;
        }
    }
    auto literal = [](QString s) { return s.remove(u'\''); };
    // A section with no placeholder is returned as its text alone, with the quotes removed.
    if (first < 0) return literal(section);
    const QString pattern = section.mid(first, last - first + 1);
    const int point = pattern.indexOf(u'.');
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString decPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int minInt = int(intPart.count(u'0'));
    const bool grouped = intPart.contains(u',');
    int decimals = 0, minDecimals = 0;
    for (QChar c : decPart) {
        if (!isPlaceholder(c)) continue;
        ++decimals;
        // minDecimals is the position of the last "0" among the decimal places. With "0.##", 2.5
        // is rounded to "2.50" and then trimmed to "2.5", and 3 becomes "3".
        if (c == u'0') minDecimals = decimals;
    }
    const double rounded = roundAway(std::fabs(value), decimals);
    QString digits = QString::number(rounded, 'f', decimals);
    QString whole = decimals > 0 ? digits.section(u'.', 0, 0) : digits;
    QString frac = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    while (frac.size() > minDecimals && frac.endsWith(u'0')) frac.chop(1);
    // With no "0" in the integer part, a zero integer is dropped: 0.5 with "#.0" gives ".5". When
    // nothing is left at all, the number becomes "0".
    if (whole == QLatin1String("0") && minInt == 0) whole.clear();
    while (whole.size() < minInt) whole.prepend(u'0');
    if (grouped)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, u',');
    QString number = whole;
    if (!frac.isEmpty()) number += u'.' + frac;
    if (number.isEmpty()) number = QStringLiteral("0");
    // The sign follows the rounded value, so -0.004 with "0.00" gives "0.00" rather than "-0.00".
    if (minus && rounded != 0) number.prepend(u'-');
    return literal(section.left(first)) + number + literal(section.mid(last + 1));
}

FormulaResult evaluateFormula(const QString& code, const FormulaContext& context) {
    QString formula, picture;
    splitSwitches(code, &formula, &picture);
    try {
        Parser parser(tokenize(formula), context);
        const double v = parser.formula();
        // A result that is not finite, such as 10^400 or (-8)^0.5, gives the division-by-zero
        // text.
        if (!std::isfinite(v)) return {kDivideByZero, false};
        return {picture.isEmpty() ? generalNumber(v) : formatNumber(v, picture), true};
    } catch (const FormulaError& e) {
        return {e.text, false};
    }
}

}  // namespace word

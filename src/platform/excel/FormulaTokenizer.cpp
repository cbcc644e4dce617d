// Formula texts into tokens: numbers, texts, error values, references (A1,
// R1C1, sheet-qualified, structured), names, function names (Spanish ones
// turned into English), operators and separators.
#include "platform/excel/FormulaEvaluator.h"

#include "runtime/Error.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>

namespace excel::formula {

void refuse() { vb::raise(vb::kApplicationDefined, QStringLiteral("Error definido por la aplicación o el objeto.")); }

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\'; }

// The error value at s[i] == "#" in English or Spanish ("#N/A", "#¡VALOR!"),
// as its English text; moves i past it. Raises 1004 when there is none.
QString readErrorValue(const QString& s, int& i) {
    const int n = s.size();
    int j = i + 1;
    while (j < n && (s[j].isLetter() || s[j] == u'/' || s[j] == u'0' || s[j] == u'!' || s[j] == u'?' || s[j] == u'¡' ||
                     s[j] == u'¿'))
        ++j;
    static const QHash<QString, QString> spanishErrors = {{QStringLiteral("#VALOR!"), QStringLiteral("#VALUE!")},
                                                          {QStringLiteral("#NOMBRE?"), QStringLiteral("#NAME?")},
                                                          {QStringLiteral("#NULO!"), QStringLiteral("#NULL!")},
                                                          {QStringLiteral("#NUM!"), QStringLiteral("#NUM!")}};
    auto errorText = [&](int end) {
        QString t = s.mid(i, end - i).toUpper().remove(u'¡').remove(u'¿');
        return spanishErrors.value(t, t);
    };
    // The longest error value that begins here: "#N/A/2" divides #N/A by 2.
    while (j > i + 1 && !errorCodeOf(errorText(j))) --j;
    const QString t = errorText(j);
    if (!errorCodeOf(t)) refuse();
    i = j;
    return t;
}

// A number at s[i] (digits, a decimal point, an exponent), its end.
int numberEnd(const QString& s, int i) {
    const int n = s.size();
    int j = i;
    while (j < n && s[j].isDigit()) ++j;
    if (j < n && s[j] == u'.') {
        ++j;
        while (j < n && s[j].isDigit()) ++j;
    }
    if (j < n && (s[j] == u'E' || s[j] == u'e') && j + 1 < n &&
        (s[j + 1].isDigit() || ((s[j + 1] == u'+' || s[j + 1] == u'-') && j + 2 < n && s[j + 2].isDigit()))) {
        j += 2;
        while (j < n && s[j].isDigit()) ++j;
    }
    return j;
}

// The end of the text constant that begins with the quote at s[i] (past
// its closing quote; "" inside stands for one quote). Raises 1004 when it
// is not closed.
int textEnd(const QString& s, int i) {
    const int n = s.size();
    int j = i + 1;
    for (;;) {
        if (j >= n) refuse();
        if (s[j] == u'"') {
            if (j + 1 < n && s[j + 1] == u'"') {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
}

// One element of an array constant at s[i]: a number with its sign, a
// text, a logical value or an error value.
Token readArrayElement(const QString& s, int& i) {
    const int n = s.size();
    if (i >= n) refuse();
    const QChar c = s[i];
    if (c == u'"') {
        const int j = textEnd(s, i);
        const Token t{Tok::String, s.mid(i, j - i)};
        i = j;
        return t;
    }
    if (c == u'#') return {Tok::Error, readErrorValue(s, i)};
    if (c == u'-' || c == u'+' || c.isDigit() || c == u'.') {
        const int digits = c == u'-' || c == u'+' ? i + 1 : i;
        if (digits >= n || !(s[digits].isDigit() || (s[digits] == u'.' && digits + 1 < n && s[digits + 1].isDigit())))
            refuse();
        const int j = numberEnd(s, digits);
        const Token t{Tok::Number, (c == u'-' ? QStringLiteral("-") : QString()) + s.mid(digits, j - digits)};
        i = j;
        return t;
    }
    int j = i;
    while (j < n && s[j].isLetter()) ++j;
    const QString word = s.mid(i, j - i).toUpper();
    i = j;
    if (word == QLatin1String("TRUE") || word == QLatin1String("VERDADERO")) return {Tok::Bool, QStringLiteral("TRUE")};
    if (word == QLatin1String("FALSE") || word == QLatin1String("FALSO")) return {Tok::Bool, QStringLiteral("FALSE")};
    refuse();
}

// One end of an R1C1 reference at position i ("R[-2]C", "R1C1", "RC[3]",
// "C[-2]", "R3"), its row and column made absolute from (row, col).
struct R1C1End {
    bool hasRow = false, hasColumn = false, absRow = false, absColumn = false;
    int row = 0, column = 0;
    bool offSheet() const { return (hasRow && (row < 1 || row > kMaxRows)) || (hasColumn && (column < 1 || column > kMaxColumns)); }
};

std::optional<R1C1End> readR1C1End(const QString& s, int& i, int row, int col) {
    static const QRegularExpression re(QStringLiteral("\\G(R(\\[-?\\d+\\]|\\d+)?)?(C(\\[-?\\d+\\]|\\d+)?)?"),
                                       QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(s, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch() || m.capturedLength() == 0) return std::nullopt;
    const int end = i + m.capturedLength();
    // A reference ends where a name could not go on: "RX", "R1C1_2", "C$A"
    // and "RC(" are names, a sheet's name or a call.
    if (end < s.size() && (isNameChar(s[end]) || s[end] == u'(' || s[end] == u'!')) return std::nullopt;
    auto part = [](const QString& text, int base, bool& abs) -> int {
        abs = false;
        if (text.isEmpty()) return base;
        if (text.startsWith(u'[')) return base + text.mid(1, text.size() - 2).toInt();
        abs = true;
        return text.toInt();
    };
    R1C1End e;
    e.hasRow = !m.captured(1).isEmpty();
    e.hasColumn = !m.captured(3).isEmpty();
    e.row = part(m.captured(2), row, e.absRow);
    e.column = part(m.captured(4), col, e.absColumn);
    i = end;
    return e;
}

// Whether the text at s[i] reads as an R1C1 reference (RC, R1C1, R[1]C, R, C
// …) that reaches at least to `end`. No name reads so in either style: the
// application refuses such a word as a name, so in A1 text it is no formula
// (and FormulaArray then reads the text as R1C1).
bool readsAsR1C1(const QString& s, int i, int end) {
    int k = i;
    return readR1C1End(s, k, 1, 1) && k >= end;
}

// An R1C1 reference at position i, one end or two joined by ":", as its A1
// text: a row or column alone is the whole row or column ("C[-2]" in column
// E is "C:C", "R3" is "$3:$3"). A relative reference moved off the sheet
// becomes #REF!, as when a formula is copied or sorted past the sheet's
// edge. Advances i on success.
std::optional<QString> readR1C1(const QString& s, int& i, int row, int col) {
    int k = i;
    const auto a = readR1C1End(s, k, row, col);
    if (!a) return std::nullopt;
    R1C1End b = *a;
    bool two = false;
    if (k < s.size() && s[k] == u':') {
        int m = k + 1;
        if (auto other = readR1C1End(s, m, row, col); other && other->hasRow == a->hasRow && other->hasColumn == a->hasColumn) {
            b = *other;
            two = true;
            k = m;
        }
    }
    i = k;
    if (a->offSheet() || b.offSheet()) return QStringLiteral("#REF!");
    auto rowText = [](const R1C1End& e) { return (e.absRow ? QStringLiteral("$") : QString()) + QString::number(e.row); };
    auto columnText = [](const R1C1End& e) { return (e.absColumn ? QStringLiteral("$") : QString()) + columnLetters(e.column); };
    QString text;
    if (a->hasRow && a->hasColumn) {
        text = columnText(*a) + rowText(*a);
        if (two) text += u':' + columnText(b) + rowText(b);
    } else if (a->hasRow) {
        text = rowText(*a) + u':' + rowText(b);
    } else {
        text = columnText(*a) + u':' + columnText(b);
    }
    return orderedReferenceText(text);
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
                const int j = textEnd(s_, i);
                out.push_back({Tok::String, s_.mid(i, j - i)});
                i = j;
            } else if (c == u'#') {
                out.push_back({Tok::Error, readErrorValue(s_, i)});
            } else if (c == u'{') {
                out.push_back({Tok::Array, arrayConstantText(readArrayConstant(s_, i), false)});
            } else if (c == u'(') {
                out.push_back({Tok::LParen, QStringLiteral("(")});
                ++i;
            } else if (c == u')') {
                out.push_back({Tok::RParen, QStringLiteral(")")});
                ++i;
            } else if (c == u',' || c == u';') {
                out.push_back({Tok::Comma, QStringLiteral(",")});
                ++i;
            } else if (c == u':') {
                // Between references that are not one reference's text: the
                // range operator (A1:INDEX(A1:A9,3)).
                out.push_back({Tok::Op, kRange});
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
                j = numberEnd(s_, i);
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
    // A reference body after a possible sheet prefix: "A1", "$A$1:B2", "K:K",
    // "3:5" (or in R1C1 text "R1C1", "C[-2]" …), its corners in order. A
    // ":" that is followed by no end of a reference (A1:INDEX(…)) is left
    // for the range operator. R1C1 text holds no A1 parts: there "J:R" is a
    // name, the range operator and the formula's row, never columns J to R.
    QString readRefBody(int& i) {
        const int n = s_.size();
        if (style_ == FormulaStyle::R1C1English) {
            int k = i;
            const auto r = readR1C1(s_, k, row_, col_);
            if (!r || !parseReference(*r)) refuse();
            i = k;
            return *r;
        }
        auto onePart = [&]() -> QString {
            int j = i;
            while (j < n && (s_[j].isLetterOrNumber() || s_[j] == u'$')) ++j;
            QString t = s_.mid(i, j - i);
            i = j;
            return t;
        };
        QString text = onePart();
        if (i < n && s_[i] == u':') {
            const int colon = i;
            ++i;
            const QString both = text + u':' + onePart();
            // A name followed by "(" is a function's, not a reference's end.
            if (parseReference(both) && !(i < n && s_[i] == u'(')) text = both;
            else i = colon;
        }
        auto ref = parseReference(text);
        if (!ref) refuse();
        return orderedReferenceText(text.toUpper());
    }

    Token readWord(int& i) {
        const int n = s_.size();
        const int start = i;
        int j = i;
        while (j < n && isNameChar(s_[j])) ++j;
        QString word = s_.mid(i, j - i);
        // Sheet-qualified reference: Hoja1!A1. Names before "!" are a
        // sheet's, in either style, even where they would read as a
        // reference: no reference is followed by "!".
        if (j < n && s_[j] == u'!') {
            i = j + 1;
            return {Tok::Ref, sheetPrefix(word) + readRefBody(i)};
        }
        // A reference through a span of sheets: Hoja1:Hoja3!A1 (RC:Hoja3!RC
        // in R1C1 text, where RC is a sheet's name).
        if (j < n && s_[j] == u':') {
            int k = j + 1;
            while (k < n && isNameChar(s_[k])) ++k;
            if (k > j + 1 && k < n && s_[k] == u'!') {
                i = k + 1;
                return {Tok::Ref, sheetPrefix(s_.mid(start, k - start)) + readRefBody(i)};
            }
        }
        if (style_ == FormulaStyle::R1C1English) {
            int k = i;
            if (auto text = readR1C1(s_, k, row_, col_)) {
                if (*text == QLatin1String("#REF!")) {
                    i = k;
                    return {Tok::Error, *text};
                }
                if (parseReference(*text)) {
                    i = k;
                    return {Tok::Ref, *text};
                }
            }
        }
        // Structured reference: Tabla1[Columna]. A table's name is a name:
        // no "$" or "\\" in it, and no word that reads as an R1C1 reference
        // with its brackets (R[1]C).
        if (j < n && s_[j] == u'[') {
            if (word.contains(u'$') || word.contains(u'\\') || readsAsR1C1(s_, i, j)) refuse();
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
                // The Spanish form knows the Spanish names only: an English
                // name there is a function the application does not have.
                const QString en = englishFunctionName(name);
                if (!en.isEmpty()) name = en;
                else if (findFunction(name)) name = kUnknownLocalFunction + name;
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
            return {Tok::Ref, orderedReferenceText(word.toUpper())};
        const QString up = word.toUpper();
        if (up == QLatin1String("TRUE") || up == QLatin1String("VERDADERO")) return {Tok::Bool, QStringLiteral("TRUE")};
        if (up == QLatin1String("FALSE") || up == QLatin1String("FALSO")) return {Tok::Bool, QStringLiteral("FALSE")};
        if (word.contains(u'$') || word.contains(u'\\') || word[0].isDigit() || readsAsR1C1(s_, start, j)) refuse();
        return {Tok::Name, word};
    }

    // The prefix of a reference to a sheet, or a span of sheets, written
    // without quotes: quoted where a name reads as an R1C1 reference
    // ('R1C'!A1), as the application writes it, so that the formula's R1C1
    // text reads back as the same references.
    static QString sheetPrefix(const QString& names) {
        for (const QString& name : names.split(u':'))
            if (readsAsR1C1(name, 0, static_cast<int>(name.size()))) return u'\'' + names + QStringLiteral("'!");
        return names + u'!';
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

}  // namespace

std::vector<Token> tokenize(const QString& text, FormulaStyle style, int row, int col) {
    if (!text.startsWith(u'=') || text.size() < 2 || text.size() > kMaxFormulaLength) refuse();
    return Tokenizer(text, style, row, col).run();
}

}  // namespace excel::formula

namespace excel {

bool readsAsR1C1Reference(const QString& text) { return formula::readsAsR1C1(text, 0, static_cast<int>(text.size())); }

}  // namespace excel

namespace excel::formula {

ArrayConstant readArrayConstant(const QString& s, int& i) {
    ArrayConstant a;
    const int n = s.size();
    int column = 0;
    ++i;  // "{"
    auto blanks = [&] {
        while (i < n && s[i] == u' ') ++i;
    };
    for (;;) {
        blanks();
        a.elements.push_back(readArrayElement(s, i));
        ++column;
        blanks();
        if (i >= n) refuse();
        const QChar c = s[i++];
        if (c == u',') continue;
        if (c != u';' && c != u'}') refuse();
        // A row ends: every row as long as the first.
        if (a.rows == 0) a.cols = column;
        else if (column != a.cols) refuse();
        ++a.rows;
        column = 0;
        if (c == u'}') return a;
    }
}

QString arrayConstantText(const ArrayConstant& a, bool spanish) {
    QString out = QStringLiteral("{");
    for (std::size_t k = 0; k < a.elements.size(); ++k) {
        if (k > 0) out += k % static_cast<std::size_t>(a.cols) == 0 ? u';' : u',';
        const Token& t = a.elements[k];
        if (spanish && t.type == Tok::Bool) out += t.text == QLatin1String("TRUE") ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
        else out += t.text;
    }
    return out + u'}';
}

QString render(const std::vector<Token>& toks) {
    QString out = QStringLiteral("=");
    for (const auto& t : toks) out += t.text;
    return out;
}

}  // namespace excel::formula

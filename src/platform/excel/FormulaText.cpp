// Texts: TEXT, VALUE, FIND, SEARCH, SUBSTITUTE, PROPER, REPT, EXACT, CHAR,
// CODE, TRIM. Positions count from 1; characters are those of the ANSI code
// page (Windows-1252), as on the desktop.
#include "platform/excel/FormulaFunctions.h"

#include "platform/excel/CellNumbers.h"
#include "platform/excel/CellText.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace excel::formula::fn {

namespace {

// The regional setting writes the year code of date formats as "a" (año):
// "dd/mm/aaaa" is "dd/mm/yyyy", and its AM/PM code is "a.m./p.m.". Quoted texts, escaped characters, bracketed
// parts, "General" and the "AM/PM" and "A/P" codes are kept as written.
QString englishDateCodes(const QString& format) {
    QString out;
    const int n = static_cast<int>(format.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c == u'"') {
            const int end = static_cast<int>(format.indexOf(u'"', i + 1));
            const int stop = end < 0 ? n - 1 : end;
            out += format.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            out += format.mid(i, 2);
            ++i;
        } else if (c == u'[') {
            const int end = static_cast<int>(format.indexOf(u']', i + 1));
            const int stop = end < 0 ? n - 1 : end;
            out += format.mid(i, stop - i + 1);
            i = stop;
        } else if (format.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            out += format.mid(i, 7);
            i += 6;
        } else if (format.mid(i, 9).compare(QLatin1String("a.m./p.m."), Qt::CaseInsensitive) == 0) {
            // The regional setting's own AM/PM code.
            out += QLatin1String("AM/PM");
            i += 8;
        } else if ((c == u'a' || c == u'A') && (format.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0 ||
                                                format.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0)) {
            const int len = format.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0 ? 5 : 3;
            out += format.mid(i, len);
            i += len - 1;
        } else if (c == u'a' || c == u'A') {
            out += u'y';
        } else {
            out += c;
        }
    }
    return out;
}

int startArgument(Evaluator& e, const Node& n, std::size_t index) {
    if (n.kids.size() <= index || n.kids[index]->kind == Node::Missing) return 1;
    return wholeNumberOf(e, *n.kids[index]);
}

// FIND and SEARCH: the position of a text inside another from a start; the
// empty text is found at the start; not found, or a start outside the text,
// is #VALUE!.
Val position(Evaluator& e, const Node& n, bool wildcards) {
    const QString what = e.textOf(*n.kids[0]);
    const QString within = e.textOf(*n.kids[1]);
    const int start = startArgument(e, n, 2);
    const int length = static_cast<int>(within.size());
    if (start < 1 || start > length + (what.isEmpty() ? 1 : 0)) throw ErrorValue{vb::kErrValue};
    if (what.isEmpty()) return num(start);
    if (!wildcards) {
        const auto at = within.indexOf(what, start - 1, Qt::CaseSensitive);
        if (at < 0) throw ErrorValue{vb::kErrValue};
        return num(static_cast<double>(at) + 1);
    }
    const WildcardPattern pattern(what, true);
    for (int i = start - 1; i < length; ++i)
        if (pattern.matches(within.mid(i))) return num(i + 1);
    throw ErrorValue{vb::kErrValue};
}

}  // namespace

// TEXT(value, format): a number (or a text that reads as one) shown under a
// number format, as a cell shows it; the regional setting's date codes are
// understood. Another text goes through the format's text section, if any.
Val text(Evaluator& e, const Node& n) {
    const Variant v = e.scalar(e.eval(*n.kids[0]));
    Evaluator::check(v);
    const QString format = englishDateCodes(e.textOf(*n.kids[1]));
    if (!isValidNumberFormat(format)) throw ErrorValue{vb::kErrValue};
    if (format.isEmpty()) return str(QString());
    std::optional<double> number;
    if (v.isEmpty()) number = 0;
    else if (v.isNumeric() && !v.isBoolean()) number = v.number();
    else if (v.isString()) number = numberFromText(v.string());
    if (!number) {
        const QString t = Evaluator::toText(v);
        const QStringList sections = format.split(u';');
        QString section = sections.size() >= 4 ? sections[3] : sections.front();
        if (!section.contains(u'@')) return str(t);
        return str(cellText(Variant(t), QStringLiteral(";;;") + section));
    }
    if (*number < 0 && isDateFormat(format)) throw ErrorValue{vb::kErrValue};
    return str(cellText(Variant(*number), format));
}

// VALUE(text): the number a text stands for; a number stays itself; an
// empty cell is 0; anything else (a logical value too) is #VALUE!.
Val valueOf(Evaluator& e, const Node& n) {
    const Variant v = e.scalar(e.eval(*n.kids[0]));
    Evaluator::check(v);
    if (v.isEmpty()) return num(0);
    if (v.isNumeric() && !v.isBoolean()) return num(v.number());
    if (v.isString())
        if (auto d = numberFromText(v.string())) return num(*d);
    throw ErrorValue{vb::kErrValue};
}

Val find(Evaluator& e, const Node& n) { return position(e, n, false); }
Val search(Evaluator& e, const Node& n) { return position(e, n, true); }

// SUBSTITUTE(text, old, new[, instance]): every occurrence of old (matching
// case), or only the instance-th.
Val substitute(Evaluator& e, const Node& n) {
    QString s = e.textOf(*n.kids[0]);
    const QString old = e.textOf(*n.kids[1]);
    const QString with = e.textOf(*n.kids[2]);
    const bool one = n.kids.size() == 4 && n.kids[3]->kind != Node::Missing;
    const int instance = one ? wholeNumberOf(e, *n.kids[3]) : 0;
    if (one && instance < 1) throw ErrorValue{vb::kErrValue};
    if (old.isEmpty()) return str(s);
    if (!one) {
        // The length of the result is known before it is built: a
        // replacement that would pass what a cell holds is #VALUE!.
        const double grown = double(s.count(old, Qt::CaseSensitive)) * double(with.size() - old.size());
        if (double(s.size()) + grown > kMaxTextLength) throw ErrorValue{vb::kErrValue};
        return str(s.replace(old, with, Qt::CaseSensitive));
    }
    qsizetype at = -old.size();
    for (int k = 0; k < instance; ++k) {
        at = s.indexOf(old, at + old.size(), Qt::CaseSensitive);
        if (at < 0) return str(s);
    }
    return str(s.replace(at, old.size(), with));
}

// PROPER: a capital after anything that is not a letter, small letters
// elsewhere ("2-way street" becomes "2-Way Street").
Val proper(Evaluator& e, const Node& n) {
    const QString s = e.textOf(*n.kids[0]);
    QString out;
    out.reserve(s.size());
    bool afterLetter = false;
    for (QChar c : s) {
        if (c.isLetter()) {
            out += afterLetter ? c.toLower() : c.toUpper();
            afterLetter = true;
        } else {
            out += c;
            afterLetter = false;
        }
    }
    return str(out);
}

// REPT(text, times): a negative count, or a result longer than a cell holds,
// is #VALUE!.
Val repeat(Evaluator& e, const Node& n) {
    const QString s = e.textOf(*n.kids[0]);
    const double times = std::trunc(e.numberOf(*n.kids[1]));
    if (times < 0 || static_cast<double>(s.size()) * times > kMaxTextLength) throw ErrorValue{vb::kErrValue};
    return str(s.repeated(static_cast<qsizetype>(times)));
}

Val exact(Evaluator& e, const Node& n) { return boolean(e.textOf(*n.kids[0]) == e.textOf(*n.kids[1])); }

// CHAR(code): the character of a code 1 to 255, else #VALUE!.
Val character(Evaluator& e, const Node& n) {
    const double code = std::trunc(e.numberOf(*n.kids[0]));
    if (code < 1 || code > 255) throw ErrorValue{vb::kErrValue};
    return str(vb::chr(static_cast<int>(code)));
}

// CODE(text): the code of the first character (63, "?", for one outside the
// code page); the empty text is #VALUE!.
Val code(Evaluator& e, const Node& n) {
    const QString s = e.textOf(*n.kids[0]);
    if (s.isEmpty()) throw ErrorValue{vb::kErrValue};
    return num(vb::asc(s));
}

// TRIM: blanks removed at both ends and runs of blanks inside made one;
// tabs, line breaks and no-break spaces stay.
Val trim(Evaluator& e, const Node& n) {
    const QString s = e.textOf(*n.kids[0]);
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == u' ' && (out.isEmpty() || out.back() == u' ')) continue;
        out += c;
    }
    if (out.endsWith(u' ')) out.chop(1);
    return str(out);
}

}  // namespace excel::formula::fn

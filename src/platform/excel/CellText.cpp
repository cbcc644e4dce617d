#include "platform/excel/CellText.h"

#include "platform/excel/CellNumbers.h"
#include "platform/excel/Formula.h"
#include "runtime/Convert.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace excel {

namespace {

QString general(double d) {
    QString s = vb::numberText(d);
    return s;
}

// ---- date and time sections ------------------------------------------------------

// The length of a bracketed part "[…]" at i, and its inside.
QString bracketAt(const QString& section, int i, int* end) {
    const int close = static_cast<int>(section.indexOf(u']', i));
    *end = close < 0 ? static_cast<int>(section.size()) - 1 : close;
    return section.mid(i + 1, *end - i - 1);
}

bool isElapsedCode(const QString& inner) {
    static const QRegularExpression re(QStringLiteral("^(h+|m+|s+)$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(inner).hasMatch();
}

bool startsWithNoCase(const QString& s, int i, const char* what) {
    return s.mid(i, static_cast<int>(qstrlen(what))).compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// A section holding a date or time code (d, m, y, h, s outside quotes, or
// an elapsed [h]) and no "General".
bool isDateSection(const QString& section) {
    bool code = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const int end = static_cast<int>(section.indexOf(u'"', i + 1));
            if (end < 0) return false;
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            // The bracket is read whatever came before it: the scan goes on
            // after its end.
            int end = 0;
            const bool elapsed = isElapsedCode(bracketAt(section, i, &end));
            code = code || elapsed;
            i = end;
        } else if (startsWithNoCase(section, i, "General")) {
            return false;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            code = true;
        }
    }
    return code;
}

// One code of a date or time section, or a literal text.
struct DatePart {
    enum Kind { Literal, Year, Month, Day, Hour, Minute, Second, Fraction, AmPm, Elapsed } kind;
    int count = 0;    // letters of the code (digits of a fraction)
    QString text;     // a literal, the AM/PM code as written, an elapsed unit
};

std::vector<DatePart> dateParts(const QString& section, bool* english) {
    std::vector<DatePart> parts;
    auto literal = [&](const QString& t) {
        if (!parts.empty() && parts.back().kind == DatePart::Literal) parts.back().text += t;
        else parts.push_back({DatePart::Literal, 0, t});
    };
    const int n = static_cast<int>(section.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = section[i];
        const QChar lower = c.toLower();
        if (c == u'"') {
            const int end = static_cast<int>(section.indexOf(u'"', i + 1));
            const int stop = end < 0 ? n : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < n) literal(QString(section[++i]));
        } else if (c == u'_' || c == u'*') {
            ++i;  // padding
        } else if (c == u'[') {
            int end = 0;
            const QString inner = bracketAt(section, i, &end);
            if (isElapsedCode(inner)) parts.push_back({DatePart::Elapsed, static_cast<int>(inner.size()), inner.left(1).toLower()});
            else if (inner.startsWith(u'$') && inner.contains(QLatin1String("-409"))) *english = true;
            else if (inner.startsWith(u'$')) literal(inner.mid(1).section(u'-', 0, 0));
            i = end;
        } else if (startsWithNoCase(section, i, "AM/PM")) {
            parts.push_back({DatePart::AmPm, 5, section.mid(i, 5)});
            i += 4;
        } else if (startsWithNoCase(section, i, "A/P")) {
            parts.push_back({DatePart::AmPm, 3, section.mid(i, 3)});
            i += 2;
        } else if (c == u'.' && i + 1 < n && section[i + 1] == u'0' && !parts.empty() &&
                   (parts.back().kind == DatePart::Second ||
                    (parts.back().kind == DatePart::Elapsed && parts.back().text == QLatin1String("s")))) {
            int j = i + 1;
            while (j < n && section[j] == u'0') ++j;
            parts.push_back({DatePart::Fraction, j - i - 1, QString()});
            i = j - 1;
        } else if (QStringLiteral("ymdhs").contains(lower)) {
            int j = i;
            while (j < n && section[j].toLower() == lower) ++j;
            const DatePart::Kind kind = lower == u'y' ? DatePart::Year : lower == u'm' ? DatePart::Month
                                      : lower == u'd' ? DatePart::Day : lower == u'h' ? DatePart::Hour : DatePart::Second;
            parts.push_back({kind, j - i, QString()});
            i = j - 1;
        } else {
            literal(QString(c));
        }
    }
    // "m" right after an hour or right before a second is minutes.
    int previous = -1;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        DatePart& p = parts[static_cast<std::size_t>(i)];
        if (p.kind == DatePart::Literal) continue;
        if (p.kind == DatePart::Month && p.count <= 2) {
            bool beforeSecond = false;
            for (int j = i + 1; j < static_cast<int>(parts.size()); ++j) {
                const DatePart& q = parts[static_cast<std::size_t>(j)];
                if (q.kind == DatePart::Literal) continue;
                beforeSecond = q.kind == DatePart::Second;
                break;
            }
            const bool afterHour = previous >= 0 && (parts[static_cast<std::size_t>(previous)].kind == DatePart::Hour ||
                                                     parts[static_cast<std::size_t>(previous)].kind == DatePart::Elapsed);
            if (afterHour || beforeSecond) p.kind = DatePart::Minute;
        }
        previous = i;
    }
    return parts;
}

QString twoDigits(qint64 v, int count) { return count >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v); }

// A non-negative serial under a date or time section.
QString applyDateSection(double serial, const QString& section) {
    bool english = false;
    const std::vector<DatePart> parts = dateParts(section, &english);
    int fractionDigits = 0;
    bool twelveHours = false;
    for (const DatePart& p : parts) {
        if (p.kind == DatePart::Fraction) fractionDigits = std::min(p.count, 3);
        if (p.kind == DatePart::AmPm) twelveHours = true;
    }
    // The time rounded to what the section shows, counted in whole units
    // (seconds, or their tenths … when the section shows them).
    const qint64 unitsPerSecond = fractionDigits == 0 ? 1 : fractionDigits == 1 ? 10 : fractionDigits == 2 ? 100 : 1000;
    const qint64 unitsPerDay = 86400 * unitsPerSecond;
    // Past the last day (or not a number) there is no date to show.
    if (!(serial >= 0 && serial < kLastSerial + 1)) return QString(8, u'#');
    const qint64 units = std::llround(serial * static_cast<double>(unitsPerDay));
    const auto date = serialDate(static_cast<double>(units / unitsPerDay));
    if (!date) return QString(8, u'#');
    const qint64 ofDay = units % unitsPerDay;
    const int wholeSeconds = static_cast<int>(ofDay / unitsPerSecond);
    const int hour = wholeSeconds / 3600, minute = wholeSeconds / 60 % 60, second = wholeSeconds % 60;
    const double rounded = static_cast<double>(units / unitsPerDay);
    static const char* const monthsEs[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                           "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    static const char* const monthsEn[] = {"January", "February", "March", "April", "May", "June", "July",
                                           "August", "September", "October", "November", "December"};
    static const char* const daysEs[] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
    static const char* const daysEn[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    QString out;
    for (const DatePart& p : parts) {
        switch (p.kind) {
        case DatePart::Literal: out += p.text; break;
        case DatePart::Year: out += p.count <= 2 ? twoDigits(date->year % 100, 2) : QString::number(date->year); break;
        case DatePart::Month: {
            const QString name = QString::fromUtf8((english ? monthsEn : monthsEs)[date->month - 1]);
            if (p.count <= 2) out += twoDigits(date->month, p.count);
            else if (p.count == 3) out += name.left(3);
            else if (p.count == 4) out += name;
            else out += name.left(1);
            break;
        }
        case DatePart::Day: {
            if (p.count <= 2) {
                out += twoDigits(date->day, p.count);
                break;
            }
            const QString name = QString::fromUtf8((english ? daysEn : daysEs)[serialWeekday(rounded)]);
            out += p.count == 3 ? name.left(3) : name;
            break;
        }
        case DatePart::Hour: out += twoDigits(twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : hour, p.count); break;
        case DatePart::Minute: out += twoDigits(minute, p.count); break;
        case DatePart::Second: out += twoDigits(second, p.count); break;
        case DatePart::Fraction:
            out += u'.' + QStringLiteral("%1").arg(ofDay % unitsPerSecond, fractionDigits, 10, QLatin1Char('0')).leftJustified(p.count, u'0');
            break;
        case DatePart::AmPm: {
            const bool pm = hour >= 12;
            if (p.count == 3) out += p.text[pm ? 2 : 0];
            else if (english) out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            else out += pm ? QStringLiteral("p.m.") : QStringLiteral("a.m.");
            break;
        }
        case DatePart::Elapsed: {
            const qint64 total = units / unitsPerSecond;
            const qint64 value = p.text == QLatin1String("h") ? total / 3600 : p.text == QLatin1String("m") ? total / 60 : total;
            out += twoDigits(value, p.count);
            break;
        }
        }
    }
    return out;
}

// ---- number sections ------------------------------------------------------------

// A non-negative number with a fixed count of decimals, showing no more
// than the 15 significant digits a cell holds: the digits beyond are zeros
// (1E+20 shows 100000000000000000000, not the binary value's digits).
QString fixedDigits(double d, int decimals) {
    constexpr int kSignificant = 15;
    if (d < 1e15) return QString::number(d, 'f', decimals);
    const QString scientific = QString::number(d, 'e', kSignificant - 1);  // "1.23456789012345e+20"
    const int exponent = scientific.section(u'e', 1).toInt();
    QString whole = scientific.section(u'e', 0, 0).remove(u'.');
    whole += QString(exponent + 1 - kSignificant, u'0');
    return decimals > 0 ? whole + u'.' + QString(decimals, u'0') : whole;
}

// Applies one section of a number format to a non-negative number.
QString applySection(double d, QString section) {
    if (isDateSection(section)) return applyDateSection(d, section);
    // Literal texts in quotes and escapes.
    QString prefix, suffix, pattern;
    bool inQuote = false;
    bool seenDigit = false;
    // A scientific section ("0.00E+00"): the exponent's sign code and digits.
    QChar exponentSign;
    int exponentDigits = 0;
    // "General" among literal texts ("\"Total: \"General", "[Blue]General"):
    // the number as General shows it, in their midst.
    bool generalNumber = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') { inQuote = !inQuote; continue; }
        if (inQuote) { (seenDigit ? suffix : prefix) += c; continue; }
        if (!seenDigit && startsWithNoCase(section, i, "General")) {
            generalNumber = seenDigit = true;
            i += 6;
            continue;
        }
        if (seenDigit && !generalNumber && exponentSign.isNull() && suffix.isEmpty() && (c == u'E' || c == u'e') && i + 1 < section.size() &&
            (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            exponentSign = section[++i];
            while (i + 1 < section.size() && (section[i + 1] == u'0' || section[i + 1] == u'#')) {
                ++exponentDigits;
                ++i;
            }
            continue;
        }
        if (c == u'\\' && i + 1 < section.size()) { (seenDigit ? suffix : prefix) += section[++i]; continue; }
        if (c == u'_' || c == u'*') { ++i; continue; }  // padding
        if (c == u'[') {
            const int end = section.indexOf(u']', i);
            if (end < 0) break;
            const QString inner = section.mid(i + 1, end - i - 1);
            if (inner.startsWith(u'$')) (seenDigit ? suffix : prefix) += inner.mid(1).section(u'-', 0, 0);
            i = end;
            continue;
        }
        if (!generalNumber && exponentSign.isNull() && (c == u'0' || c == u'#' || c == u'?' || c == u',' || (c == u'.' && !seenDigit) ||
                                      (c == u'.' && seenDigit && suffix.isEmpty()))) {
            seenDigit = true;
            pattern += c;
            continue;
        }
        if (c == u'%') { suffix += c; d *= 100; continue; }
        (seenDigit ? suffix : prefix) += c;
    }
    if (!seenDigit) return prefix + suffix;
    // A number the percent signs took past the largest one: no digits to show.
    if (!std::isfinite(d)) return QString(8, u'#');
    if (generalNumber) return prefix + general(d) + suffix;
    // Commas after the last digit placeholder scale the number down by a
    // thousand each ("#,##0," shows thousands, "0.0,," millions); a comma
    // between placeholders groups the thousands.
    while (pattern.endsWith(u',')) {
        pattern.chop(1);
        d /= 1000;
    }
    int dot = pattern.indexOf(u'.');
    // The same before the decimal point ("0,.00" shows thousands).
    while (dot > 0 && pattern[dot - 1] == u',') {
        pattern.remove(--dot, 1);
        d /= 1000;
    }
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int decimals = int(fracPart.count(u'0') + fracPart.count(u'#') + fracPart.count(u'?'));
    const bool thousands = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    if (!exponentSign.isNull()) {
        // The mantissa keeps as many whole digits as the section has places
        // before its point; with more than one place the exponent is a
        // multiple of their count (##0.0E+0 shows 12.3E+3).
        const int places = std::max(1, int(intPart.count(u'0') + intPart.count(u'#') + intPart.count(u'?')));
        auto exponentOf = [places](double x) {
            if (x == 0) return 0;
            const int e = static_cast<int>(std::floor(std::log10(x)));
            return places == 1 ? e : static_cast<int>(std::floor(double(e) / places)) * places;
        };
        int exponent = exponentOf(d);
        double mantissa = roundDecimal(d / std::pow(10.0, exponent), decimals);
        if (d != 0 && mantissa >= std::pow(10.0, places)) {
            exponent += places;
            mantissa = roundDecimal(d / std::pow(10.0, exponent), decimals);
        }
        QString exponentText = QString::number(std::abs(exponent)).rightJustified(std::max(1, exponentDigits), u'0');
        if (exponent < 0) exponentText.prepend(u'-');
        else if (exponentSign == u'+') exponentText.prepend(u'+');
        suffix.prepend(u'E' + exponentText);
        d = mantissa;
    }
    // The digits shown are those of the decimal value (1.005 shows 1.01).
    const double rounded = roundDecimal(d, decimals);
    QString digits = fixedDigits(rounded, decimals);
    QString whole = digits.section(u'.', 0, 0);
    QString frac = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    // Optional decimals (#) drop trailing zeros.
    int optional = int(fracPart.count(u'#'));
    while (optional-- > 0 && frac.endsWith(u'0')) frac.chop(1);
    if (whole == QLatin1String("0") && minInt == 0) whole.clear();
    while (whole.size() < minInt) whole.prepend(u'0');
    if (thousands) {
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    }
    QString out = whole;
    if (!frac.isEmpty() || (dot >= 0 && decimals > 0)) out += u'.' + frac;
    return prefix + out + suffix;
}

// ---- sections ------------------------------------------------------------------

// The sections of a format, split at the semicolons that are not inside a
// quoted text or a bracket nor escaped.
QStringList formatSections(const QString& format) {
    QStringList out;
    QString current;
    const int n = static_cast<int>(format.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c == u';') {
            out << current;
            current.clear();
            continue;
        }
        int stop = i;
        if (c == u'"' || c == u'[') {
            const int close = static_cast<int>(format.indexOf(c == u'"' ? u'"' : u']', i + 1));
            stop = close < 0 ? n - 1 : close;
        } else if ((c == u'\\' || c == u'_' || c == u'*') && i + 1 < n) {
            stop = i + 1;
        }
        current += format.mid(i, stop - i + 1);
        i = stop;
    }
    out << current;
    return out;
}

// A section's condition ("[<=100]", "[>=1]", "[<>0]"): the first bracket
// outside quotes that holds a comparison with a number.
struct SectionCondition {
    QString op;
    double value = 0;

    bool holds(double d) const {
        if (op == QLatin1String("<")) return d < value;
        if (op == QLatin1String("<=")) return d <= value;
        if (op == QLatin1String(">")) return d > value;
        if (op == QLatin1String(">=")) return d >= value;
        if (op == QLatin1String("<>")) return d != value;
        return d == value;
    }
};

std::optional<SectionCondition> conditionOf(const QString& section) {
    static const QRegularExpression re(QStringLiteral("^\\s*(<=|>=|<>|<|>|=)\\s*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)\\s*$"));
    const int n = static_cast<int>(section.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const int end = static_cast<int>(section.indexOf(u'"', i + 1));
            if (end < 0) return std::nullopt;
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            int end = 0;
            const auto m = re.match(bracketAt(section, i, &end));
            if (m.hasMatch()) return SectionCondition{m.captured(1), m.captured(2).toDouble()};
            i = end;
        }
    }
    return std::nullopt;
}

// A number under a format whose first or second section has a condition:
// the first section whose condition holds (a section without one takes what
// the other's does not), else the third; the number keeps its sign.
QString conditionalText(double d, const QStringList& sections, const std::optional<SectionCondition>& first,
                        const std::optional<SectionCondition>& second) {
    const int n = static_cast<int>(sections.size());
    int chosen = -1;
    if (first ? first->holds(d) : !(second && second->holds(d))) chosen = 0;
    else if (n >= 2 && (!second || second->holds(d))) chosen = 1;
    else if (n >= 3) chosen = 2;
    // No section takes the number.
    if (chosen < 0) return QString(8, u'#');
    const QString& section = sections[chosen];
    if (d < 0 && isDateSection(section)) return QString(8, u'#');
    const QString text = applySection(std::fabs(d), section);
    return d < 0 ? u'-' + text : text;
}

// A text under a text section: the section's literal texts, with the text
// itself where "@" stands (a section without "@" shows only its literals).
QString applyTextSection(const QString& text, const QString& section) {
    QString out;
    const int n = static_cast<int>(section.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const int end = static_cast<int>(section.indexOf(u'"', i + 1));
            const int stop = end < 0 ? n : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < n) out += section[++i];
        } else if (c == u'_' || c == u'*') {
            ++i;  // padding
        } else if (c == u'[') {
            int end = 0;
            bracketAt(section, i, &end);  // a colour
            i = end;
        } else if (c == u'@') {
            out += text;
        } else {
            out += c;
        }
    }
    return out;
}

// Whether a section shows the text itself ("@" outside quotes).
bool hasTextCode(const QString& section) {
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == u'\\') ++i;
        else if (c == u'@') return true;
    }
    return false;
}

}  // namespace

QString cellText(const vb::Variant& v, const QString& numberFormat) {
    if (v.isEmpty()) return {};
    if (v.isError()) return errorText(v.errorCode());
    if (v.isBoolean()) return v.boolValue() ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
    if (v.isString()) {
        // A text goes through the fourth section (an empty one hides it), or
        // through a format of one section that shows it ("@", "\"Sr. \"@").
        const QStringList sections = formatSections(numberFormat);
        if (sections.size() >= 4) return applyTextSection(v.string(), sections[3]);
        if (sections.size() == 1 && hasTextCode(sections[0])) return applyTextSection(v.string(), sections[0]);
        return v.string();
    }
    if (!v.isNumeric()) return vb::toText(v);
    const double d = v.number();
    if (numberFormat.isEmpty() || numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return general(d);
    const QStringList sections = formatSections(numberFormat);
    const auto first = conditionOf(sections[0]);
    const auto second = sections.size() >= 2 ? conditionOf(sections[1]) : std::nullopt;
    if (first || second) return conditionalText(d, sections, first, second);
    // A date has no negative: the cell shows "#" signs.
    if (d < 0 && sections.size() < 2 && isDateSection(sections[0])) return QString(8, u'#');
    if (d < 0 && sections.size() >= 2) return applySection(-d, sections[1]);
    if (d == 0 && sections.size() >= 3) return applySection(0, sections[2]);
    const QString text = applySection(std::fabs(d), sections[0]);
    return d < 0 ? u'-' + text : text;
}

QString valueText(const vb::Variant& v) {
    if (v.type() == vb::VarType::Date && !vb::holdsDate(v.number())) return QString(8, u'#');
    return vb::toText(v);
}

bool isValidNumberFormat(const QString& format) {
    int sections = 1;
    const int n = static_cast<int>(format.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c == u'"' || c == u'[') {
            const int close = static_cast<int>(format.indexOf(c == u'"' ? u'"' : u']', i + 1));
            if (close < 0) return false;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u';') {
            ++sections;
        }
    }
    return sections <= 4;
}

bool isDateFormat(const QString& numberFormat) { return isDateSection(formatSections(numberFormat).front()); }

namespace {
struct BuiltinStyle {
    const char* name;
    const char* spanish;
    const char* format;
};
const BuiltinStyle kStyles[] = {
    {"Normal", "Normal", "General"},
    // The accounting format: the currency sign at the cell's left edge,
    // negative amounts in parentheses, zero as a dash.
    {"Currency", "Moneda", "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)"},
    {"Currency [0]", "Moneda [0]", "_-\"$\"* #,##0_-;-\"$\"* #,##0_-;_-\"$\"* \"-\"_-;_-@_-"},
    {"Percent", "Porcentaje", "0%"},
    {"Comma", "Millares", "_-* #,##0.00_-;-* #,##0.00_-;_-* \"-\"??_-;_-@_-"},
    {"Comma [0]", "Millares [0]", "_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-"},
};
}  // namespace

QString styleNumberFormat(const QString& name) {
    for (const auto& s : kStyles)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0 || name.compare(QString::fromUtf8(s.spanish), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(s.format);
    return QString();
}

QString styleCanonicalName(const QString& name) {
    for (const auto& s : kStyles)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0 || name.compare(QString::fromUtf8(s.spanish), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.name);
    return name;
}

}  // namespace excel

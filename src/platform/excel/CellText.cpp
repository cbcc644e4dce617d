#include "platform/excel/CellText.h"

#include "platform/excel/Formula.h"
#include "runtime/Convert.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QRegularExpression>
#include <cmath>

namespace excel {

namespace {

QString general(double d) {
    QString s = vb::numberText(d);
    return s;
}

// Applies one section of a number format to a non-negative number.
QString applySection(double d, QString section) {
    // Literal texts in quotes and escapes.
    QString prefix, suffix, pattern;
    bool inQuote = false;
    bool seenDigit = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') { inQuote = !inQuote; continue; }
        if (inQuote) { (seenDigit ? suffix : prefix) += c; continue; }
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
        if (c == u'0' || c == u'#' || c == u'?' || c == u',' || (c == u'.' && !seenDigit) || (c == u'.' && seenDigit && suffix.isEmpty())) {
            seenDigit = true;
            pattern += c;
            continue;
        }
        if (c == u'%') { suffix += c; d *= 100; continue; }
        (seenDigit ? suffix : prefix) += c;
    }
    if (!seenDigit) return prefix + suffix;
    const int dot = pattern.indexOf(u'.');
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int decimals = int(fracPart.count(u'0') + fracPart.count(u'#') + fracPart.count(u'?'));
    const bool thousands = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const double rounded = std::round(d * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    QString digits = QString::number(rounded, 'f', decimals);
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

// Whether a format section shows a date or a time (day, month, year, hour
// or second codes outside quotes and brackets, and no digit placeholders).
bool isDateSection(const QString& section) {
    bool quoted = false;
    bool date = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i].toLower();
        if (c == u'"') { quoted = !quoted; continue; }
        if (quoted) continue;
        if (c == u'\\') { ++i; continue; }
        if (c == u'[') {
            const int end = section.indexOf(u']', i);
            if (end < 0) return false;
            i = end;
            continue;
        }
        if (c == u'0' || c == u'#' || c == u'?') return false;
        if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's') date = true;
    }
    return date;
}

// A serial date and time under a date section, with Spanish day and month names.
QString dateSectionText(double serial, const QString& section) {
    static const char* const months[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                         "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    static const char* const days[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};
    QDate date;
    QTime time;
    vb::splitOleDate(serial, &date, &time);
    if (!date.isValid()) return vb::numberText(serial);
    QString out;
    bool afterHour = false;
    for (int i = 0; i < section.size();) {
        const QChar c = section[i];
        const QChar l = c.toLower();
        if (c == u'"') {
            const int end = section.indexOf(u'"', i + 1);
            out += section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < section.size()) { out += section[i + 1]; i += 2; continue; }
        if (c == u'[') { const int end = section.indexOf(u']', i); i = end < 0 ? section.size() : end + 1; continue; }
        if (c == u'_' || c == u'*') { i += 2; continue; }
        if (c == u'@') { ++i; continue; }
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's') {
            int n = 0;
            while (i + n < section.size() && section[i + n].toLower() == l) ++n;
            if (l == u'd') {
                if (n <= 2) out += QString::number(date.day()).rightJustified(n, u'0');
                else out += n == 3 ? QString::fromUtf8(days[date.dayOfWeek() - 1]).left(3) : QString::fromUtf8(days[date.dayOfWeek() - 1]);
            } else if (l == u'y') {
                out += n <= 2 ? QString::number(date.year() % 100).rightJustified(2, u'0') : QString::number(date.year());
            } else if (l == u'h') {
                out += QString::number(time.hour()).rightJustified(n >= 2 ? 2 : 1, u'0');
                afterHour = true;
            } else if (l == u's') {
                out += QString::number(time.second()).rightJustified(n >= 2 ? 2 : 1, u'0');
            } else if (afterHour && n <= 2) {  // minutes
                out += QString::number(time.minute()).rightJustified(n, u'0');
            } else if (n <= 2) {
                out += QString::number(date.month()).rightJustified(n, u'0');
            } else {
                const QString name = QString::fromUtf8(months[date.month() - 1]);
                out += n == 3 ? name.left(3) : n == 5 ? name.left(1) : name;
            }
            i += n;
            continue;
        }
        if (c == u';') break;
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

QString cellText(const vb::Variant& v, const QString& numberFormat) {
    if (v.isEmpty()) return {};
    if (v.isError()) return errorText(v.errorCode());
    if (v.isBoolean()) return v.boolValue() ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
    if (v.isString()) {
        const QStringList sections = numberFormat.split(u';');
        if (sections.size() >= 4 && sections[3].contains(u'@')) {
            QString s = sections[3];
            s.remove(u'"');
            return s.replace(u'@', v.string()).remove(QRegularExpression(QStringLiteral("_.")));
        }
        return v.string();
    }
    if (!v.isNumeric()) return vb::toText(v);
    const double d = v.number();
    if (numberFormat.isEmpty() || numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return general(d);
    const QStringList sections = numberFormat.split(u';');
    if (d >= 0 && isDateSection(sections[0])) return dateSectionText(d, sections[0]);
    if (d < 0 && sections.size() >= 2) return applySection(-d, sections[1]);
    if (d == 0 && sections.size() >= 3) return applySection(0, sections[2]);
    const QString text = applySection(std::fabs(d), sections[0]);
    return d < 0 ? u'-' + text : text;
}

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

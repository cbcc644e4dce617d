/*
 * Converts Variant values to text, numbers and dates by the language's rules, with checkedNumber
 * as the shared path. Each numeric conversion first reduces its value to a double there, so Null
 * and non-numeric kinds fail the same way everywhere, and then applies its own range check.
 * Number-to-text goes through formatSignificant. An OLE date serial passes through holdsDate
 * before any date is built from it.
 */
#include "runtime/Convert.h"

#include "runtime/Error.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vb {

namespace {

// Text of a value with `digits` significant digits, the language's way.
QString formatSignificant(double v, int digits) {
    // -0.0 also compares equal to 0, so it prints as "0" with no sign.
    if (v == 0) return QStringLiteral("0");
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    char buf[64];
    // "%.*e" with digits-1 decimals rounds to exactly `digits` significant digits, so snprintf
    // does the rounding; only numberText and singleText call this, with 15 or 7.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    // buf: [-]d.ddddde[+-]xx
    QString s = QString::fromLatin1(buf);
    const int ePos = s.indexOf(QLatin1Char('e'));
    QString mantissa = s.left(ePos);
    const int exponent = s.mid(ePos + 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative) mantissa.remove(0, 1);
    // Dropping the point and then the trailing zeros leaves just the significant digits: 1234.5 at
    // 15 digits gives "1.23450000000000e+03", so "12345" with exponent 3.
    QString digitsOnly = mantissa;
    digitsOnly.remove(QLatin1Char('.'));
    while (digitsOnly.size() > 1 && digitsOnly.endsWith(QLatin1Char('0'))) digitsOnly.chop(1);

    QString out;
    // Exponent form is used once the whole part needs more digits than are significant, or below
    // 1E-05: at 15 digits 1e20 gives "1E+20", while 0.00001 has exponent -5 and stays "0.00001".
    if (exponent >= digits || exponent < -5) {
        // Exponent form: 1E+20, 1.5E-07.
        out = digitsOnly.left(1);
        if (digitsOnly.size() > 1) out += QLatin1Char('.') + digitsOnly.mid(1);
        out += QLatin1Char('E');
        out += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        out += QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    } else if (exponent < 0) {
        // -exponent - 1 zeros go between the point and the digits: 0.5 has exponent -1 and none,
        // while 0.015 has exponent -2 and one, giving "0.015".
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digitsOnly;
    } else {
        // Digits before the point: 1234.5 has exponent 3, so 4 whole digits and "1234.5"; 100
        // keeps only "1", which is padded with two zeros to "100".
        const int intDigits = exponent + 1;
        if (digitsOnly.size() <= intDigits) {
            out = digitsOnly + QString(intDigits - digitsOnly.size(), QLatin1Char('0'));
        } else {
            out = digitsOnly.left(intDigits) + QLatin1Char('.') + digitsOnly.mid(intDigits);
        }
    }
    return negative ? QLatin1Char('-') + out : out;
}

// rejectNull is [[noreturn]], so the Null cases of the switches below need no break or return
// after it.
[[noreturn]] void rejectNull() { raise(kInvalidUseOfNull); }

// Null raises 94, texts are read as numbers, and error, object, array and byte values raise 13.
// Every other kind (Empty, Boolean, Date and the numeric types) takes v.number().
double checkedNumber(const Variant& v) {
    switch (v.type()) {
    case VarType::Null: rejectNull();
    case VarType::String: {
        auto n = parseNumber(v.string());
        if (!n) {
            // A date text converts to its serial number.
            bool ok = false;
            // A text that is no number but reads as a short date and time gives its OLE serial; 13
            // follows only when both readings fail.
            QDateTime dt = parseShortDateTime(v.string(), &ok);
            if (ok) return toOleDate(dt);
            raise(kTypeMismatch);
        }
        return *n;
    }
    case VarType::Error:
    case VarType::Object:
    case VarType::Array:
    case VarType::ByteArray: raise(kTypeMismatch);
    default: return v.number();
    }
}

}  // namespace

QString numberText(double v) { return formatSignificant(v, 15); }
QString singleText(float v) { return formatSignificant(static_cast<double>(v), 7); }

std::optional<double> parseNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool negative = false;
    // "&H" and "&O" texts are read whole in base 16 or 8, so a stray character or an empty body
    // fails the parse; "&HFFFF" gives 65535.
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int base = t.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
        const qlonglong n = t.mid(2).toLongLong(&ok, base);
        if (!ok) return std::nullopt;
        return static_cast<double>(n);
    }
    // Blanks may sit between the sign and the digits, and D is accepted as the exponent letter.
    // For example, "- 1.5D2" has sign "-" and body "1.5D2", which becomes "1.5e2" and returns
    // -150.
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)\\s*(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    auto m = number.match(t);
    if (!m.hasMatch()) return std::nullopt;
    negative = m.captured(1) == QLatin1String("-");
    QString body = m.captured(2) + m.captured(3);
    body.replace(QLatin1Char('d'), QLatin1Char('e'));
    body.replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    double d = body.toDouble(&ok);
    if (!ok) return std::nullopt;
    return negative ? -d : d;
}

QString toText(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return {};
    case VarType::Null: rejectNull();
    case VarType::Boolean: return v.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer:
    case VarType::Long: return QString::number(static_cast<qlonglong>(v.number()));
    case VarType::Single: return singleText(static_cast<float>(v.number()));
    case VarType::Double: return numberText(v.number());
    // Whole days are the date and the fraction is the time: a serial of 0.5 prints only the time,
    // 2.0 only the date and 2.5 both, while exactly 0 prints the date 30/12/1899.
    case VarType::Date: {
        const QDateTime dt = fromOleDate(v.number());
        const double whole = std::floor(v.number());
        const bool hasTime = v.number() != whole;
        if (whole == 0 && hasTime) return timeText(dt.time());
        if (!hasTime) return shortDate(dt.date());
        return shortDate(dt.date()) + QLatin1Char(' ') + timeText(dt.time());
    }
    case VarType::String: return v.string();
    case VarType::Error: return QStringLiteral("Error ") + QString::number(v.errorCode());
    case VarType::ByteArray: return fromAnsi(v.bytes());
    case VarType::Object:
    case VarType::Array: raise(kTypeMismatch);
    }
    // Reached only for a type value that none of the cases above names.
    return {};
}

double toDouble(const Variant& v) { return checkedNumber(v); }

float toSingle(const Variant& v) {
    const double d = checkedNumber(v);
    // The check comes before narrowing: 1e39 lies above the largest float and raises 6.
    if (std::fabs(d) > std::numeric_limits<float>::max()) raise(kOverflow);
    return static_cast<float>(d);
}

// std::nearbyint rounds in the current floating-point mode, by default to nearest with ties to
// even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
double roundHalfEven(double v) { return std::nearbyint(v); }

std::int16_t toInteger(const Variant& v) {
    const double r = roundHalfEven(checkedNumber(v));
    // The range is checked after rounding, so 32767.4 passes as 32767, while 32767.5 rounds to
    // 32768 and raises 6.
    if (r < -32768.0 || r > 32767.0) raise(kOverflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t toLong(const Variant& v) {
    const double r = roundHalfEven(checkedNumber(v));
    // The same rule applies on the 32-bit range: -2147483648.5 rounds to the even -2147483648 and
    // passes.
    if (r < -2147483648.0 || r > 2147483647.0) raise(kOverflow);
    return static_cast<std::int32_t>(r);
}

bool toBool(const Variant& v) {
    // Texts take their own path, so the English and Spanish truth words are matched before numeric
    // reading. " 0 " is False, and any other non-numeric text raises 13.
    if (v.isString()) {
        const QString t = v.string().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0)
            return false;
        auto n = parseNumber(t);
        if (!n) raise(kTypeMismatch);
        return *n != 0;
    }
    // Non-texts go through checkedNumber, so Null raises 94 and a Date is True unless its serial
    // is 0.
    return checkedNumber(v) != 0;
}

QDateTime toDate(const Variant& v) {
    if (v.isNull()) rejectNull();
    // A text is tried as a day/month/year date first and only then as a serial number; fromOleDate
    // still raises 6 for a serial that no Date holds.
    if (v.isString()) {
        bool ok = false;
        QDateTime dt = parseShortDateTime(v.string(), &ok);
        if (ok) return dt;
        auto n = parseNumber(v.string());
        if (!n) raise(kTypeMismatch);
        return fromOleDate(*n);
    }
    return fromOleDate(checkedNumber(v));
}

double round(const Variant& v, int digits) {
    const double d = checkedNumber(v);
    // A negative digit count raises 5, but only after the value's own check, so a Null raises 94
    // first.
    if (digits < 0) raise(kInvalidCall);
    const double scale = std::pow(10.0, digits);
    // Scaling first makes the half-even tie fall on the requested digit: 0.125 with 2 digits
    // scales to 12.5, rounds to 12 and returns 0.12.
    return roundHalfEven(d * scale) / scale;
}

double val(const QString& text) {
    QString t;
    // Blanks, tabs, CR and LF are dropped anywhere in the text, not only at its ends, so "1 2 3"
    // reads as 123.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            t += c;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = t.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
        int end = 2;
        // Digits are taken one by one until the first that the base rejects: "&H1G" stops at G and
        // gives 1, and "&H" alone leaves an empty body, read as 0.
        while (end < t.size()) {
            bool ok = false;
            QString(t.at(end)).toInt(&ok, base);
            if (!ok) break;
            ++end;
        }
        return static_cast<double>(t.mid(2, end - 2).toLongLong(nullptr, base));
    }
    // Unlike parseNumber, the pattern is anchored only at the start: "12abc" gives 12, and a text
    // with no leading number gives 0.
    static const QRegularExpression lead(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    auto m = lead.match(t);
    if (!m.hasMatch()) return 0;
    QString n = m.captured(0);
    n.replace(QLatin1Char('d'), QLatin1Char('e'));
    n.replace(QLatin1Char('D'), QLatin1Char('e'));
    return n.toDouble();
}

// Any kind not listed, Date and Null among them, counts as not numeric.
bool isNumeric(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Boolean: return true;
    case VarType::String: return parseNumber(v.string()).has_value();
    default: return false;
    }
}

double intPart(double v) { return std::floor(v); }

double toOleDate(const QDateTime& dt) { return toOleDate(dt.date(), dt.time()); }

// Whole days from 30/12/1899 plus the time as a fraction of 86400000 ms: 31/12/1899 06:00 gives
// 1.25, and 29/12/1899 06:00 gives -1 - 0.25 = -1.25.
double toOleDate(const QDate& date, const QTime& time) {
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(date);
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts away from zero, as OLE dates do.
    return days >= 0 ? days + fraction : days - fraction;
}

bool holdsDate(double serial) {
    // Written so that NaN, for which every comparison is false, fails too.
    return serial > kFirstDateDay - 1 && serial < kLastDateDay + 1;
}

void splitOleDate(double d, QDate* date, QTime* time) {
    if (!holdsDate(d)) raise(kOverflow);
    static const QDate epoch(1899, 12, 30);
    // trunc goes toward zero and the fraction is taken as a magnitude, so -1.25 splits into day -1
    // and a quarter day, 06:00 on 29/12/1899.
    const double whole = std::trunc(d);
    const double fraction = std::fabs(d - whole);
    qint64 ms = std::llround(fraction * 86400000.0);
    qint64 days = static_cast<qint64>(whole);
    // Rounding to whole milliseconds can reach a full day, as with a fraction of 0.9999999999;
    // that becomes 0 ms plus one added to the day count, so QTime gets a valid time.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++days;
    }
    *date = epoch.addDays(days);
    *time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime fromOleDate(double d) {
    if (!holdsDate(d)) raise(kOverflow);
    static const QDate epoch(1899, 12, 30);
    const double whole = std::trunc(d);
    const double fraction = std::fabs(d - whole);
    const QDate date = epoch.addDays(static_cast<qint64>(whole));
    const int ms = static_cast<int>(std::llround(fraction * 86400000.0));
    // Here the same rollover needs no carry, because addMSecs on midnight moves a full day of
    // milliseconds into the next date.
    QDateTime dt(date, QTime(0, 0));
    return dt.addMSecs(ms);
}

}  // namespace vb

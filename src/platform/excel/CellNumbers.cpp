/*
 * Number helpers for cells. Rounding works on the 15 significant decimal digits a double prints,
 * not on its binary value. Dates convert to and from serial day numbers, where serial 60 is the 29
 * February 1900 that the application counts. numberFromText reads a text as a plain number, a
 * date, a time, or a date followed by a time, trying them in that order.
 */
#include "platform/excel/CellNumbers.h"

#include "runtime/Runtime.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace excel {

// ---- decimal rounding ---------------------------------------------------------

namespace {

// |x| as its 15 significant digits and the power of ten of the first one:
// |x| = 0.D × 10^(exponent + 1).
struct Decimal15 {
    std::string digits;  // exactly 15
    int exponent;
};

Decimal15 decimal15(double x) {
    char buf[40];
    // "%.14e" gives one digit, a point, 14 more digits and the exponent: 1234.5 prints as
    // "1.23450000000000e+03", giving the digits "123450000000000" and the exponent 3.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    const std::string s(buf);
    const std::size_t e = s.find('e');
    return {s.substr(0, 1) + s.substr(2, e - 2), std::atoi(s.c_str() + e + 1)};
}

}  // namespace

double roundDecimal(double x, int digits, DecimalRounding mode) {
    if (!std::isfinite(x) || x == 0) return x;
    const Decimal15 d = decimal15(x);
    // How many of the 15 digits lie at or above the rounding place.
    const long long keep = static_cast<long long>(d.exponent) + 1 + digits;
    // When no digit lies below the rounding place, x is returned unchanged, including its noise
    // beyond 15 digits.
    if (keep >= 15) return x;  // nothing below the rounding place
    std::string kept;
    bool bump = false;
    // For 0.006 rounded to 2 places: exponent -3, so keep = 0. The first digit '6' is at least
    // '5', so kept "0" is bumped to "1", giving 1e-2 = 0.01. For 0.004 the result is 0.
    if (keep <= 0) {
        // Every digit lies below the place: half of it only when the first
        // digit does and sits right below it.
        if (mode == DecimalRounding::AwayFromZero) bump = true;
        else if (mode == DecimalRounding::HalfAwayFromZero) bump = keep == 0 && d.digits[0] >= '5';
        kept = "0";
    } else {
        kept = d.digits.substr(0, static_cast<std::size_t>(keep));
        const std::string rest = d.digits.substr(static_cast<std::size_t>(keep));
        // Half-away rounding looks only at the first dropped digit; away-from-zero rounding bumps
        // on any nonzero dropped digit.
        if (mode == DecimalRounding::HalfAwayFromZero) bump = rest[0] >= '5';
        else if (mode == DecimalRounding::AwayFromZero) bump = rest.find_first_not_of('0') != std::string::npos;
    }
    if (bump) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(i)];
    }
    // The kept digits count units of 10^-digits, and strtod gives the nearest double to that
    // decimal.
    const std::string text = kept + "e" + std::to_string(-static_cast<long long>(digits));
    const double magnitude = std::strtod(text.c_str(), nullptr);
    return x < 0 ? -magnitude : magnitude;
}

double cleanDecimal(double x) {
    if (!std::isfinite(x) || x == 0) return x;
    char buf[40];
    // Drops the noise beyond 15 significant digits: 0.1 + 0.2 (0.30000000000000004) prints as
    // "3.00000000000000e-01" and reads back as 0.3.
    std::snprintf(buf, sizeof buf, "%.14e", x);
    return std::strtod(buf, nullptr);
}

// ---- dates ----------------------------------------------------------------------

namespace {

const QDate kOleEpoch(1899, 12, 30);
const QDate kFirstMarch1900(1900, 3, 1);

}  // namespace

std::optional<double> dateSerial(int year, int month, int day) {
    if (year < 0 || year > 9999) return std::nullopt;
    // Years from 0 to 1899 are taken as 1900 plus the year, so 99 means 1999.
    if (year < 1900) year += 1900;
    // Months carry into years (month 0 is December of the year before).
    const long long months = static_cast<long long>(year) * 12 + (static_cast<long long>(month) - 1);
    // Floor division, so months below January go back a year: month 0 of 2024 gives y = 2023 and m
    // = 12.
    const long long y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int m = static_cast<int>(months - y * 12) + 1;
    if (y < 1 || y > 9999) return std::nullopt;
    const QDate first(static_cast<int>(y), m, 1);
    // Before March 1900 the application's count is one less than the
    // calendar's, for the 29 February 1900 it adds.
    double serial = static_cast<double>(kOleEpoch.daysTo(first)) - (first < kFirstMarch1900 ? 1 : 0);
    // The day is added without checking the month's length, so day 0 or day 32 carries into the
    // next month or the one before. For example, (1900, 2, 29) gives 32 + 28 = 60.
    serial += static_cast<double>(day) - 1;
    if (serial < 0 || serial > kLastSerial) return std::nullopt;
    return serial;
}

std::optional<SerialDate> serialDate(double serial) {
    if (!std::isfinite(serial)) return std::nullopt;
    const double whole = std::floor(serial);
    if (whole < 0 || whole > kLastSerial) return std::nullopt;
    const auto days = static_cast<qint64>(whole);
    // Serial 0 reads as 0 January 1900 and serial 60 as 29 February 1900, which are days QDate
    // cannot hold.
    if (days == 0) return SerialDate{1900, 1, 0};
    if (days == 60) return SerialDate{1900, 2, 29};
    // Below 60 the days count from 31 December 1899, so serial 1 is 1 January 1900; from 61 on
    // they count from the epoch, so serial 61 is 1 March 1900.
    const QDate d = days < 60 ? QDate(1899, 12, 31).addDays(days) : kOleEpoch.addDays(days);
    return SerialDate{d.year(), d.month(), d.day()};
}

int serialWeekday(double serial) {
    const auto days = static_cast<qint64>(std::floor(serial));
    // The result is from 0 to 6, and the second modulo keeps negative serials in range: serial 1
    // gives 0 and serial 0 gives 6.
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

int serialSeconds(double serial) {
    const double fraction = serial - std::floor(serial);
    // Rounds to the nearest second; a fraction within half a second of midnight rounds to 86400,
    // which is returned as 0.
    const auto seconds = static_cast<int>(std::llround(fraction * 86400.0));
    return seconds >= 86400 ? 0 : seconds;
}

// ---- texts that read as numbers ---------------------------------------------

namespace {

std::optional<double> plainNumber(const QString& s) {
    static const QRegularExpression re(QStringLiteral(
        "^(\\()?([+-])?(\\$)?([+-])?((?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\\.[0-9]*)?)([eE][+-]?[0-9]+)?(%)?(\\))?$"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return std::nullopt;
    const bool open = m.hasCaptured(1), close = m.hasCaptured(8);
    const bool sign1 = m.hasCaptured(2), sign2 = m.hasCaptured(4);
    // Parentheses must come in pairs, at most one sign is allowed, and a sign cannot appear
    // together with parentheses.
    if (open != close || (sign1 && sign2) || (open && (sign1 || sign2))) return std::nullopt;
    QString body = m.captured(5);
    // The body must hold a digit, so "$" or "." alone is not a number.
    if (std::none_of(body.cbegin(), body.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return std::nullopt;
    body.remove(u',');
    bool ok = false;
    double d = (body + m.captured(6)).toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    // "50%" reads as 0.5.
    if (m.hasCaptured(7)) d /= 100;
    const QString sign = sign1 ? m.captured(2) : m.captured(4);
    // Parentheses make the number negative: "(1,234.5)" reads as -1234.5, and "$-1,000" as -1000.
    if (open || sign == QLatin1String("-")) d = -d;
    return d;
}

// Month names as the regional setting writes them, and the English ones.
int monthOfName(const QString& name) {
    static const char* const spanish[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                          "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    static const char* const english[] = {"january", "february", "march", "april", "may", "june", "july",
                                          "august", "september", "october", "november", "december"};
    QString n = name.toLower();
    if (n.endsWith(u'.')) n.chop(1);
    // Names shorter than three letters are refused.
    if (n.size() < 3) return 0;
    for (int i = 0; i < 12; ++i) {
        const QString es = QString::fromLatin1(spanish[i]), en = QString::fromLatin1(english[i]);
        // A full name or its first three letters is accepted in either language. A trailing dot is
        // dropped first, but a four-letter form such as "sept" matches nothing.
        if (n == es || n == en || n == es.left(3) || n == en.left(3)) return i + 1;
    }
    if (n == QLatin1String("setiembre") || n == QLatin1String("set")) return 9;
    return 0;
}

// A year as typed: two digits are 1930 to 2029.
int fullYear(const QString& text) {
    const int y = text.toInt();
    // "29" means 2029 and "30" means 1930; longer years are taken as typed, so "999" later fails
    // validDate.
    if (text.size() <= 2) return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

std::optional<double> validDate(int year, int month, int day) {
    // QDate has no 29 February 1900, so that date goes straight to serial 60.
    if (year == 1900 && month == 2 && day == 29) return 60.0;
    // Unlike dateSerial, there is no carry of months or days here, and years before 1900 are not
    // shifted.
    if (year < 1900 || year > 9999 || !QDate::isValid(year, month, day)) return std::nullopt;
    return dateSerial(year, month, day);
}

std::optional<double> dateText(const QString& s) {
    static const QRegularExpression dayFirst(QStringLiteral("^([0-9]{1,2})([/-])([0-9]{1,2})(?:\\2([0-9]{1,4}))?$"));
    static const QRegularExpression yearFirst(QStringLiteral("^([0-9]{4})([/-])([0-9]{1,2})\\2([0-9]{1,2})$"));
    static const QRegularExpression named(
        QStringLiteral("^([0-9]{1,2})[-/ ]([^0-9/ -]{3,}\\.?)(?:[-/ ]([0-9]{1,4}))?$"));
    // A date typed without a year takes the year from the runtime's today().
    auto yearOr = [](const QString& text) { return text.isEmpty() ? vb::rt().today().year() : fullYear(text); };
    // Year-first is tried first, as in "2024-03-15". Day-first means "15/03/2024" is day 15 of
    // month 3, and the back-reference makes both separators the same.
    if (auto m = yearFirst.match(s); m.hasMatch()) return validDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (auto m = dayFirst.match(s); m.hasMatch())
        return validDate(yearOr(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt());
    if (auto m = named.match(s); m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        if (month == 0) return std::nullopt;
        return validDate(yearOr(m.captured(3)), month, m.captured(1).toInt());
    }
    return std::nullopt;
}

std::optional<double> timeText(const QString& s) {
    static const QRegularExpression re(QStringLiteral(
        "^([0-9]{1,4}):([0-9]{1,2})(?::([0-9]{1,2}(?:\\.[0-9]*)?))?(?: *([aApP])\\.? *[mM]\\.?)?$"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return std::nullopt;
    // Without am/pm, hours are not limited to 24: "25:30" gives 1.0625 days.
    int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    const double seconds = m.hasCaptured(3) ? m.captured(3).toDouble() : 0;
    if (minutes > 59 || seconds >= 60) return std::nullopt;
    if (m.hasCaptured(4)) {
        // The 12-hour form allows hours 1 to 12 only: "12:15 am" is 0:15 and "12:15 pm" is 12:15.
        if (hours < 1 || hours > 12) return std::nullopt;
        const bool pm = m.captured(4).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        hours = hours % 12 + (pm ? 12 : 0);
    }
    // The result is a fraction of a day: "18:00" gives 0.75.
    return (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
}

}  // namespace

std::optional<double> numberFromText(const QString& text) {
    // Blanks around the text do not count; tabs and other spaces do.
    int a = 0, b = static_cast<int>(text.size());
    while (a < b && text[a] == u' ') ++a;
    while (b > a && text[b - 1] == u' ') --b;
    const QString s = text.mid(a, b - a);
    if (s.isEmpty()) return std::nullopt;
    // A plain number is tried before the date and time forms.
    if (auto d = plainNumber(s)) return d;
    if (auto d = dateText(s)) return d;
    if (auto t = timeText(s)) return t;
    // A date and a time of day.
    const int space = static_cast<int>(s.indexOf(u' '));
    if (space > 0) {
        // Day and month names may hold blanks themselves: try every split.
        for (int i = space; i >= 0 && i < s.size(); i = static_cast<int>(s.indexOf(u' ', i + 1))) {
            const auto d = dateText(s.left(i));
            // The time part is only parsed when the left part is a date.
            const auto t = d ? timeText(s.mid(i + 1).trimmed()) : std::nullopt;
            if (d && t) return *d + *t;
        }
    }
    return std::nullopt;
}

}  // namespace excel

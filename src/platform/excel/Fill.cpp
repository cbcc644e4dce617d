#include "platform/excel/Fill.h"

#include "platform/excel/Application.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace excel {

using automation::MemberTable;

const std::vector<std::vector<QString>>& fillLists() {
    static const std::vector<std::vector<QString>> lists{
        {QStringLiteral("dom"), QStringLiteral("lun"), QStringLiteral("mar"), QStringLiteral("mié"), QStringLiteral("jue"),
         QStringLiteral("vie"), QStringLiteral("sáb")},
        {QStringLiteral("domingo"), QStringLiteral("lunes"), QStringLiteral("martes"), QStringLiteral("miércoles"), QStringLiteral("jueves"),
         QStringLiteral("viernes"), QStringLiteral("sábado")},
        {QStringLiteral("ene"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("abr"), QStringLiteral("may"),
         QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("sep"), QStringLiteral("oct"),
         QStringLiteral("nov"), QStringLiteral("dic")},
        {QStringLiteral("enero"), QStringLiteral("febrero"), QStringLiteral("marzo"), QStringLiteral("abril"), QStringLiteral("mayo"),
         QStringLiteral("junio"), QStringLiteral("julio"), QStringLiteral("agosto"), QStringLiteral("septiembre"),
         QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre")},
    };
    return lists;
}

namespace {

// How the cells of one row or column of a fill are made from its seed cells.
enum class Series { Copy, Linear, Growth, Days, Weekdays, Months, Years, List, TextNumber };

struct Plan {
    Series kind = Series::Copy;
    double a = 0, b = 0;  // Linear a + b·i, Growth a·b^i, Days a + b·i (date serials)
    QDateTime first;      // Weekdays, Months, Years: the first seed
    int step = 1;         // weekdays, months, years, list entries or the text's number per cell
    const std::vector<QString>* list = nullptr;
    int listStart = 0;
    enum class Case { AsListed, Capitalised, Upper } letterCase = Case::AsListed;
    QString prefix, suffix;  // TextNumber: prefix, the number (at least `width` digits), suffix
    qint64 number = 0;
    int width = 0;
};

// A number kept to the 15 significant digits the application works with, so
// that 0.1 + 0.2 fills as 0.3.
double tidy(double v) {
    if (v == 0 || !std::isfinite(v)) return v;
    return QString::number(v, 'g', 15).toDouble();
}

// A number format that shows a date or a time: day, month, year, hour or
// second codes outside quoted texts and [] sections.
bool isDateFormat(const QString& format) {
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i].toLower();
        if (c == u'"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == u'\\') ++i;
        else if (c == u'[') ++bracket;
        else if (c == u']') bracket = std::max(0, bracket - 1);
        else if (!bracket && (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's')) return true;
    }
    return false;
}

// A date: a date value, or a number shown as a date.
bool isDate(const Cell& c) {
    if (c.hasFormula()) return false;
    if (c.constant.type() == vb::VarType::Date) return true;
    return c.constant.isNumeric() && !c.constant.isBoolean() && c.format.numberFormat != QLatin1String("General") &&
           isDateFormat(c.format.numberFormat);
}

std::optional<double> plainNumber(const Cell& c) {
    if (c.hasFormula() || !c.constant.isNumeric() || c.constant.isBoolean() || isDate(c)) return std::nullopt;
    return c.constant.number();
}

std::optional<QString> plainText(const Cell& c) {
    if (c.hasFormula() || !c.constant.isString()) return std::nullopt;
    return c.constant.string();
}

// Least squares line through (i, y[i]).
std::pair<double, double> trend(const std::vector<double>& y) {
    const int n = int(y.size());
    if (n == 1) return {y[0], 1};
    double mx = (n - 1) / 2.0, my = 0;
    for (double v : y) my += v;
    my /= n;
    double sxy = 0, sxx = 0;
    for (int i = 0; i < n; ++i) {
        sxy += (i - mx) * (y[std::size_t(i)] - my);
        sxx += (i - mx) * (i - mx);
    }
    const double b = sxy / sxx;
    return {my - b * mx, b};
}

// The seeds found in one of the lists, one step apart (modulo the list).
bool listPlan(const std::vector<QString>& texts, Plan& plan) {
    for (const auto& list : fillLists()) {
        std::vector<int> at;
        for (const QString& t : texts) {
            int found = -1;
            for (std::size_t k = 0; k < list.size() && found < 0; ++k)
                if (list[k].compare(t.trimmed(), Qt::CaseInsensitive) == 0) found = int(k);
            if (found < 0) break;
            at.push_back(found);
        }
        if (at.size() != texts.size()) continue;
        const int len = int(list.size());
        const int step = at.size() > 1 ? ((at[1] - at[0]) % len + len) % len : 1;
        bool even = true;
        for (std::size_t k = 1; k < at.size(); ++k) even = even && ((at[k] - at[k - 1]) % len + len) % len == step;
        if (!even) continue;
        plan.kind = Series::List;
        plan.list = &list;
        plan.listStart = at[0];
        plan.step = step;
        const QString& t = texts[0].trimmed();
        if (t == t.toUpper() && t != t.toLower()) plan.letterCase = Plan::Case::Upper;
        else if (!t.isEmpty() && t[0].isUpper()) plan.letterCase = Plan::Case::Capitalised;
        return true;
    }
    return false;
}

// Texts that hold a number (the last run of digits), with the same text
// around it: the number counts on.
bool textNumberPlan(const std::vector<QString>& texts, Plan& plan) {
    static const QRegularExpression pattern(QStringLiteral("^(.*?)(\\d{1,15})(\\D*)$"), QRegularExpression::DotMatchesEverythingOption);
    std::vector<qint64> numbers;
    for (const QString& t : texts) {
        const auto m = pattern.match(t);
        if (!m.hasMatch()) return false;
        if (numbers.empty()) {
            plan.prefix = m.captured(1);
            plan.suffix = m.captured(3);
            plan.width = m.captured(2).startsWith(u'0') ? int(m.captured(2).size()) : 0;
        } else if (m.captured(1) != plan.prefix || m.captured(3) != plan.suffix) {
            return false;
        }
        numbers.push_back(m.captured(2).toLongLong());
    }
    plan.kind = Series::TextNumber;
    plan.number = numbers[0];
    plan.step = numbers.size() > 1 ? int(std::llround(double(numbers.back() - numbers.front()) / double(numbers.size() - 1))) : 1;
    return true;
}

int monthsBetween(const QDate& a, const QDate& b) { return (b.year() - a.year()) * 12 + (b.month() - a.month()); }

// Dates `serials[0]` on, stepping by their average step in days (one day
// for one seed).
Plan dayPlan(const std::vector<double>& serials) {
    Plan plan;
    const std::size_t n = serials.size();
    plan.kind = Series::Days;
    plan.a = serials[0];
    plan.b = n > 1 ? (serials[n - 1] - serials[0]) / double(n - 1) : 1;
    return plan;
}

Plan datePlan(int type, const std::vector<Cell>& seeds) {
    Plan plan;
    std::vector<double> serials;
    for (const Cell& c : seeds) serials.push_back(c.constant.number());
    const std::size_t n = serials.size();
    // A number shown as a date past the days a Date holds has no date to
    // step by weekdays, months or years (asked for them, the fill overflows
    // as the date conversion does); it steps by days, as a number.
    const bool byCalendar = type == xl::FillWeekdays || type == xl::FillMonths || type == xl::FillYears;
    if (!byCalendar && !std::all_of(serials.begin(), serials.end(), vb::holdsDate)) return dayPlan(serials);
    std::vector<QDateTime> dates;
    for (const double serial : serials) dates.push_back(vb::fromOleDate(serial));
    plan.first = dates[0];
    if (type == xl::FillWeekdays) {
        plan.kind = Series::Weekdays;
        return plan;
    }
    if (type == xl::FillMonths || type == xl::FillYears) {
        plan.kind = type == xl::FillMonths ? Series::Months : Series::Years;
        if (n > 1) {
            const int months = monthsBetween(dates[0].date(), dates[1].date());
            plan.step = type == xl::FillMonths ? months : months / 12;
            if (plan.step == 0) plan.step = 1;
        }
        return plan;
    }
    if (type != xl::FillDays && n > 1) {
        // The same day of the month, a whole number of months apart: months (or years).
        const int months = monthsBetween(dates[0].date(), dates[1].date());
        bool monthly = months != 0;
        for (std::size_t k = 1; k < n && monthly; ++k)
            monthly = dates[k].date().day() == dates[0].date().day() && monthsBetween(dates[k - 1].date(), dates[k].date()) == months;
        if (monthly) {
            plan.kind = months % 12 == 0 ? Series::Years : Series::Months;
            plan.step = months % 12 == 0 ? months / 12 : months;
            return plan;
        }
    }
    return dayPlan(serials);
}

Plan planFor(int type, const std::vector<Cell>& seeds) {
    Plan plan;
    if (type == xl::FillCopy || type == xl::FillFormats) return plan;
    const std::size_t n = seeds.size();
    bool numbers = true, dates = true, texts = true;
    std::vector<double> values;
    std::vector<QString> strings;
    for (const Cell& c : seeds) {
        const auto v = plainNumber(c);
        numbers = numbers && v.has_value();
        if (v) values.push_back(*v);
        dates = dates && isDate(c);
        const auto t = plainText(c);
        texts = texts && t.has_value();
        if (t) strings.push_back(*t);
    }
    const bool byDates = type == xl::FillDays || type == xl::FillWeekdays || type == xl::FillMonths || type == xl::FillYears;
    if (dates && type != xl::LinearTrend && type != xl::GrowthTrend) return datePlan(type, seeds);
    if (dates) {
        numbers = true;
        for (const Cell& c : seeds) values.push_back(c.constant.number());
    }
    if (numbers) {
        // One number alone is copied unless a series is asked for.
        if (n == 1 && (type == xl::FillDefault || type == xl::FillValues)) return plan;
        if (type == xl::GrowthTrend) {
            plan.kind = Series::Growth;
            if (n == 1) {
                plan.a = values[0];
                plan.b = 1;
                return plan;
            }
            std::vector<double> logs;
            for (double v : values) {
                if (v <= 0) refuse(QStringLiteral("Una tendencia geométrica necesita valores positivos."));
                logs.push_back(std::log(v));
            }
            const auto [a, b] = trend(logs);
            plan.a = std::exp(a);
            plan.b = std::exp(b);
            return plan;
        }
        plan.kind = Series::Linear;
        std::tie(plan.a, plan.b) = trend(values);
        return plan;
    }
    if (texts && (type == xl::FillDefault || type == xl::FillValues || type == xl::FillSeries || byDates)) {
        if (listPlan(strings, plan) || textNumberPlan(strings, plan)) return plan;
    }
    return plan;
}

QString inCase(const QString& word, Plan::Case letterCase) {
    switch (letterCase) {
    case Plan::Case::Upper: return word.toUpper();
    case Plan::Case::Capitalised: return word.left(1).toUpper() + word.mid(1);
    default: return word;
    }
}

// The date `count` working days (Monday to Friday) away.
QDateTime addWeekdays(QDateTime d, qint64 count) {
    const int dir = count < 0 ? -1 : 1;
    qint64 left = std::llabs(count);
    auto step = [&] {
        d = d.addDays(dir);
        if (d.date().dayOfWeek() <= 5) --left;
    };
    while (left > 0 && d.date().dayOfWeek() > 5) step();  // off the weekend first
    d = d.addDays(dir * 7 * (left / 5));                   // then whole weeks
    left %= 5;
    while (left > 0) step();
    return d;
}

// A number a cell can hold: #NUM! when the series ran out of range.
Variant number(double v) { return std::isfinite(v) ? Variant(tidy(v)) : Variant::error(vb::kErrNum); }

// A date of a series; past the days a Date holds the series goes on in
// numbers, which a date format shows as "#" signs.
Variant dateOrNumber(double serial) { return vb::holdsDate(serial) ? Variant::date(serial) : number(serial); }
Variant dateOrNumber(const QDateTime& date) { return dateOrNumber(vb::toOleDate(date)); }

// The value a plan gives the cell i places from the first seed.
Variant generated(const Plan& p, int i) {
    switch (p.kind) {
    case Series::Linear: return number(p.a + p.b * i);
    case Series::Growth: return number(p.a * std::pow(p.b, i));
    case Series::Days: return dateOrNumber(tidy(p.a + p.b * i));
    case Series::Weekdays: return dateOrNumber(addWeekdays(p.first, qint64(p.step) * i));
    case Series::Months: return dateOrNumber(p.first.addMonths(p.step * i));
    case Series::Years: return dateOrNumber(p.first.addYears(p.step * i));
    case Series::List: {
        const int len = int(p.list->size());
        const int k = int(((qint64(p.listStart) + qint64(p.step) * i) % len + len) % len);
        return Variant(inCase((*p.list)[std::size_t(k)], p.letterCase));
    }
    case Series::TextNumber: {
        const qint64 number = std::llabs(p.number + qint64(p.step) * i);
        return Variant(p.prefix + QString::number(number).rightJustified(p.width, u'0') + p.suffix);
    }
    default: return Variant();
    }
}

// Fills `to`, which extends `from` along its rows or its columns, as
// AutoFill does with the given fill type.
void fill(Worksheet& sheet, const Area& from, const Area& to, int type) {
    if (type < xl::FillDefault || type > xl::GrowthTrend) refuse(QStringLiteral("Error en el método AutoFill de la clase Range."));
    const bool sameRows = to.row1 == from.row1 && to.row2 == from.row2;
    const bool sameColumns = to.col1 == from.col1 && to.col2 == from.col2;
    if (sameRows && sameColumns) return;
    bool vertical;
    if (sameColumns && (to.row1 == from.row1 || to.row2 == from.row2) && to.rows() > from.rows()) vertical = true;
    else if (sameRows && (to.col1 == from.col1 || to.col2 == from.col2) && to.columns() > from.columns()) vertical = false;
    else refuse(QStringLiteral("Error en el método AutoFill de la clase Range."));
    checkCellsWritable(sheet, to);

    const bool writeValues = type != xl::FillFormats;
    const bool writeFormats = type != xl::FillValues;
    const int lines = vertical ? from.columns() : from.rows();
    const int n = vertical ? from.rows() : from.columns();
    const int start = vertical ? from.row1 : from.col1;
    const int first = vertical ? to.row1 : to.col1, last = vertical ? to.row2 : to.col2;
    // The filled cells are worked out first and written at the end, so that
    // a formula that cannot be moved changes nothing.
    struct Write {
        int r, c;
        Cell cell;
    };
    std::vector<Write> writes;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int p) { return vertical ? std::make_pair(p, from.col1 + line) : std::make_pair(from.row1 + line, p); };
        std::vector<Cell> seeds;
        for (int k = 0; k < n; ++k) {
            const auto [r, c] = at(start + k);
            const Cell* cell = sheet.cell(r, c);
            seeds.push_back(cell ? *cell : Cell());
        }
        const Plan plan = planFor(type, seeds);
        for (int p = first; p <= last; ++p) {
            const int i = p - start;
            if (i >= 0 && i < n) continue;  // a seed
            const int k = (i % n + n) % n;
            const Cell& seed = seeds[std::size_t(k)];
            const auto [r, c] = at(p);
            const auto [sr, sc] = at(start + k);
            const Cell* existing = sheet.cell(r, c);
            Cell target = existing ? *existing : Cell();
            if (writeValues) {
                target.charFonts.clear();
                if (plan.kind != Series::Copy) {
                    target.formula.clear();
                    target.constant = generated(plan, i);
                } else if (seed.hasFormula()) {
                    target.formula = movedFormula(seed.formula, sr, sc, r, c);
                    target.constant = Variant();
                } else {
                    target.formula.clear();
                    target.constant = seed.constant;
                    target.charFonts = seed.charFonts;
                }
            }
            if (writeFormats) target.format = seed.format;
            writes.push_back({r, c, std::move(target)});
        }
    }
    for (Write& w : writes) sheet.cells.at(w.r, w.c) = std::move(w.cell);
    sheet.cells.compact();
}

// FillDown, FillUp, FillRight, FillLeft: the first (or last) row or column
// of the range copied into the rest; a range one row (column) deep takes the
// one before it.
Variant fillAlong(Range& r, bool vertical, bool forward) {
    Area to = r.area;
    int& first = vertical ? to.row1 : to.col1;
    int& last = vertical ? to.row2 : to.col2;
    if (first == last) {
        // One deep: the row (column) before it is the source.
        if (forward ? first == 1 : last == (vertical ? kMaxRows : kMaxColumns)) return Variant(true);
        if (forward) --first;
        else ++last;
    }
    Area from = to;
    if (vertical) {
        if (forward) from.row2 = from.row1;
        else from.row1 = from.row2;
    } else {
        if (forward) from.col2 = from.col1;
        else from.col1 = from.col2;
    }
    if (to.count() > 2000000) refuse();
    fill(*r.sheet, from, to, xl::FillCopy);
    return Variant(true);
}

}  // namespace

void addFillMembers(MemberTable<Range>& t) {
    // AutoFill(Destination, Type): the destination holds this range and
    // extends it along its rows or columns.
    t.change(QStringLiteral("AutoFill"), [](Range& r, const Args& a) {
        if (!a.has(0, QStringLiteral("Destination"))) vb::raise(450);
        auto* dest = automation::as<Range>(optionalArg(a, 0, QStringLiteral("Destination")));
        if (!dest) vb::raise(vb::kTypeMismatch);
        if (dest->sheet != r.sheet) refuse(QStringLiteral("Error en el método AutoFill de la clase Range."));
        if (dest->area.count() > 2000000) refuse(QStringLiteral("Error en el método AutoFill de la clase Range."));
        const int type = longArg(a, 1, QStringLiteral("Type"), xl::FillDefault);
        fill(*r.sheet, r.area, dest->area, type);
        return Variant(true);
    });
    t.change(QStringLiteral("FillDown"), [](Range& r, const Args&) { return fillAlong(r, true, true); });
    t.change(QStringLiteral("FillUp"), [](Range& r, const Args&) { return fillAlong(r, true, false); });
    t.change(QStringLiteral("FillRight"), [](Range& r, const Args&) { return fillAlong(r, false, true); });
    t.change(QStringLiteral("FillLeft"), [](Range& r, const Args&) { return fillAlong(r, false, false); });
}

}  // namespace excel

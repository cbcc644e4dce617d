// Dates and times as serial numbers: DATE, TIME, YEAR, MONTH, DAY, HOUR,
// MINUTE, SECOND, WEEKDAY, DATEDIF, and TODAY and NOW, which read the machine's clock (the runtime's,
// which tests set) every time the formula is computed.
#include "platform/excel/FormulaFunctions.h"

#include "platform/excel/CellNumbers.h"
#include "runtime/Error.h"
#include "runtime/Runtime.h"

#include <cmath>

namespace excel::formula::fn {

namespace {

// A serial from an argument (a date text reads as its serial); a negative
// one, or one past the last date, is #NUM!.
double serialOf(Evaluator& e, const Node& arg) {
    const double s = e.numberOf(arg);
    if (s < 0 || s >= kLastSerial + 1) throw ErrorValue{vb::kErrNum};
    return s;
}

SerialDate dateOf(Evaluator& e, const Node& arg) {
    const auto d = serialDate(serialOf(e, arg));
    if (!d) throw ErrorValue{vb::kErrNum};
    return *d;
}

double serialOfDay(const QDate& d) { return dateSerial(d.year(), d.month(), d.day()).value_or(0); }

}  // namespace

// DATE(year, month, day): months and days outside their range carry over
// (DATE(2020,13,1) is 1/1/2021, DATE(2020,3,0) the last day of February);
// a year below 1900 counts from 1900.
Val date(Evaluator& e, const Node& n) {
    const int y = wholeNumberOf(e, *n.kids[0]), m = wholeNumberOf(e, *n.kids[1]), d = wholeNumberOf(e, *n.kids[2]);
    const auto s = dateSerial(y, m, d);
    if (!s) throw ErrorValue{vb::kErrNum};
    return num(*s);
}

// TIME(hour, minute, second): the fraction of a day, past midnight carried
// round (TIME(27,0,0) is 3:00); a negative time is #NUM!.
Val time(Evaluator& e, const Node& n) {
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        parts[i] = std::trunc(e.numberOf(*n.kids[static_cast<std::size_t>(i)]));
        if (parts[i] > 32767) throw ErrorValue{vb::kErrNum};
    }
    const double seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    if (seconds < 0) throw ErrorValue{vb::kErrNum};
    return num(std::fmod(seconds, 86400.0) / 86400.0);
}

Val year(Evaluator& e, const Node& n) { return num(dateOf(e, *n.kids[0]).year); }
Val month(Evaluator& e, const Node& n) { return num(dateOf(e, *n.kids[0]).month); }
Val day(Evaluator& e, const Node& n) { return num(dateOf(e, *n.kids[0]).day); }
Val hour(Evaluator& e, const Node& n) { return num(serialSeconds(serialOf(e, *n.kids[0])) / 3600); }
Val minute(Evaluator& e, const Node& n) { return num(serialSeconds(serialOf(e, *n.kids[0])) / 60 % 60); }
Val second(Evaluator& e, const Node& n) { return num(serialSeconds(serialOf(e, *n.kids[0])) % 60); }

// WEEKDAY(serial[, type]): type 1 (or left out) counts Sunday 1 to Saturday
// 7, 2 Monday 1 to Sunday 7, 3 Monday 0 to Sunday 6, 11 to 17 from Monday 1,
// Tuesday 1 … Sunday 1; any other type is #NUM!.
Val weekday(Evaluator& e, const Node& n) {
    const int w = serialWeekday(serialOf(e, *n.kids[0]));  // 0 is Sunday
    const int type = n.kids.size() == 2 && n.kids[1]->kind != Node::Missing ? wholeNumberOf(e, *n.kids[1]) : 1;
    if (type == 1) return num(w + 1);
    if (type == 2) return num((w + 6) % 7 + 1);
    if (type == 3) return num((w + 6) % 7);
    if (type >= 11 && type <= 17) {
        const int first = (type - 10) % 7;  // the day counted 1: 1 Monday … 0 Sunday
        return num((w - first + 7) % 7 + 1);
    }
    throw ErrorValue{vb::kErrNum};
}

// DATEDIF(start, end, unit): whole years ("y"), whole months ("m") or days
// ("d") from start to end; "ym" the months and "yd" the days left over
// after the whole years, "md" the days left over after the whole months
// (counted from the start's day in the month before the end's, as the
// desktop counts them, which can be below zero after a longer month). The
// times of day are left out; a start after the end, or another unit, is
// #NUM!.
Val dateDifference(Evaluator& e, const Node& n) {
    const double start = std::floor(serialOf(e, *n.kids[0])), end = std::floor(serialOf(e, *n.kids[1]));
    const QString unit = e.textOf(*n.kids[2]).toUpper();
    if (start > end) throw ErrorValue{vb::kErrNum};
    const auto s = serialDate(start), t = serialDate(end);
    if (!s || !t) throw ErrorValue{vb::kErrNum};
    // Whole months from start to end: the end's day before the start's
    // leaves the last month incomplete.
    const int months = (t->year - s->year) * 12 + (t->month - s->month) - (t->day < s->day ? 1 : 0);
    auto serial = [](int y, int m, int d) {
        const auto v = dateSerial(y, m, d);
        if (!v) throw ErrorValue{vb::kErrNum};
        return *v;
    };
    if (unit == QLatin1String("D")) return num(end - start);
    if (unit == QLatin1String("M")) return num(months);
    if (unit == QLatin1String("Y")) return num(months / 12);
    if (unit == QLatin1String("YM")) return num(months % 12);
    if (unit == QLatin1String("YD")) {
        // The start's day and month in the end's year, or the year before
        // when that comes after the end.
        double anniversary = serial(t->year, s->month, s->day);
        if (anniversary > end) anniversary = serial(t->year - 1, s->month, s->day);
        return num(end - anniversary);
    }
    if (unit == QLatin1String("MD")) {
        const int month = t->day < s->day ? t->month - 1 : t->month;
        return num(end - serial(t->year, month, s->day));
    }
    throw ErrorValue{vb::kErrNum};
}

Val today(Evaluator&, const Node&) { return num(serialOfDay(vb::rt().today())); }

Val now(Evaluator&, const Node&) {
    const QDateTime t = vb::rt().now();
    return num(serialOfDay(t.date()) + t.time().msecsSinceStartOfDay() / 86400000.0);
}

}  // namespace excel::formula::fn

#pragma once
// Numbers as the spreadsheet holds them, shared by the formula engine and
// the texts cells show: rounding on the decimal value a number shows (15
// significant digits, not its binary value), date serial numbers, and the
// texts that read as numbers where a formula needs one.

#include <QString>
#include <optional>

namespace excel {

// ---- decimal rounding ---------------------------------------------------------

enum class DecimalRounding {
    HalfAwayFromZero,  // ROUND, and the digits a number format shows
    AwayFromZero,      // ROUNDUP
    TowardZero,        // ROUNDDOWN, TRUNC
};

// x rounded to `digits` decimals (negative: to tens, hundreds …) on its
// 15-significant-digit decimal value, so that 1.005 rounds to 1.01 although
// its binary value lies just below.
double roundDecimal(double x, int digits, DecimalRounding mode = DecimalRounding::HalfAwayFromZero);
// x to 15 significant digits: the value the application shows and compares
// after a division such as 0.234 / 0.01.
double cleanDecimal(double x);

// ---- dates ----------------------------------------------------------------------

// Serial numbers count days: 1 is 1 January 1900, and 60 stands for
// 29 February 1900, a day the application counts although it never was
// (so serials from 61 on, 1 March 1900, are the days since 30 December 1899).
// The fraction is the time of day. The last serial is 2958465, 31/12/9999.
constexpr double kLastSerial = 2958465;

// DATE's rule: a year below 1900 counts from 1900; months and days outside
// their range carry into the next or previous month and year. Nothing when the
// year lies outside 0 to 9999 or the date before day 0 or after the last one.
std::optional<double> dateSerial(int year, int month, int day);

struct SerialDate {
    int year;
    int month;
    int day;  // 0 for serial 0 ("0 January 1900")
};
// The date of a serial (its fraction ignored); nothing outside 0 to the last
// serial.
std::optional<SerialDate> serialDate(double serial);
// Day of the week of a serial, 0 for Sunday to 6 for Saturday (the
// application takes 1 January 1900 for a Sunday).
int serialWeekday(double serial);
// The time of day of a serial in whole seconds (rounded), 0 to 86399.
int serialSeconds(double serial);

// ---- texts that read as numbers ---------------------------------------------

// The number a text stands for when a formula needs a number ("12", " 1,234.5 ",
// "-$5", "(7)", "15%", "1.5E3", "15/01/2020", "12:30", "15/01/2020 8:00"),
// with the regional setting's day/month/year order; nothing for any other
// text ("&H10", "1d2", "abc", ""). The current year, for a date without one,
// comes from the runtime's clock.
std::optional<double> numberFromText(const QString& text);

}  // namespace excel

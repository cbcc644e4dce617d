#pragma once
// Conversions between Variant types, by the language's rules. The regional
// setting is fixed: decimal point ".", dates day/month/year.

#include "runtime/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vb {

// Text of a number as the language writes it: up to 15 significant digits
// for a Double (7 for a Single), no trailing zeros, "0.5" with its zero,
// exponent form "1E+20" / "1.5E-07" for very large or small magnitudes.
QString numberText(double v);
QString singleText(float v);

// Reads a whole text as a number (blanks around it allowed; sign, decimal
// point, exponent, "&H" hex). Returns nothing when the text is not a number.
std::optional<double> parseNumber(const QString& text);

// CStr: text of any value. Null raises 94; an object raises 13.
QString toText(const Variant& v);
// CDbl / CSng: a number from any value; a text that is not a number raises
// 13, Null raises 94, an error value raises 13.
double toDouble(const Variant& v);
float toSingle(const Variant& v);
// CInt / CLng: banker's rounding (half to even), 6 on overflow.
std::int16_t toInteger(const Variant& v);
std::int32_t toLong(const Variant& v);
// CBool: numbers are True when non-zero; "True"/"False" and "Verdadero"/"Falso"
// texts, or a numeric text. Anything else raises 13.
bool toBool(const Variant& v);
// CDate: a Date value from a date, a number or a day/month/year text.
QDateTime toDate(const Variant& v);

// Banker's rounding of a double to a whole number (the language's CInt/CLng
// and Round rule).
double roundHalfEven(double v);
// Round(v, digits) with half-to-even; error values raise 13.
double round(const Variant& v, int digits = 0);

// Val: the number at the start of a text, ignoring blanks, tabs and line
// feeds; stops at the first character that cannot continue a number.
double val(const QString& text);

// IsNumeric: Empty, numbers, Booleans and texts that read as a number.
bool isNumeric(const Variant& v);

// Int on a value: rounds toward minus infinity.
double intPart(double v);

// OLE dates: days since 30/12/1899 with the time as the fraction.
double toOleDate(const QDateTime& dt);
// The date and time of a serial number; 6 (overflow) for one that no Date
// holds (holdsDate), NaN and the infinities too.
QDateTime fromOleDate(double d);
// The same for a plain date and time of day, by arithmetic alone: no time
// zone is looked at (a date read from a file or a database is a wall-clock
// value, not an instant). splitOleDate raises 6 as fromOleDate does.
double toOleDate(const QDate& date, const QTime& time);
void splitOleDate(double d, QDate* date, QTime* time);

// The days a Date holds: 1 January 100 to 31 December 9999, each with every
// time of that day. Before 30/12/1899 the time counts away from zero, so the
// first day's times lie between -657434 and -657435, and the last day's
// between 2958465 and 2958466.
inline constexpr double kFirstDateDay = -657434;  // 01/01/0100
inline constexpr double kLastDateDay = 2958465;   // 31/12/9999
// Whether a Date holds the serial number: false past either end, and for NaN
// and the infinities.
bool holdsDate(double serial);

}  // namespace vb

#pragma once
// The text a cell shows for its value under its number format (the Text
// property and the window on screen), and the built-in cell styles.

#include "runtime/Variant.h"

#include <QString>

namespace excel {

// Formats a value: "General", "0", "0.00", "#,##0", "#,##0.00", currency
// and percent formats ("$#,##0.00", "0%", "0.00%"), sections ";" (first
// section for positives, second for negatives, third for zero, fourth for
// texts; an empty section shows nothing), sections chosen by conditions
// ("[<=100]0.0;[>100]0"), colours ("[Red]") and locale codes ("[$-80A]",
// "[$€-C0A]" shows "€"), and dates and times of a serial number
// ("dd/mm/yyyy", "d \"de\" mmmm", "dddd", "hh:mm:ss AM/PM", elapsed "[h]:mm",
// "[mm]:ss", "[ss]"; month and day names in the regional setting's language
// unless the section asks for "[$-409]"); a comma after the last digit
// placeholder divides by 1,000 ("#,##0," shows thousands). Digits are
// rounded on the decimal value.
QString cellText(const vb::Variant& value, const QString& numberFormat);
// The text of a value shown without a number format (a chart's categories
// and series names): the language's text of it (vb::toText), but for a Date
// that no Date holds the "#" signs a cell shows for a date it cannot show,
// rather than the overflow of its conversion.
QString valueText(const vb::Variant& value);
// Whether the application takes a text as a number format: every quoted
// text and every bracket closed, at most four sections.
bool isValidNumberFormat(const QString& numberFormat);
// Whether a format's first section shows a date or a time.
bool isDateFormat(const QString& numberFormat);

// The number format a built-in style applies ("Normal", "Currency",
// "Percent", "Comma" and their Spanish names); a null QString for a style
// the application does not have.
QString styleNumberFormat(const QString& styleName);
// The name the object model reads back for a built-in style ("Currency" for "Moneda").
QString styleCanonicalName(const QString& styleName);

}  // namespace excel

#pragma once
// The text a cell shows for its value under its number format (the Text
// property and the window on screen), and the built-in cell styles.

#include "runtime/Variant.h"

#include <QString>

namespace excel {

// Formats a value: "General", "0", "0.00", "#,##0", "#,##0.00", currency
// and percent formats ("$#,##0.00", "0%", "0.00%"), sections ";" (first
// section for positives, second for negatives). Other formats show the
// number as General does.
QString cellText(const vb::Variant& value, const QString& numberFormat);

// The number format a built-in style applies ("Normal", "Currency",
// "Percent", "Comma" and their Spanish names); a null QString for a style
// the application does not have.
QString styleNumberFormat(const QString& styleName);
// The name the object model reads back for a built-in style ("Currency" for "Moneda").
QString styleCanonicalName(const QString& styleName);

}  // namespace excel

#pragma once
// Dates and times in the text: the DATE and TIME fields, whose result is the
// machine's date or time written by the field's picture (\@ "dd/MM/yyyy"),
// and InsertDateTime on a range or the selection, which writes the date as
// text or, as a field that updates itself, as a TIME field with the picture
// (as Word does: the field's code names TIME whatever the picture shows).
//
// Pictures: d dd ddd dddd (day, with its name), M MM MMM MMMM (month, with
// its name), yy yyyy, H HH (24 hours), h hh (12 hours), m mm, s ss, AM/PM and
// am/pm, 'quoted text'; every other character is written as it is. Names are
// Spanish, in lower case.

#include "platform/word/Fields.h"

#include <QDateTime>

namespace word {

// The picture Word gives a DATE field without one, and a TIME field.
inline const QString kDefaultDatePicture = QStringLiteral("dd/MM/yyyy");
inline const QString kDefaultTimePicture = QStringLiteral("H:mm");

QString formatDatePicture(const QDateTime& when, const QString& picture);
// The picture of a field's code (the text after \@, quotes removed), "" when none.
QString datePictureOf(const QString& code);
// The evaluator of DATE and TIME fields.
std::optional<FieldValue> evaluateDateTimeField(const FieldContext& ctx);

}  // namespace word

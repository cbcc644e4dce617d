#pragma once
// Workbooks authored as readable text (starting and auxiliary workbooks in
// resources/) and built into the document format. See README.md for the
// text's lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace excel {

// Builds the document bytes of a workbook described by the text, with the
// save format `defaultFormat` unless a "workbook format=" line gives one.
// Picture files are named relative to `folder` (the text file's folder);
// those read are added to `filesRead` when it is given.
// Throws std::runtime_error naming the line of the first fault.
QByteArray buildWorkbookFromText(const QString& text, int defaultFormat = 51, const QString& folder = {},
                                 QStringList* filesRead = nullptr);

// A whole number written in the text ("90", "-4108"): a number whose whole
// part a Long holds (a fraction counts its whole part). Throws
// std::runtime_error for any other, "nan" and "inf" too.
long longOfText(const QString& text);
// A colour written in the text ("255", "16777215"): a number the document
// keeps as a colour (colourInFile). Throws std::runtime_error for any other.
long colourOfText(const QString& text);

}  // namespace excel

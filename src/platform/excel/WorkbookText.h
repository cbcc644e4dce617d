#pragma once
// Workbooks authored as readable text (starting and auxiliary workbooks in
// resources/) and built into the document format. See README.md for the
// text's lines.

#include <QByteArray>
#include <QString>

namespace excel {

// Builds the document bytes of a workbook described by the text, with the
// save format `defaultFormat` unless a "workbook format=" line gives one.
// Throws std::runtime_error naming the line of the first fault.
QByteArray buildWorkbookFromText(const QString& text, int defaultFormat = 51);

}  // namespace excel

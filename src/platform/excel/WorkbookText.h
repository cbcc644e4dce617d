#pragma once
// Workbooks authored as readable text (starting and auxiliary workbooks in
// resources/) and built into the document format. See README.md for the
// text's lines.

#include <QByteArray>
#include <QString>

namespace excel {

// Builds the document bytes of a workbook described by the text. Throws
// std::runtime_error naming the line of the first fault.
QByteArray buildWorkbookFromText(const QString& text);

}  // namespace excel

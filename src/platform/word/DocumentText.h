#pragma once
// Documents authored as readable text (starting and auxiliary documents in
// resources/textalba/documents/) and built into the document format. See
// README.md in this folder for the lines.

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace word {

class Document;

// A fault of a text form: the number of the line it is on (1 for the first;
// 0 when it shows only at the end) and what is wrong. `what()` reads
// "line <n>: <reason>" (or "at the end: <reason>").
class TextFormError : public std::runtime_error {
public:
    TextFormError(int line, const QString& reason);
    int line;
    QString reason;
};

// Fills a new, empty document from its text form. Throws TextFormError
// naming the line of the first fault; never takes a line it cannot read.
void fillDocumentFromText(Document& doc, const QString& text);
// The file bytes of a document described by the text, in the save format
// `defaultFormat` unless a "document format=" line gives one.
QByteArray buildDocumentFromText(const QString& text, int defaultFormat = 0);

// The main story's lines and pages as the layout makes them, for authors
// checking where lines and pages break ("verandel_document --layout").
QString describeLayout(const QByteArray& documentBytes);

}  // namespace word

#pragma once
// The language's string functions over QString (UTF-16, as the original's
// strings): 1-based positions, binary comparison, Trim of blanks only, and
// character codes in the ANSI code page (Windows-1252).

#include "runtime/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vb {

QString ucase(const QString& s);  // accented letters too
QString lcase(const QString& s);
// UCase/LCase of a Variant: Null stays Null, a number gives its upper-cased
// text, Empty gives "".
Variant ucase(const Variant& v);
Variant lcase(const Variant& v);

QString trim(const QString& s);   // blanks (U+0020) only
QString ltrim(const QString& s);
QString rtrim(const QString& s);

// InStr([start,] s, find): 1-based position or 0; start < 1 raises 5.
int instr(const QString& s, const QString& find);
int instr(int start, const QString& s, const QString& find);
int instrRev(const QString& s, const QString& find);
// Mid(s, start[, length]); start < 1 or length < 0 raises 5.
QString mid(const QString& s, int start);
QString mid(const QString& s, int start, int length);
QString left(const QString& s, int length);   // length < 0 raises 5
QString right(const QString& s, int length);  // length < 0 raises 5
// Replace(s, find, with): every occurrence, binary comparison.
QString replace(const QString& s, const QString& find, const QString& with);
int len(const QString& s);
QString strReverse(const QString& s);
// Split: an empty text gives an empty list.
QStringList split(const QString& s, const QString& delimiter = QStringLiteral(" "));
QString join(const QStringList& parts, const QString& delimiter = QStringLiteral(" "));
QString space(int n);
QString string(int n, QChar c);
// Pads on the left with `fill` to `width` characters (Right(String(w, f) & s, w)).
QString padLeft(const QString& s, int width, QChar fill = QLatin1Char('0'));

// Chr / Asc in Windows-1252. Chr outside 0..255 and Asc of "" raise 5; a
// character outside the code page reads as "?" (63).
QString chr(int code);
int asc(const QString& s);
// Whole texts to and from Windows-1252 bytes (unmapped characters become '?').
QByteArray toAnsi(const QString& s);
QString fromAnsi(const QByteArray& bytes);
// The Windows-1252 code of one character, or -1 when it has none.
int ansiCode(QChar c);

}  // namespace vb

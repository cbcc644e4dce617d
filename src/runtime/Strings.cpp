/*
 * Carries the language's string functions onto QString, turning 1-based positions into QString's
 * 0-based ones, and raises error 5 through raise(kInvalidCall) for a start, length or count out of
 * range. Character codes pass through a 32-entry table for 0x80..0x9F; any other code below 256
 * stands for the character with the same number. chr, asc, toAnsi and fromAnsi all rely on
 * ansiChar and ansiCode to convert between characters and bytes.
 */
#include "runtime/Strings.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"

#include <algorithm>

namespace vb {

namespace {

// Windows-1252 codes 0x80..0x9F; 0 marks the five unassigned codes.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The code is not range-checked here: chr checks it first, and fromAnsi only passes byte values
// 0..255.
QChar ansiChar(int code) {
    if (code >= 0x80 && code <= 0x9F) {
        const char16_t u = kHigh[code - 0x80];
        // The unassigned codes pass through as the control characters of the
        // same number, as the system's conversion does.
        return QChar(u ? u : static_cast<char16_t>(code));
    }
    return QChar(static_cast<char16_t>(code));
}

}  // namespace

int ansiCode(QChar c) {
    const char16_t u = c.unicode();
    // ASCII and 0xA0..0xFF share their numbers with the code page, so they return unchanged
    // without a table search.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0) return 0x80 + i;
    // A character in 0x80..0x9F whose table slot is filled gets -1, because that byte stands for a
    // different character.
    if (u >= 0x80 && u <= 0x9F) {
        // Control characters that stand for the unassigned codes.
        const int i = u - 0x80;
        if (kHigh[i] == 0) return u;
    }
    return -1;
}

QString ucase(const QString& s) { return s.toUpper(); }
QString lcase(const QString& s) { return s.toLower(); }

Variant ucase(const Variant& v) {
    // Null returns unchanged instead of being converted to text.
    if (v.isNull()) return v;
    return Variant(toText(v).toUpper());
}

Variant lcase(const Variant& v) {
    if (v.isNull()) return v;
    return Variant(toText(v).toLower());
}

QString ltrim(const QString& s) {
    int i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

QString rtrim(const QString& s) {
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

QString trim(const QString& s) { return ltrim(rtrim(s)); }

int instr(const QString& s, const QString& find) { return instr(1, s, find); }

int instr(int start, const QString& s, const QString& find) {
    // The start is checked before anything else, so instr(0, "", "x") still raises instead of
    // returning 0.
    if (start < 1) raise(kInvalidCall);
    if (s.isEmpty()) return 0;
    if (start > s.size()) return 0;
    // An empty search text is found at the start itself, as in instr(2, "abc", "") giving 2.
    if (find.isEmpty()) return start;
    // For example instr(3, "abcabc", "c") searches from index 2, finds 2 and returns 3.
    const int pos = s.indexOf(find, start - 1, Qt::CaseSensitive);
    return pos < 0 ? 0 : pos + 1;
}

int instrRev(const QString& s, const QString& find) {
    if (s.isEmpty()) return 0;
    // An empty search text is found at the last position, so instrRev("abc", "") gives 3.
    if (find.isEmpty()) return s.size();
    const int pos = s.lastIndexOf(find, -1, Qt::CaseSensitive);
    return pos < 0 ? 0 : pos + 1;
}

QString mid(const QString& s, int start) {
    if (start < 1) raise(kInvalidCall);
    return s.mid(start - 1);
}

QString mid(const QString& s, int start, int length) {
    if (start < 1 || length < 0) raise(kInvalidCall);
    // A start past the end gives "", and a length that runs beyond the end is clipped, so
    // mid("Hello", 2, 10) gives "ello".
    if (start > s.size()) return {};
    return s.mid(start - 1, length);
}

QString left(const QString& s, int length) {
    if (length < 0) raise(kInvalidCall);
    return s.left(length);
}

QString right(const QString& s, int length) {
    if (length < 0) raise(kInvalidCall);
    return s.right(length);
}

QString replace(const QString& s, const QString& find, const QString& with) {
    // An empty search text returns the input unchanged.
    if (find.isEmpty()) return s;
    QString out = s;
    return out.replace(find, with, Qt::CaseSensitive);
}

int len(const QString& s) { return s.size(); }

QString strReverse(const QString& s) {
    QString out = s;
    std::reverse(out.begin(), out.end());
    return out;
}

QStringList split(const QString& s, const QString& delimiter) {
    // An empty text gives no parts at all, not one empty part.
    if (s.isEmpty()) return {};
    if (delimiter.isEmpty()) return {s};
    // Empty parts are kept, so "a,,b" split on "," gives three parts.
    return s.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString join(const QStringList& parts, const QString& delimiter) { return parts.join(delimiter); }

QString space(int n) {
    if (n < 0) raise(kInvalidCall);
    return QString(n, QLatin1Char(' '));
}

QString string(int n, QChar c) {
    if (n < 0) raise(kInvalidCall);
    return QString(n, c);
}

QString padLeft(const QString& s, int width, QChar fill) {
    // padLeft("42", 5) builds "0000042" and keeps "00042"; a longer text loses characters on the
    // left, so padLeft("123456", 4) gives "3456".
    return right(QString(width, fill) + s, width);
}

QString chr(int code) {
    // Only 0..255 is accepted; any other code raises 5 before the table is used.
    if (code < 0 || code > 255) raise(kInvalidCall);
    return QString(ansiChar(code));
}

int asc(const QString& s) {
    if (s.isEmpty()) raise(kInvalidCall);
    const int code = ansiCode(s.at(0));
    // Only the first character counts; a character outside the code page reads as 63.
    return code < 0 ? 63 : code;
}

QByteArray toAnsi(const QString& s) {
    // One byte per character, written in place: the registry and the files
    // convert every text they take.
    QByteArray out(s.size(), Qt::Uninitialized);
    char* to = out.data();
    const QChar* from = s.constData();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = from[i].unicode();
        // ASCII is copied directly; any other character goes through ansiCode, and a character
        // without a code becomes '?'.
        if (u < 0x80) {
            to[i] = static_cast<char>(u);
        } else {
            const int code = ansiCode(from[i]);
            to[i] = static_cast<char>(code < 0 ? '?' : code);
        }
    }
    return out;
}

QString fromAnsi(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    // The cast to unsigned char keeps bytes 0x80 and above from turning negative before the
    // lookup.
    for (qsizetype i = 0; i < bytes.size(); ++i) to[i] = ansiChar(static_cast<unsigned char>(bytes[i]));
    return out;
}

}  // namespace vb

/*
 * Converts between A1-style cell references and numeric Areas. It maps column letters to numbers
 * and back, parses a reference with an optional sheet into an ordered Area with per-edge absolute
 * markers, and rewrites a range with its ends in order. It also formats addresses and quotes sheet
 * names. parsePart reads one end of a range. parseReference and orderedReferenceText both build on
 * it and apply the same rules on mixing column-only and row-only ends. Limits come from kMaxRows
 * and kMaxColumns.
 */
#include "platform/excel/Address.h"

#include "platform/excel/Formula.h"

#include <QStringList>
#include <algorithm>

namespace excel {

// The bounding box of both areas, which may cover cells in neither; A1:B2 with D4 gives A1:D4.
Area Area::united(const Area& o) const {
    return {std::min(row1, o.row1), std::min(col1, o.col1), std::max(row2, o.row2), std::max(col2, o.col2)};
}

// No result when the areas share no cell; rows 1-3 and rows 5-6 give row1 5 above row2 3.
std::optional<Area> Area::intersected(const Area& o) const {
    Area a{std::max(row1, o.row1), std::max(col1, o.col1), std::min(row2, o.row2), std::min(col2, o.col2)};
    if (a.row1 > a.row2 || a.col1 > a.col2) return std::nullopt;
    return a;
}

// Reads letters as bijective base 26, ignoring case: "AB" gives 1*26+2 = 28. Zero signals
// rejection: empty text, more than three letters, a non-letter, or a value past kMaxColumns.
int columnNumber(const QString& letters) {
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z') return 0;
        n = n * 26 + (c - u'A' + 1);
    }
    return n <= kMaxColumns ? n : 0;
}

// Subtracts 1 before each step because the system has no zero digit: 28 gives rem 1, so "B", then
// 27/26 = 1 gives "A", so "AB". Zero or a negative gives an empty string.
QString columnLetters(int column) {
    QString out;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        out.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return out;
}

namespace {

struct Part {
    int row = 0, col = 0;  // 0 when absent
    bool absRow = false, absCol = false;
};

// One end of a reference: "$A$1", "A1", "$K", "3".
std::optional<Part> parsePart(const QString& s) {
    Part p;
    int i = 0;
    const int n = s.size();
    // A leading "$" is first taken as the column's marker and moved to the row below if no letters
    // follow.
    if (i < n && s[i] == u'$') { p.absCol = true; ++i; }
    const int letters = i;
    while (i < n && s[i].isLetter() && s[i].unicode() < 128) ++i;
    // Letters that name no column reject the whole part.
    if (i > letters) {
        p.col = columnNumber(s.mid(letters, i - letters));
        if (p.col == 0) return std::nullopt;
    } else if (p.absCol) {
        // "$3": the "$" belongs to the row.
        p.absCol = false;
        p.absRow = true;
    }
    // A "$" here marks the row. Without letters it is rejected, so "$$5" fails.
    if (i < n && s[i] == u'$') {
        if (p.col == 0) return std::nullopt;
        p.absRow = true;
        ++i;
    }
    const int digits = i;
    while (i < n && s[i].isDigit()) ++i;
    // Anything left after the digits, such as a space or sign, rejects the part.
    if (i != n) return std::nullopt;
    if (i > digits) {
        bool ok = false;
        p.row = s.mid(digits, i - digits).toInt(&ok);
        // Rows must lie in 1..kMaxRows; "0" and numbers too long for int are rejected.
        if (!ok || p.row < 1 || p.row > kMaxRows) return std::nullopt;
    } else if (p.absRow) {
        // A row marker with no digits, as in "A$" or "$", is rejected.
        return std::nullopt;
    }
    // Rejects the empty string.
    if (p.col == 0 && p.row == 0) return std::nullopt;
    if (p.col == 0 && !p.absRow && s.startsWith(u'$')) p.absRow = true;
    return p;
}

}  // namespace

std::optional<Reference> parseReference(const QString& input) {
    QString text = input.trimmed();
    Reference ref;
    // The last "!" splits off the sheet. Surrounding quotes are stripped and doubled quotes
    // undone, so 'It''s'!A1 gives sheet It's.
    const int bang = text.lastIndexOf(u'!');
    if (bang >= 0) {
        QString sheet = text.left(bang);
        if (sheet.size() >= 2 && sheet.startsWith(u'\'') && sheet.endsWith(u'\''))
            sheet = sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        // An empty sheet, as in "!A1" or "''!A1", is rejected.
        if (sheet.isEmpty()) return std::nullopt;
        ref.sheet = sheet;
        text = text.mid(bang + 1);
    }
    const QStringList ends = text.split(u':');
    if (ends.size() > 2 || ends[0].isEmpty()) return std::nullopt;
    auto a = parsePart(ends[0]);
    if (!a) return std::nullopt;
    // A single cell uses the same part for both ends.
    Part b = *a;
    if (ends.size() == 2) {
        auto pb = parsePart(ends[1]);
        if (!pb) return std::nullopt;
        b = *pb;
    }
    const bool colOnlyA = a->row == 0, colOnlyB = b.row == 0;
    const bool rowOnlyA = a->col == 0, rowOnlyB = b.col == 0;
    // Both ends must be the same kind, so "A:3" and "A1:B" are rejected.
    if (colOnlyA != colOnlyB || rowOnlyA != rowOnlyB) return std::nullopt;
    if (ends.size() == 1 && (colOnlyA || rowOnlyA)) return std::nullopt;  // "K" or "3" alone
    if (colOnlyA) {
        // A column span covers every row; "C:A" gives rows 1..kMaxRows and columns 1..3.
        ref.area = {1, std::min(a->col, b.col), kMaxRows, std::max(a->col, b.col)};
        ref.span = Reference::Span::Columns;
    } else if (rowOnlyA) {
        ref.area = {std::min(a->row, b.row), 1, std::max(a->row, b.row), kMaxColumns};
        ref.span = Reference::Span::Rows;
    } else {
        ref.area = {std::min(a->row, b.row), std::min(a->col, b.col), std::max(a->row, b.row),
                    std::max(a->col, b.col)};
    }
    // The absolute markers go with the row or column they were written on.
    const bool rowsSwapped = a->row > b.row, colsSwapped = a->col > b.col;
    // For "B$5:$A1" both rows and columns are swapped. absRow1 comes from the second end (false)
    // and absRow2 from the first (true); absCol1 comes from $A (true) and absCol2 from B (false).
    ref.absRow1 = rowsSwapped ? b.absRow : a->absRow;
    ref.absRow2 = rowsSwapped ? a->absRow : b.absRow;
    ref.absCol1 = colsSwapped ? b.absCol : a->absCol;
    ref.absCol2 = colsSwapped ? a->absCol : b.absCol;
    return ref;
}

// Returns the text unchanged unless it parses as one end or as two ends of the same kind.
// Otherwise the smaller row and column come first and each "$" stays with its value: "B3:A1" gives
// "A1:B3". The sheet prefix is kept as written and not checked.
QString orderedReferenceText(const QString& text) {
    const int bang = text.lastIndexOf(u'!');
    const QString prefix = text.left(bang + 1);
    const QStringList ends = text.mid(bang + 1).split(u':');
    if (ends.size() > 2) return text;
    auto a = parsePart(ends[0]), b = ends.size() == 2 ? parsePart(ends[1]) : a;
    if (!a || !b || (a->row > 0) != (b->row > 0) || (a->col > 0) != (b->col > 0)) return text;
    if (ends.size() == 1 && (a->row == 0 || a->col == 0)) return text;  // "K" or "3" alone is no reference
    if (a->row > b->row) {
        std::swap(a->row, b->row);
        std::swap(a->absRow, b->absRow);
    }
    if (a->col > b->col) {
        std::swap(a->col, b->col);
        std::swap(a->absCol, b->absCol);
    }
    auto written = [](const Part& p) {
        QString out;
        if (p.col > 0) out += (p.absCol ? QStringLiteral("$") : QString()) + columnLetters(p.col);
        if (p.row > 0) out += (p.absRow ? QStringLiteral("$") : QString()) + QString::number(p.row);
        return out;
    };
    // The ends are always reprinted, so "a01" comes out as "A1".
    return prefix + written(*a) + (ends.size() == 2 ? u':' + written(*b) : QString());
}

// Each "$" goes before the part it fixes: (3, 28, true, false) gives "AB$3".
QString cellAddress(int row, int column, bool rowAbsolute, bool columnAbsolute) {
    return (columnAbsolute ? QStringLiteral("$") : QString()) + columnLetters(column) +
           (rowAbsolute ? QStringLiteral("$") : QString()) + QString::number(row);
}

// Whole columns print as "C:E" and whole rows as "2:4"; a single cell has no colon. One pair of
// flags applies to both ends.
QString areaAddress(const Area& a, bool rowAbs, bool colAbs) {
    const QString d = QStringLiteral("$");
    if (a.wholeColumns())
        return (colAbs ? d : QString()) + columnLetters(a.col1) + u':' + (colAbs ? d : QString()) +
               columnLetters(a.col2);
    if (a.wholeRows())
        return (rowAbs ? d : QString()) + QString::number(a.row1) + u':' + (rowAbs ? d : QString()) +
               QString::number(a.row2);
    const QString first = cellAddress(a.row1, a.col1, rowAbs, colAbs);
    if (a.row1 == a.row2 && a.col1 == a.col2) return first;
    return first + u':' + cellAddress(a.row2, a.col2, rowAbs, colAbs);
}

// Plain names are returned as they are: letters, digits, "_" and ".", not starting with a digit
// and not read as R1C1. Others are quoted with inner quotes doubled, so It's becomes 'It''s'. An
// empty name comes out as ''.
QString quotedSheetName(const QString& name) {
    // A name that reads as an R1C1 reference (R1C, C3) is quoted too.
    bool plain = !name.isEmpty() && !name[0].isDigit() && !readsAsR1C1Reference(name);
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.')) plain = false;
    if (plain) return name;
    QString q = name;
    q.replace(QStringLiteral("'"), QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

}  // namespace excel

#pragma once
// Cell addresses in A1 notation: columns "A".."XFD", rows 1..1048576,
// absolute markers "$", areas "B5:F14", whole columns "K:K" and whole rows
// "3:5", optionally qualified by a sheet name ("Hoja1!B9", "'Mis datos'!A1").

#include <QString>
#include <optional>

namespace excel {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// A rectangular block of cells, 1-based and inclusive.
struct Area {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;

    int rows() const { return row2 - row1 + 1; }
    int columns() const { return col2 - col1 + 1; }
    qint64 count() const { return qint64(rows()) * columns(); }
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool wholeColumns() const { return row1 == 1 && row2 == kMaxRows; }
    bool wholeRows() const { return col1 == 1 && col2 == kMaxColumns; }
    bool operator==(const Area&) const = default;
    static Area cell(int r, int c) { return {r, c, r, c}; }
    // The smallest area holding both.
    Area united(const Area& o) const;
    std::optional<Area> intersected(const Area& o) const;
};

// A parsed reference: the area, the sheet named before "!" (empty when none),
// which parts were written absolute (row1 and col1 are the top-left corner's,
// whichever end of the text named them) and whether it names cells, whole
// columns ("K:K") or whole rows ("3:5").
struct Reference {
    enum class Span { Cells, Columns, Rows };
    QString sheet;
    Area area;
    bool absRow1 = false, absCol1 = false, absRow2 = false, absCol2 = false;
    Span span = Span::Cells;
};

// "A" -> 1, "XFD" -> 16384; 0 when not a column name.
int columnNumber(const QString& letters);
QString columnLetters(int column);

// Parses "A1", "$B$5:F14", "K:K", "3:5", "Hoja1!B9", "'a b'!A1" (case-insensitive).
std::optional<Reference> parseReference(const QString& text);

// The text of a reference as the application writes it: its corners in
// order where it was typed the other way round ("B10:A1" is "A1:B10",
// "$C$5:A1" is "A1:$C$5", each "$" staying with its row or column, "F:B" is
// "B:F"), and its rows without leading zeros ("A01" is "A1", "03:5" is
// "3:5"); a sheet prefix is kept as written. Any other text is returned as
// is.
QString orderedReferenceText(const QString& text);

// "$A$1", "$B$5:$F$14", "$K:$K", "$3:$5" (absolute) or without "$".
QString areaAddress(const Area& area, bool rowAbsolute = true, bool columnAbsolute = true);
QString cellAddress(int row, int column, bool rowAbsolute = false, bool columnAbsolute = false);

// A sheet name as it must be written before "!" in a formula: quoted when it
// holds anything but letters, digits and "_", begins with a digit or reads
// as an R1C1 reference.
QString quotedSheetName(const QString& name);

}  // namespace excel

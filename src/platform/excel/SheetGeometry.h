#pragma once
// The sheet's geometry in points, as the drawing objects and the drawing
// view place things on it: where columns and rows start, how wide and high
// they are, the cell under a point, a picture's natural size, and the
// geometry members of Range (Left, Top, Width, Height).

#include "platform/excel/ExcelObject.h"

#include <QByteArray>
#include <QSizeF>

namespace excel {

class Worksheet;

// Sheet geometry in points: where a column or a row starts and how wide or
// high it is (hidden ones have no size). Column widths are counted in
// characters of the standard font, 7 pixels each plus 5 pixels of margin,
// at 96 pixels per inch.
double columnLeft(const Worksheet& sheet, int column);
double columnWidthPoints(const Worksheet& sheet, int column);
double rowTop(const Worksheet& sheet, int row);
double rowHeightPoints(const Worksheet& sheet, int row);
// The cell under a point of the sheet.
int columnAt(const Worksheet& sheet, double x);
int rowAt(const Worksheet& sheet, double y);

// Reads a picture file's natural size in points (its pixels at 96 dpi);
// raises 1004 when the bytes are no picture this application reads.
QSizeF pictureSize(const QByteArray& bytes);

// Range.Left, Top, Width and Height.
void addCellGeometryMembers(automation::MemberTable<Range>& table);

}  // namespace excel

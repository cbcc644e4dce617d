#include "platform/excel/SheetGeometry.h"

#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace excel {

using automation::MemberTable;

namespace {
constexpr double kPointsPerPixel = 0.75;  // 96 pixels per inch
}  // namespace

double columnWidthPoints(const Worksheet& sheet, int column) {
    const ColumnInfo info = sheet.columnInfo(column);
    if (info.hidden || info.width <= 0) return 0;
    return std::round(info.width * 7 + 5) * kPointsPerPixel;
}

double rowHeightPoints(const Worksheet& sheet, int row) {
    const RowInfo info = sheet.rowInfo(row);
    return info.hidden ? 0 : info.height;
}

double columnLeft(const Worksheet& sheet, int column) {
    column = std::clamp(column, 1, kMaxColumns + 1);
    // The standard width for every column, corrected by the columns that have their own.
    ColumnInfo standard;
    standard.width = sheet.standardWidth;
    const double standardPoints = std::round(standard.width * 7 + 5) * kPointsPerPixel;
    double x = standardPoints * (column - 1);
    for (const auto& [c, info] : sheet.columns) {
        if (c >= column) break;
        x += columnWidthPoints(sheet, c) - standardPoints;
    }
    return x;
}

double rowTop(const Worksheet& sheet, int row) {
    row = std::clamp(row, 1, kMaxRows + 1);
    double y = sheet.standardHeight * (row - 1);
    for (const auto& [r, info] : sheet.rows) {
        if (r >= row) break;
        y += rowHeightPoints(sheet, r) - sheet.standardHeight;
    }
    return y;
}

int columnAt(const Worksheet& sheet, double x) {
    int c = 1;
    double left = 0;
    while (c < kMaxColumns) {
        const double w = columnWidthPoints(sheet, c);
        if (x < left + w) break;
        left += w;
        ++c;
    }
    return c;
}

int rowAt(const Worksheet& sheet, double y) {
    int r = 1;
    double top = 0;
    while (r < kMaxRows) {
        const double h = rowHeightPoints(sheet, r);
        if (y < top + h) break;
        top += h;
        ++r;
    }
    return r;
}

QSizeF pictureSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    static const QList<QByteArray> formats{"png", "jpeg", "jpg", "gif", "bmp"};
    QSize size = formats.contains(reader.format()) ? reader.size() : QSize();
    if (size.isValid() && size.width() > 0 && size.height() > 0) {
        // Only a picture that really decodes counts.
        if (reader.read().isNull()) size = QSize();
    }
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0)
        refuse(QStringLiteral("El archivo no es una imagen que esta aplicación pueda insertar."));
    return QSizeF(size.width() * kPointsPerPixel, size.height() * kPointsPerPixel);
}

void addCellGeometryMembers(MemberTable<Range>& t) {
    t.prop(QStringLiteral("Left"), [](Range& r, const Args&) { return Variant(columnLeft(*r.sheet, r.area.col1)); });
    t.prop(QStringLiteral("Top"), [](Range& r, const Args&) { return Variant(rowTop(*r.sheet, r.area.row1)); });
    t.prop(QStringLiteral("Width"), [](Range& r, const Args&) {
        return Variant(columnLeft(*r.sheet, r.area.col2 + 1) - columnLeft(*r.sheet, r.area.col1));
    });
    t.prop(QStringLiteral("Height"), [](Range& r, const Args&) {
        return Variant(rowTop(*r.sheet, r.area.row2 + 1) - rowTop(*r.sheet, r.area.row1));
    });
}

}  // namespace excel

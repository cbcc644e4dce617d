/*
 * Implements the object model of an embedded chart and the data sheet behind it. Every automation
 * object here (chart, server application, data sheet, cell) holds a ChartPart: reads go through
 * part.data() and writes through part.change(), which hands a ChartData to edit. ChartData keeps
 * only the cells that hold something, in a map keyed by (row, column). It is saved and restored as
 * JSON and can be filled from the sample values, a workbook or a list of text options. drawChart
 * renders its numeric cells as bars grouped by row.
 */
#include "platform/word/Chart.h"

#include "platform/excel/Address.h"
#include "platform/excel/Document.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/machine/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"

#include <QFile>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace word {

using automation::MemberTable;

namespace {

// fromJson falls back to this when the saved object has no chartType; it equals the struct's
// default type.
constexpr int kClusteredColumns = 51;  // xlColumnClustered

// A cell's value as the data sheet keeps it: a number, a text or a Boolean.
Variant keptValue(const Variant& v) {
    // Empty, Null and the empty string all come back Empty, which setCell takes as "remove the
    // cell".
    if (v.isEmpty() || v.isNull()) return Variant();
    if (v.isBoolean()) return v;
    if (v.isString()) return vb::toText(v).isEmpty() ? Variant() : v;
    // Every numeric type and Date is stored as a plain double, so a date does not keep its Date
    // type on the sheet.
    if (v.isNumeric() || v.type() == vb::VarType::Date) return Variant(vb::toDouble(v));
    return Variant(vb::toText(v));
}

// Booleans and strings keep their JSON type; everything else is written as a number, which covers
// the doubles keptValue leaves.
QJsonValue jsonOf(const Variant& v) {
    if (v.isBoolean()) return vb::toBool(v);
    if (v.isString()) return vb::toText(v);
    return vb::toDouble(v);
}

// The inverse of jsonOf; a null or any other JSON kind reads back as Empty, which setCell then
// drops.
Variant valueOf(const QJsonValue& j) {
    if (j.isBool()) return Variant(j.toBool());
    if (j.isString()) return Variant(j.toString());
    if (j.isDouble()) return Variant(j.toDouble());
    return Variant();
}

// Row 0 and column 0 are rejected here; the whole-sheet cell (0, 0) only comes from cellOf called
// with no arguments.
void checkCell(int row, int column) {
    if (row < 1 || row > kDataSheetRows || column < 1 || column > kDataSheetColumns)
        vb::raise(kImportFailed, QStringLiteral("La celda (%1, %2) está fuera de la hoja de datos").arg(row).arg(column));
}

[[noreturn]] void importFailed(const QString& why) { vb::raise(kImportFailed, why); }

// No arguments gives the whole sheet as row and column 0; a single argument means column 1, so
// Cells(3) is row 3, column 1.
Variant cellOf(const ChartPart& part, const Args& a) {
    if (a.empty()) return automation::make<DataSheetCell>(part, 0, 0);
    const int row = vb::toLong(a.at(0)), column = a.size() > 1 ? vb::toLong(a.at(1)) : 1;
    checkCell(row, column);
    return automation::make<DataSheetCell>(part, row, column);
}

const MemberTable<DataSheetCell>& dataSheetCellMembers() {
    static const auto table = MemberTable<DataSheetCell>(QStringLiteral("Range"))
        .prop(QStringLiteral("Value"), [](DataSheetCell& c, const Args&) {
                  // Reading the whole sheet gives Null rather than any cell's value.
                  if (c.row == 0) return Variant::null();
                  return c.part.data().cell(c.row, c.column);
              },
              [](DataSheetCell& c, const Args&, const Variant& v) {
                  if (c.row == 0) importFailed(QStringLiteral("No se puede escribir en toda la hoja de datos"));
                  c.part.change([&](ChartData& d) { d.setCell(c.row, c.column, v); });
              })
        .defaultMember(QStringLiteral("Value"))
        .prop(QStringLiteral("Row"), [](DataSheetCell& c, const Args&) { return Variant(std::max(c.row, 1)); })
        .prop(QStringLiteral("Column"), [](DataSheetCell& c, const Args&) { return Variant(std::max(c.column, 1)); })
        .change(QStringLiteral("ClearContents"), [](DataSheetCell& c, const Args&) {
            // On the whole sheet every cell is cleared; otherwise the one cell is removed by
            // writing Empty.
            c.part.change([&](ChartData& d) {
                if (c.row == 0) d.cells.clear();
                else d.setCell(c.row, c.column, Variant());
            });
            return Variant(true);
        });
    return table;
}

}  // namespace

const MemberTable<DataSheetCell>& DataSheetCell::members() { return dataSheetCellMembers(); }

const MemberTable<DataSheet>& DataSheet::members() {
    static const auto table = MemberTable<DataSheet>(QStringLiteral("DataSheet"))
        .prop(QStringLiteral("Cells"), [](DataSheet& s, const Args& a) { return cellOf(s.part, a); },
              [](DataSheet& s, const Args& a, const Variant& v) {
                  // The setter needs both indices, while the getter accepts zero or one.
                  if (a.size() < 2) importFailed(QStringLiteral("Falta la fila o la columna de la celda"));
                  const int row = vb::toLong(a.at(0)), column = vb::toLong(a.at(1));
                  checkCell(row, column);
                  s.part.change([&](ChartData& d) { d.setCell(row, column, v); });
              })
        // Import(FileName, Overwrite, ImportDataSheet, SheetName, Range): the
        // workbook's values from the data sheet's first cell; the sheet is
        // cleared first unless Overwrite is False.
        .change(QStringLiteral("Import"), [](DataSheet& s, const Args& a) {
            const QString file = vb::toText(a.at(0, QStringLiteral("FileName")));
            // Overwrite defaults to True, so the sheet is cleared unless the caller passes False.
            const bool overwrite = vb::toBool(argOr(a, 1, QStringLiteral("Overwrite"), Variant(true)));
            const QString sheet = vb::toText(argOr(a, 3, QStringLiteral("SheetName"), Variant(QString())));
            const QString range = vb::toText(argOr(a, 4, QStringLiteral("Range"), Variant(QString())));
            // The workbook is read before change is entered, so a failed import raises with the
            // data sheet untouched.
            const ChartData imported = chartDataFromWorkbook(s.machine(), file, sheet, range);
            s.part.change([&](ChartData& d) {
                if (overwrite) d.cells.clear();
                // Imported cells replace those at the same positions; with Overwrite False, the
                // other existing cells stay.
                for (const auto& [at, value] : imported.cells) d.cells[at] = value;
            });
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](DataSheet& s, const Args&) { return automation::make<GraphApplication>(s.part); });
    return table;
}

const MemberTable<GraphApplication>& GraphApplication::members() {
    static const auto table = MemberTable<GraphApplication>(QStringLiteral("Application"))
        .prop(QStringLiteral("DataSheet"), [](GraphApplication& g, const Args&) {
            g.part.data();
            return automation::make<DataSheet>(g.part);
        })
        .prop(QStringLiteral("Chart"), [](GraphApplication& g, const Args&) { return automation::make<GraphChart>(g.part); })
        .prop(QStringLiteral("Name"), [](GraphApplication&, const Args&) { return Variant(QStringLiteral("Microsoft Graph")); })
        .prop(QStringLiteral("Application"), [](GraphApplication& g, const Args&) { return automation::make<GraphApplication>(g.part); })
        // The data are the document's at every moment: nothing to send back.
        .method(QStringLiteral("Update"), [](GraphApplication&, const Args&) { return Variant(); })
        .method(QStringLiteral("Quit"), [](GraphApplication&, const Args&) { return Variant(); });
    return table;
}

const MemberTable<GraphChart>& GraphChart::members() {
    static const auto table = MemberTable<GraphChart>(QStringLiteral("Chart"))
        .prop(QStringLiteral("Application"), [](GraphChart& c, const Args&) { return automation::make<GraphApplication>(c.part); })
        .prop(QStringLiteral("ChartType"), [](GraphChart& c, const Args&) { return Variant(c.part.data().chartType); },
              [](GraphChart& c, const Args&, const Variant& v) {
                  // Converted outside change, so a value that fails to convert leaves the data
                  // unchanged.
                  const int type = vb::toLong(v);
                  c.part.change([&](ChartData& d) { d.chartType = type; });
              })
        .prop(QStringLiteral("HasTitle"), [](GraphChart& c, const Args&) {
            c.part.data();
            // The title is not kept, so this reads False whatever was done before.
            return Variant(false);
        })
        .prop(QStringLiteral("ProgID"), [](GraphChart&, const Args&) { return Variant(kGraphChartClass); })
        // The verbs the server knows (show, open, hide ...) change nothing of the data.
        .method(QStringLiteral("Activate"), [](GraphChart& c, const Args&) {
            c.part.data();
            return Variant();
        });
    return table;
}

// ---- the data ------------------------------------------------------------------

ChartData ChartData::sample() {
    // Headings go in row 1 from column 2 and row headings in column 1 from row 2, so the 3 by 4
    // values fill rows 2 to 4 and columns 2 to 5; for example values[0][2], 90, lands in cell (2,
    // 4).
    ChartData d;
    const QStringList columns{QStringLiteral("1er trim."), QStringLiteral("2do trim."), QStringLiteral("3er trim."), QStringLiteral("4to trim.")};
    const QStringList rows{QStringLiteral("Este"), QStringLiteral("Oeste"), QStringLiteral("Norte")};
    const double values[3][4] = {{20.4, 27.4, 90, 20.4}, {30.6, 38.6, 34.6, 31.6}, {45.9, 46.9, 45, 43.9}};
    for (int c = 0; c < columns.size(); ++c) d.setCell(1, c + 2, columns[c]);
    for (int r = 0; r < rows.size(); ++r) {
        d.setCell(r + 2, 1, rows[r]);
        for (int c = 0; c < columns.size(); ++c) d.setCell(r + 2, c + 2, values[r][c]);
    }
    return d;
}

Variant ChartData::cell(int row, int column) const {
    // A lookup never inserts, so reading a blank cell leaves the map as it was.
    const auto it = cells.find({row, column});
    return it == cells.end() ? Variant() : it->second;
}

void ChartData::setCell(int row, int column, const Variant& value) {
    // Anything that keeps as Empty erases the cell, so the map only ever holds cells with
    // something in them; lastRow, lastColumn and operator== rely on this.
    const Variant kept = keptValue(value);
    if (kept.isEmpty()) cells.erase({row, column});
    else cells[{row, column}] = kept;
}

int ChartData::lastRow() const {
    // An empty sheet gives 0.
    int last = 0;
    // Rows and columns are maximised separately: cells at (5, 1) and (1, 7) give lastRow 5 and
    // lastColumn 7.
    for (const auto& entry : cells) last = std::max(last, entry.first.first);
    return last;
}

int ChartData::lastColumn() const {
    int last = 0;
    for (const auto& entry : cells) last = std::max(last, entry.first.second);
    return last;
}

QJsonObject ChartData::toJson() const {
    QJsonArray list;
    // Each cell is written as the array [row, column, value].
    for (const auto& [at, value] : cells) list.append(QJsonArray{at.first, at.second, jsonOf(value)});
    return {{QStringLiteral("cells"), list}, {QStringLiteral("chartType"), chartType}};
}

ChartData ChartData::fromJson(const QJsonObject& o) {
    ChartData d;
    d.chartType = o.value(QStringLiteral("chartType")).toInt(kClusteredColumns);
    for (const QJsonValue& entry : o.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray a = entry.toArray();
        // A missing index reads as 0, so malformed entries and cells outside the data sheet are
        // skipped without raising.
        const int row = a.at(0).toInt(), column = a.at(1).toInt();
        if (row < 1 || row > kDataSheetRows || column < 1 || column > kDataSheetColumns) continue;
        // Going through setCell drops any empty value that was saved.
        d.setCell(row, column, valueOf(a.at(2)));
    }
    return d;
}

bool ChartData::operator==(const ChartData& other) const {
    // The cheap checks come first; equal sizes plus every key found means both maps hold the same
    // positions.
    if (chartType != other.chartType || cells.size() != other.cells.size()) return false;
    for (const auto& [at, value] : cells) {
        const auto it = other.cells.find(at);
        // Cells compare by type and by text, so the number 1 and the text "1" differ, and two
        // doubles match when their texts match.
        if (it == other.cells.end() || it->second.type() != value.type() || vb::toText(it->second) != vb::toText(value))
            return false;
    }
    return true;
}

ChartData chartDataFromWorkbook(const machine::Machine& m, const QString& windowsPath, const QString& sheetName, const QString& range) {
    // An empty or missing path raises before any file is opened.
    if (windowsPath.isEmpty() || !m.fileExists(windowsPath))
        importFailed(QStringLiteral("No se encuentra el archivo %1").arg(windowsPath));
    QFile file(m.realPath(windowsPath));
    if (!file.open(QIODevice::ReadOnly)) importFailed(QStringLiteral("No se puede leer el archivo %1").arg(windowsPath));
    // A free-standing workbook read by the spreadsheet's own reader: no
    // spreadsheet application runs for it.
    std::shared_ptr<excel::Workbook> book;
    try {
        // Any vb::Error from the workbook reader becomes kImportFailed naming the file.
        book = excel::readFreeStandingWorkbook(file.readAll());
    } catch (const vb::Error&) {
        importFailed(QStringLiteral("El archivo %1 no es un libro que se pueda importar").arg(windowsPath));
    }
    excel::Worksheet* sheet = nullptr;
    // Chart sheets are skipped; with no name the first worksheet is taken, otherwise the first
    // whose name matches ignoring case.
    for (excel::SheetBase* s : book->sheets()) {
        if (s->isChart()) continue;
        if (sheetName.isEmpty() || s->name.compare(sheetName, Qt::CaseInsensitive) == 0) {
            // A sheet that is not a chart but is not a Worksheet either yields null here and ends
            // in the "no such sheet" error below.
            sheet = dynamic_cast<excel::Worksheet*>(s);
            break;
        }
    }
    if (!sheet) importFailed(QStringLiteral("El libro %1 no tiene la hoja %2").arg(windowsPath, sheetName));
    // Starts as A1 alone; without a range it is widened below to the last used row and column.
    excel::Area area{1, 1, 1, 1};
    if (!range.isEmpty()) {
        const auto reference = excel::parseReference(range);
        // Only a reference to cells is accepted; a parse failure or a span of whole rows or
        // columns raises.
        if (!reference || reference->span != excel::Reference::Span::Cells) importFailed(QStringLiteral("El rango %1 no es válido").arg(range));
        area = reference->area;
    } else {
        // Scans the whole sheet and widens row2 and col2 to each non-blank cell: non-blank cells
        // at C2 and A7 give A1:C7.
        sheet->cells.forEachIn({1, 1, excel::kMaxRows, excel::kMaxColumns}, [&](int r, int c, const excel::Cell& cell) {
            if (cell.isBlank()) return;
            area.row2 = std::max(area.row2, r);
            area.col2 = std::max(area.col2, c);
        });
    }
    // The area's size is what must fit, not where it starts on the sheet.
    if (area.rows() > kDataSheetRows || area.columns() > kDataSheetColumns)
        importFailed(QStringLiteral("El rango %1 no cabe en la hoja de datos").arg(range));
    ChartData d;
    for (int r = area.row1; r <= area.row2; ++r)
        for (int c = area.col1; c <= area.col2; ++c) {
            const excel::Cell* cell = sheet->cell(r, c);
            // Cells are shifted so the area's top-left becomes (1, 1): B3 of the range B2:D5 lands
            // at (2, 1). Blank cells are left out.
            if (cell && !cell->isBlank()) d.setCell(r - area.row1 + 1, c - area.col1 + 1, sheet->value(r, c));
        }
    return d;
}

ChartData chartDataFromText(const QStringList& options) {
    // Starts from the sample, so "type=" alone keeps the sample cells.
    ChartData d = ChartData::sample();
    for (const QString& o : options) {
        // The key is what comes before the first '=', and the value is all the rest, so a value
        // may itself contain '='.
        const QString key = o.section(u'=', 0, 0), value = o.section(u'=', 1);
        if (key == QLatin1String("type")) {
            bool ok = false;
            d.chartType = value.toInt(&ok);
            if (!ok) throw std::runtime_error("chart type= wants a number");
        } else if (key == QLatin1String("cells")) {
            // "cells=" replaces every cell, the sample's included; "a,1;b,2" gives the text "a" at
            // (1, 1), 1 at (1, 2), "b" at (2, 1) and 2 at (2, 2).
            d.cells.clear();
            const QStringList rows = value.split(u';');
            for (int r = 0; r < rows.size(); ++r) {
                const QStringList columns = rows[r].split(u',');
                if (rows.size() > kDataSheetRows || columns.size() > kDataSheetColumns)
                    throw std::runtime_error("chart cells= holds more than the data sheet");
                for (int c = 0; c < columns.size(); ++c) {
                    bool number = false;
                    // An empty item is not a number, so it becomes an empty text, which setCell
                    // drops.
                    const double n = columns[c].toDouble(&number);
                    d.setCell(r + 1, c + 1, number ? Variant(n) : Variant(columns[c]));
                }
            }
        } else {
            throw std::runtime_error(QStringLiteral("chart: '%1' is not cells= or type=").arg(o).toStdString());
        }
    }
    return d;
}

Variant makeGraphChart(const SessionPtr& session, EmbeddedSlot slot) {
    return automation::make<GraphChart>(ChartPart{session, std::move(slot)});
}

void drawChart(QPainter& painter, const QRectF& box, const ChartData& data) {
    // The painter's state is saved and restored, and drawing is clipped to the box.
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, Qt::white);
    painter.setPen(QPen(QColor(128, 128, 128), 0.8));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    // The values: every numeric cell below the headings row and right of the
    // headings column, grouped by row.
    struct Bar {
        int row, column;
        double value;
    };
    std::vector<Bar> bars;
    double top = 0;
    const int lastRow = data.lastRow(), lastColumn = data.lastColumn();
    // Row 1 and column 1 hold headings, so scanning starts at 2; Booleans are skipped explicitly
    // because they pass isNumeric.
    for (int r = 2; r <= lastRow; ++r)
        for (int c = 2; c <= lastColumn; ++c) {
            const Variant v = data.cell(r, c);
            if (!v.isNumeric() || v.isBoolean()) continue;
            bars.push_back({r, c, vb::toDouble(v)});
            top = std::max(top, vb::toDouble(v));
        }
    QFont font = painter.font();
    // The font follows the box height but never goes below 5 points.
    font.setPointSizeF(std::max(5.0, box.height() / 30));
    painter.setFont(font);
    // Margins: 10% of the width on the left for the scale, 4% on the right, 8% of the height on
    // top and 22% below for the row labels.
    const QRectF plot = box.adjusted(box.width() * 0.1, box.height() * 0.08, -box.width() * 0.04, -box.height() * 0.22);
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // With no positive value the scale top becomes 1, so the division below never divides by zero.
    if (top <= 0) top = 1;
    painter.drawText(QRectF(box.left(), plot.top() - 6, plot.left() - box.left() - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                     vb::toText(Variant(top)));
    painter.drawText(QRectF(box.left(), plot.bottom() - 6, plot.left() - box.left() - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));
    static const QColor colours[] = {QColor(153, 153, 255), QColor(153, 51, 102), QColor(255, 255, 204), QColor(204, 255, 255),
                                     QColor(102, 0, 102),   QColor(255, 128, 128), QColor(0, 102, 204),  QColor(204, 204, 255)};
    // One group per row below the headings and one bar slot per column right of them, each at
    // least 1.
    const int groups = std::max(1, lastRow - 1);
    const double groupWidth = plot.width() / groups;
    const int perGroup = std::max(1, lastColumn - 1);
    // The bars fill 70% of a group, which leaves 15% on each side.
    const double barWidth = groupWidth * 0.7 / perGroup;
    for (const Bar& b : bars) {
        // Negative values are drawn with zero height.
        const double height = std::max(0.0, b.value) / top * plot.height();
        // With a plot 300 wide, 3 groups and 4 bars per group, a group is 100 wide and a bar 17.5,
        // so the bar of row 3, column 4 starts at left + 100 + 15 + 35 = left + 150.
        const double x = plot.left() + (b.row - 2) * groupWidth + groupWidth * 0.15 + (b.column - 2) * barWidth;
        const QRectF bar(x, plot.bottom() - height, barWidth, height);
        // Colours follow the row when there are several rows of one value each, else the column;
        // the index wraps every 8.
        painter.fillRect(bar, colours[(groups > 1 && perGroup == 1 ? b.row : b.column) % 8]);
        painter.drawRect(bar);
    }
    // Each group is labelled under the axis with the row heading in column 1.
    for (int r = 2; r <= lastRow; ++r) {
        const QRectF label(plot.left() + (r - 2) * groupWidth, plot.bottom() + 2, groupWidth, box.bottom() - plot.bottom() - 2);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, vb::toText(data.cell(r, 1)));
    }
    painter.restore();
}

}  // namespace word

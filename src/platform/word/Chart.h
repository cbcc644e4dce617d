#pragma once
// The embedded chart of the chart server (class "MSGraph.Chart.8"): a bar
// chart drawn from its data sheet, whose cells are kept with the document
// (as the object's data, EmbeddedData.h), so they survive every save format.
//
// The data sheet is a grid of cells addressed by row and column from 1:
// row 1 holds the column headings and column 1 the row headings (Cells(1, 1)
// is the corner), the rest the values. A new chart starts with the server's
// sample data; `DataSheet.Import` fills it from a workbook of the emulated
// spreadsheet, read by the spreadsheet's own reader (the cells' values from
// A1 on, or from the range given), and `DataSheet.Cells(i, j)` reads and
// writes one cell.
//
// The object model is what a document's `OLEFormat.Object` gives for such a
// chart: the chart (`Application`, `ChartType`, `HasTitle`), its server
// application (`DataSheet`, `Chart`, `Name`, `Update`, `Quit`), the data sheet
// (`Cells`, `Import`, `Range` is not kept) and a cell (`Value`, the default
// member, and `ClearContents`).

#include "platform/word/EmbeddedPart.h"
#include "platform/word/WordObject.h"

#include <QJsonObject>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>

class QPainter;

namespace machine {
class Machine;
}

namespace word {

// The class and programmatic identifier of the chart server's charts.
inline const QString kGraphChartClass = QStringLiteral("MSGraph.Chart.8");

// The largest data sheet the server keeps.
constexpr int kDataSheetRows = 4000;
constexpr int kDataSheetColumns = 256;

struct ChartData {
    // The cells that hold something, by (row, column) from 1; a value is a
    // number or a text.
    std::map<std::pair<int, int>, Variant> cells;
    int chartType = 51;  // XlChartType: clustered columns

    // The data a new chart starts with.
    static ChartData sample();
    Variant cell(int row, int column) const;  // Empty when the cell holds nothing
    void setCell(int row, int column, const Variant& value);
    int lastRow() const;
    int lastColumn() const;

    QJsonObject toJson() const;
    static ChartData fromJson(const QJsonObject& o);
    bool operator==(const ChartData& other) const;
};

// The values of a workbook's cells as a data sheet from its first cell: the
// worksheet named (the first one when no name is given) and the range given
// as "A1:B9" (the worksheet's cells from A1 to its last used cell when none).
// The file is read by the spreadsheet's own reader; a missing or unreadable
// file, sheet or range raises kImportFailed.
constexpr int kImportFailed = 1004;
ChartData chartDataFromWorkbook(const machine::Machine& m, const QString& windowsPath, const QString& sheetName = {},
                                const QString& range = {});

// The text form's chart data: "cells=" followed by rows separated by ";" and
// cells by "," (a cell that reads as a number is a number), and "type=".
// Throws std::runtime_error on a fault.
ChartData chartDataFromText(const QStringList& options);

// The objects of a chart over the data kept in its slot: the chart, its
// server's Application and the data sheet with its cells. The chart's parts
// share its slot; every read goes to the document's data.
using ChartPart = EmbeddedPart<ChartData>;

class DataSheetCell : public PartObject<DataSheetCell, ChartPart> {
public:
    DataSheetCell(ChartPart part, int row, int column)
        : PartObject(std::move(part)), row(row), column(column) {}
    static const automation::MemberTable<DataSheetCell>& members();
    int row, column;  // 0 for every row or column of the sheet
};

class DataSheet : public PartObject<DataSheet, ChartPart> {
public:
    explicit DataSheet(ChartPart part) : PartObject(std::move(part)) {}
    static const automation::MemberTable<DataSheet>& members();
};

class GraphApplication : public PartObject<GraphApplication, ChartPart> {
public:
    explicit GraphApplication(ChartPart part) : PartObject(std::move(part)) {}
    static const automation::MemberTable<GraphApplication>& members();
};

class GraphChart : public PartObject<GraphChart, ChartPart> {
public:
    explicit GraphChart(ChartPart part) : PartObject(std::move(part)) {}
    static const automation::MemberTable<GraphChart>& members();
};

// `OLEFormat.Object` of a chart kept in `slot`.
Variant makeGraphChart(const SessionPtr& session, EmbeddedSlot slot);

// Draws the chart: a bar per value of the data sheet, grouped by row and
// labelled with the row headings, with the values' scale beside it.
void drawChart(QPainter& painter, const QRectF& box, const ChartData& data);

}  // namespace word

#pragma once
// Charts: chart sheets and charts embedded in a worksheet (ChartObjects),
// with their type, style, title, legend, series (values, categories, pulled
// out slices) and axes.

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Address.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace excel {

// Numbers of the chart enumerations the emulation uses.
namespace xlc {
constexpr int ColumnClustered = 51;
constexpr int BarClustered = 57;
constexpr int Line = 4;
constexpr int Pie = 5;
constexpr int Pie3D = -4102;
constexpr int DoughnutExploded = 80;
constexpr int Category = 1;  // Axes(1)
constexpr int Value = 2;     // Axes(2)
constexpr int ByRows = 1;    // PlotBy
constexpr int ByColumns = 2;
constexpr int LegendRight = -4152;
constexpr int LocationAsNewSheet = 1;  // Chart.Location's Where
constexpr int LocationAsObject = 2;
constexpr int DefaultStyle = 2;
}  // namespace xlc

// One series: its name, values and categories, each either read from cells
// (a sheet-qualified reference such as "'Hoja1'!$B$2:$B$6") or given as
// constants.
struct SeriesData {
    QString name;
    QString nameRef;
    QString valuesRef;
    std::vector<Variant> values;
    QString categoriesRef;
    std::vector<Variant> categories;
    std::map<int, int> explosion;  // 1-based point -> distance pulled out, in percent
};

struct AxisData {
    bool reversePlotOrder = false;
    QString numberFormat;  // empty: linked to the number format of the source cells
};

struct ChartData {
    int type = xlc::ColumnClustered;
    int style = xlc::DefaultStyle;
    bool hasTitle = false;
    QString title;
    bool hasLegend = true;
    int legendPosition = xlc::LegendRight;
    std::vector<SeriesData> series;
    AxisData categoryAxis;
    AxisData valueAxis;
};

// Chart types of the pie family (pies and doughnuts): no axes, and a legend
// entry for each point of the first series instead of one per series.
bool isPieFamily(int chartType);
// The chart types this application draws and accepts.
bool isKnownChartType(int chartType);

// What a series shows now, reading the cells of its references in the
// workbook: its name, its values, and its categories (1, 2, 3 ... when it
// has none).
QString seriesName(const Workbook* book, const SeriesData& s, int index);
std::vector<Variant> seriesValues(const Workbook* book, const SeriesData& s);
std::vector<Variant> seriesCategories(const Workbook* book, const SeriesData& s);
// The number of legend entries a chart shows.
int legendEntryCount(const Workbook* book, const ChartData& chart);
// The value axis's number format: its own, or that of the first value cell.
QString valueAxisFormat(const Workbook* book, const ChartData& chart);

// The chart's series with the sheets their references name given by
// `rename` (as `formulaWithSheets` takes it): a renamed sheet is renamed in
// the references of every series' name, values and categories.
void renameSheetsInChart(ChartData& chart, const std::function<QString(const QString& sheets)>& rename);

// Makes the series from a block of cells as the application does: series in
// columns when the block has at least as many rows as columns (unless
// `plotBy` says otherwise); a first row or column of texts, or an empty
// top-left cell, gives the names and the categories.
void setSourceData(ChartData& chart, const Worksheet& sheet, const Area& area, int plotBy = 0);
// A new chart takes its data from the selection of the worksheet that was
// active (its current region when one cell is selected).
void takeSourceFromSelection(ChartData& chart, SheetBase* activeBefore);

// Everything a chart object and its parts need to reach its data: the data,
// the sheet that holds it (the chart sheet, or the worksheet of an embedded
// chart) and the object that keeps both alive.
struct ChartRef {
    ObjectPtr owner;
    std::shared_ptr<ChartData> data;
    SheetBase* sheet = nullptr;
    Workbook* book() const;  // the workbook that keeps the chart (null once its sheet left it)
};

// A chart embedded in a worksheet (the Chart of a ChartObject or of a shape).
class EmbeddedChart : public ExcelObject<EmbeddedChart> {
public:
    EmbeddedChart(SessionPtr s, std::shared_ptr<Worksheet> sheet, int shapeId)
        : ExcelObject(std::move(s)), sheet(std::move(sheet)), shapeId(shapeId) {}
    static const automation::MemberTable<EmbeddedChart>& members();
    Workbook* owningWorkbook();
    ChartRef ref();

    std::shared_ptr<Worksheet> sheet;
    int shapeId;
};

// A chart embedded in a worksheet as a ChartObjects item.
class ChartObject : public ExcelObject<ChartObject> {
public:
    ChartObject(SessionPtr s, std::shared_ptr<Worksheet> sheet, int shapeId)
        : ExcelObject(std::move(s)), sheet(std::move(sheet)), shapeId(shapeId) {}
    static const automation::MemberTable<ChartObject>& members();
    Workbook* owningWorkbook();

    std::shared_ptr<Worksheet> sheet;
    int shapeId;
};

class ChartObjects : public ExcelObject<ChartObjects> {
public:
    ChartObjects(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet(std::move(sheet)) {}
    static const automation::MemberTable<ChartObjects>& members();
    Workbook* owningWorkbook();
    std::vector<int> ids() const;  // the embedded charts, in z-order

    std::shared_ptr<Worksheet> sheet;
};

class Series : public ExcelObject<Series> {
public:
    Series(SessionPtr s, ChartRef chart, int index) : ExcelObject(std::move(s)), chart(std::move(chart)), index(index) {}
    static const automation::MemberTable<Series>& members();
    Workbook* owningWorkbook();
    SeriesData& data() const;  // raises when the series is gone

    ChartRef chart;
    int index;  // 1-based
};

class SeriesCollection : public ExcelObject<SeriesCollection> {
public:
    SeriesCollection(SessionPtr s, ChartRef chart) : ExcelObject(std::move(s)), chart(std::move(chart)) {}
    static const automation::MemberTable<SeriesCollection>& members();
    Workbook* owningWorkbook();

    ChartRef chart;
};

// Points of a series (Points) and one point (Point).
class Points : public ExcelObject<Points> {
public:
    Points(SessionPtr s, ChartRef chart, int series) : ExcelObject(std::move(s)), chart(std::move(chart)), series(series) {}
    static const automation::MemberTable<Points>& members();
    Workbook* owningWorkbook();

    ChartRef chart;
    int series;
};

class Point : public ExcelObject<Point> {
public:
    Point(SessionPtr s, ChartRef chart, int series, int index)
        : ExcelObject(std::move(s)), chart(std::move(chart)), series(series), index(index) {}
    static const automation::MemberTable<Point>& members();
    Workbook* owningWorkbook();

    ChartRef chart;
    int series, index;
};

// The chart's title, legend and legend entries, an axis and its tick labels.
class ChartPart : public ExcelObject<ChartPart> {
public:
    enum class Kind { Title, Legend, LegendEntries, Axis, TickLabels };
    ChartPart(SessionPtr s, ChartRef chart, Kind kind, int axis = 0)
        : ExcelObject(std::move(s)), chart(std::move(chart)), kind(kind), axis(axis) {}
    static const automation::MemberTable<ChartPart>& members();
    Workbook* owningWorkbook();
    QString className() const override;
    AxisData& axisData() const;

    ChartRef chart;
    Kind kind;
    int axis;  // 1 category, 2 value
};

// The active chart of a sheet: the chart sheet itself, or the embedded chart
// selected on a worksheet; Nothing otherwise.
Variant activeChartOf(SheetBase* sheet);

// The chart members shared by chart sheets and embedded charts.
void addChartMembers(automation::MemberTable<Chart>& table);
// The Worksheet members of this family (ChartObjects).
void addChartObjectMembers(automation::MemberTable<Worksheet>& table);

// The document side.
QJsonObject chartJson(const ChartData& chart);
ChartData chartFromJson(const QJsonObject& o);

}  // namespace excel

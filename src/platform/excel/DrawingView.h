#pragma once
// How the window on screen draws drawing objects and charts: a picture of
// what a sheet's objects and charts show, taken when the window refreshes,
// painted over the cells where the objects stand (or, for a chart sheet,
// over the whole window).

#include "platform/excel/Shapes.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QTableWidget;

namespace excel {

// What a chart shows: its texts and its series' values as numbers.
struct ChartPicture {
    int type = 51;
    bool hasTitle = false;
    QString title;
    bool hasLegend = true;
    bool reverseCategories = false;
    QString valueFormat = QStringLiteral("General");  // of the value axis's labels
    QStringList categories;
    struct Series {
        QString name;
        std::vector<double> values;
        std::map<int, int> explosion;  // 1-based point -> percent
    };
    std::vector<Series> series;
};

ChartPicture chartPicture(const Workbook* book, const ChartData& chart);

// Where the parts of a chart drawn into a rectangle lie: title on top,
// legend at the right, and the plot as columns, bars, lines or a pie
// (doughnut) as its type asks, with the categories and the value axis's
// numbers in its number format.
struct ChartLayout {
    QRectF area;
    struct Text {
        QRectF box;  // where it is drawn, with its alignment flags
        int flags = 0;
        QString text;
        QFont font;
        QRectF ink;  // the part of the box its letters take
    };
    struct Fill {
        QRectF rect;
        QColor colour;
    };
    struct Line {
        QPolygonF points;
        QColor colour;
        double width = 1;
    };
    struct Slice {
        QPainterPath path;
        QColor colour;
    };
    std::vector<Text> texts;    // the title, the legend's entries, the axes' labels
    std::vector<Fill> fills;    // the legend's colour keys
    std::vector<Line> axes;     // the category and value axes
    std::vector<Slice> slices;  // a pie's or doughnut's
    std::vector<Line> lines;    // the series of a line chart
    std::vector<Fill> marks;    // the columns or bars
    // Where the chart shows something: its frame, the letters of its texts,
    // its legend's keys, each slice, axis, line segment and column or bar.
    // The rest of the area (the room above short columns, beside the title,
    // between the entries) is empty.
    QList<QRectF> parts() const;
};
ChartLayout chartLayout(const QRectF& area, const ChartPicture& chart, const QFont& font);
// Draws a chart into a rectangle, as `chartLayout` lays it out in the
// painter's font.
void paintChart(QPainter& painter, const QRectF& area, const ChartPicture& chart);

// One drawing object as the window draws it; places are in points.
struct DrawingItem {
    ShapeKind kind = ShapeKind::AutoShape;
    QRectF rect;
    int autoShapeType = 1;
    QString text;
    QImage image;
    QPointF begin, end;  // connectors
    int connectorType = 1;
    double lineWeight = 0.75;
    bool lineVisible = true;
    int beginArrowhead = 1, endArrowhead = 1;
    int bevelTop = 1;
    bool visible = true;
    bool invalidDataCircle = false;  // drawn as a red ring, no fill
    std::vector<DrawingItem> children;
    std::shared_ptr<ChartPicture> chart;
};

struct DrawingScene {
    std::vector<DrawingItem> items;  // back-most first
    int lastRow = 0, lastColumn = 0;  // the cells the objects reach
    // Where columns and rows start, in points (1-based; index 0 unused),
    // up to the last one the grid shows.
    std::vector<double> columnLefts, rowTops;
};

// The scene of a worksheet's objects, with the geometry of its first
// `columns` columns and `rows` rows.
DrawingScene drawingScene(Worksheet& sheet, int rows, int columns);
// The cells a sheet's objects reach (row, column).
std::pair<int, int> drawingExtent(Worksheet& sheet);

// A transparent layer over a grid's cells that draws the scene where the
// objects stand, following the grid's scrolling.
class DrawingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit DrawingOverlay(QTableWidget* grid);
    void setScene(DrawingScene scene);
    const DrawingScene& scene() const { return scene_; }
    // A point of the sheet (in points) in this layer's pixels.
    QPointF toWidget(const QPointF& sheetPoint) const;
    // Where the visible objects lie in this layer, as far as it shows them.
    QList<QRect> shownItems() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double mapX(double x) const;
    double mapY(double y) const;
    QTableWidget* grid_;
    DrawingScene scene_;
};

// A chart sheet: the chart over the whole window.
class ChartSheetView : public QWidget {
    Q_OBJECT
public:
    explicit ChartSheetView(QWidget* parent = nullptr);
    void setChart(ChartPicture chart);
    const ChartPicture& chart() const { return chart_; }
    // The rectangle the chart is drawn into, inside a margin of the window.
    QRectF chartArea() const;
    // Where the chart shows something (ChartLayout::parts), in this view.
    QList<QRect> shownParts() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ChartPicture chart_;
};

}  // namespace excel

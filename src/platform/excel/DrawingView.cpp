#include "platform/excel/DrawingView.h"

#include "platform/excel/CellText.h"
#include "platform/excel/Charts.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QEvent>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace excel {

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

// The standard colours of charts and shapes.
const QColor kPalette[] = {QColor(79, 129, 189), QColor(192, 80, 77), QColor(155, 187, 89), QColor(128, 100, 162),
                           QColor(75, 172, 198), QColor(247, 150, 70)};
const QColor kShapeFill(79, 129, 189);
const QColor kShapeLine(56, 93, 138);
const QColor kConnectorLine(74, 126, 187);

QColor paletteColour(std::size_t i) {
    const QColor base = kPalette[i % 6];
    // Past the six colours, darker shades of them.
    return i < 6 ? base : base.darker(100 + 30 * int(i / 6));
}

double numberOf(const Variant& v) {
    if (v.isNumeric()) return v.number();
    if (v.isString())
        if (auto n = vb::parseNumber(v.string())) return *n;
    return 0;
}

QString textOf(const Variant& v) {
    if (v.isError() || v.isObject() || v.isNull()) return QStringLiteral("#N/A");
    return valueText(v);
}

bool isBarType(int t) { return (t >= 57 && t <= 62) || (t >= 101 && t <= 103) || (t >= 109 && t <= 111); }
bool isLineType(int t) { return t == 4 || (t >= 63 && t <= 67) || t == -4101 || t == -4169 || (t >= 72 && t <= 75); }
bool isDoughnut(int t) { return t == -4120 || t == xlc::DoughnutExploded; }

QFont pixelFont(const QFont& base, int pixels, bool bold = false) {
    QFont f = base;
    f.setPixelSize(std::max(6, pixels));
    f.setBold(bold);
    return f;
}

DrawingItem itemOf(Worksheet& ws, const ShapeData& s) {
    DrawingItem item;
    item.kind = s.kind;
    item.rect = shapeBounds(ws.drawing, s);
    item.autoShapeType = s.autoShapeType;
    item.text = s.text;
    item.lineWeight = s.lineWeight;
    item.lineVisible = s.lineVisible;
    item.beginArrowhead = s.beginArrowhead;
    item.endArrowhead = s.endArrowhead;
    item.bevelTop = s.bevelTop;
    item.visible = s.visible;
    item.connectorType = s.connectorType;
    item.invalidDataCircle = isValidationCircle(ws, s.id);
    if (s.kind == ShapeKind::Picture) item.image = QImage::fromData(s.image);
    if (s.kind == ShapeKind::Connector) std::tie(item.begin, item.end) = connectorPoints(ws.drawing, s);
    if (s.kind == ShapeKind::Chart && s.chart) item.chart = std::make_shared<ChartPicture>(chartPicture(ws.book, *s.chart));
    for (const auto& c : s.children) item.children.push_back(itemOf(ws, c));
    return item;
}

// ---- painting objects ---------------------------------------------------------

QPainterPath outline(int type, const QRectF& r) {
    QPainterPath path;
    switch (type) {
    case 9:   // oval
    case 73:  // flowchart: connector
        path.addEllipse(r);
        break;
    case 4:   // diamond
    case 63:  // flowchart: decision
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.center().x(), r.bottom());
        path.lineTo(r.left(), r.center().y());
        path.closeSubpath();
        break;
    case 7:  // isosceles triangle
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        break;
    case 5:   // rounded rectangle
    case 62:  // flowchart: alternate process
        path.addRoundedRect(r, std::min(r.width(), r.height()) * 0.15, std::min(r.width(), r.height()) * 0.15);
        break;
    case 69:  // flowchart: terminator
        path.addRoundedRect(r, r.height() / 2, r.height() / 2);
        break;
    default: path.addRect(r); break;
    }
    return path;
}

// A bevel shows as light on the top-left edge and shade on the bottom-right.
void paintBevel(QPainter& p, const QPainterPath& path, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(255, 255, 255, 150));
    g.setColorAt(0.35, QColor(255, 255, 255, 0));
    g.setColorAt(0.65, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillPath(path, g);
}

void paintArrowhead(QPainter& p, const QPointF& tip, const QPointF& from, double size) {
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    if (len < 0.001) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    head << tip << tip - u * size + n * size / 2 << tip - u * size - n * size / 2;
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
}

template <class Map>
void paintItem(QPainter& p, const DrawingItem& item, const Map& map) {
    if (!item.visible) return;
    const QRectF r(map(item.rect.topLeft()), map(item.rect.bottomRight()));
    const double lineWidth = std::max(1.0, item.lineWeight * kPixelsPerPoint);
    switch (item.kind) {
    case ShapeKind::Group:
        for (const auto& c : item.children) paintItem(p, c, map);
        return;
    case ShapeKind::Picture: {
        if (item.image.isNull()) {
            p.fillRect(r, QColor(220, 220, 220));
        } else {
            p.drawImage(r, item.image);
        }
        QPainterPath frame;
        frame.addRect(r);
        if (item.bevelTop != mso::BevelNone) paintBevel(p, frame, r);
        if (item.lineVisible) {
            p.setPen(QPen(kShapeLine, lineWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        return;
    }
    case ShapeKind::AutoShape: {
        const QPainterPath path = outline(item.autoShapeType, r);
        if (item.invalidDataCircle) {
            // A circle of invalid data: a red ring, the cell readable inside.
            p.strokePath(path, QPen(QColor(255, 0, 0), lineWidth));
            return;
        }
        p.fillPath(path, kShapeFill);
        if (item.bevelTop != mso::BevelNone) paintBevel(p, path, r);
        if (item.lineVisible) p.strokePath(path, QPen(kShapeLine, lineWidth));
        if (!item.text.isEmpty()) {
            p.setPen(Qt::white);
            p.setFont(pixelFont(p.font(), 12));
            p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, item.text);
        }
        return;
    }
    case ShapeKind::Connector: {
        const QPointF a = map(item.begin), b = map(item.end);
        QPainterPath path(a);
        QPointF beforeEnd = a, afterBegin = b;
        if (item.connectorType == mso::ConnectorElbow) {
            const double mid = (a.x() + b.x()) / 2;
            path.lineTo(mid, a.y());
            path.lineTo(mid, b.y());
            path.lineTo(b);
            beforeEnd = QPointF(mid, b.y());
            afterBegin = QPointF(mid, a.y());
        } else if (item.connectorType == mso::ConnectorCurve) {
            const double mid = (a.x() + b.x()) / 2;
            path.cubicTo(QPointF(mid, a.y()), QPointF(mid, b.y()), b);
            beforeEnd = QPointF(mid, b.y());
            afterBegin = QPointF(mid, a.y());
        } else {
            path.lineTo(b);
        }
        QPen pen(kConnectorLine, lineWidth);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (item.lineVisible) p.drawPath(path);
        const double head = 4 + lineWidth * 2;
        if (item.endArrowhead != mso::ArrowheadNone) paintArrowhead(p, b, beforeEnd, head);
        if (item.beginArrowhead != mso::ArrowheadNone) paintArrowhead(p, a, afterBegin, head);
        return;
    }
    case ShapeKind::Chart:
        if (item.chart) paintChart(p, r, *item.chart);
        return;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Charts

ChartPicture chartPicture(const Workbook* book, const ChartData& chart) {
    ChartPicture out;
    out.type = chart.type;
    out.hasTitle = chart.hasTitle;
    out.title = chart.title;
    out.hasLegend = chart.hasLegend;
    out.reverseCategories = chart.categoryAxis.reversePlotOrder;
    out.valueFormat = valueAxisFormat(book, chart);
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const SeriesData& s = chart.series[i];
        ChartPicture::Series ps;
        ps.name = seriesName(book, s, int(i) + 1);
        for (const Variant& v : seriesValues(book, s)) ps.values.push_back(numberOf(v));
        ps.explosion = s.explosion;
        if (i == 0)
            for (const Variant& v : seriesCategories(book, s)) out.categories << textOf(v);
        out.series.push_back(std::move(ps));
    }
    return out;
}

ChartLayout chartLayout(const QRectF& area, const ChartPicture& chart, const QFont& baseFont) {
    ChartLayout out;
    out.area = area;
    const double unit = std::clamp(std::min(area.width(), area.height()) / 20, 6.0, 16.0);
    // A text where it is drawn, and the part of the chart its letters take.
    auto text = [&](const QRectF& box, int flags, const QString& t, const QFont& font) {
        const QRectF ink = QFontMetricsF(font).boundingRect(box, flags, t).intersected(area);
        out.texts.push_back({box, flags, t, font, ink});
    };
    QRectF plot = area.adjusted(unit, unit, -unit, -unit);
    if (chart.hasTitle && !chart.title.isEmpty()) {
        const QRectF band(plot.left(), plot.top(), plot.width(), unit * 2.2);
        text(band, Qt::AlignCenter, chart.title, pixelFont(baseFont, int(unit * 1.4), true));
        plot.setTop(band.bottom() + unit / 2);
    }
    const bool pie = isPieFamily(chart.type);
    // Legend entries: the points of a pie, else the series.
    QStringList entries;
    if (pie) entries = chart.categories;
    else
        for (const auto& s : chart.series) entries << s.name;
    if (chart.hasLegend && !entries.isEmpty()) {
        const QFont font = pixelFont(baseFont, int(unit));
        const QFontMetricsF fm(font);
        double widest = 0;
        for (const QString& e : entries) widest = std::max(widest, fm.horizontalAdvance(e));
        const double boxWidth = std::min(plot.width() * 0.35, widest + unit * 2);
        const double lineHeight = fm.height() * 1.2;
        double y = plot.center().y() - lineHeight * entries.size() / 2;
        const double x = plot.right() - boxWidth;
        for (int i = 0; i < entries.size(); ++i, y += lineHeight) {
            out.fills.push_back({QRectF(x, y + lineHeight * 0.25, unit * 0.7, unit * 0.7), paletteColour(std::size_t(i))});
            text(QRectF(x + unit, y, boxWidth - unit, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                 fm.elidedText(entries[i], Qt::ElideRight, boxWidth - unit), font);
        }
        plot.setRight(x - unit);
    }
    if (plot.width() < 4 || plot.height() < 4 || chart.series.empty()) return out;
    if (pie) {
        const auto& s = chart.series.front();
        double total = 0;
        int maxExplosion = 0;
        for (double v : s.values) total += std::max(0.0, v);
        for (const auto& [point, e] : s.explosion) maxExplosion = std::max(maxExplosion, e);
        const double radius = std::min(plot.width(), plot.height()) / 2 / (1 + maxExplosion / 100.0);
        const QPointF centre = plot.center();
        double angle = 90;  // the first slice starts at twelve o'clock, clockwise
        for (std::size_t i = 0; i < s.values.size() && total > 0; ++i) {
            const double sweep = 360 * std::max(0.0, s.values[i]) / total;
            auto it = s.explosion.find(int(i) + 1);
            const double pulled = it == s.explosion.end() ? 0 : radius * it->second / 100.0;
            const double middle = (angle - sweep / 2) * M_PI / 180;
            const QPointF c = centre + QPointF(std::cos(middle) * pulled, -std::sin(middle) * pulled);
            const QRectF box(c.x() - radius, c.y() - radius, radius * 2, radius * 2);
            QPainterPath slice(c);
            slice.arcTo(box, angle, -sweep);
            slice.closeSubpath();
            if (isDoughnut(chart.type)) {
                QPainterPath hole;
                hole.addEllipse(c, radius / 2, radius / 2);
                slice = slice.subtracted(hole);
            }
            out.slices.push_back({slice, paletteColour(i)});
            angle -= sweep;
        }
        return out;
    }
    // Columns, bars and lines share a value scale that includes zero.
    double low = 0, high = 0;
    std::size_t points = 0;
    for (const auto& s : chart.series) {
        points = std::max(points, s.values.size());
        for (double v : s.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (high - low < 1e-12) high = low + 1;
    if (points == 0) return out;
    // Round steps for the value axis: 1, 2 or 5 times a power of ten.
    const double raw = (high - low) / 5, magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = magnitude * (raw / magnitude <= 1 ? 1 : raw / magnitude <= 2 ? 2 : raw / magnitude <= 5 ? 5 : 10);
    low = std::floor(low / step + 1e-9) * step;
    high = std::ceil(high / step - 1e-9) * step;
    const bool bars = isBarType(chart.type);
    const QFont font = pixelFont(baseFont, int(unit));
    const QFontMetricsF fm(font);
    QStringList ticks;
    double widestTick = 0;
    for (double v = low; v <= high + step / 2; v += step) {
        ticks << cellText(Variant(std::abs(v) < step * 1e-9 ? 0.0 : v), chart.valueFormat);
        widestTick = std::max(widestTick, fm.horizontalAdvance(ticks.back()));
    }
    double widestCategory = 0;
    for (const QString& c : chart.categories) widestCategory = std::max(widestCategory, fm.horizontalAdvance(c));
    // Room for the labels: values at the left (under bars), categories below (left of bars).
    if (bars) {
        plot.setLeft(plot.left() + std::min(widestCategory, plot.width() / 3) + unit / 2);
        plot.setBottom(plot.bottom() - fm.height());
    } else {
        plot.setLeft(plot.left() + widestTick + unit / 2);
        plot.setBottom(plot.bottom() - fm.height());
    }
    if (plot.width() < 4 || plot.height() < 4) return out;
    const QColor axisColour(134, 134, 134);
    out.axes.push_back({QPolygonF({plot.bottomLeft(), plot.bottomRight()}), axisColour, 1});
    out.axes.push_back({QPolygonF({plot.bottomLeft(), plot.topLeft()}), axisColour, 1});
    auto valuePos = [&](double v) {
        const double f = (v - low) / (high - low);
        return bars ? plot.left() + f * plot.width() : plot.bottom() - f * plot.height();
    };
    const double slot = (bars ? plot.height() : plot.width()) / double(points);
    // Columns run left to right, bars bottom to top, unless the category axis is reversed.
    auto slotStart = [&](std::size_t i) {
        const bool backwards = bars ? !chart.reverseCategories : chart.reverseCategories;
        const std::size_t k = backwards ? points - 1 - i : i;
        return (bars ? plot.top() : plot.left()) + slot * double(k);
    };
    for (int i = 0; i < ticks.size(); ++i) {
        const double at = valuePos(low + step * i);
        if (bars) text(QRectF(at - widestTick, plot.bottom(), widestTick * 2, fm.height()), Qt::AlignCenter, ticks[i], font);
        else text(QRectF(area.left(), at - fm.height() / 2, plot.left() - area.left() - unit / 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter, ticks[i], font);
    }
    for (std::size_t i = 0; i < points && i < std::size_t(chart.categories.size()); ++i) {
        const QString& label = chart.categories[int(i)];
        if (bars) text(QRectF(area.left(), slotStart(i), plot.left() - area.left() - unit / 4, slot), Qt::AlignRight | Qt::AlignVCenter, label, font);
        else text(QRectF(slotStart(i), plot.bottom(), slot, fm.height()), Qt::AlignCenter, fm.elidedText(label, Qt::ElideRight, slot), font);
    }
    const std::size_t n = chart.series.size();
    for (std::size_t si = 0; si < n; ++si) {
        const auto& s = chart.series[si];
        const QColor colour = paletteColour(si);
        if (isLineType(chart.type)) {
            QPolygonF line;
            for (std::size_t i = 0; i < s.values.size(); ++i) line << QPointF(slotStart(i) + slot / 2, valuePos(s.values[i]));
            out.lines.push_back({line, colour, 2});
            continue;
        }
        const double width = slot * 0.7 / double(n);
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            const double start = slotStart(i) + slot * 0.15 + width * double(si);
            const double a = valuePos(0), b = valuePos(s.values[i]);
            const QRectF bar = bars ? QRectF(QPointF(std::min(a, b), start), QPointF(std::max(a, b), start + width))
                                    : QRectF(QPointF(start, std::min(a, b)), QPointF(start + width, std::max(a, b)));
            out.marks.push_back({bar, colour});
        }
    }
    return out;
}

QList<QRectF> ChartLayout::parts() const {
    QList<QRectF> out;
    // Each part with the pixel around it that smoothing may touch. The chart
    // area's frame: four strips along its lines.
    const QRectF frame = area.adjusted(0, 0, -1, -1);
    out << QRectF(frame.left() - 1, frame.top() - 1, frame.width() + 2, 2) << QRectF(frame.left() - 1, frame.bottom() - 1, frame.width() + 2, 2)
        << QRectF(frame.left() - 1, frame.top() - 1, 2, frame.height() + 2) << QRectF(frame.right() - 1, frame.top() - 1, 2, frame.height() + 2);
    for (const Text& t : texts)
        if (!t.ink.isEmpty()) out << t.ink.adjusted(-1, -1, 1, 1);
    for (const Fill& f : fills) out << f.rect.adjusted(-1, -1, 1, 1);
    for (const Slice& s : slices) out << s.path.boundingRect().adjusted(-1, -1, 1, 1);
    // A line's segments one by one (a slanted line leaves the corners of its
    // box free), as wide as the pen draws them.
    for (const auto* group : {&axes, &lines})
        for (const Line& l : *group)
        for (int i = 0; i + 1 < l.points.size(); ++i) {
            const double half = l.width / 2 + 0.5;
            out << QRectF(l.points[i], l.points[i + 1]).normalized().adjusted(-half, -half, half, half);
        }
    for (const Fill& m : marks)
        if (!m.rect.isEmpty()) out << m.rect.adjusted(-1, -1, 1, 1);
    return out;
}

void paintChart(QPainter& p, const QRectF& area, const ChartPicture& chart) {
    const ChartLayout layout = chartLayout(area, chart, p.font());
    p.save();
    p.setClipRect(area);
    p.fillRect(area, Qt::white);
    p.setPen(QPen(QColor(134, 134, 134), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    for (const ChartLayout::Fill& f : layout.fills) p.fillRect(f.rect, f.colour);
    for (const ChartLayout::Slice& s : layout.slices) {
        p.fillPath(s.path, s.colour);
        p.strokePath(s.path, QPen(Qt::white, 1));
    }
    // The axes under the labels, the series' lines over them.
    for (const ChartLayout::Line& l : layout.axes) {
        p.setPen(QPen(l.colour, l.width));
        p.drawLine(l.points[0], l.points[1]);
    }
    p.setPen(Qt::black);
    for (const ChartLayout::Text& t : layout.texts) {
        p.setFont(t.font);
        p.drawText(t.box, t.flags, t.text);
    }
    for (const ChartLayout::Line& l : layout.lines) {
        p.setPen(QPen(l.colour, l.width));
        p.drawPolyline(l.points);
    }
    for (const ChartLayout::Fill& m : layout.marks) p.fillRect(m.rect, m.colour);
    p.restore();
}

// ---------------------------------------------------------------------------
// Scenes

std::pair<int, int> drawingExtent(Worksheet& ws) {
    int row = 0, col = 0;
    for (const auto& s : ws.drawing.shapes) {
        const QRectF b = shapeBounds(ws.drawing, s);
        row = std::max(row, rowAt(ws, b.bottom()));
        col = std::max(col, columnAt(ws, b.right()));
    }
    return {row, col};
}

DrawingScene drawingScene(Worksheet& ws, int rows, int columns) {
    DrawingScene scene;
    for (const auto& s : ws.drawing.shapes) scene.items.push_back(itemOf(ws, s));
    std::tie(scene.lastRow, scene.lastColumn) = drawingExtent(ws);
    scene.columnLefts.assign(std::size_t(columns) + 2, 0);
    scene.rowTops.assign(std::size_t(rows) + 2, 0);
    for (int c = 1; c <= columns + 1; ++c) scene.columnLefts[std::size_t(c)] = columnLeft(ws, c);
    double y = 0;
    for (int r = 1; r <= rows + 1; ++r) {
        scene.rowTops[std::size_t(r)] = y;
        y += rowHeightPoints(ws, r);
    }
    return scene;
}

// ---------------------------------------------------------------------------
// The layer over the grid

DrawingOverlay::DrawingOverlay(QTableWidget* grid) : QWidget(grid->viewport()), grid_(grid) {
    setObjectName(QStringLiteral("DrawingLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    grid->viewport()->installEventFilter(this);
    setGeometry(grid->viewport()->rect());
    auto repaint = [this] { update(); };
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, repaint);
}

void DrawingOverlay::setScene(DrawingScene scene) {
    scene_ = std::move(scene);
    setGeometry(grid_->viewport()->rect());
    raise();
    update();
}

bool DrawingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) setGeometry(grid_->viewport()->rect());
    return QWidget::eventFilter(watched, event);
}

namespace {

// A coordinate of the sheet on the grid: the section it falls in, and the
// part of that section's pixels that the point's offset in it takes.
double mapAxis(double v, const std::vector<double>& starts, int sections, const std::function<int(int)>& position,
               const std::function<int(int)>& size) {
    if (starts.size() < 3 || sections < 1) return v * kPixelsPerPoint;
    const int last = std::min(sections, int(starts.size()) - 2);
    int i = 1;
    while (i < last && v >= starts[std::size_t(i) + 1]) ++i;
    const double start = starts[std::size_t(i)], width = starts[std::size_t(i) + 1] - start;
    const double pixels = size(i - 1);
    const double scale = width > 0 && pixels > 0 ? pixels / width : kPixelsPerPoint;
    return position(i - 1) + (v - start) * scale;
}

}  // namespace

double DrawingOverlay::mapX(double x) const {
    return mapAxis(x, scene_.columnLefts, grid_->columnCount(), [this](int c) { return grid_->columnViewportPosition(c); },
                   [this](int c) { return grid_->columnWidth(c); });
}

double DrawingOverlay::mapY(double y) const {
    return mapAxis(y, scene_.rowTops, grid_->rowCount(), [this](int r) { return grid_->rowViewportPosition(r); },
                   [this](int r) { return grid_->rowHeight(r); });
}

QPointF DrawingOverlay::toWidget(const QPointF& pt) const { return {mapX(pt.x()), mapY(pt.y())}; }

QList<QRect> DrawingOverlay::shownItems() const {
    QList<QRect> out;
    for (const auto& item : scene_.items) {
        if (!item.visible) continue;
        const QRect on = QRectF(toWidget(item.rect.topLeft()), toWidget(item.rect.bottomRight())).toAlignedRect().intersected(rect());
        if (!on.isEmpty()) out << on;
    }
    return out;
}

void DrawingOverlay::paintEvent(QPaintEvent*) {
    if (scene_.items.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    auto map = [this](const QPointF& pt) { return toWidget(pt); };
    for (const auto& item : scene_.items) paintItem(p, item, map);
}

// ---------------------------------------------------------------------------
// Chart sheets

ChartSheetView::ChartSheetView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ChartSheet")); }

void ChartSheetView::setChart(ChartPicture chart) {
    chart_ = std::move(chart);
    update();
}

QRectF ChartSheetView::chartArea() const { return QRectF(rect()).adjusted(12, 12, -12, -12); }

QList<QRect> ChartSheetView::shownParts() const {
    QList<QRect> out;
    for (const QRectF& r : chartLayout(chartArea(), chart_, font()).parts()) out << r.toAlignedRect().intersected(rect());
    return out;
}

void ChartSheetView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(240, 240, 240));
    paintChart(p, chartArea(), chart_);
}

}  // namespace excel

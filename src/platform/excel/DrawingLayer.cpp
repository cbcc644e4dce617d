// A sheet's drawing layer: its objects found by id or name, their names,
// connection sites and bounds.
#include "platform/excel/ShapeParts.h"

#include "platform/excel/Workbook.h"

#include <algorithm>
#include <cmath>

namespace excel {

using namespace drawing;

// ---------------------------------------------------------------------------
// DrawingLayer

ShapeData* DrawingLayer::find(int id) {
    ShapeData* found = nullptr;
    walk(shapes, [&](ShapeData& s) {
        if (s.id != id) return false;
        found = &s;
        return true;
    });
    return found;
}

const ShapeData* DrawingLayer::find(int id) const { return const_cast<DrawingLayer*>(this)->find(id); }

ShapeData* DrawingLayer::findNamed(const QString& name) {
    for (auto& s : shapes)
        if (shapeName(s).compare(name, Qt::CaseInsensitive) == 0) return &s;
    ShapeData* found = nullptr;
    walk(shapes, [&](ShapeData& s) {
        if (shapeName(s).compare(name, Qt::CaseInsensitive) != 0) return false;
        found = &s;
        return true;
    });
    return found;
}

ShapeData* DrawingLayer::groupOf(int id) {
    ShapeData* group = nullptr;
    walk(shapes, [&](ShapeData& s) {
        for (const auto& c : s.children)
            if (c.id == id) {
                group = &s;
                return true;
            }
        return false;
    });
    return group;
}

std::vector<ShapeData>& DrawingLayer::siblingsOf(int id) {
    ShapeData* g = groupOf(id);
    return g ? g->children : shapes;
}

int DrawingLayer::newId(const QString& stem) {
    for (;;) {
        const int id = nextId++;
        if (!findNamed(stem + u' ' + QString::number(id))) return id;
    }
}

void DrawingLayer::noteName(const QString& name) {
    static const QRegularExpression trailing(QStringLiteral("\\s(\\d{1,9})$"));
    const auto m = trailing.match(name);
    if (m.hasMatch()) nextId = std::max(nextId, m.captured(1).toInt() + 1);
}

QString autoShapeStem(int type) {
    switch (type) {
    case 1: return QStringLiteral("Rectangle");
    case 2: return QStringLiteral("Parallelogram");
    case 3: return QStringLiteral("Trapezoid");
    case 4: return QStringLiteral("Diamond");
    case 5: return QStringLiteral("Rounded Rectangle");
    case 6: return QStringLiteral("Octagon");
    case 7: return QStringLiteral("Isosceles Triangle");
    case 8: return QStringLiteral("Right Triangle");
    case 9: return QStringLiteral("Oval");
    case 10: return QStringLiteral("Hexagon");
    case 11: return QStringLiteral("Cross");
    case 12: return QStringLiteral("Regular Pentagon");
    case 33: return QStringLiteral("Right Arrow");
    case 34: return QStringLiteral("Left Arrow");
    case 35: return QStringLiteral("Up Arrow");
    case 36: return QStringLiteral("Down Arrow");
    case 61: return QStringLiteral("Flowchart: Process");
    case 62: return QStringLiteral("Flowchart: Alternate Process");
    case 63: return QStringLiteral("Flowchart: Decision");
    case 64: return QStringLiteral("Flowchart: Data");
    case 65: return QStringLiteral("Flowchart: Predefined Process");
    case 67: return QStringLiteral("Flowchart: Document");
    case 69: return QStringLiteral("Flowchart: Terminator");
    case 70: return QStringLiteral("Flowchart: Preparation");
    case 73: return QStringLiteral("Flowchart: Connector");
    default: return QStringLiteral("AutoShape");
    }
}

QString shapeName(const ShapeData& s) {
    if (!s.name.isEmpty()) return s.name;
    return kindStem(s) + u' ' + QString::number(s.id);
}

int connectionSiteCount(const ShapeData& s) {
    return s.kind == ShapeKind::AutoShape || s.kind == ShapeKind::Picture ? 4 : 0;
}

QPointF connectionSite(const DrawingLayer& layer, const ShapeData& s, int site) {
    const QRectF b = shapeBounds(layer, s);
    switch (site) {
    case 1: return {b.center().x(), b.top()};
    case 2: return {b.left(), b.center().y()};
    case 3: return {b.center().x(), b.bottom()};
    default: return {b.right(), b.center().y()};
    }
}

std::pair<QPointF, QPointF> connectorPoints(const DrawingLayer& layer, const ShapeData& c) {
    auto point = [&](const ConnectorEnd& e) {
        if (e.shape)
            if (const ShapeData* target = layer.find(e.shape)) return connectionSite(layer, *target, e.site);
        return QPointF(e.x, e.y);
    };
    return {point(c.begin), point(c.end)};
}

QRectF shapeBounds(const DrawingLayer& layer, const ShapeData& s) {
    switch (s.kind) {
    case ShapeKind::Group: {
        QRectF all;
        bool any = false;
        for (const auto& c : s.children) {
            const QRectF b = shapeBounds(layer, c);
            all = any ? all.united(b) : b;
            any = true;
        }
        return any ? all : QRectF(s.left, s.top, 0, 0);
    }
    case ShapeKind::Connector: {
        const auto [a, b] = connectorPoints(layer, s);
        return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    }
    default: return QRectF(s.left, s.top, s.width, s.height);
    }
}

}  // namespace excel

// A sheet's drawing objects in the document file, written and read back.
#include "platform/excel/ShapeParts.h"

#include "platform/excel/Document.h"
#include "platform/excel/Workbook.h"

#include <QJsonObject>
#include <algorithm>

namespace excel {

using namespace drawing;

namespace {

const char* kindText(ShapeKind k) {
    switch (k) {
    case ShapeKind::Picture: return "picture";
    case ShapeKind::Connector: return "connector";
    case ShapeKind::Group: return "group";
    case ShapeKind::Chart: return "chart";
    case ShapeKind::AutoShape: break;
    }
    return "autoShape";
}

QJsonObject endJson(const ConnectorEnd& e) {
    if (e.shape) return QJsonObject{{QStringLiteral("shape"), e.shape}, {QStringLiteral("site"), e.site}};
    return QJsonObject{{QStringLiteral("x"), e.x}, {QStringLiteral("y"), e.y}};
}

ConnectorEnd endFrom(const QJsonObject& o) {
    ConnectorEnd e;
    e.shape = o.value(QStringLiteral("shape")).toInt(0);
    e.site = o.value(QStringLiteral("site")).toInt(0);
    e.x = o.value(QStringLiteral("x")).toDouble(0);
    e.y = o.value(QStringLiteral("y")).toDouble(0);
    return e;
}

QJsonObject shapeJson(const ShapeData& s) {
    const ShapeData d;
    QJsonObject o;
    o[QStringLiteral("id")] = s.id;
    o[QStringLiteral("kind")] = QString::fromLatin1(kindText(s.kind));
    if (!s.name.isEmpty()) o[QStringLiteral("name")] = s.name;
    if (s.kind == ShapeKind::AutoShape) o[QStringLiteral("autoShapeType")] = s.autoShapeType;
    if (s.kind != ShapeKind::Group && s.kind != ShapeKind::Connector) {
        o[QStringLiteral("left")] = s.left;
        o[QStringLiteral("top")] = s.top;
        o[QStringLiteral("width")] = s.width;
        o[QStringLiteral("height")] = s.height;
    }
    if (s.kind == ShapeKind::Picture) {
        o[QStringLiteral("originalWidth")] = s.originalWidth;
        o[QStringLiteral("originalHeight")] = s.originalHeight;
        o[QStringLiteral("image")] = QString::fromLatin1(s.image.toBase64());
        if (s.linked) o[QStringLiteral("linked")] = true;
    }
    if (s.lockAspectRatio) o[QStringLiteral("lockAspectRatio")] = true;
    if (!s.visible) o[QStringLiteral("visible")] = false;
    if (s.bevelTop != d.bevelTop) o[QStringLiteral("bevelTop")] = s.bevelTop;
    if (s.bevelBottom != d.bevelBottom) o[QStringLiteral("bevelBottom")] = s.bevelBottom;
    if (s.lineWeight != d.lineWeight) o[QStringLiteral("lineWeight")] = s.lineWeight;
    if (!s.lineVisible) o[QStringLiteral("lineVisible")] = false;
    if (s.beginArrowhead != d.beginArrowhead) o[QStringLiteral("beginArrowhead")] = s.beginArrowhead;
    if (s.endArrowhead != d.endArrowhead) o[QStringLiteral("endArrowhead")] = s.endArrowhead;
    if (!s.text.isEmpty()) o[QStringLiteral("text")] = s.text;
    if (s.kind == ShapeKind::Connector) {
        o[QStringLiteral("connectorType")] = s.connectorType;
        o[QStringLiteral("begin")] = endJson(s.begin);
        o[QStringLiteral("end")] = endJson(s.end);
    }
    if (s.kind == ShapeKind::Group) {
        QJsonArray children;
        for (const auto& c : s.children) children.append(shapeJson(c));
        o[QStringLiteral("children")] = children;
    }
    if (s.kind == ShapeKind::Chart && s.chart) o[QStringLiteral("chart")] = chartJson(*s.chart);
    return o;
}

[[noreturn]] void damaged() { refuse(QStringLiteral("El archivo tiene un objeto de dibujo dañado.")); }

ShapeData shapeFrom(const QJsonObject& o, int depth) {
    if (depth > 32) damaged();
    ShapeData s;
    s.id = o.value(QStringLiteral("id")).toInt(0);
    if (s.id < 1) damaged();
    const QString kind = o.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("picture")) s.kind = ShapeKind::Picture;
    else if (kind == QLatin1String("autoShape")) s.kind = ShapeKind::AutoShape;
    else if (kind == QLatin1String("connector")) s.kind = ShapeKind::Connector;
    else if (kind == QLatin1String("group")) s.kind = ShapeKind::Group;
    else if (kind == QLatin1String("chart")) s.kind = ShapeKind::Chart;
    else damaged();
    s.name = o.value(QStringLiteral("name")).toString();
    s.autoShapeType = s.kind == ShapeKind::AutoShape ? o.value(QStringLiteral("autoShapeType")).toInt(mso::ShapeRectangle) : mso::Mixed;
    s.left = o.value(QStringLiteral("left")).toDouble(0);
    s.top = o.value(QStringLiteral("top")).toDouble(0);
    s.width = std::max(0.0, o.value(QStringLiteral("width")).toDouble(0));
    s.height = std::max(0.0, o.value(QStringLiteral("height")).toDouble(0));
    s.originalWidth = o.value(QStringLiteral("originalWidth")).toDouble(s.width);
    s.originalHeight = o.value(QStringLiteral("originalHeight")).toDouble(s.height);
    s.image = QByteArray::fromBase64(o.value(QStringLiteral("image")).toString().toLatin1());
    s.linked = o.value(QStringLiteral("linked")).toBool(false);
    s.lockAspectRatio = o.value(QStringLiteral("lockAspectRatio")).toBool(false);
    s.visible = o.value(QStringLiteral("visible")).toBool(true);
    s.bevelTop = std::clamp(o.value(QStringLiteral("bevelTop")).toInt(mso::BevelNone), mso::BevelNone, mso::BevelLast);
    s.bevelBottom = std::clamp(o.value(QStringLiteral("bevelBottom")).toInt(mso::BevelNone), mso::BevelNone, mso::BevelLast);
    s.lineWeight = o.value(QStringLiteral("lineWeight")).toDouble(0.75);
    s.lineVisible = o.value(QStringLiteral("lineVisible")).toBool(true);
    s.beginArrowhead = std::clamp(o.value(QStringLiteral("beginArrowhead")).toInt(mso::ArrowheadNone), mso::ArrowheadNone, mso::ArrowheadLast);
    s.endArrowhead = std::clamp(o.value(QStringLiteral("endArrowhead")).toInt(mso::ArrowheadNone), mso::ArrowheadNone, mso::ArrowheadLast);
    s.text = o.value(QStringLiteral("text")).toString();
    s.connectorType = std::clamp(o.value(QStringLiteral("connectorType")).toInt(mso::ConnectorStraight), mso::ConnectorStraight, mso::ConnectorCurve);
    s.begin = endFrom(o.value(QStringLiteral("begin")).toObject());
    s.end = endFrom(o.value(QStringLiteral("end")).toObject());
    for (const QJsonValue& v : o.value(QStringLiteral("children")).toArray()) s.children.push_back(shapeFrom(v.toObject(), depth + 1));
    if (s.kind == ShapeKind::Chart) s.chart = std::make_shared<ChartData>(chartFromJson(o.value(QStringLiteral("chart")).toObject()));
    if (s.kind == ShapeKind::Picture && s.image.isEmpty()) damaged();
    return s;
}

}  // namespace

QJsonArray shapesJson(const Worksheet& sheet) {
    QJsonArray out;
    for (const auto& s : sheet.drawing.shapes) out.append(shapeJson(s));
    return out;
}

void readShapes(Worksheet& sheet, const QJsonArray& array) {
    DrawingLayer& layer = sheet.drawing;
    for (const QJsonValue& v : array) layer.shapes.push_back(shapeFrom(v.toObject(), 0));
    // Ids are unique on the sheet; new objects are numbered after them.
    std::vector<int> ids;
    walk(layer.shapes, [&](ShapeData& s) {
        ids.push_back(s.id);
        layer.nextId = std::max(layer.nextId, s.id + 1);
        layer.noteName(shapeName(s));
        return false;
    });
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) damaged();
}

}  // namespace excel

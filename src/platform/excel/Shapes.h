#pragma once
// Drawing objects of a worksheet (Shapes): pictures, auto shapes, connectors,
// groups and embedded charts, in z-order (the first is the back-most), with
// their size and place in points, 3-D bevels, line, text, connections and
// the drawing selection.

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Address.h"
#include "platform/excel/SheetGeometry.h"

#include <QByteArray>
#include <QJsonArray>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace excel {

struct ChartData;
class Range;

// Numbers of the drawing layer's enumerations (MsoTriState, MsoShapeType,
// MsoAutoShapeType, MsoBevelType, MsoArrowheadStyle, MsoConnectorType).
namespace mso {
constexpr int True = -1;
constexpr int False = 0;
constexpr int Mixed = -2;
// Shape.Type
constexpr int AutoShape = 1;
constexpr int ChartShape = 3;
constexpr int Group = 6;
constexpr int LinkedPicture = 11;
constexpr int Picture = 13;
// Shape.AutoShapeType (a few; any number from 1 to 183 is an auto shape)
constexpr int ShapeRectangle = 1;
constexpr int ShapeDiamond = 4;
constexpr int ShapeRoundedRectangle = 5;
constexpr int ShapeOval = 9;
constexpr int ShapeFlowchartProcess = 61;
constexpr int ShapeFlowchartDecision = 63;
constexpr int ShapeFlowchartTerminator = 69;
constexpr int ShapeFlowchartConnector = 73;
constexpr int ShapeLast = 183;
// ThreeD.BevelTopType / BevelBottomType: 1 none, 2 to 13 the bevels (3 circle, 5 cross)
constexpr int BevelNone = 1;
constexpr int BevelLast = 13;
// Line.BeginArrowheadStyle / EndArrowheadStyle: 1 none, 2 to 6 the heads
constexpr int ArrowheadNone = 1;
constexpr int ArrowheadLast = 6;
// AddConnector types
constexpr int ConnectorStraight = 1;
constexpr int ConnectorElbow = 2;
constexpr int ConnectorCurve = 3;
}  // namespace mso

// The drawing layer's refusal of an argument or of a member that does not
// apply to the object (a missing shape, a connector member of a picture ...).
constexpr int kInvalidArgument = -2147024809;
[[noreturn]] void refuseDrawing(const QString& description);

enum class ShapeKind { AutoShape, Picture, Connector, Group, Chart };

// One end of a connector: joined to a connection site of a shape (its id
// and the site's number), or free at a point.
struct ConnectorEnd {
    int shape = 0;  // 0: free
    int site = 0;
    double x = 0, y = 0;
};

struct ShapeData {
    int id = 0;
    ShapeKind kind = ShapeKind::AutoShape;
    // The name given to it; empty while it has its default name, which
    // follows from its kind and id ("Picture 3", "Straight Arrow Connector 5").
    QString name;
    int autoShapeType = mso::ShapeRectangle;
    // Place and size in points from the sheet's top-left corner (groups and
    // connectors compute theirs from their members and ends).
    double left = 0, top = 0, width = 0, height = 0;
    // Pictures: their natural size, to which ScaleHeight/ScaleWidth relate.
    double originalWidth = 0, originalHeight = 0;
    bool lockAspectRatio = false;
    bool visible = true;
    int bevelTop = mso::BevelNone;
    int bevelBottom = mso::BevelNone;
    double lineWeight = 0.75;
    bool lineVisible = true;
    int beginArrowhead = mso::ArrowheadNone;
    int endArrowhead = mso::ArrowheadNone;
    QString text;  // auto shapes
    QByteArray image;  // pictures: the file's bytes (PNG, JPEG ...)
    bool linked = false;  // inserted as a link to its file
    int connectorType = mso::ConnectorStraight;
    ConnectorEnd begin, end;
    std::vector<ShapeData> children;  // groups, in z-order
    std::shared_ptr<ChartData> chart;  // embedded charts
};

// The drawing objects of one worksheet.
struct DrawingLayer {
    std::vector<ShapeData> shapes;  // z-order, back-most first
    int nextId = 1;                 // the id the next new object gets

    // Any object by id, group members included (nullptr when none).
    ShapeData* find(int id);
    const ShapeData* find(int id) const;
    // The top-level object by name (case-insensitive), then group members.
    ShapeData* findNamed(const QString& name);
    // The group holding an object (nullptr at top level).
    ShapeData* groupOf(int id);
    // The list an object lives in (the top level or its group's members).
    std::vector<ShapeData>& siblingsOf(int id);
    // Reserves an id for a new object whose default name must not repeat a
    // name already on the sheet.
    int newId(const QString& stem);
    // Keeps the next id above the number that ends a stored name ("Picture 2").
    void noteName(const QString& name);
};

// The name an object shows: its own, or the default one.
QString shapeName(const ShapeData& shape);
// The default name of auto shapes of a type ("Rectangle", "Flowchart: Decision").
QString autoShapeStem(int autoShapeType);
// Where an object lies, in points (groups and connectors included).
QRectF shapeBounds(const DrawingLayer& layer, const ShapeData& shape);
// The two ends of a connector, in points.
std::pair<QPointF, QPointF> connectorPoints(const DrawingLayer& layer, const ShapeData& connector);
// Connection sites of a shape: 1 top, 2 left, 3 bottom, 4 right (counter-clockwise).
int connectionSiteCount(const ShapeData& shape);
QPointF connectionSite(const DrawingLayer& layer, const ShapeData& shape, int site);

// A reference to drawing objects of a sheet by id: one (Shape) or several
// (ShapeRange, the drawing selection).
struct ShapeTargets {
    std::shared_ptr<Worksheet> sheet;
    std::vector<int> ids;

    DrawingLayer& layer() const;
    // The objects; raises when one was deleted.
    std::vector<ShapeData*> targets() const;
    // The only object; raises when there are several.
    ShapeData& single() const;
};

class Shape : public ExcelObject<Shape>, public ShapeTargets {
public:
    Shape(SessionPtr s, ShapeTargets t) : ExcelObject(std::move(s)), ShapeTargets(std::move(t)) {}
    static const automation::MemberTable<Shape>& members();
    Workbook* owningWorkbook();
};

class ShapeRange : public ExcelObject<ShapeRange>, public ShapeTargets {
public:
    ShapeRange(SessionPtr s, ShapeTargets t) : ExcelObject(std::move(s)), ShapeTargets(std::move(t)) {}
    static const automation::MemberTable<ShapeRange>& members();
    Workbook* owningWorkbook();
};

// What `Selection` is while drawing objects are selected; its class name
// tells the kind ("Picture", "Rectangle", "Oval", "GroupObject", "DrawingObjects" ...).
// The sheet keeps it, so it holds its sheet weakly.
class DrawingSelection : public ExcelObject<DrawingSelection> {
public:
    DrawingSelection(SessionPtr s, const std::shared_ptr<Worksheet>& sheet, std::vector<int> ids)
        : ExcelObject(std::move(s)), ids(std::move(ids)), sheet_(sheet) {}
    static const automation::MemberTable<DrawingSelection>& members();
    Workbook* owningWorkbook();
    QString className() const override;
    // The selected objects; raises when the sheet is gone.
    ShapeTargets targets() const;

    std::vector<int> ids;

private:
    std::weak_ptr<Worksheet> sheet_;
};

// The Shapes collection of a sheet, or the GroupItems of a group.
class Shapes : public ExcelObject<Shapes> {
public:
    Shapes(SessionPtr s, std::shared_ptr<Worksheet> sheet, int group = 0)
        : ExcelObject(std::move(s)), sheet_(std::move(sheet)), group_(group) {}
    static const automation::MemberTable<Shapes>& members();
    Workbook* owningWorkbook();
    std::vector<ShapeData>& list() const;
    const std::shared_ptr<Worksheet>& sheet() const { return sheet_; }
    bool isGroupItems() const { return group_ != 0; }

private:
    std::shared_ptr<Worksheet> sheet_;
    int group_;
};

// A Shape object for a drawing object of a sheet.
Variant shapeObject(const SessionPtr& session, const std::shared_ptr<Worksheet>& sheet, int id);
// The drawing objects a Shape, a ShapeRange or the drawing selection stands
// for; nothing for any other value.
std::optional<ShapeTargets> shapeTargetsOf(const Variant& v);

// Removes an object, its hyperlink and its connections; a group left with
// one member gives way to that member.
void deleteShape(Worksheet& sheet, int id);
// Adds an embedded chart without data (its place and size in points); returns its id.
int addEmbeddedChart(Worksheet& sheet, double left, double top, double width, double height);

// The Worksheet members of this family (Shapes) and the Range members that
// tell where cells lie (Left, Top, Width, Height).
void addShapeMembers(automation::MemberTable<Worksheet>& table);

// The document side: a worksheet's drawing objects as JSON and back
// (pictures carry their file's bytes in base64).
QJsonArray shapesJson(const Worksheet& sheet);
void readShapes(Worksheet& sheet, const QJsonArray& array);

}  // namespace excel

#pragma once
// SmartArt graphics: a layout and its nodes, each node a shape with its own
// text. The data are kept with the document (as the object's data,
// EmbeddedData.h), so they survive every save format.
//
// A layout draws its nodes as shapes, with connecting shapes between them as
// it needs; `GroupItems` lists all of them in drawing order. The radial cycle
// ("Ciclo radial") draws its first node in the centre and every other node
// around it, each after the arc that joins it to the cycle: the centre, then
// for each outer node its arc and its shape, so 2 n - 1 items for n nodes
// (9 as inserted, 13 after two shapes are added, the last added last).
// `Nodes.Add` and `AllNodes.Add` add a node after the last one; a node's
// `AddNode` adds one after (or before) it.
//
// The object model: `Application.SmartArtLayouts` (`Count`, `Item` by number,
// identifier or name; `SmartArtLayout` with `Id`, `Name`, `Category`,
// `Description`); an inline shape's `SmartArt` (`Layout`, `AllNodes`,
// `Nodes`); `SmartArtNodes` (`Count`, `Item`, `Add`); `SmartArtNode`
// (`TextFrame2`, `AddNode`, `Delete`, `Level`, `Shapes`); `GroupItems`
// (`Count`, `Item`) of shapes (`Name`, `Type`, `HasTextFrame`, `TextFrame2`,
// `TextFrame`); `TextFrame2` (`HasText`, `TextRange` with `Text`).

#include "platform/word/EmbeddedPart.h"
#include "platform/word/WordObject.h"

#include <QJsonObject>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

namespace word {

// How a layout draws its nodes.
enum class SmartArtShape {
    Radial,  // the first node in the centre, the others around it, each after its arc
    Cycle,   // the nodes round a circle, each followed by the arrow to the next
    Process, // the nodes in a row, an arrow between two neighbours
    List,    // the nodes alone, in rows
};

struct SmartArtLayoutInfo {
    QString id;           // "urn:microsoft.com/office/officeart/2005/8/layout/radial6"
    QString name;         // "Ciclo radial"
    QString category;     // "cycle"
    QString description;
    SmartArtShape shape;
    int startingNodes;    // nodes of a graphic just inserted
};

// The layouts the application offers, in the order of SmartArtLayouts.
const std::vector<SmartArtLayoutInfo>& smartArtLayouts();
// A layout by identifier or name (without regard to case); nullptr when none.
const SmartArtLayoutInfo* smartArtLayout(const QString& idOrName);

struct SmartArtData {
    QString layout;            // the layout's identifier
    QStringList nodes;         // the nodes' texts, in order

    // A graphic as inserted with this layout: its starting nodes, empty.
    static SmartArtData inserted(const SmartArtLayoutInfo& layout);
    const SmartArtLayoutInfo& layoutInfo() const;  // the radial cycle when the identifier is unknown

    // What GroupItems lists: for each shape, the node it shows (-1 for a
    // connecting shape).
    std::vector<int> groupItems() const;

    QJsonObject toJson() const;
    static SmartArtData fromJson(const QJsonObject& o);
    bool operator==(const SmartArtData&) const = default;
};

// The text form's SmartArt: "layout=" (identifier or name) and "nodes=" (the
// texts separated by ";"). Throws std::runtime_error on a fault.
SmartArtData smartArtFromText(const QStringList& options);

// The objects of a graphic over the data kept in its slot (SmartArt,
// SmartArtNodes, SmartArtNode, GroupItems, their shapes and texts) and of
// the layouts (SmartArtLayouts and each SmartArtLayout). The graphic's parts
// share its slot; every read goes to the document's data.
struct ArtPart : EmbeddedPart<SmartArtData> {
    // The node a 1-based node number stands for; 5941 when there is none.
    int node(int number) const;
};

class SmartArtObject : public PartObject<SmartArtObject, ArtPart> {
public:
    explicit SmartArtObject(ArtPart part) : PartObject(std::move(part)) {}
    static const automation::MemberTable<SmartArtObject>& members();
};

class SmartArtNodes : public PartObject<SmartArtNodes, ArtPart> {
public:
    SmartArtNodes(ArtPart part, bool all) : PartObject(std::move(part)), all(all) {}
    static const automation::MemberTable<SmartArtNodes>& members();
    bool all;  // AllNodes (else Nodes: the same nodes, as the layouts here have one level of nodes to add to)
};

class SmartArtNode : public PartObject<SmartArtNode, ArtPart> {
public:
    SmartArtNode(ArtPart part, int index) : PartObject(std::move(part)), index(index) {}
    static const automation::MemberTable<SmartArtNode>& members();
    int index;  // 0-based
};

class GroupItems : public PartObject<GroupItems, ArtPart> {
public:
    explicit GroupItems(ArtPart part) : PartObject(std::move(part)) {}
    static const automation::MemberTable<GroupItems>& members();
};

class GroupShape : public PartObject<GroupShape, ArtPart> {
public:
    GroupShape(ArtPart part, int item) : PartObject(std::move(part)), item(item) {}
    static const automation::MemberTable<GroupShape>& members();
    int item;  // 0-based in GroupItems
    // The node this shape shows (-1 for a connecting shape); 5941 when the
    // graphic has no longer so many shapes.
    int node() const;
};

// TextFrame2 (and TextFrame) and their TextRange over one node's text, or
// over a connecting shape, which holds none (node -1).
class NodeText : public PartObject<NodeText, ArtPart> {
public:
    NodeText(ArtPart part, int node, bool range) : PartObject(std::move(part)), node(node), range(range) {}
    static const automation::MemberTable<NodeText>& members();
    int node;
    bool range;  // the TextRange, else the frame
    QString text() const;
};

class LayoutObject : public WordObject<LayoutObject> {
public:
    LayoutObject(SessionPtr s, int index) : WordObject(std::move(s)), index(index) {}
    static const automation::MemberTable<LayoutObject>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
    int index;  // in smartArtLayouts()
};

class LayoutList : public WordObject<LayoutList> {
public:
    explicit LayoutList(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<LayoutList>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

// An inline shape's `SmartArt` and `GroupItems` over the data kept in `slot`.
Variant makeSmartArt(const SessionPtr& session, EmbeddedSlot slot);
Variant makeSmartArtGroupItems(const SessionPtr& session, EmbeddedSlot slot);
// Application.SmartArtLayouts, and one layout (as AddSmartArt takes it).
Variant makeSmartArtLayouts(const SessionPtr& session);
// The layout an object of SmartArtLayouts stands for (nullptr when the
// variant is no layout object: a text is then looked up by identifier or name).
const SmartArtLayoutInfo* smartArtLayoutOf(const Variant& layout);

// Draws the graphic: its shapes with their texts, in the layout's places.
void drawSmartArt(QPainter& painter, const QRectF& box, const SmartArtData& data);

}  // namespace word

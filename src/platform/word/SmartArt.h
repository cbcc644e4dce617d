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

#include "platform/word/EmbeddedData.h"
#include "platform/word/WordObject.h"

#include <QJsonObject>
#include <QRectF>
#include <QStringList>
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

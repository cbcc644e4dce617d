#pragma once
// The chart server's charts and SmartArt graphics as inline shapes: their
// data kept in the shape's properties (InlineShapeInfo::kindData, "graph"
// and "smartArt"), the chart as OLEFormat.Object, and the members an inline
// shape gains for SmartArt (InlineShapes.AddSmartArt, InlineShape.SmartArt
// and GroupItems).

#include "platform/word/EmbeddedData.h"
#include "platform/word/InlineShapes.h"

namespace word {

// The key of each kind's data in InlineShapeInfo::kindData.
inline const QString kGraphData = QStringLiteral("graph");
inline const QString kSmartArtData = QStringLiteral("smartArt");

// Makes OLEFormat.Object of a chart of the chart server answer with the
// chart (once per process; every application calls it when it starts).
void registerEmbeddedObjects();

// The data of an inline shape's kind, read and written in its properties;
// `fresh` when it has none yet (a chart inserted by its class: the server's
// sample data).
EmbeddedSlot embeddedSlot(const InlineShapeRef& ref, const QString& key, const QJsonObject& fresh);

// A SmartArt graphic of a layout, as AddSmartArt inserts it.
InlineShapeInfo smartArtShape(const Variant& layout);
// InlineShape.SmartArt and InlineShape.GroupItems (a shape that is not a
// SmartArt graphic raises 4605).
Variant inlineSmartArt(const InlineShapeRef& ref);
Variant inlineGroupItems(const InlineShapeRef& ref);

}  // namespace word

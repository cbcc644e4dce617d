// The format objects a shape hands out: ThreeD (bevel), Line (arrowheads),
// ConnectorFormat (the shapes a connector joins), TextFrame2 and its TextRange.
#include "platform/excel/ShapeParts.h"

#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

namespace excel::drawing {

using automation::MemberTable;

// ---- the sub-objects: ThreeD, Line, ConnectorFormat, TextFrame2, TextRange ----

int bevelValue(const Variant& v) {
    // The value is converted, then checked against BevelNone to BevelLast inclusive. Setters call
    // this before touching any shape, so a bad value changes nothing.
    const int b = vb::toLong(v);
    if (b < mso::BevelNone || b > mso::BevelLast) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    return b;
}

// The workbook is reached through the sheet the format object holds.
Workbook* ThreeDFormat::owningWorkbook() {
    return sheet->book;
}

const MemberTable<ThreeDFormat>& ThreeDFormat::members() {
    // Getters fold one value over every leaf shape through common. Setters write the same checked
    // value to every leaf.
    static const auto table = MemberTable<ThreeDFormat>(QStringLiteral("ThreeDFormat"))
        .prop(QStringLiteral("BevelTopType"), [](ThreeDFormat& f, const Args&) { return common(f.leaves(), [](ShapeData& s) { return Variant(s.bevelTop); }); },
              [](ThreeDFormat& f, const Args&, const Variant& v) {
                  const int b = bevelValue(v);
                  for (ShapeData* s : f.leaves()) s->bevelTop = b;
              })
        .prop(QStringLiteral("BevelBottomType"), [](ThreeDFormat& f, const Args&) { return common(f.leaves(), [](ShapeData& s) { return Variant(s.bevelBottom); }); },
              [](ThreeDFormat& f, const Args&, const Variant& v) {
                  const int b = bevelValue(v);
                  for (ShapeData* s : f.leaves()) s->bevelBottom = b;
              });
    return table;
}

// The same check as bevelValue, against ArrowheadNone to ArrowheadLast, done before any shape is
// written.
int arrowheadValue(const Variant& v) {
    const int a = vb::toLong(v);
    if (a < mso::ArrowheadNone || a > mso::ArrowheadLast) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    return a;
}

Workbook* LineFormat::owningWorkbook() {
    return sheet->book;
}

const MemberTable<LineFormat>& LineFormat::members() {
    static const auto table = MemberTable<LineFormat>(QStringLiteral("LineFormat"))
        .prop(QStringLiteral("Weight"), [](LineFormat& f, const Args&) { return common(f.leaves(), [](ShapeData& s) { return Variant(s.lineWeight); }); },
              [](LineFormat& f, const Args&, const Variant& v) {
                  const double w = vb::toDouble(v);
                  // Weights outside 0 to 1584 are refused before the loop. Setting a weight also
                  // makes each leaf's line visible.
                  if (w < 0 || w > 1584) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
                  for (ShapeData* s : f.leaves()) {
                      s->lineWeight = w;
                      s->lineVisible = true;
                  }
              })
        .prop(QStringLiteral("Visible"), [](LineFormat& f, const Args&) { return common(f.leaves(), [](ShapeData& s) { return triState(s.lineVisible); }); },
              [](LineFormat& f, const Args&, const Variant& v) {
                  // No range check applies here; truthy(v) is written to every leaf.
                  for (ShapeData* s : f.leaves()) s->lineVisible = truthy(v);
              })
        .prop(QStringLiteral("BeginArrowheadStyle"),
              [](LineFormat& f, const Args&) { return common(f.leaves(), [](ShapeData& s) { return Variant(s.beginArrowhead); }); },
              [](LineFormat& f, const Args&, const Variant& v) {
                  const int a = arrowheadValue(v);
                  for (ShapeData* s : f.leaves()) s->beginArrowhead = a;
              })
        .prop(QStringLiteral("EndArrowheadStyle"),
              [](LineFormat& f, const Args&) { return common(f.leaves(), [](ShapeData& s) { return Variant(s.endArrowhead); }); },
              [](LineFormat& f, const Args&, const Variant& v) {
                  const int a = arrowheadValue(v);
                  for (ShapeData* s : f.leaves()) s->endArrowhead = a;
              });
    return table;
}

// The target is reduced to one shape through single(), and any kind other than Connector is
// refused.
ShapeData& connectorOf(const ShapeTargets& t) {
    ShapeData& c = t.single();
    if (c.kind != ShapeKind::Connector) refuseDrawing(QStringLiteral("Este miembro solo se puede usar con un conector."));
    return c;
}

// BeginConnect/EndConnect: joins one end to a connection site of another object.
void connectEnd(ConnectorFormat& f, ConnectorEnd ShapeData::*end, const Args& a) {
    // `end` is a pointer to the begin or end member, so one routine serves BeginConnect and
    // EndConnect. The other shape must be on the same sheet, must not be the connector itself, and
    // must have a site count of at least 1 with the site inside it; for example, a shape with 4
    // sites accepts 1 to 4. All checks precede the assignment.
    ShapeData& c = connectorOf(f);
    const auto target = shapeTargetsOf(a.at(0, QStringLiteral("ConnectedShape")));
    if (!target || target->sheet != f.sheet) refuseDrawing(QStringLiteral("La forma que se va a conectar no es válida."));
    ShapeData& to = target->single();
    const int sites = connectionSiteCount(to);
    const int site = vb::toLong(a.at(1, QStringLiteral("ConnectionSite")));
    if (to.id == c.id || sites == 0 || site < 1 || site > sites)
        refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    (c.*end) = ConnectorEnd{to.id, site, 0, 0};
}

void disconnectEnd(ConnectorFormat& f, bool begin) {
    ShapeData& c = connectorOf(f);
    // Both end points are computed before clearing. The freed end keeps its drawn position as
    // fixed coordinates, with shape and site set to 0.
    const auto [a, b] = connectorPoints(f.layer(), c);
    if (begin) c.begin = {0, 0, a.x(), a.y()};
    else c.end = {0, 0, b.x(), b.y()};
}

Variant connectedShape(ConnectorFormat& f, const ConnectorEnd& e) {
    // An end counts as unattached when its id is 0 or the id is no longer found in the layer; both
    // cases are refused.
    if (!e.shape || !f.layer().find(e.shape)) refuseDrawing(QStringLiteral("Este extremo del conector no está conectado."));
    return shapeObject(f.session(), f.sheet, e.shape);
}

Workbook* ConnectorFormat::owningWorkbook() {
    return sheet->book;
}

const MemberTable<ConnectorFormat>& ConnectorFormat::members() {
    static const auto table = MemberTable<ConnectorFormat>(QStringLiteral("ConnectorFormat"))
        .prop(QStringLiteral("BeginConnected"),
              [](ConnectorFormat& f, const Args&) {
                  const ShapeData& c = connectorOf(f);
                  // True only when an id is stored and the layer still finds that shape; a stale
                  // id reads false.
                  return triState(c.begin.shape && f.layer().find(c.begin.shape));
              })
        .prop(QStringLiteral("EndConnected"),
              [](ConnectorFormat& f, const Args&) {
                  const ShapeData& c = connectorOf(f);
                  return triState(c.end.shape && f.layer().find(c.end.shape));
              })
        .prop(QStringLiteral("BeginConnectedShape"), [](ConnectorFormat& f, const Args&) { return connectedShape(f, connectorOf(f).begin); })
        .prop(QStringLiteral("EndConnectedShape"), [](ConnectorFormat& f, const Args&) { return connectedShape(f, connectorOf(f).end); })
        .prop(QStringLiteral("BeginConnectionSite"),
              [](ConnectorFormat& f, const Args&) {
                  const ShapeData& c = connectorOf(f);
                  // Only a stored id is required here; unlike BeginConnected, the layer is not
                  // consulted.
                  if (!c.begin.shape) refuseDrawing(QStringLiteral("Este extremo del conector no está conectado."));
                  return Variant(c.begin.site);
              })
        .prop(QStringLiteral("EndConnectionSite"),
              [](ConnectorFormat& f, const Args&) {
                  const ShapeData& c = connectorOf(f);
                  if (!c.end.shape) refuseDrawing(QStringLiteral("Este extremo del conector no está conectado."));
                  return Variant(c.end.site);
              })
        .prop(QStringLiteral("Type"), [](ConnectorFormat& f, const Args&) { return Variant(connectorOf(f).connectorType); },
              [](ConnectorFormat& f, const Args&, const Variant& v) {
                  // Types outside ConnectorStraight to ConnectorCurve are refused before the
                  // connector is changed.
                  const int t = vb::toLong(v);
                  if (t < mso::ConnectorStraight || t > mso::ConnectorCurve) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
                  connectorOf(f).connectorType = t;
              })
        .change(QStringLiteral("BeginConnect"), [](ConnectorFormat& f, const Args& a) {
            // The connect and disconnect methods return an empty Variant once the end is updated.
            connectEnd(f, &ShapeData::begin, a);
            return Variant();
        })
        .change(QStringLiteral("EndConnect"), [](ConnectorFormat& f, const Args& a) {
            connectEnd(f, &ShapeData::end, a);
            return Variant();
        })
        .change(QStringLiteral("BeginDisconnect"), [](ConnectorFormat& f, const Args&) {
            disconnectEnd(f, true);
            return Variant();
        })
        .change(QStringLiteral("EndDisconnect"), [](ConnectorFormat& f, const Args&) {
            disconnectEnd(f, false);
            return Variant();
        });
    return table;
}

// Only an AutoShape is treated as holding text; every other kind is refused.
ShapeData& textShapeOf(const ShapeTargets& t) {
    ShapeData& s = t.single();
    if (s.kind != ShapeKind::AutoShape) refuseDrawing(QStringLiteral("Este tipo de objeto no admite texto."));
    return s;
}

Workbook* TextFrame2::owningWorkbook() {
    return sheet->book;
}

const MemberTable<TextFrame2>& TextFrame2::members() {
    static const auto table = MemberTable<TextFrame2>(QStringLiteral("TextFrame2"))
        .prop(QStringLiteral("TextRange"), [](TextFrame2& f, const Args&) {
            // textShapeOf runs here only for its refusal. The TextRange2 is then made from the
            // frame's ShapeTargets part, so it points at the same shapes.
            textShapeOf(f);
            return automation::make<TextRange2>(f.session(), static_cast<const ShapeTargets&>(f));
        })
        .prop(QStringLiteral("HasText"), [](TextFrame2& f, const Args&) { return triState(!textShapeOf(f).text.isEmpty()); });
    return table;
}

Workbook* TextRange2::owningWorkbook() {
    return sheet->book;
}

const MemberTable<TextRange2>& TextRange2::members() {
    static const auto table = MemberTable<TextRange2>(QStringLiteral("TextRange2"))
        .prop(QStringLiteral("Text"), [](TextRange2& r, const Args&) { return Variant(textShapeOf(r).text); },
              [](TextRange2& r, const Args&, const Variant& v) {
                  // Any value is turned into text with vb::toText and replaces the whole text of
                  // the shape.
                  textShapeOf(r).text = vb::toText(v);
              })
        .prop(QStringLiteral("Length"), [](TextRange2& r, const Args&) { return Variant(int(textShapeOf(r).text.size())); })
        .defaultMember(QStringLiteral("Text"));
    return table;
}

}  // namespace excel::drawing

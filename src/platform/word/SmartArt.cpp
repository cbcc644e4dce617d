/*
 * Exposes a SmartArt graphic held in an embedded slot to automation, and loads, saves, parses and
 * paints it. The graphic's data is just a layout id and a list of node texts. Each automation
 * object keeps an ArtPart plus a zero-based node or item index, reads through part.data() and
 * writes through part.change(). Because nothing is cached, every member checks its index against
 * the current data, so an object kept past a deletion raises an error on use instead of reading a
 * stale node. Group items are built on each read from the node list, with -1 standing for a
 * connector. Layouts come from one static table, and a layout object is an index into it.
 */
#include "platform/word/SmartArt.h"

#include "platform/word/Document.h"

#include <QJsonArray>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <stdexcept>

namespace word {

using automation::MemberTable;

namespace {

constexpr int kMsoTrue = -1, kMsoFalse = 0;
constexpr int kAutoShape = 1;  // MsoShapeType
// MsoSmartArtNodePosition of SmartArtNode.AddNode.
constexpr int kNodeDefault = 1, kNodeAfter = 2, kNodeBefore = 3, kNodeAbove = 4, kNodeBelow = 5;
// Cap on nodes, shared by addNode, fromJson (which drops extras) and smartArtFromText (which
// throws).
constexpr int kMostNodes = 100;

// Fallback layout, used wherever a layout id is missing or unknown.
const QString kRadialCycle = QStringLiteral("urn:microsoft.com/office/officeart/2005/8/layout/radial6");

Variant nodeObject(const ArtPart& part, int index) { return automation::make<SmartArtNode>(part, index); }

// A node added after (or before) node `at`: the new node's index.
int addNode(const ArtPart& part, int at, bool before) {
    // The index is set inside the change callback, so it is only returned once the insertion has
    // run; at the cap, fail() aborts before anything is inserted.
    int added = 0;
    part.change([&](SmartArtData& d) {
        if (d.nodes.size() >= kMostNodes) fail(kCommandFailed, QStringLiteral("El gráfico no admite más formas"));
        // Inserting at `at` pushes node `at` back, so the new node sits before it. With at = -1
        // (an empty graphic, from Add) the new node goes at 0.
        added = before ? at : at + 1;
        d.nodes.insert(added, QString());
    });
    return added;
}

// Matches by address, which works because smartArtLayout and smartArtLayoutOf return pointers into
// the same static vector; an unmatched pointer reads as the first layout.
int layoutIndex(const SmartArtLayoutInfo* info) {
    const auto& all = smartArtLayouts();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (&all[i] == info) return int(i);
    return 0;
}

}  // namespace

// ---- the graphic's objects -------------------------------------------------------

int ArtPart::node(int number) const {
    // Turns a one-based number into an index. Members of SmartArtNode call it with index + 1 only
    // to check that their node still exists.
    if (number < 1 || number > data().nodes.size()) missingMember();
    return number - 1;
}

int GroupShape::node() const {
    const std::vector<int> items = part.data().groupItems();
    // Only the upper bound is checked, because GroupItems.Item makes item from a number already
    // checked to be at least 1. The result is a node index, or -1 for a connector.
    if (item >= int(items.size())) missingMember();
    return items[std::size_t(item)];
}

QString NodeText::text() const {
    const SmartArtData d = part.data();
    // A connector (-1) has no text and reads as empty, without a check against the data.
    if (node < 0) return QString();
    // A node index past the end means its node was deleted after this object was made.
    if (node >= d.nodes.size()) objectDeleted();
    return d.nodes[node];
}

const MemberTable<SmartArtObject>& SmartArtObject::members() {
    static const auto table = MemberTable<SmartArtObject>(QStringLiteral("SmartArt"))
        .prop(QStringLiteral("AllNodes"), [](SmartArtObject& o, const Args&) { return automation::make<SmartArtNodes>(o.part, true); })
        .prop(QStringLiteral("Nodes"), [](SmartArtObject& o, const Args&) { return automation::make<SmartArtNodes>(o.part, false); })
        .prop(QStringLiteral("Layout"), [](SmartArtObject& o, const Args&) {
                  // The layout object is a table index rather than a copy, so Id, Name and the
                  // rest read from the table.
                  return automation::make<LayoutObject>(o.session(), layoutIndex(&o.part.data().layoutInfo()));
              },
              [](SmartArtObject& o, const Args&, const Variant& v) {
                  // Accepts a layout object, an id or name, or a one-based number; anything else,
                  // or an unknown one, leaves the data unchanged and raises out of range.
                  const SmartArtLayoutInfo* info = smartArtLayoutOf(v);
                  if (!info) outOfRange();
                  o.part.change([&](SmartArtData& d) { d.layout = info->id; });
              })
        .prop(QStringLiteral("GroupItems"), [](SmartArtObject& o, const Args&) { return automation::make<GroupItems>(o.part); });
    return table;
}

const MemberTable<SmartArtNodes>& SmartArtNodes::members() {
    static const auto table = MemberTable<SmartArtNodes>(QStringLiteral("SmartArtNodes"))
        .prop(QStringLiteral("Count"), [](SmartArtNodes& n, const Args&) { return Variant(int(n.part.data().nodes.size())); })
        .method(QStringLiteral("Item"), [](SmartArtNodes& n, const Args& a) { return nodeObject(n.part, n.part.node(vb::toLong(a.at(0)))); })
        .defaultMember(QStringLiteral("Item"))
        // A node after the last one (the first one of an empty graphic).
        .change(QStringLiteral("Add"), [](SmartArtNodes& n, const Args&) {
            // Adding after index count - 1 appends. With 3 nodes, addNode(part, 2, false) inserts
            // at 3.
            const int count = int(n.part.data().nodes.size());
            return nodeObject(n.part, addNode(n.part, count - 1, false));
        });
    return table;
}

const MemberTable<SmartArtNode>& SmartArtNode::members() {
    static const auto table = MemberTable<SmartArtNode>(QStringLiteral("SmartArtNode"))
        .prop(QStringLiteral("TextFrame2"), [](SmartArtNode& n, const Args&) {
            // Only checks that the node still exists; the returned text object checks again each
            // time it is read.
            n.part.node(n.index + 1);
            return automation::make<NodeText>(n.part, n.index, false);
        })
        .prop(QStringLiteral("Level"), [](SmartArtNode& n, const Args&) {
            const SmartArtData d = n.part.data();
            n.part.node(n.index + 1);
            // Only the radial layout has a second level: its first node is the centre and every
            // other node reads as level 2.
            return Variant(d.layoutInfo().shape == SmartArtShape::Radial && n.index > 0 ? 2 : 1);
        })
        .change(QStringLiteral("AddNode"), [](SmartArtNode& n, const Args& a) {
            n.part.node(n.index + 1);
            // Position defaults to 1 (default), which adds after this node, just as 2 and 5 do.
            const int position = vb::toLong(argOr(a, 0, QStringLiteral("Position"), Variant(kNodeDefault)));
            if (position < kNodeDefault || position > kNodeBelow) outOfRange();
            // Above and below are other levels, which these layouts draw as
            // one: the node goes before or after this one as the order reads.
            const bool before = position == kNodeBefore || position == kNodeAbove;
            // Ties the `before` test above to these values: any position that is not before or
            // above adds after.
            static_assert(kNodeAfter == 2 && kNodeBelow == 5);
            return nodeObject(n.part, addNode(n.part, n.index, before));
        })
        .change(QStringLiteral("Delete"), [](SmartArtNode& n, const Args&) {
            n.part.node(n.index + 1);
            // Later nodes shift down one, so other node objects may now point at a different node
            // or past the end.
            n.part.change([&](SmartArtData& d) { d.nodes.removeAt(n.index); });
            return Variant();
        });
    return table;
}

const MemberTable<GroupItems>& GroupItems::members() {
    static const auto table = MemberTable<GroupItems>(QStringLiteral("GroupShapes"))
        .prop(QStringLiteral("Count"), [](GroupItems& g, const Args&) { return Variant(int(g.part.data().groupItems().size())); })
        .method(QStringLiteral("Item"), [](GroupItems& g, const Args& a) {
            const int item = vb::toLong(a.at(0));
            // One-based. For a cycle of 3 nodes the list is [0,-1,1,-1,2,-1], so Item(2) is the
            // arrow after the first node.
            if (item < 1 || item > int(g.part.data().groupItems().size())) missingMember();
            return automation::make<GroupShape>(g.part, item - 1);
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

const MemberTable<GroupShape>& GroupShape::members() {
    static const auto table = MemberTable<GroupShape>(QStringLiteral("Shape"))
        .prop(QStringLiteral("Type"), [](GroupShape& s, const Args&) {
            s.node();
            return Variant(kAutoShape);
        })
        .prop(QStringLiteral("Name"), [](GroupShape& s, const Args&) {
            // Shapes are numbered by their place in the group list, so connectors and nodes share
            // one numbering; adding a node renumbers the shapes after it.
            return Variant(s.node() < 0 ? QStringLiteral("Conector %1").arg(s.item + 1) : QStringLiteral("Forma %1").arg(s.item + 1));
        })
        .prop(QStringLiteral("HasTextFrame"), [](GroupShape& s, const Args&) { return Variant(s.node() < 0 ? kMsoFalse : kMsoTrue); })
        .prop(QStringLiteral("TextFrame2"), [](GroupShape& s, const Args&) { return automation::make<NodeText>(s.part, s.node(), false); })
        .prop(QStringLiteral("TextFrame"), [](GroupShape& s, const Args&) { return automation::make<NodeText>(s.part, s.node(), false); });
    return table;
}

const MemberTable<NodeText>& NodeText::members() {
    static const auto table = MemberTable<NodeText>(QStringLiteral("TextFrame2"))
        .prop(QStringLiteral("HasText"), [](NodeText& t, const Args&) { return Variant(t.text().isEmpty() ? kMsoFalse : kMsoTrue); })
        .prop(QStringLiteral("TextRange"), [](NodeText& t, const Args&) {
            // Checks the node exists now; the range shares the node index, so it reads the node's
            // text live.
            t.text();
            return automation::make<NodeText>(t.part, t.node, true);
        })
        .prop(QStringLiteral("Text"), [](NodeText& t, const Args&) { return Variant(t.text()); },
              [](NodeText& t, const Args&, const Variant& v) {
                  // A connecting shape takes no text.
                  if (t.node < 0) fail(kCommandFailed, QStringLiteral("Esta forma no admite texto"));
                  // Raises if the node was deleted since this object was made, before anything is
                  // written to d.nodes.
                  t.text();
                  const QString text = vb::toText(v);
                  t.part.change([&](SmartArtData& d) { d.nodes[t.node] = text; });
              })
        .defaultMember(QStringLiteral("Text"));
    return table;
}

const MemberTable<LayoutObject>& LayoutObject::members() {
    static const auto table = MemberTable<LayoutObject>(QStringLiteral("SmartArtLayout"))
        .prop(QStringLiteral("Id"), [](LayoutObject& l, const Args&) { return Variant(smartArtLayouts()[std::size_t(l.index)].id); })
        .prop(QStringLiteral("Name"), [](LayoutObject& l, const Args&) { return Variant(smartArtLayouts()[std::size_t(l.index)].name); })
        .prop(QStringLiteral("Category"), [](LayoutObject& l, const Args&) { return Variant(smartArtLayouts()[std::size_t(l.index)].category); })
        .prop(QStringLiteral("Description"),
              [](LayoutObject& l, const Args&) { return Variant(smartArtLayouts()[std::size_t(l.index)].description); });
    return table;
}

const MemberTable<LayoutList>& LayoutList::members() {
    static const auto table = MemberTable<LayoutList>(QStringLiteral("SmartArtLayouts"))
        .prop(QStringLiteral("Count"), [](LayoutList&, const Args&) { return Variant(int(smartArtLayouts().size())); })
        .method(QStringLiteral("Item"), [](LayoutList& l, const Args& a) {
            // A string key looks up an id or a name ignoring case; any other key is taken as a
            // one-based number.
            const Variant key = a.at(0);
            const auto& all = smartArtLayouts();
            if (key.isString()) {
                const SmartArtLayoutInfo* info = smartArtLayout(vb::toText(key));
                if (!info) missingMember();
                return automation::make<LayoutObject>(l.session(), layoutIndex(info));
            }
            const int index = vb::toLong(key);
            if (index < 1 || index > int(all.size())) missingMember();
            return automation::make<LayoutObject>(l.session(), index - 1);
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

// ---- layouts and data --------------------------------------------------------------

const std::vector<SmartArtLayoutInfo>& smartArtLayouts() {
    static const std::vector<SmartArtLayoutInfo> layouts{
        {QStringLiteral("urn:microsoft.com/office/officeart/2005/8/layout/default"), QStringLiteral("Lista de bloques básica"),
         QStringLiteral("list"), QStringLiteral("Muestra bloques de información sin orden."), SmartArtShape::List, 5},
        {QStringLiteral("urn:microsoft.com/office/officeart/2005/8/layout/process1"), QStringLiteral("Proceso básico"),
         QStringLiteral("process"), QStringLiteral("Muestra los pasos de un proceso, uno tras otro."), SmartArtShape::Process, 3},
        {QStringLiteral("urn:microsoft.com/office/officeart/2005/8/layout/cycle2"), QStringLiteral("Ciclo básico"),
         QStringLiteral("cycle"), QStringLiteral("Muestra etapas que se repiten en un ciclo."), SmartArtShape::Cycle, 5},
        {kRadialCycle, QStringLiteral("Ciclo radial"), QStringLiteral("cycle"),
         QStringLiteral("Muestra la relación de cada parte con una idea central, en un ciclo."), SmartArtShape::Radial, 5},
    };
    return layouts;
}

const SmartArtLayoutInfo* smartArtLayout(const QString& idOrName) {
    // An id or a name both match, in either case, and the first match in table order wins.
    for (const SmartArtLayoutInfo& l : smartArtLayouts())
        if (l.id.compare(idOrName, Qt::CaseInsensitive) == 0 || l.name.compare(idOrName, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

const SmartArtLayoutInfo* smartArtLayoutOf(const Variant& layout) {
    // A layout object's index came from the table and is used unchecked.
    if (const auto* object = automation::as<LayoutObject>(layout)) return &smartArtLayouts()[std::size_t(object->index)];
    if (layout.isString()) return smartArtLayout(vb::toText(layout));
    if (layout.isNumeric()) {
        const int index = vb::toLong(layout);
        if (index >= 1 && index <= int(smartArtLayouts().size())) return &smartArtLayouts()[std::size_t(index - 1)];
    }
    return nullptr;
}

SmartArtData SmartArtData::inserted(const SmartArtLayoutInfo& layout) {
    SmartArtData d;
    d.layout = layout.id;
    // A new graphic starts with the layout's startingNodes empty texts, e.g. 5 for the basic list.
    for (int i = 0; i < layout.startingNodes; ++i) d.nodes.append(QString());
    return d;
}

const SmartArtLayoutInfo& SmartArtData::layoutInfo() const {
    const SmartArtLayoutInfo* info = smartArtLayout(layout);
    // Data whose layout id matches no table entry is treated as the radial cycle, so layoutInfo
    // always returns a layout.
    return info ? *info : *smartArtLayout(kRadialCycle);
}

std::vector<int> SmartArtData::groupItems() const {
    std::vector<int> items;
    const int n = int(nodes.size());
    // Connectors (-1) are interleaved with node indexes according to the layout's shape; a list
    // has none.
    switch (layoutInfo().shape) {
    case SmartArtShape::Radial:
        for (int i = 0; i < n; ++i) {
            // Radial with 3 nodes gives [0,-1,1,-1,2]: each outer node is preceded by the arc
            // joining it.
            if (i > 0) items.push_back(-1);  // the arc joining the node to the cycle
            items.push_back(i);
        }
        break;
    case SmartArtShape::Cycle:
        for (int i = 0; i < n; ++i) {
            items.push_back(i);
            // A cycle with one node has no arrow, giving just [0]; with two it gives [0,-1,1,-1].
            if (n > 1) items.push_back(-1);  // the arrow to the next node
        }
        break;
    case SmartArtShape::Process:
        for (int i = 0; i < n; ++i) {
            if (i > 0) items.push_back(-1);
            items.push_back(i);
        }
        break;
    case SmartArtShape::List:
        for (int i = 0; i < n; ++i) items.push_back(i);
        break;
    }
    return items;
}

QJsonObject SmartArtData::toJson() const {
    return {{QStringLiteral("layout"), layout}, {QStringLiteral("nodes"), QJsonArray::fromStringList(nodes)}};
}

SmartArtData SmartArtData::fromJson(const QJsonObject& o) {
    SmartArtData d;
    // A missing or unknown layout falls back to the radial cycle, so data always loads.
    d.layout = o.value(QStringLiteral("layout")).toString(kRadialCycle);
    if (!smartArtLayout(d.layout)) d.layout = kRadialCycle;
    for (const QJsonValue& v : o.value(QStringLiteral("nodes")).toArray())
        if (d.nodes.size() < kMostNodes) d.nodes.append(v.toString());
    return d;
}

SmartArtData smartArtFromText(const QStringList& options) {
    const SmartArtLayoutInfo* layout = smartArtLayout(kRadialCycle);
    QStringList nodes;
    bool nodesGiven = false;
    for (const QString& o : options) {
        // Splits at the first '=', so a value may itself contain '='. A key repeated later
        // overrides the earlier one.
        const QString key = o.section(u'=', 0, 0), value = o.section(u'=', 1);
        if (key == QLatin1String("layout")) {
            layout = smartArtLayout(value);
            if (!layout) throw std::runtime_error(QStringLiteral("smartart: no layout '%1'").arg(value).toStdString());
        } else if (key == QLatin1String("nodes")) {
            // "nodes=a;b;;c" gives four nodes, the third empty; "nodes=" gives one empty node.
            nodes = value.split(u';');
            nodesGiven = true;
            if (nodes.size() > kMostNodes) throw std::runtime_error("smartart: too many nodes");
        } else {
            throw std::runtime_error(QStringLiteral("smartart: '%1' is not layout= or nodes=").arg(o).toStdString());
        }
    }
    SmartArtData d = SmartArtData::inserted(*layout);
    // Given nodes replace the layout's starting nodes whatever the order of the options, and the
    // layout's startingNodes only applies when nodes= is absent.
    if (nodesGiven) d.nodes = nodes;
    return d;
}

Variant makeSmartArt(const SessionPtr& session, EmbeddedSlot slot) {
    return automation::make<SmartArtObject>(ArtPart{{session, std::move(slot)}});
}

Variant makeSmartArtGroupItems(const SessionPtr& session, EmbeddedSlot slot) {
    return automation::make<GroupItems>(ArtPart{{session, std::move(slot)}});
}

Variant makeSmartArtLayouts(const SessionPtr& session) { return automation::make<LayoutList>(session); }

void drawSmartArt(QPainter& painter, const QRectF& box, const SmartArtData& data) {
    painter.save();
    // The save/restore pair keeps the clip, pen, brush and font set here from reaching the
    // caller's painter.
    painter.setClipRect(box);
    const QColor fill(79, 129, 189), line(255, 255, 255), connector(167, 191, 222);
    QFont font = painter.font();
    const int n = int(data.nodes.size());
    const auto node = [&](const QRectF& r, int i, bool round) {
        painter.setPen(QPen(line, 1));
        painter.setBrush(fill);
        if (round) painter.drawEllipse(r);
        else painter.drawRoundedRect(r, 4, 4);
        painter.setPen(Qt::white);
        // Text size follows the shape: a box 40 high gets 8 points, and anything under 25 high
        // stays at 5.
        font.setPointSizeF(std::max(5.0, r.height() / 5));
        painter.setFont(font);
        painter.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, data.nodes[i]);
    };
    switch (data.layoutInfo().shape) {
    case SmartArtShape::Radial:
    case SmartArtShape::Cycle: {
        const bool radial = data.layoutInfo().shape == SmartArtShape::Radial;
        const QPointF centre = box.center();
        // For a 300 x 200 box, radius = 200 * 0.34 = 68.
        const double radius = std::min(box.width(), box.height()) * 0.34;
        const int around = radial ? n - 1 : n;
        // With 5 nodes around, the spacing bound is 2π·68/5·0.7 ≈ 59.8, so size = min(52, 59.8) =
        // 52. With none around (a radial graphic of one node) the size is just the radius.
        const double size = std::min(box.height() * 0.26, around > 0 ? 2 * M_PI * radius / around * 0.7 : radius);
        painter.setPen(QPen(connector, std::max(2.0, size / 8)));
        painter.setBrush(Qt::NoBrush);
        if (around > 0) painter.drawEllipse(centre, radius, radius);
        for (int k = 0; k < around; ++k) {
            // Nodes start at the top (-π/2) and, since y grows downward, go clockwise evenly
            // around the circle.
            const double angle = -M_PI / 2 + 2 * M_PI * k / around;
            const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
            node(QRectF(at.x() - size / 2, at.y() - size / 2, size, size), radial ? k + 1 : k, true);
        }
        // A radial graphic's first node is drawn last, in the centre at 1.5 times the size, over
        // the circle.
        if (radial && n > 0) {
            const double big = size * 1.5;
            node(QRectF(centre.x() - big / 2, centre.y() - big / 2, big, big), 0, true);
        }
        break;
    }
    case SmartArtShape::Process:
    case SmartArtShape::List: {
        const bool arrows = data.layoutInfo().shape == SmartArtShape::Process;
        const double gap = box.width() * 0.04;
        // For a 400-wide box with 3 nodes, gap = 16 and width = (400 - 64) / 3 = 112, and the
        // height is min(0.6 of the box height, 78.4).
        const double width = n > 0 ? (box.width() - gap * (n + 1)) / n : 0;
        const double height = std::min(box.height() * 0.6, width * 0.7);
        for (int i = 0; i < n; ++i) {
            const QRectF r(box.left() + gap + i * (width + gap), box.center().y() - height / 2, width, height);
            node(r, i, false);
            if (arrows && i + 1 < n) {
                painter.setPen(QPen(connector, 2));
                // The arrow line fills the gap between two boxes, kept 2 points clear of each of
                // them.
                painter.drawLine(QPointF(r.right() + 2, r.center().y()), QPointF(r.right() + gap - 2, r.center().y()));
            }
        }
        break;
    }
    }
    painter.restore();
}

}  // namespace word

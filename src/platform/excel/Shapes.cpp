/*
 * Implements the drawing objects of a worksheet for the automation layer: Shape, ShapeRange, the
 * drawing selection and the Shapes collection, plus the geometry helpers in excel::drawing. The
 * objects themselves live as ShapeData trees in the sheet's drawing layer. An automation object
 * carries only a sheet and a list of ids (ShapeTargets) and resolves them again through targets()
 * on each call, so an object deleted in the meantime is refused instead of touched. Shape and
 * ShapeRange build their member tables from the same two templates, while the drawing selection
 * forwards its members to a ShapeRange over its ids. Structural edits (delete, group, ungroup,
 * z-order) rearrange sibling vectors and then repair connector ends, hyperlinks and the selection.
 */
#include "platform/excel/Shapes.h"
#include "platform/excel/ShapeParts.h"

#include "platform/excel/Application.h"
#include "platform/excel/Charts.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/Range.h"
#include "platform/excel/ValueList.h"
#include "platform/excel/Workbook.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

namespace excel {

using automation::MemberTable;
using namespace drawing;

// Raises kInvalidArgument with the given text; the drawing code uses it for argument and kind
// refusals, and plain refuse() for objects that are gone or files not found.
void refuseDrawing(const QString& description) { vb::raise(kInvalidArgument, description); }

namespace drawing {

// Connectors get a name built from their line shape and arrowheads, e.g. an elbow connector with
// an end arrowhead gives "Elbow Arrow Connector" and a plain straight one "Straight Connector";
// auto shapes take the stem of their autoShapeType.
QString kindStem(const ShapeData& s) {
    switch (s.kind) {
    case ShapeKind::Picture: return QStringLiteral("Picture");
    case ShapeKind::Group: return QStringLiteral("Group");
    case ShapeKind::Chart: return QStringLiteral("Chart");
    case ShapeKind::Connector: {
        // A connector drawn with an arrowhead is an arrow connector.
        const bool arrow = s.beginArrowhead != mso::ArrowheadNone || s.endArrowhead != mso::ArrowheadNone;
        // Any connectorType other than elbow or curve is named as straight.
        const char* shape = s.connectorType == mso::ConnectorElbow   ? "Elbow"
                            : s.connectorType == mso::ConnectorCurve ? "Curved"
                                                                     : "Straight";
        return QStringLiteral("%1 %2Connector").arg(QLatin1String(shape), arrow ? QStringLiteral("Arrow ") : QString());
    }
    // Auto shapes leave the switch and are named by autoShapeStem after it.
    case ShapeKind::AutoShape: break;
    }
    return autoShapeStem(s.autoShapeType);
}

// Connectors and auto shapes both report the AutoShape type; only pictures depend on a flag,
// linked or embedded.
int shapeType(const ShapeData& s) {
    switch (s.kind) {
    case ShapeKind::Picture: return s.linked ? mso::LinkedPicture : mso::Picture;
    case ShapeKind::Group: return mso::Group;
    case ShapeKind::Chart: return mso::ChartShape;
    case ShapeKind::Connector:
    case ShapeKind::AutoShape: break;
    }
    return mso::AutoShape;
}

// Gives booleans as mso True/False values, so common() can compare them and report Mixed when
// objects differ.
Variant triState(bool b) { return Variant(b ? mso::True : mso::False); }

bool truthy(const Variant& v) { return vb::toBool(v); }

// ---- geometry -------------------------------------------------------------

// Moves an object by an offset (a group moves its members; a connector its free ends).
void moveShape(ShapeData& s, double dx, double dy) {
    // Groups have no position of their own here: only their members move, recursively. Connectors
    // shift the stored x and y of both ends; every other kind shifts left and top.
    switch (s.kind) {
    case ShapeKind::Group:
        for (auto& c : s.children) moveShape(c, dx, dy);
        return;
    case ShapeKind::Connector:
        s.begin.x += dx;
        s.begin.y += dy;
        s.end.x += dx;
        s.end.y += dy;
        return;
    default:
        s.left += dx;
        s.top += dy;
    }
}

// Maps an object from one box onto another (resizing a group resizes its members).
void mapShape(ShapeData& s, const QRectF& from, const QRectF& to) {
    // Linear map from one box to another. A source box of zero width or height keeps a scale of 1,
    // avoiding a division by zero; e.g. from left 10 width 100 to left 20 width 50, x = 60 maps to
    // 20 + 50 * 0.5 = 45.
    auto mx = [&](double x) { return to.left() + (x - from.left()) * (from.width() > 0 ? to.width() / from.width() : 1.0); };
    auto my = [&](double y) { return to.top() + (y - from.top()) * (from.height() > 0 ? to.height() / from.height() : 1.0); };
    switch (s.kind) {
    case ShapeKind::Group:
        for (auto& c : s.children) mapShape(c, from, to);
        return;
    case ShapeKind::Connector:
        s.begin.x = mx(s.begin.x);
        s.begin.y = my(s.begin.y);
        s.end.x = mx(s.end.x);
        s.end.y = my(s.end.y);
        return;
    default: {
        // Both corners are mapped and the size is taken as their difference, clamped to zero so a
        // negative result never becomes a negative size.
        const double l = mx(s.left), t = my(s.top), r = mx(s.left + s.width), b = my(s.top + s.height);
        s.left = l;
        s.top = t;
        s.width = std::max(0.0, r - l);
        s.height = std::max(0.0, b - t);
    }
    }
}

// Gives an object a new size; `anchor` keeps the left/top (0), the middle
// (1) or the right/bottom (2) in place.
void setSize(DrawingLayer& layer, ShapeData& s, double w, double h, int anchor) {
    // Negative sizes are refused before anything is changed.
    if (w < 0 || h < 0) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    // The current box comes from shapeBounds, so groups and connectors use their computed extent
    // rather than their own left/top fields.
    const QRectF b = shapeBounds(layer, s);
    // Anchor 1 centres the new size on the old one, anchor 2 keeps the far edge: with start 100,
    // old size 50 and new size 30, anchor 1 gives 110 and anchor 2 gives 120. Any other value
    // keeps the start.
    auto place = [&](double start, double oldSize, double newSize) {
        if (anchor == 1) return start + (oldSize - newSize) / 2;
        if (anchor == 2) return start + oldSize - newSize;
        return start;
    };
    const QRectF to(place(b.left(), b.width(), w), place(b.top(), b.height(), h), w, h);
    // Groups and connectors are stretched from the old box to the new one, so members and end
    // points keep their relative places.
    if (s.kind == ShapeKind::Group || s.kind == ShapeKind::Connector) {
        mapShape(s, b, to);
        return;
    }
    // A plain object takes the new numbers as they are.
    s.left = to.left();
    s.top = to.top();
    s.width = w;
    s.height = h;
}

// Sets an object's width or height; a locked aspect ratio changes the
// other side in proportion.
void resizeShape(DrawingLayer& layer, ShapeData& s, double size, bool width, int anchor) {
    // With a locked aspect ratio the other side follows in proportion: a 100 x 50 object set to
    // width 200 becomes 200 x 100. A zero side skips the proportion to avoid dividing by zero.
    if (size < 0) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    const QRectF b = shapeBounds(layer, s);
    double w = b.width(), h = b.height();
    if (width) {
        if (s.lockAspectRatio && w > 0) h = h * size / w;
        w = size;
    } else {
        if (s.lockAspectRatio && h > 0) w = w * size / h;
        h = size;
    }
    setSize(layer, s, w, h, anchor);
}

// The objects a format applies to: a group's members stand for the group.
void collectLeaves(DrawingLayer& layer, ShapeData* s, std::vector<ShapeData*>& out) {
    // Non-groups stand for themselves; groups are descended recursively, so nested groups are
    // flattened to their leaf objects and an empty group adds nothing.
    if (s->kind != ShapeKind::Group) {
        out.push_back(s);
        return;
    }
    for (auto& c : s->children) collectLeaves(layer, &c, out);
}

// One value read over several objects: the common value, or `mixed`.
Variant common(const std::vector<ShapeData*>& list, const std::function<Variant(ShapeData&)>& read, const Variant& mixed) {
    // An empty list yields `mixed`. Otherwise each value is compared with the first through
    // vb::sameValue, and the first difference ends the scan.
    if (list.empty()) return mixed;
    Variant first = read(*list.front());
    for (std::size_t i = 1; i < list.size(); ++i)
        if (!vb::sameValue(first, read(*list[i]))) return mixed;
    return first;
}

}  // namespace drawing

// ---------------------------------------------------------------------------
// Targets

DrawingLayer& ShapeTargets::layer() const { return sheet->drawing; }

// Resolves ids in order through the sheet's drawing layer; if any id is no longer found the whole
// call is refused, so members never work on a partial set. A repeated id yields the same pointer
// twice.
std::vector<ShapeData*> ShapeTargets::targets() const {
    std::vector<ShapeData*> out;
    for (int id : ids) {
        ShapeData* s = sheet->drawing.find(id);
        if (!s) refuse(QStringLiteral("El objeto se ha eliminado."));
        out.push_back(s);
    }
    return out;
}

// Needs exactly one target; targets() runs first, so a deleted object is reported as gone before
// the count check.
ShapeData& ShapeTargets::single() const {
    auto list = targets();
    if (list.size() != 1) refuseDrawing(QStringLiteral("Este miembro solo se puede usar con una sola forma."));
    return *list.front();
}

// Wraps one object id as a new Shape automation object.
Variant shapeObject(const SessionPtr& session, const std::shared_ptr<Worksheet>& sheet, int id) {
    return automation::make<Shape>(session, ShapeTargets{sheet, {id}});
}

// Shape and ShapeRange are ShapeTargets themselves and are copied as such; a drawing selection
// builds its targets, refusing when its sheet is gone. Any other value gives nullopt.
std::optional<ShapeTargets> shapeTargetsOf(const Variant& v) {
    if (auto* s = automation::as<Shape>(v)) return static_cast<const ShapeTargets&>(*s);
    if (auto* r = automation::as<ShapeRange>(v)) return static_cast<const ShapeTargets&>(*r);
    if (auto* d = automation::as<DrawingSelection>(v)) return d->targets();
    return std::nullopt;
}

// The selection holds its sheet weakly, so a closed sheet is refused here instead of kept alive.
ShapeTargets DrawingSelection::targets() const {
    auto sheet = sheet_.lock();
    if (!sheet) refuse(QStringLiteral("El objeto se ha eliminado."));
    return ShapeTargets{sheet, ids};
}

namespace {

// Clears the drawing selection when it holds an object that is gone.
void dropFromSelection(Worksheet& ws) {
    // If any selected id is no longer found, the whole selection is cleared, not only that id.
    auto* sel = automation::as<DrawingSelection>(ws.selectedObject);
    if (!sel) return;
    for (int id : sel->ids)
        if (!ws.drawing.find(id)) {
            ws.selectedObject = Variant();
            return;
        }
}

// Selection is refused unless the sheet belongs to the active workbook and is its active sheet.
void selectShapes(Worksheet& ws, std::vector<int> ids, bool replace) {
    Application& app = ws.app();
    if (!ws.book || app.activeWorkbook() != ws.book || ws.book->activeSheet() != &ws)
        refuse(QStringLiteral("Error en el método Select de la clase Shape."));
    // Without replace, the ids join an existing drawing selection in its order and duplicates are
    // skipped: {3, 5} plus {5, 7} gives {3, 5, 7}. A selection of any other kind is replaced.
    if (!replace)
        if (auto* sel = automation::as<DrawingSelection>(ws.selectedObject)) {
            std::vector<int> merged = sel->ids;
            for (int id : ids)
                if (std::find(merged.begin(), merged.end(), id) == merged.end()) merged.push_back(id);
            ids = merged;
        }
    ws.selectedObject = automation::make<DrawingSelection>(ws.session(), ws.shared(), std::move(ids));
    app.changed();
}

// Frees the ends of connectors joined to an object that goes away.
void freeConnections(Worksheet& ws, ShapeData& gone) {
    // Collects the ids of the object and of everything nested in it, so connectors joined to a
    // member of a deleted group are freed too.
    std::vector<int> ids;
    walk(gone.children, [&](ShapeData& s) {
        ids.push_back(s.id);
        return false;
    });
    ids.push_back(gone.id);
    walk(ws.drawing.shapes, [&](ShapeData& s) {
        if (s.kind != ShapeKind::Connector) return false;
        // The end points are computed before either end is changed, so each freed end stays at the
        // point where it was drawn.
        const auto [a, b] = connectorPoints(ws.drawing, s);
        if (std::find(ids.begin(), ids.end(), s.begin.shape) != ids.end()) s.begin = {0, 0, a.x(), a.y()};
        if (std::find(ids.begin(), ids.end(), s.end.shape) != ids.end()) s.end = {0, 0, b.x(), b.y()};
        return false;
    });
}

}  // namespace

// An unknown id is ignored. Connections are freed first, while the object still exists and its
// points can still be computed; then hyperlinks of the object and its members are removed before
// it leaves its sibling list.
void deleteShape(Worksheet& ws, int id) {
    ShapeData* s = ws.drawing.find(id);
    if (!s) return;
    freeConnections(ws, *s);
    walk(s->children, [&](ShapeData& c) {
        removeShapeHyperlink(ws, c.id);
        return false;
    });
    removeShapeHyperlink(ws, id);
    // The parent group is looked up before the erase; erasing from the group's children does not
    // move the group itself.
    ShapeData* group = ws.drawing.groupOf(id);
    auto& siblings = ws.drawing.siblingsOf(id);
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](const ShapeData& x) { return x.id == id; }), siblings.end());
    // Only a group left with exactly one member is dissolved.
    if (group && group->children.size() == 1) {
        // A group of one is no group: its member takes its place.
        const int groupId = group->id;
        // The member is moved out before the group's slot is overwritten, since the group owns it.
        ShapeData member = std::move(group->children.front());
        auto& outer = ws.drawing.siblingsOf(groupId);
        for (auto& x : outer)
            if (x.id == groupId) {
                removeShapeHyperlink(ws, groupId);
                x = std::move(member);
                break;
            }
    }
    // Runs last, so a selection naming the deleted object is cleared.
    dropFromSelection(ws);
}

namespace {

// Groups top-level objects into one group at the place of the front-most of them.
int groupShapes(Worksheet& ws, const std::vector<int>& ids) {
    // Needs at least two ids, each existing and at the top level, never already inside a group.
    auto& top = ws.drawing.shapes;
    if (ids.size() < 2) refuseDrawing(QStringLiteral("Para agrupar se necesitan al menos dos formas."));
    for (int id : ids)
        if (ws.drawing.groupOf(id) || !ws.drawing.find(id))
            refuseDrawing(QStringLiteral("Solo se pueden agrupar formas que no pertenezcan a un grupo."));
    ShapeData group;
    group.kind = ShapeKind::Group;
    group.autoShapeType = mso::Mixed;
    group.id = ws.drawing.newId(QStringLiteral("Group"));
    // `at` ends up at the last listed object in the top-level order, which is the front-most of
    // them.
    std::size_t at = 0;
    for (std::size_t i = 0; i < top.size(); ++i)
        if (std::find(ids.begin(), ids.end(), top[i].id) != ids.end()) at = i;
    std::vector<ShapeData> rest;
    std::size_t insertAt = 0;
    // Members go into the group in their current z-order, not in the order of ids. insertAt counts
    // the other objects behind `at`: for [A, B, C, D] grouping {A, C}, at = 2, rest = [B, D] and
    // insertAt = 1, giving [B, Group(A, C), D].
    for (std::size_t i = 0; i < top.size(); ++i) {
        if (std::find(ids.begin(), ids.end(), top[i].id) != ids.end()) group.children.push_back(std::move(top[i]));
        else {
            rest.push_back(std::move(top[i]));
            if (i < at) insertAt = rest.size();
        }
    }
    const int groupId = group.id;
    rest.insert(rest.begin() + std::ptrdiff_t(insertAt), std::move(group));
    top = std::move(rest);
    // A selection of the members becomes the group.
    if (auto* sel = automation::as<DrawingSelection>(ws.selectedObject)) {
        bool member = false;
        for (int id : sel->ids) member = member || std::find(ids.begin(), ids.end(), id) != ids.end();
        if (member) ws.selectedObject = automation::make<DrawingSelection>(ws.session(), ws.shared(), std::vector<int>{groupId});
    }
    return groupId;
}

// Refused unless the id is a group. Its members take its place in its sibling list, in their own
// order and without any change of position; their ids are returned.
std::vector<int> ungroupShape(Worksheet& ws, int id) {
    ShapeData* g = ws.drawing.find(id);
    if (!g || g->kind != ShapeKind::Group) refuseDrawing(QStringLiteral("Este miembro solo se puede usar con un grupo."));
    auto& siblings = ws.drawing.siblingsOf(id);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const ShapeData& s) { return s.id == id; });
    std::vector<ShapeData> members = std::move(it->children);
    std::vector<int> ids;
    for (const auto& m : members) ids.push_back(m.id);
    removeShapeHyperlink(ws, id);
    // The position is taken before the erase, which invalidates the iterator.
    const auto at = it - siblings.begin();
    siblings.erase(it);
    siblings.insert(siblings.begin() + at, std::make_move_iterator(members.begin()), std::make_move_iterator(members.end()));
    dropFromSelection(ws);
    return ids;
}

// ---- members shared by Shape, ShapeRange and the drawing selection ----

// Left, Top, Width, Height, Name and Delete.
template <class T>
void addPlacementMembers(MemberTable<T>& t) {
    // `which` picks left (0), top (1), width (2) or height (3) of each target's bounds. Reading
    // goes through common(), so objects that differ give Mixed.
    auto edge = [&t](const char* name, int which) {
        t.prop(QString::fromLatin1(name),
               [which](T& x, const Args&) {
                   return common(x.targets(), [&](ShapeData& s) {
                       const QRectF b = shapeBounds(x.layer(), s);
                       return Variant(which == 0 ? b.left() : which == 1 ? b.top() : which == 2 ? b.width() : b.height());
                   });
               },
               [which](T& x, const Args&, const Variant& v) {
                   // Left and Top move each object by its distance from the value, e.g. left 50
                   // set to 80 moves it by 30; Width and Height go through resizeShape with anchor
                   // 0, so a locked ratio changes the other side too.
                   const double value = vb::toDouble(v);
                   for (ShapeData* s : x.targets()) {
                       const QRectF b = shapeBounds(x.layer(), *s);
                       if (which == 0) moveShape(*s, value - b.left(), 0);
                       else if (which == 1) moveShape(*s, 0, value - b.top());
                       else resizeShape(x.layer(), *s, value, which == 2);
                   }
               });
    };
    edge("Left", 0);
    edge("Top", 1);
    edge("Width", 2);
    edge("Height", 3);
    // Name works on a single object. A blank or all-space name is refused; the name is stored as
    // given, untrimmed, and reported to the layer through noteName.
    t.prop(QStringLiteral("Name"), [](T& x, const Args&) { return Variant(shapeName(x.single())); },
           [](T& x, const Args&, const Variant& v) {
               const QString name = vb::toText(v);
               if (name.trimmed().isEmpty()) refuseDrawing(QStringLiteral("El nombre no es válido."));
               x.single().name = name;
               x.layer().noteName(name);
           });
    t.change(QStringLiteral("Delete"), [](T& x, const Args&) {
        // Resolves every id first, so a deletion never starts unless all objects still exist.
        for (ShapeData* s : x.targets()) (void)s;  // every object must still be there
        for (int id : x.ids) deleteShape(*x.sheet, id);
        return Variant();
    });
}

// ScaleHeight/ScaleWidth(Factor, RelativeToOriginalSize, Scale).
template <class T>
Variant scale(T& x, const Args& a, bool height) {
    // Factor is required; RelativeToOriginalSize defaults to false and the Scale anchor to 0,
    // which must lie within 0 to 2. Relative to the original size only pictures are accepted.
    const double factor = vb::toDouble(a.at(0, QStringLiteral("Factor")));
    const bool original = a.has(1, QStringLiteral("RelativeToOriginalSize")) && truthy(a.at(1, QStringLiteral("RelativeToOriginalSize")));
    const int anchor = a.has(2, QStringLiteral("Scale")) ? vb::toLong(a.at(2, QStringLiteral("Scale"))) : 0;
    if (factor < 0 || anchor < 0 || anchor > 2) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    for (ShapeData* s : x.targets()) {
        if (original && s->kind != ShapeKind::Picture)
            refuseDrawing(QStringLiteral("Este miembro solo se puede usar con una imagen o un objeto OLE."));
        const QRectF b = shapeBounds(x.layer(), *s);
        // A locked picture scaled from its original size gets both sides from the original: 200 x
        // 100 with factor 0.5 becomes 100 x 50. resizeShape would derive the other side from the
        // current proportions instead.
        if (original && s->lockAspectRatio) {
            // A locked picture keeps its original proportions: both sides take the factor.
            setSize(x.layer(), *s, s->originalWidth * factor, s->originalHeight * factor, anchor);
        } else if (height) {
            resizeShape(x.layer(), *s, (original ? s->originalHeight : b.height()) * factor, false, anchor);
        } else {
            resizeShape(x.layer(), *s, (original ? s->originalWidth : b.width()) * factor, true, anchor);
        }
    }
    return Variant();
}

// The row and column under the point, given as a one-cell range.
Variant cellUnder(Worksheet& ws, double x, double y) {
    return ws.range(Area::cell(rowAt(ws, y), columnAt(ws, x)));
}

// Type, kind and format members, z-order, grouping and selection, shared by Shape and ShapeRange.
template <class T>
void addShapeFormatMembers(MemberTable<T>& t) {
    // ID is readable for a single object only.
    t.prop(QStringLiteral("ID"), [](T& x, const Args&) { return Variant(x.single().id); });
    t.prop(QStringLiteral("Type"), [](T& x, const Args&) { return common(x.targets(), [](ShapeData& s) { return Variant(shapeType(s)); }); });
    t.prop(QStringLiteral("AutoShapeType"),
           [](T& x, const Args&) {
               // Objects other than auto shapes read as Mixed. The setter checks the range and
               // then the kind of every target before changing any, so a refusal leaves all of
               // them unchanged.
               return common(x.targets(), [](ShapeData& s) { return Variant(s.kind == ShapeKind::AutoShape ? s.autoShapeType : mso::Mixed); });
           },
           [](T& x, const Args&, const Variant& v) {
               const int type = vb::toLong(v);
               if (type < 1 || type > mso::ShapeLast) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
               for (ShapeData* s : x.targets())
                   if (s->kind != ShapeKind::AutoShape) refuseDrawing(QStringLiteral("Este miembro solo se puede usar con una autoforma."));
               for (ShapeData* s : x.targets()) s->autoShapeType = type;
           });
    // Connector and HasChart read as tri-state values, Mixed over a range of differing kinds.
    t.prop(QStringLiteral("Connector"), [](T& x, const Args&) { return common(x.targets(), [](ShapeData& s) { return triState(s.kind == ShapeKind::Connector); }); });
    t.prop(QStringLiteral("HasChart"), [](T& x, const Args&) { return common(x.targets(), [](ShapeData& s) { return triState(s.kind == ShapeKind::Chart); }); });
    t.prop(QStringLiteral("LockAspectRatio"), [](T& x, const Args&) { return common(x.targets(), [](ShapeData& s) { return triState(s.lockAspectRatio); }); },
           [](T& x, const Args&, const Variant& v) {
               for (ShapeData* s : x.targets()) s->lockAspectRatio = truthy(v);
           });
    t.prop(QStringLiteral("Visible"), [](T& x, const Args&) { return common(x.targets(), [](ShapeData& s) { return triState(s.visible); }); },
           [](T& x, const Args&, const Variant& v) {
               for (ShapeData* s : x.targets()) s->visible = truthy(v);
           });
    t.change(QStringLiteral("ScaleHeight"), [](T& x, const Args& a) { return scale(x, a, true); });
    t.change(QStringLiteral("ScaleWidth"), [](T& x, const Args& a) { return scale(x, a, false); });
    // targets() only refuses deleted objects here; the format object gets a copy of the targets
    // and resolves them again on each use.
    t.prop(QStringLiteral("ThreeD"), [](T& x, const Args&) {
        x.targets();
        return automation::make<ThreeDFormat>(x.session(), static_cast<const ShapeTargets&>(x));
    });
    t.prop(QStringLiteral("Line"), [](T& x, const Args&) {
        x.targets();
        return automation::make<LineFormat>(x.session(), static_cast<const ShapeTargets&>(x));
    });
    // connectorOf refuses unless the targets are one connector, before the format object is made.
    t.prop(QStringLiteral("ConnectorFormat"), [](T& x, const Args&) {
        connectorOf(x);
        return automation::make<ConnectorFormat>(x.session(), static_cast<const ShapeTargets&>(x));
    });
    // textShapeOf refuses unless the targets are one shape with text, before the format object is
    // made.
    t.prop(QStringLiteral("TextFrame2"), [](T& x, const Args&) {
        textShapeOf(x);
        return automation::make<TextFrame2>(x.session(), static_cast<const ShapeTargets&>(x));
    });
    // Refused without a message when the object has no hyperlink.
    t.prop(QStringLiteral("Hyperlink"), [](T& x, const Args&) {
        HyperlinkData* link = shapeHyperlink(*x.sheet, x.single().id);
        if (!link) refuse();
        return hyperlinkObject(x.session(), x.sheet, *link);
    });
    // Refused unless the single object is a chart; the chart object is tied to the sheet and the
    // shape id.
    t.prop(QStringLiteral("Chart"), [](T& x, const Args&) {
        ShapeData& s = x.single();
        if (s.kind != ShapeKind::Chart) refuseDrawing(QStringLiteral("Este objeto no contiene un gráfico."));
        return automation::make<EmbeddedChart>(x.session(), x.sheet, s.id);
    });
    // A Shapes collection over the group's members; with an argument, the member it names.
    t.method(QStringLiteral("GroupItems"), [](T& x, const Args& a) {
        ShapeData& s = x.single();
        if (s.kind != ShapeKind::Group) refuseDrawing(QStringLiteral("Este miembro solo se puede usar con un grupo."));
        Variant all = automation::make<Shapes>(x.session(), x.sheet, s.id);
        return a.empty() ? all : all.get(QStringLiteral("Item"), a.at(0));
    });
    // Each id must be a group; the members of all of them are returned together as one ShapeRange,
    // in the order of ids.
    t.change(QStringLiteral("Ungroup"), [](T& x, const Args&) {
        std::vector<int> members;
        for (int id : x.ids) {
            const auto m = ungroupShape(*x.sheet, id);
            members.insert(members.end(), m.begin(), m.end());
        }
        return automation::make<ShapeRange>(x.session(), ShapeTargets{x.sheet, members});
    });
    // Higher positions in the sibling list are further in front. The object is taken out, a new
    // index among the rest is chosen and it is put back: for [A, B, C], bringing A forward gives i
    // = 1 in [B, C], so [B, A, C].
    t.change(QStringLiteral("ZOrder"), [](T& x, const Args& a) {
        const int command = vb::toLong(a.at(0, QStringLiteral("ZOrderCmd")));
        const int id = x.single().id;
        auto& list = x.layer().siblingsOf(id);
        auto it = std::find_if(list.begin(), list.end(), [&](const ShapeData& s) { return s.id == id; });
        std::size_t i = std::size_t(it - list.begin());
        ShapeData moved = std::move(*it);
        list.erase(it);
        switch (command) {
        case 0: i = list.size(); break;                     // bring to front
        case 1: i = 0; break;                               // send to back
        case 2: i = std::min(list.size(), i + 1); break;    // bring forward
        case 3: i = i > 0 ? i - 1 : 0; break;               // send backward
        // An unknown command first puts the object back at its old index, so the list is unchanged
        // when the refusal is raised.
        default:
            list.insert(list.begin() + std::ptrdiff_t(i), std::move(moved));
            refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
        }
        list.insert(list.begin() + std::ptrdiff_t(i), std::move(moved));
        return Variant();
    });
    // 1-based position within the object's own sibling list, not across the whole sheet; 0 if it
    // is not found.
    t.prop(QStringLiteral("ZOrderPosition"), [](T& x, const Args&) {
        const int id = x.single().id;
        const auto& list = x.layer().siblingsOf(id);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].id == id) return Variant(int(i) + 1);
        return Variant(0);
    });
    // Replace defaults to true; false adds the objects to the current drawing selection.
    t.method(QStringLiteral("Select"), [](T& x, const Args& a) {
        x.targets();
        selectShapes(*x.sheet, x.ids, !a.has(0, QStringLiteral("Replace")) || truthy(a.at(0, QStringLiteral("Replace"))));
        return Variant();
    });
    // The cell under the top-left corner of the object's bounds.
    t.prop(QStringLiteral("TopLeftCell"), [](T& x, const Args&) {
        const QRectF b = shapeBounds(x.layer(), x.single());
        return cellUnder(*x.sheet, b.left(), b.top());
    });
    // The cell under the bottom-right corner of the object's bounds.
    t.prop(QStringLiteral("BottomRightCell"), [](T& x, const Args&) {
        const QRectF b = shapeBounds(x.layer(), x.single());
        return cellUnder(*x.sheet, b.right(), b.bottom());
    });
    t.prop(QStringLiteral("Parent"), [](T& x, const Args&) { return x.sheet->self(); });
    t.prop(QStringLiteral("Application"), [](T& x, const Args&) { return x.app().self(); });
}

// Item numbers of a list by 1-based index or by name.
std::vector<int> resolveItems(std::vector<ShapeData>& list, const std::vector<Variant>& keys) {
    std::vector<int> ids;
    for (const Variant& key : keys) {
        int id = 0;
        if (key.isString()) {
            for (const auto& s : list)
                if (shapeName(s).compare(key.string(), Qt::CaseInsensitive) == 0) {
                    id = s.id;
                    break;
                }
        } else if (key.isNumeric()) {
            const int i = vb::toLong(key);
            if (i >= 1 && i <= int(list.size())) id = list[std::size_t(i - 1)].id;
        } else {
            vb::raise(vb::kTypeMismatch);
        }
        if (!id) refuseDrawing(QStringLiteral("El índice de la colección especificada está fuera de los límites."));
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shape, ShapeRange, the drawing selection

Workbook* Shape::owningWorkbook() {
    return sheet->book;
}

// The table is built once, on first use, and kept in a static local.
const MemberTable<Shape>& Shape::members() {
    static const MemberTable<Shape> table = [] {
        MemberTable<Shape> t(QStringLiteral("Shape"));
        addPlacementMembers(t);
        addShapeFormatMembers(t);
        return t;
    }();
    return table;
}

Workbook* ShapeRange::owningWorkbook() {
    return sheet->book;
}

const MemberTable<ShapeRange>& ShapeRange::members() {
    static const MemberTable<ShapeRange> table = [] {
        MemberTable<ShapeRange> t(QStringLiteral("ShapeRange"));
        addPlacementMembers(t);
        addShapeFormatMembers(t);
        t.prop(QStringLiteral("Count"), [](ShapeRange& r, const Args&) { return Variant(int(r.ids.size())); });
        // Names and numbers refer to the range's own objects: copies of them are resolved, and
        // only the chosen id is used.
        t.method(QStringLiteral("Item"), [](ShapeRange& r, const Args& a) {
            std::vector<ShapeData> copies;
            for (ShapeData* s : r.targets()) copies.push_back(*s);
            const auto ids = resolveItems(copies, {a.at(0)});
            return shapeObject(r.session(), r.sheet, ids.front());
        });
        t.defaultMember(QStringLiteral("Item"));
        // After checking that all objects exist, they are grouped and the new group is returned as
        // a Shape.
        t.change(QStringLiteral("Group"), [](ShapeRange& r, const Args&) {
            r.targets();
            const int id = groupShapes(*r.sheet, r.ids);
            return shapeObject(r.session(), r.sheet, id);
        });
        return t;
    }();
    return table;
}

// A single selected object gives the class name of its kind, auto shapes being Oval or Rectangle;
// several objects, a closed sheet or a deleted object give DrawingObjects.
QString DrawingSelection::className() const {
    auto sheet = sheet_.lock();
    const ShapeData* s = sheet && ids.size() == 1 ? sheet->drawing.find(ids.front()) : nullptr;
    if (!s) return QStringLiteral("DrawingObjects");
    switch (s->kind) {
    case ShapeKind::Picture: return QStringLiteral("Picture");
    case ShapeKind::Group: return QStringLiteral("GroupObject");
    case ShapeKind::Chart: return QStringLiteral("ChartObject");
    case ShapeKind::Connector: return QStringLiteral("Line");
    case ShapeKind::AutoShape: break;
    }
    return s->autoShapeType == mso::ShapeOval ? QStringLiteral("Oval") : QStringLiteral("Rectangle");
}

Workbook* DrawingSelection::owningWorkbook() {
    const auto sheet = sheet_.lock();
    return sheet ? sheet->book : nullptr;
}

const MemberTable<DrawingSelection>& DrawingSelection::members() {
    static const MemberTable<DrawingSelection> table = [] {
        MemberTable<DrawingSelection> t(QStringLiteral("DrawingObjects"));
        // Builds a ShapeRange over the current ids: the first targets() call refuses a closed
        // sheet, the second any deleted object.
        auto range = [](DrawingSelection& d) {
            const ShapeTargets targets = d.targets();
            targets.targets();
            return automation::make<ShapeRange>(d.session(), targets);
        };
        t.prop(QStringLiteral("ShapeRange"), [range](DrawingSelection& d, const Args&) { return range(d); });
        // Its place, size and name are those of the selected objects.
        for (const char* name : {"Left", "Top", "Width", "Height", "Name"}) {
            const QString member = QString::fromLatin1(name);
            t.prop(member, [range, member](DrawingSelection& d, const Args&) { return range(d).get(member); },
                   [range, member](DrawingSelection& d, const Args&, const Variant& v) { range(d).put(member, v); });
        }
        // Delete and Select are invoked as methods on that range.
        for (const char* name : {"Delete", "Select"}) {
            const QString member = QString::fromLatin1(name);
            t.method(member, [range, member](DrawingSelection& d, const Args& a) {
                return vb::invoke(range(d), member, CallKind::Method, a);
            });
        }
        t.prop(QStringLiteral("Count"), [](DrawingSelection& d, const Args&) { return Variant(int(d.ids.size())); });
        t.prop(QStringLiteral("Parent"), [](DrawingSelection& d, const Args&) { return d.targets().sheet->self(); });
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// The Shapes collection (and GroupItems)

std::vector<ShapeData>& Shapes::list() const {
    // Without a group this is the sheet's top-level list; otherwise the group's members, refused
    // once the group is gone.
    if (!group_) return sheet_->drawing.shapes;
    ShapeData* g = sheet_->drawing.find(group_);
    if (!g) refuse(QStringLiteral("El objeto se ha eliminado."));
    return g->children;
}

namespace {

// A blank file name is refused as a file not found.
QString pathArgument(const Args& a) {
    const QString file = vb::toText(a.at(0, QStringLiteral("Filename")));
    if (file.trimmed().isEmpty()) refuse(QStringLiteral("No se encuentra el archivo especificado."));
    return file;
}

// Gives the fallback when the argument is absent.
double argNumber(const Args& a, std::size_t i, const QString& name, double fallback) {
    return a.has(i, name) ? vb::toDouble(a.at(i, name)) : fallback;
}

// LinkToFile defaults to false and SaveWithDocument to true; both false is refused. The file's
// bytes are read and kept in the shape even when it is linked, and its natural size becomes the
// original size.
Variant addPicture(Shapes& c, const Args& a) {
    Worksheet& ws = *c.sheet();
    const QString file = pathArgument(a);
    const bool link = a.has(1, QStringLiteral("LinkToFile")) && truthy(a.at(1, QStringLiteral("LinkToFile")));
    const bool save = !a.has(2, QStringLiteral("SaveWithDocument")) || truthy(a.at(2, QStringLiteral("SaveWithDocument")));
    if (!link && !save) refuseDrawing(QStringLiteral("Una imagen que no se vincula debe guardarse con el documento."));
    machine::Machine& m = *c.session()->machine;
    QFile f(m.realPath(file));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) refuse(QStringLiteral("No se encuentra el archivo especificado: %1").arg(file));
    const QByteArray bytes = f.readAll();
    const QSizeF natural = pictureSize(bytes);
    ShapeData s;
    s.kind = ShapeKind::Picture;
    s.autoShapeType = mso::Mixed;
    s.id = ws.drawing.newId(QStringLiteral("Picture"));
    s.image = bytes;
    s.linked = link;
    s.lockAspectRatio = true;
    s.lineVisible = false;
    s.originalWidth = natural.width();
    s.originalHeight = natural.height();
    s.left = argNumber(a, 3, QStringLiteral("Left"), 0);
    s.top = argNumber(a, 4, QStringLiteral("Top"), 0);
    // -1 (or nothing) keeps the natural size; one side given scales the other.
    double w = argNumber(a, 5, QStringLiteral("Width"), -1), h = argNumber(a, 6, QStringLiteral("Height"), -1);
    if (w < 0 && h < 0) {
        w = natural.width();
        h = natural.height();
    } else if (w < 0) {
        w = natural.width() * h / natural.height();
    } else if (h < 0) {
        h = natural.height() * w / natural.width();
    }
    s.width = w;
    s.height = h;
    const int id = s.id;
    // New objects are appended to the top-level list, which puts them in front of all others.
    ws.drawing.shapes.push_back(std::move(s));
    return shapeObject(c.session(), c.sheet(), id);
}

// Type must lie within 1 to ShapeLast; the size defaults to 72 x 72 at 0, 0 and must not be
// negative. The name stem comes from the type.
Variant addAutoShape(Shapes& c, const Args& a) {
    Worksheet& ws = *c.sheet();
    const int type = vb::toLong(a.at(0, QStringLiteral("Type")));
    if (type < 1 || type > mso::ShapeLast) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    ShapeData s;
    s.kind = ShapeKind::AutoShape;
    s.autoShapeType = type;
    s.id = ws.drawing.newId(autoShapeStem(type));
    s.left = argNumber(a, 1, QStringLiteral("Left"), 0);
    s.top = argNumber(a, 2, QStringLiteral("Top"), 0);
    s.width = argNumber(a, 3, QStringLiteral("Width"), 72);
    s.height = argNumber(a, 4, QStringLiteral("Height"), 72);
    if (s.width < 0 || s.height < 0) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    const int id = s.id;
    ws.drawing.shapes.push_back(std::move(s));
    return shapeObject(c.session(), c.sheet(), id);
}

// Both ends start free at the given coordinates, and the connector type must lie within the
// straight to curve range. The kind stem is taken after the ends and type are set, so the name
// reflects them.
Variant addConnector(Shapes& c, const Args& a) {
    Worksheet& ws = *c.sheet();
    const int type = vb::toLong(a.at(0, QStringLiteral("Type")));
    if (type < mso::ConnectorStraight || type > mso::ConnectorCurve) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    ShapeData s;
    s.kind = ShapeKind::Connector;
    s.autoShapeType = mso::Mixed;
    s.connectorType = type;
    s.begin = {0, 0, argNumber(a, 1, QStringLiteral("BeginX"), 0), argNumber(a, 2, QStringLiteral("BeginY"), 0)};
    s.end = {0, 0, argNumber(a, 3, QStringLiteral("EndX"), 0), argNumber(a, 4, QStringLiteral("EndY"), 0)};
    s.id = ws.drawing.newId(kindStem(s));
    const int id = s.id;
    ws.drawing.shapes.push_back(std::move(s));
    return shapeObject(c.session(), c.sheet(), id);
}

}  // namespace

// Adds an embedded chart to a worksheet (Shapes.AddChart, ChartObjects.Add).
int addEmbeddedChart(Worksheet& ws, double left, double top, double width, double height) {
    if (width < 0 || height < 0) refuseDrawing(QStringLiteral("El valor especificado está fuera del intervalo."));
    ShapeData s;
    s.kind = ShapeKind::Chart;
    s.autoShapeType = mso::Mixed;
    s.id = ws.drawing.newId(QStringLiteral("Chart"));
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
    s.chart = std::make_shared<ChartData>();
    const int id = s.id;
    ws.drawing.shapes.push_back(std::move(s));
    markChanged(ws.book);
    return id;
}

Workbook* Shapes::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<Shapes>& Shapes::members() {
    static const auto table = MemberTable<Shapes>(QStringLiteral("Shapes"))
        .prop(QStringLiteral("Count"), [](Shapes& c, const Args&) { return Variant(int(c.list().size())); })
        .method(QStringLiteral("Item"), [](Shapes& c, const Args& a) {
            // A name outside GroupItems searches the whole sheet, group members included; inside
            // GroupItems, names and numbers resolve only in the group's own list.
            const Variant key = a.at(0, QStringLiteral("Index"));
            auto& list = c.list();
            if (key.isString() && !c.isGroupItems()) {
                // By name, a member of a group is found as well.
                ShapeData* s = c.sheet()->drawing.findNamed(key.string());
                if (!s) refuseDrawing(QStringLiteral("No se encontró el elemento con el nombre especificado."));
                return shapeObject(c.session(), c.sheet(), s->id);
            }
            return shapeObject(c.session(), c.sheet(), resolveItems(list, {key}).front());
        })
        .defaultMember(QStringLiteral("Item"))
        .method(QStringLiteral("Range"), [](Shapes& c, const Args& a) {
            // Index may be a list of keys or a single key; every key must resolve or the call is
            // refused.
            const Variant index = a.at(0, QStringLiteral("Index"));
            std::vector<Variant> keys;
            if (auto list = listValues(index)) keys = *list;
            else keys.push_back(index);
            return automation::make<ShapeRange>(c.session(), ShapeTargets{c.sheet(), resolveItems(c.list(), keys)});
        })
        .method(QStringLiteral("SelectAll"), [](Shapes& c, const Args&) {
            std::vector<int> ids;
            for (const auto& s : c.list()) ids.push_back(s.id);
            if (ids.empty()) refuse(QStringLiteral("No hay objetos que seleccionar."));
            selectShapes(*c.sheet(), ids, true);
            return Variant();
        })
        .change(QStringLiteral("AddPicture"), [](Shapes& c, const Args& a) {
            // GroupItems collections cannot add objects.
            if (c.isGroupItems()) vb::raise(vb::kMemberNotSupported);
            return addPicture(c, a);
        })
        .change(QStringLiteral("AddShape"), [](Shapes& c, const Args& a) {
            if (c.isGroupItems()) vb::raise(vb::kMemberNotSupported);
            return addAutoShape(c, a);
        })
        .change(QStringLiteral("AddConnector"), [](Shapes& c, const Args& a) {
            if (c.isGroupItems()) vb::raise(vb::kMemberNotSupported);
            return addConnector(c, a);
        })
        .change(QStringLiteral("AddChart"), [](Shapes& c, const Args& a) {
            if (c.isGroupItems()) vb::raise(vb::kMemberNotSupported);
            Worksheet& ws = *c.sheet();
            // The chart type defaults to ColumnClustered and must be a known type.
            const int type = a.has(0, QStringLiteral("XlChartType")) ? vb::toLong(a.at(0, QStringLiteral("XlChartType"))) : xlc::ColumnClustered;
            if (!isKnownChartType(type)) refuse(QStringLiteral("El tipo de gráfico no es válido."));
            // Without a place, the chart goes beside the active cell.
            const double left = argNumber(a, 1, QStringLiteral("Left"), columnLeft(ws, ws.activeCol + 1));
            const double top = argNumber(a, 2, QStringLiteral("Top"), rowTop(ws, ws.activeRow));
            const int id = addEmbeddedChart(ws, left, top, argNumber(a, 3, QStringLiteral("Width"), 360), argNumber(a, 4, QStringLiteral("Height"), 216));
            ChartData& chart = *ws.drawing.find(id)->chart;
            takeSourceFromSelection(chart, &ws);
            chart.type = type;
            return shapeObject(c.session(), c.sheet(), id);
        })
        .prop(QStringLiteral("Parent"), [](Shapes& c, const Args&) { return c.sheet()->self(); })
        .prop(QStringLiteral("Application"), [](Shapes& c, const Args&) { return c.app().self(); });
    return table;
}

// Without an argument Shapes gives the collection; with one, the object that argument names.
void addShapeMembers(MemberTable<Worksheet>& t) {
    t.method(QStringLiteral("Shapes"), [](Worksheet& s, const Args& a) {
        Variant all = automation::make<Shapes>(s.session(), s.shared());
        return a.empty() ? all : all.get(QStringLiteral("Item"), a.at(0));
    });
}

}  // namespace excel

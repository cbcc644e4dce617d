#pragma once
// What the files of the drawing objects (Shapes.cpp, DrawingLayer.cpp,
// ShapeFormats.cpp, ShapesFile.cpp) share among themselves: walking a sheet's
// objects, their kinds, moving and sizing them, reading a value over several
// of them, and the format objects a shape hands out.

#include "platform/excel/Shapes.h"

#include <functional>
#include <vector>

namespace excel::drawing {

// Calls fn on every object of a list and of the groups in it.
template <class Fn>
bool walk(std::vector<ShapeData>& list, Fn&& fn) {
    for (auto& s : list) {
        if (fn(s)) return true;
        if (walk(s.children, fn)) return true;
    }
    return false;
}

// The name stem of an object's kind ("Rectángulo", "Imagen" ...) and its
// Type (MsoShapeType).
QString kindStem(const ShapeData& s);
int shapeType(const ShapeData& s);
Variant triState(bool b);
bool truthy(const Variant& v);

// Moves an object by an offset (a group moves its members; a connector its free ends).
void moveShape(ShapeData& s, double dx, double dy);
// Maps an object from one box onto another (resizing a group resizes its members).
void mapShape(ShapeData& s, const QRectF& from, const QRectF& to);
// Gives an object a new size; `anchor` keeps the left/top (0), the middle
// (1) or the right/bottom (2) in place.
void setSize(DrawingLayer& layer, ShapeData& s, double w, double h, int anchor = 0);
// Sets an object's width or height; a locked aspect ratio changes the
// other side in proportion.
void resizeShape(DrawingLayer& layer, ShapeData& s, double size, bool width, int anchor = 0);
// The objects a format applies to: a group's members stand for the group.
void collectLeaves(DrawingLayer& layer, ShapeData* s, std::vector<ShapeData*>& out);
// One value read over several objects: the common value, or `mixed`.
Variant common(const std::vector<ShapeData*>& list, const std::function<Variant(ShapeData&)>& read,
               const Variant& mixed = Variant(mso::Mixed));

// ---- the format objects: ThreeD, Line, ConnectorFormat, TextFrame2, TextRange (ShapeFormats.cpp)

using automation::MemberTable;

class ThreeDFormat : public ExcelObject<ThreeDFormat>, public ShapeTargets {
public:
    ThreeDFormat(SessionPtr s, ShapeTargets t) : ExcelObject(std::move(s)), ShapeTargets(std::move(t)) {}
    static const MemberTable<ThreeDFormat>& members();
    Workbook* owningWorkbook();
    std::vector<ShapeData*> leaves() const {
        std::vector<ShapeData*> out;
        for (ShapeData* s : targets()) collectLeaves(layer(), s, out);
        return out;
    }
};

class LineFormat : public ExcelObject<LineFormat>, public ShapeTargets {
public:
    LineFormat(SessionPtr s, ShapeTargets t) : ExcelObject(std::move(s)), ShapeTargets(std::move(t)) {}
    static const MemberTable<LineFormat>& members();
    Workbook* owningWorkbook();
    std::vector<ShapeData*> leaves() const {
        std::vector<ShapeData*> out;
        for (ShapeData* s : targets()) collectLeaves(layer(), s, out);
        return out;
    }
};

class ConnectorFormat : public ExcelObject<ConnectorFormat>, public ShapeTargets {
public:
    ConnectorFormat(SessionPtr s, ShapeTargets t) : ExcelObject(std::move(s)), ShapeTargets(std::move(t)) {}
    static const MemberTable<ConnectorFormat>& members();
    Workbook* owningWorkbook();
};

class TextFrame2 : public ExcelObject<TextFrame2>, public ShapeTargets {
public:
    TextFrame2(SessionPtr s, ShapeTargets t) : ExcelObject(std::move(s)), ShapeTargets(std::move(t)) {}
    static const MemberTable<TextFrame2>& members();
    Workbook* owningWorkbook();
};

class TextRange2 : public ExcelObject<TextRange2>, public ShapeTargets {
public:
    TextRange2(SessionPtr s, ShapeTargets t) : ExcelObject(std::move(s)), ShapeTargets(std::move(t)) {}
    static const MemberTable<TextRange2>& members();
    Workbook* owningWorkbook();
};

// The one connector, or the one shape with text, that a format object
// stands for (refused when it is not one).
ShapeData& connectorOf(const ShapeTargets& t);
ShapeData& textShapeOf(const ShapeTargets& t);

}  // namespace excel::drawing

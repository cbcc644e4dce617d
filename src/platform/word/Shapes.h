#pragma once
// Floating shapes: pictures, text boxes and drawn shapes that float over the
// text, each anchored at a place of the main story. They are kept with the
// document's other families (Document::extensions, "shapes", one object per
// shape), so they are saved with the document in every format and written in
// its text form ("shape picture name=..."; README.md).
//
// The object model: Document.Shapes (Count, Item by number or name,
// AddPicture, AddTextbox, AddShape, AddTextEffect), Shape and ShapeRange (Name, Type,
// AutoShapeType, Left, Top, Width, Height, RelativeHorizontalPosition,
// RelativeVerticalPosition, WrapFormat.Type, AlternativeText, Fill, Line,
// Shadow, PictureFormat, TextFrame, Anchor, Select, Delete,
// ConvertToInlineShape), and
// Selection.ShapeRange (the shapes a Shape.Select selected, else the shapes
// anchored in the selected text).
//
// Left and Top take Word's alignment constants as well as distances: a shape
// aligned to the left of what its horizontal position is measured from reads
// -999998 (wdShapeLeft), to the right -999996, centred -999995; at the top
// -999999, at the bottom -999997; inside -999994 and outside -999993 (the
// side of the binding and the other one, which change with the page: see
// shownLeft and shownTop). Either member takes any of the seven and reads it
// back as written. Distances are singles, in points.

#include "platform/word/Story.h"
#include "platform/word/WordObject.h"

#include <QJsonObject>
#include <QStringList>
#include <vector>

namespace word {

class Document;

// MsoShapeType of Shape.Type.
enum ShapeKind : int {
    kAutoShape = 1,
    kChartShape = 3,
    kEmbeddedObjectShape = 7,
    kLinkedObjectShape = 10,
    kPictureShape = 13,
    kTextEffectShape = 15,
    kTextBoxShape = 17,
    kSmartArtShape = 24,
};

// Alignment constants of Shape.Left and Shape.Top (WdShapePosition).
constexpr int kShapeTop = -999999;
constexpr int kShapeLeft = -999998;
constexpr int kShapeBottom = -999997;
constexpr int kShapeRight = -999996;
constexpr int kShapeCenter = -999995;
constexpr int kShapeInside = -999994;
constexpr int kShapeOutside = -999993;

struct ShapeData {
    int id = 0;                  // unique in its document, never reused while it is open
    QString name;                // "Imagen 2", "Cuadro de texto 1" ...
    int type = kPictureShape;    // MsoShapeType
    int autoShapeType = 1;       // MsoAutoShapeType (1 rectangle)
    double left = 0;             // points, or an alignment constant
    double top = 0;
    double width = 72;
    double height = 72;
    int relativeHorizontal = 0;  // WdRelativeHorizontalPosition: 0 margin, 1 page, 2 column, 3 character
    int relativeVertical = 2;    // WdRelativeVerticalPosition: 0 margin, 1 page, 2 paragraph, 3 line
    int anchor = 0;              // position of the main story the shape is anchored at
    int wrap = 0;                // WdWrapType (0 square)
    double brightness = 0.5;     // PictureFormat, 0 to 1
    double contrast = 0.5;
    bool fillVisible = true;
    int fillForeColor = 16777215;
    int fillBackColor = 16777215;
    bool lineVisible = true;
    int lineForeColor = 0;
    int shadowType = 0;          // MsoShadowType, 0 none
    QString alternativeText;
    QString text;                // a text box's text (its paragraphs separated by chr(13))
    QString file;                // a picture's source file
    // What the shape stands for as an inline shape (InlineShapes.h: a
    // WordArt's path and text, an object's class), kept so that converting
    // it to an inline shape and back loses nothing.
    QJsonObject inlineData;

    QJsonObject toJson() const;
    static ShapeData fromJson(const QJsonObject& o);
    bool operator==(const ShapeData&) const = default;
};

std::vector<ShapeData> shapesOf(const Document& doc);
void setShapes(Document& doc, const std::vector<ShapeData>& shapes);
// The text form's "shape" line: its kind (picture, textbox or shape) then
// key=value settings (name, left, top, width, height, relativeHorizontal,
// relativeVertical, anchor, wrap, brightness, contrast, fill, fillBack, line,
// shadow, alt, text, file, autoShape).
void shapeFromText(Document& doc, const QStringList& words);
// Where a shape is drawn from the left and from the top of the area its
// position is measured from (`areaWidth` x `areaHeight`), on a page of that
// number, resolving the alignment constants: left and top at 0, right and
// bottom at the far edge, centred in the middle. Inside is the binding's
// side: on an odd (right-hand) page the left, or the top; on an even page
// the right, or the bottom; outside is the other side. A constant that
// names no edge of that direction (top given as Left, left as Top) is read
// as its start. A distance is drawn where it says.
double shownLeft(const ShapeData& s, double areaWidth, int page = 1);
double shownTop(const ShapeData& s, double areaHeight, int page = 1);

// A new floating shape anchored at a main-story position, named as Word
// names its kind; returns the Shape.
Variant addFloatingShape(Document& doc, ShapeData s, int anchor);
// A text box's own story (a text-frame story whose index is the shape's
// id), made from its text on first use; edits of it become the shape's text.
StoryPtr textFrameStory(Document& doc, int id);
// The main-story position a text box's story is anchored at, or -1 (not a
// text-frame story, or its shape is gone).
int textFrameAnchor(const Document& doc, const Story& story);
// Adds shapes, numbered and named as new ones, their anchors moved by
// `offset` (shapes of an inserted gallery entry).
void addShapesAt(Document& doc, std::vector<ShapeData> shapes, int offset);

// The text form's line of a shape, its anchor given.
QString shapeToText(const ShapeData& s, int anchor);

// Document.Shapes and Selection.ShapeRange.
Variant makeShapes(Document& doc);
Variant selectionShapeRange(Document& doc);
// True while a Shape.Select's selection stands (Selection.Type reads 8).
bool shapesSelected(Document& doc);

class Shapes : public WordObject<Shapes> {
public:
    Shapes(SessionPtr s, std::shared_ptr<Document> doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<Shapes>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<Document> doc;
};

// A shape, or a set of shapes (ShapeRange): reads give the value every one of
// them has (9999999, or "" for texts, when they differ), writes change all.
class ShapeRange : public WordObject<ShapeRange> {
public:
    ShapeRange(SessionPtr s, std::shared_ptr<Document> doc, std::vector<int> ids, bool single)
        : WordObject(std::move(s)), doc(std::move(doc)), ids(std::move(ids)), single(single) {}
    static const automation::MemberTable<ShapeRange>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<Document> doc;
    std::vector<int> ids;
    bool single;  // a Shape, not a ShapeRange
};

// The parts of a shape's format: Fill, Line, Shadow, PictureFormat,
// TextFrame, WrapFormat and the colours of Fill and Line, each over the same
// shapes as the ShapeRange it came from.
class ShapePart : public WordObject<ShapePart> {
public:
    enum Kind { Fill, FillForeColor, FillBackColor, Line, LineForeColor, Shadow, Picture, Frame, FrameText, Wrap };
    ShapePart(SessionPtr s, std::shared_ptr<Document> doc, std::vector<int> ids, Kind kind)
        : WordObject(std::move(s)), doc(std::move(doc)), ids(std::move(ids)), kind(kind) {}
    static const automation::MemberTable<ShapePart>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<Document> doc;
    std::vector<int> ids;
    Kind kind;
};

}  // namespace word

#pragma once
// Inline shapes: pictures, embedded or linked objects, charts, SmartArt
// graphics and WordArt that stand in the text as one character, chr(1), and
// move with it. Each such character has its properties in the document's
// content (TextDocument::inlineShapes: a tracked span that ends right after
// the character, and the properties as JSON), so edits move them and
// deleting the character deletes the shape; a chr(1) without properties
// (text copied from elsewhere) reads as a 72 x 72 picture.
//
// The object model: InlineShapes of a document (its main story), of a range
// and of the selection (Count, Item, AddPicture, AddOLEObject by class or by
// file), InlineShape (Type, Width, Height, AlternativeText, Range, Select,
// Delete, ConvertToShape, OLEFormat, TextEffect, HasChart, HasSmartArt) and
// OLEFormat (ClassType, ProgID, DisplayAsIcon, IconLabel, DoVerb, Activate).
// Saved in every format ("inlineShapes") and written in the text form as
// `{inline picture width=.. height=..}` (README.md). The layout gives a line
// holding a shape its height and the shape its width; the window draws a
// frame with the picture's or object's name, or the icon and its label.
//
// Kinds that later families add (a chart's data sheet, SmartArt nodes) keep
// their data in `InlineShapeInfo::kindData` under their own key (reached as
// an EmbeddedSlot through `embeddedSlot`), insert their shapes with
// `insertInlineShape` and give the object through `setOLEObjectProvider`
// (OLEFormat.Object).

#include "platform/word/EmbeddedData.h"
#include "platform/word/Range.h"
#include "platform/word/StoryObjects.h"

#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace word {

// WdInlineShapeType.
enum InlineShapeType : int {
    kInlineEmbeddedOLEObject = 1,
    kInlineLinkedOLEObject = 2,
    kInlinePicture = 3,
    kInlineLinkedPicture = 4,
    kInlineChart = 12,
    kInlineSmartArt = 15,
};

// The properties of one inline shape.
struct InlineShapeInfo {
    int type = kInlinePicture;  // InlineShapeType
    double width = 72;          // points, single precision
    double height = 72;
    QString alternativeText;
    QString file;               // the picture's or object's source file ("" for an object made from its class)
    // Embedded and linked objects (OLEFormat).
    QString classType;          // "MSGraph.Chart.8", "PowerPoint.Show.8", "Package" ...
    bool displayAsIcon = false;
    QString iconLabel;
    // WordArt (TextEffect): MsoPresetTextEffectShape 1 to 40, MsoPresetTextEffect 0 to 29.
    bool wordArt = false;
    int presetShape = 1;
    int presetTextEffect = 0;
    QString effectText;
    QString effectFont = QStringLiteral("Arial Black");
    double effectSize = 36;
    // Data of kinds that other families add, by family ("chart", "smartArt" ...).
    QJsonObject kindData;

    bool isObject() const { return type == kInlineEmbeddedOLEObject || type == kInlineLinkedOLEObject || !classType.isEmpty(); }
    QJsonObject toJson() const;
    static InlineShapeInfo fromJson(const QJsonObject& o);
    bool operator==(const InlineShapeInfo&) const = default;
};

// The ProgID Word gives an object inserted from a file, by the file's
// extension ("Package" for a file no server claims).
QString progIdOfFile(const QString& fileName);
// The name Word shows for an object's class ("Gráfico de Microsoft Graph").
QString classDisplayName(const QString& classType);

// The inline shapes of a story in order: their positions and properties.
struct InlineShapeAt {
    int position;
    InlineShapeInfo info;
};
std::vector<InlineShapeAt> inlineShapesOf(const TextDocument& c, const Story& s, int a, int b);
// The properties of the shape at a position holding chr(1) (defaults when it has none).
InlineShapeInfo inlineShapeInfo(const TextDocument& c, const Story& s, int pos);
// Inserts a shape in place of [a, b) of a span's story; returns its position.
int insertInlineShape(Document& doc, const StoryPtr& story, int a, int b, const InlineShapeInfo& info);
// Rewrites the properties of the shape at a position.
void setInlineShapeInfo(Document& doc, const StoryPtr& story, int pos, const InlineShapeInfo& info);

// The text form: `{inline picture|object|wordart key=value ...}` (width,
// height, alt, file, class, icon, label, preset, effect, text, font, size).
InlineShapeInfo inlineShapeFromText(const QStringList& words);

// OLEFormat.Object of an object: what the object's server gives (the chart
// family sets one); without one the property raises 4605.
struct InlineShapeRef;
using OLEObjectProvider = std::function<std::optional<Variant>(const InlineShapeRef& shape)>;
void setOLEObjectProvider(OLEObjectProvider provider);

Variant makeDocumentInlineShapes(const DocumentPtr& doc);
// The InlineShape object of the shape at a position of a story.
Variant makeInlineShape(const DocumentPtr& doc, const StoryPtr& story, int pos);
// The shape a selection covers exactly (the window's Selection.Type 7), if any.
std::optional<int> selectedInlineShape(const TextSpan& t);

class InlineShapes : public StoryPartObject<InlineShapes> {
public:
    // Over a whole story (`whole`, the document's) or [a, b) of a span's
    // story (a range's or the selection's: added shapes go there).
    using StoryPartObject::StoryPartObject;
    static const automation::MemberTable<InlineShapes>& members();
    std::vector<SpanPtr> list() const;
};

// Which inline shape an object stands for, followed through edits by its
// span; once its character is gone every member raises 5825.
struct InlineShapeRef {
    DocumentPtr doc;
    StoryPtr story;
    SpanPtr span;
    int position() const;  // raises 5825 when the shape is gone
    InlineShapeInfo info() const;
    void setInfo(const InlineShapeInfo& info) const;
};

// The slot of an object's data kept under `family` in the shape's kindData
// ("chart", "smartArt"), for the families that give the data an object model.
EmbeddedSlot embeddedSlot(const InlineShapeRef& shape, const QString& family);

class InlineShape : public WordObject<InlineShape> {
public:
    InlineShape(SessionPtr s, InlineShapeRef ref) : WordObject(std::move(s)), ref(std::move(ref)) {}
    static const automation::MemberTable<InlineShape>& members();
    Document* owningDocument() { return ref.doc.get(); }
    InlineShapeRef ref;
};

// OLEFormat and TextEffect of an inline shape.
class InlineShapePart : public WordObject<InlineShapePart> {
public:
    enum Kind { OLE, Effect };
    InlineShapePart(SessionPtr s, InlineShapeRef ref, Kind kind) : WordObject(std::move(s)), ref(std::move(ref)), kind(kind) {}
    static const automation::MemberTable<InlineShapePart>& members();
    Document* owningDocument() { return ref.doc.get(); }
    QString className() const override { return kind == OLE ? QStringLiteral("OLEFormat") : QStringLiteral("TextEffectFormat"); }
    InlineShapeRef ref;
    Kind kind;
};

}  // namespace word

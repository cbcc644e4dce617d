/*
 * Keeps a document's floating shapes as a JSON list in its extensions and exposes them to
 * automation as the Shapes, ShapeRange and ShapePart objects. Each operation reads a fresh copy
 * with shapesOf, edits it and writes the whole list back with setShapes, which also brings
 * text-box stories into step and marks the document changed. ShapeRange and ShapePart hold only
 * shape ids and find the shapes again on each call, so a shape deleted meanwhile raises. Field
 * tables tie member names to ShapeData members for reading, writing and range checks. New ids and
 * names come from nextId, whose number is kept in the same extension, and shapeToText and
 * shapeFromText turn a shape into a line of words and back.
 */
#include "platform/word/Shapes.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Document.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Windows.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <variant>

namespace word {

using automation::MemberTable;

namespace {

// The key in the document's extensions under which both the shape list ("list") and the next
// number ("nextId") are kept.
const QString kFamily = QStringLiteral("shapes");
// The largest plain RGB value, 0xFFFFFF; values from 0 up to it are colours.
constexpr int kWhite = 16777215;
// The upper bounds for these three enumerations; each accepts the values 0 through the bound.
constexpr int kLastRelativeHorizontal = 7;
constexpr int kLastRelativeVertical = 7;
constexpr int kLastWrap = 7;
// The highest shadow type that Shadow.Type accepts when written.
constexpr int kLastShadow = 20;
constexpr int kShadowMixed = -2;  // what Word reads for a picture without one of the shadow presets
// System colours (0x80000000 plus the colour's index), as gallery shapes use them.
constexpr double kFirstSystemColour = -2147483648.0;
// Held as doubles because, as a signed 32-bit Long, these values are negative. The range covers
// indexes 0 to 0xFF.
constexpr double kLastSystemColour = -2147483648.0 + 0xFF;
constexpr double kLargestDistance = 1584;  // 22 inches: Word's largest page dimension

// One value of a shape, as the object model reads and writes it.
enum class ValueKind { Single, Long, Bool, Text };
// One table entry. It ties an object-model member name to a pointer to a ShapeData member, and the
// pointer's type decides how readField and writeField convert the value.
struct Field {
    QString member;
    ValueKind kind;
    std::variant<double ShapeData::*, int ShapeData::*, bool ShapeData::*, QString ShapeData::*> at;
    std::function<bool(double)> valid;  // numbers only; absent: any
};

// The member's C++ type, not `kind`, picks the conversion: a bool goes through wordBool, a double
// through single, and ints and texts pass as they are.
Variant readField(const ShapeData& s, const Field& f) {
    return std::visit(
        [&](auto member) -> Variant {
            const auto& v = s.*member;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) return Variant(v);
            else if constexpr (std::is_same_v<V, bool>) return wordBool(v);
            else if constexpr (std::is_same_v<V, double>) return single(v);
            else return Variant(v);
        },
        f.at);
}

// Texts and bools are stored without a check. Numbers are coerced, checked by `valid` when one is
// present, and only then assigned, so a rejected value never reaches the member.
void writeField(ShapeData& s, const Field& f, const Variant& value) {
    std::visit(
        [&](auto member) {
            auto& v = s.*member;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) {
                v = vb::toText(value);
            } else if constexpr (std::is_same_v<V, bool>) {
                v = vb::toBool(value);
            } else {
                // A double member is read as a Single and an int member as a Long, and both pass
                // through a double for the check.
                const double n = std::is_same_v<V, double> ? double(vb::toSingle(value)) : double(vb::toLong(value));
                if (f.valid && !f.valid(n)) outOfRange();
                v = V(n);
            }
        },
        f.at);
}

// A distance, or one of the seven alignment constants (top to outside).
bool isPosition(double v) { return (v >= -kLargestDistance && v <= kLargestDistance) || (v >= kShapeTop && v <= kShapeOutside); }
// Zero and negative sizes are rejected, as is anything above 1584 points.
bool isSize(double v) { return v > 0 && v <= kLargestDistance; }
bool isColour(double v) { return (v >= 0 && v <= kWhite) || (v >= kFirstSystemColour && v <= kLastSystemColour); }
// A stored value that is not a number, or not a colour in either range, gives the fallback;
// 16777216, for example, falls back.
int colourOr(const QJsonValue& v, int fallback) {
    const double n = v.toDouble(fallback);
    return isColour(n) ? int(n) : fallback;
}
bool isStoredShadow(double v) { return v == kShadowMixed || (v >= 0 && v <= kLastShadow); }
bool isFraction(double v) { return v >= 0 && v <= 1; }
// Builds an inclusive check from 0 to `last`: upTo(7) accepts 7 and rejects 8 and -1.
auto upTo(int last) { return [last](double v) { return v >= 0 && v <= last; }; }

// The values of a Shape or ShapeRange itself.
const std::vector<Field>& shapeFields() {
    // Each entry becomes a read/write property of ShapeRange. Type and AutoShapeType are read-only
    // and are added separately.
    static const std::vector<Field> fields = {
        {"Name", ValueKind::Text, &ShapeData::name, {}},
        {"Left", ValueKind::Single, &ShapeData::left, isPosition},
        {"Top", ValueKind::Single, &ShapeData::top, isPosition},
        {"Width", ValueKind::Single, &ShapeData::width, isSize},
        {"Height", ValueKind::Single, &ShapeData::height, isSize},
        {"RelativeHorizontalPosition", ValueKind::Long, &ShapeData::relativeHorizontal, upTo(kLastRelativeHorizontal)},
        {"RelativeVerticalPosition", ValueKind::Long, &ShapeData::relativeVertical, upTo(kLastRelativeVertical)},
        {"AlternativeText", ValueKind::Text, &ShapeData::alternativeText, {}},
    };
    return fields;
}

// The values of each part of a shape's format, by the part's kind.
const std::vector<Field>& partFields(ShapePart::Kind kind) {
    // A kind with no entry here, such as Frame, reads as the empty list `none`, so that part
    // exposes only its sub-objects and the special properties.
    static const std::map<ShapePart::Kind, std::vector<Field>> fields = {
        {ShapePart::Fill, {{"Visible", ValueKind::Bool, &ShapeData::fillVisible, {}}}},
        {ShapePart::FillForeColor, {{"RGB", ValueKind::Long, &ShapeData::fillForeColor, isColour}}},
        {ShapePart::FillBackColor, {{"RGB", ValueKind::Long, &ShapeData::fillBackColor, isColour}}},
        {ShapePart::Line, {{"Visible", ValueKind::Bool, &ShapeData::lineVisible, {}}}},
        {ShapePart::LineForeColor, {{"RGB", ValueKind::Long, &ShapeData::lineForeColor, isColour}}},
        {ShapePart::Shadow, {{"Type", ValueKind::Long, &ShapeData::shadowType, upTo(kLastShadow)}}},
        {ShapePart::Picture,
         {{"Brightness", ValueKind::Single, &ShapeData::brightness, isFraction},
          {"Contrast", ValueKind::Single, &ShapeData::contrast, isFraction}}},
        {ShapePart::FrameText, {{"Text", ValueKind::Text, &ShapeData::text, {}}}},
        {ShapePart::Wrap, {{"Type", ValueKind::Long, &ShapeData::wrap, upTo(kLastWrap)}}},
    };
    static const std::vector<Field> none;
    const auto it = fields.find(kind);
    return it == fields.end() ? none : it->second;
}

// A linear search by id. The pointer it returns points into `all` and is valid only until that
// vector changes.
ShapeData* findShape(std::vector<ShapeData>& all, int id) {
    const auto it = std::find_if(all.begin(), all.end(), [&](const ShapeData& s) { return s.id == id; });
    return it == all.end() ? nullptr : &*it;
}

// The shapes of `ids` that still exist (a deleted one raises, as Word does).
std::vector<ShapeData> shapesIn(Document& doc, const std::vector<int>& ids) {
    doc.checkOpen();
    std::vector<ShapeData> all = shapesOf(doc), out;
    for (int id : ids) {
        const ShapeData* s = findShape(all, id);
        // One missing id fails the whole call. The result follows the order of `ids`, and a
        // repeated id gives a repeated shape.
        if (!s) objectDeleted();
        out.push_back(*s);
    }
    return out;
}

// The value every shape has, else 9999999 (a text: "").
Variant readAll(Document& doc, const std::vector<int>& ids, const Field& f) {
    // Values are compared by type and by text form. Left 10 on every shape reads 10; 10 on one
    // shape and 20 on another reads the undefined value.
    const std::vector<ShapeData> shapes = shapesIn(doc, ids);
    if (shapes.empty()) fail(kCommandFailed, QStringLiteral("Esta acción no es válida porque no hay formas seleccionadas."));
    const Variant first = readField(shapes.front(), f);
    for (const ShapeData& s : shapes)
        if (readField(s, f).type() != first.type() || vb::toText(readField(s, f)) != vb::toText(first))
            return f.kind == ValueKind::Text ? Variant(QString()) : Variant(kUndefined);
    return first;
}

// Every id is confirmed first, then the edits go to a fresh copy that is written back in one
// setShapes after all of them.
void changeAll(Document& doc, const std::vector<int>& ids, const std::function<void(ShapeData&)>& edit) {
    doc.checkEditable();
    // Called only for its check; a deleted shape raises before any edit.
    shapesIn(doc, ids);
    std::vector<ShapeData> all = shapesOf(doc);
    // findShape cannot miss here, since shapesIn has just found every id.
    for (int id : ids) edit(*findShape(all, id));
    setShapes(doc, all);
}

// The number of the next shape made: after every shape made before (the
// count is kept when shapes are deleted) and after the numbers of the names
// shapes were given, so that a new shape never takes a name used before.
int nextId(const Document& doc) {
    // Starts from the kept number, defaulting to 1, then rises past every shape's id and the
    // number at the end of its name. With a kept 3, an id of 2 and a shape named "Forma 7", the
    // result is 8.
    int id = doc.extensions.value(kFamily).toObject().value(QStringLiteral("nextId")).toInt(1);
    for (const ShapeData& s : shapesOf(doc)) {
        id = std::max(id, s.id + 1);
        // The text after the last space; a name without spaces is taken whole, so a shape named
        // "12" counts as 12.
        const QString number = s.name.section(u' ', -1);
        bool ok = false;
        const int n = number.toInt(&ok);
        if (ok && n >= 0 && n < 1000000) id = std::max(id, n + 1);
    }
    return id;
}

// Keeps the next number once a shape was made, so that deleting shapes
// does not give their numbers again.
void rememberMade(Document& doc) {
    // Must run after the new shape is in the stored list, so that nextId already counts it.
    const int next = nextId(doc);
    QJsonObject data = doc.extensions.value(kFamily).toObject();
    data[QStringLiteral("nextId")] = next;
    doc.extensions[kFamily] = data;
}

// Word names a new shape by its kind and the document's count of shapes made.
QString newName(int type, int id) {
    switch (type) {
    case kPictureShape: return QStringLiteral("Imagen %1").arg(id);
    case kTextBoxShape: return QStringLiteral("Cuadro de texto %1").arg(id);
    case kEmbeddedObjectShape:
    case kLinkedObjectShape: return QStringLiteral("Objeto %1").arg(id);
    case kTextEffectShape: return QStringLiteral("WordArt %1").arg(id);
    default: return QStringLiteral("Forma %1").arg(id);
    }
}

// The anchor of a new shape: the start of the paragraph of the range given,
// else of the selection's paragraph in the main story, else the start.
int anchorFor(Document& doc, const Args& a, std::size_t index) {
    // An Anchor argument must be a Range in the main story, or the call raises a type mismatch.
    const TextDocument& c = doc.content;
    int pos = 0;
    if (a.has(index, QStringLiteral("Anchor"))) {
        const Range* r = automation::as<Range>(a.at(index, QStringLiteral("Anchor")));
        if (!r || r->target.story != c.main()) vb::raise(vb::kTypeMismatch);
        pos = r->target.start();
    } else if (doc.window && doc.window->selection && doc.window->selection->target.story == c.main()) {
        pos = doc.window->selection->target.start();
    }
    // Keeps the position within 0 to length − 1, and at 0 for an empty story.
    pos = std::clamp(pos, 0, std::max(0, c.main()->length() - 1));
    const Units u = c.units(*c.main());
    // Returns the start of the paragraph around the position: position 25 in a paragraph spanning
    // 20 to 40 gives 20.
    for (const Bounds& p : u.within(wd::Paragraph, pos, pos))
        if (p.first <= pos) return p.first;
    return pos;
}

// The id, the name and the anchor are set before the shape is appended. rememberMade then keeps
// the number so that a later deletion cannot free it.
Variant addShape(Shapes& shapes, ShapeData s, const Args& a, std::size_t anchorIndex) {
    Document& doc = *shapes.doc;
    doc.checkEditable();
    s.id = nextId(doc);
    s.name = newName(s.type, s.id);
    s.anchor = anchorFor(doc, a, anchorIndex);
    std::vector<ShapeData> all = shapesOf(doc);
    all.push_back(s);
    setShapes(doc, all);
    rememberMade(doc);
    return automation::make<ShapeRange>(shapes.session(), shapes.doc, std::vector<int>{s.id}, true);
}

// A missing argument returns the fallback without a check. A present one is read as a Single and
// must pass `valid`.
double numberArg(const Args& a, std::size_t i, const QString& name, double fallback, const std::function<bool(double)>& valid) {
    if (!a.has(i, name)) return fallback;
    const double v = vb::toSingle(a.at(i, name));
    if (!valid(v)) outOfRange();
    return v;
}

// Reads Left, Top, Width and Height from four consecutive positions starting at `first`;
// AddPicture passes 3, so Height is argument 6.
void placeFromArgs(ShapeData& s, const Args& a, std::size_t first) {
    s.left = numberArg(a, first, QStringLiteral("Left"), s.left, isPosition);
    s.top = numberArg(a, first + 1, QStringLiteral("Top"), s.top, isPosition);
    s.width = numberArg(a, first + 2, QStringLiteral("Width"), s.width, isSize);
    s.height = numberArg(a, first + 3, QStringLiteral("Height"), s.height, isSize);
}

// The Selection's record of the shapes a Shape.Select selected: kept while
// the selection stays where that put it.
struct ShapeSelection {
    // A weak pointer, so the record never keeps a closed document alive.
    std::weak_ptr<Document> doc;
    std::vector<int> ids;
    // The collapsed selection position that Select set; -1 until a Select has run.
    int at = -1;
};
ShapeSelection& lastShapeSelection() {
    // A single record for the whole process, so a Select in another document replaces it.
    static ShapeSelection s;
    return s;
}

void selectShapes(Document& doc, const std::vector<int>& ids) {
    const std::vector<ShapeData> shapes = shapesIn(doc, ids);
    if (!doc.window || !doc.window->selection) fail(kCommandFailed, QStringLiteral("No se puede seleccionar."));
    Selection& sel = *doc.window->selection;
    // The selection collapses to the first shape's anchor, clamped into the main story, or to 0
    // when no ids are given.
    const int at = shapes.empty() ? 0 : std::clamp(shapes.front().anchor, 0, std::max(0, doc.content.main()->length() - 1));
    TextSpan span = sel.target;
    span.moveTo(doc.content.main(), at, at);
    selectSpan(span);
    lastShapeSelection() = {doc.shared(), ids, at};
}

}  // namespace

// The four texts are written only when non-empty; fromJson reads an absent key back as empty.
QJsonObject ShapeData::toJson() const {
    QJsonObject o{{"id", id},
                  {"name", name},
                  {"type", type},
                  {"autoShapeType", autoShapeType},
                  {"left", left},
                  {"top", top},
                  {"width", width},
                  {"height", height},
                  {"relativeHorizontal", relativeHorizontal},
                  {"relativeVertical", relativeVertical},
                  {"anchor", anchor},
                  {"wrap", wrap},
                  {"brightness", brightness},
                  {"contrast", contrast},
                  {"fillVisible", fillVisible},
                  {"fillForeColor", fillForeColor},
                  {"fillBackColor", fillBackColor},
                  {"lineVisible", lineVisible},
                  {"lineForeColor", lineForeColor},
                  {"shadowType", shadowType}};
    if (!alternativeText.isEmpty()) o[QStringLiteral("alternativeText")] = alternativeText;
    if (!text.isEmpty()) o[QStringLiteral("text")] = text;
    if (!file.isEmpty()) o[QStringLiteral("file")] = file;
    if (!inlineData.isEmpty()) o[QStringLiteral("inlineData")] = inlineData;
    return o;
}

// Every value is checked as it loads, and a bad one takes its default instead of failing: a width
// of 0 becomes 72, wrap 9 clamps to 7, and a missing relativeVertical reads 2.
ShapeData ShapeData::fromJson(const QJsonObject& o) {
    ShapeData s;
    s.id = o.value("id").toInt();
    s.name = o.value("name").toString();
    s.type = o.value("type").toInt(kPictureShape);
    s.autoShapeType = o.value("autoShapeType").toInt(1);
    auto position = [&](const char* key, double fallback) {
        // Rounding through float matches Single precision, so 0.1 loads as about 0.10000000149.
        const double v = double(float(o.value(key).toDouble(fallback)));
        return isPosition(v) ? v : fallback;
    };
    auto size = [&](const char* key) {
        const double v = double(float(o.value(key).toDouble(72)));
        return isSize(v) ? v : 72.0;
    };
    s.left = position("left", 0);
    s.top = position("top", 0);
    s.width = size("width");
    s.height = size("height");
    s.relativeHorizontal = std::clamp(o.value("relativeHorizontal").toInt(0), 0, kLastRelativeHorizontal);
    s.relativeVertical = std::clamp(o.value("relativeVertical").toInt(2), 0, kLastRelativeVertical);
    // A negative anchor loads as 0.
    s.anchor = std::max(0, o.value("anchor").toInt());
    s.wrap = std::clamp(o.value("wrap").toInt(0), 0, kLastWrap);
    s.brightness = double(float(std::clamp(o.value("brightness").toDouble(0.5), 0.0, 1.0)));
    s.contrast = double(float(std::clamp(o.value("contrast").toDouble(0.5), 0.0, 1.0)));
    s.fillVisible = o.value("fillVisible").toBool(true);
    s.fillForeColor = colourOr(o.value("fillForeColor"), kWhite);
    s.fillBackColor = colourOr(o.value("fillBackColor"), kWhite);
    s.lineVisible = o.value("lineVisible").toBool(true);
    s.lineForeColor = colourOr(o.value("lineForeColor"), 0);
    const int shadow = o.value("shadowType").toInt(0);
    s.shadowType = isStoredShadow(shadow) ? shadow : 0;
    s.alternativeText = o.value("alternativeText").toString();
    s.text = o.value("text").toString();
    s.file = o.value("file").toString();
    s.inlineData = o.value("inlineData").toObject();
    return s;
}

// A fresh copy on every call; changing it touches the document only once it is passed to
// setShapes.
std::vector<ShapeData> shapesOf(const Document& doc) {
    std::vector<ShapeData> out;
    for (const QJsonValue& v : doc.extensions.value(kFamily).toObject().value(QStringLiteral("list")).toArray())
        out.push_back(ShapeData::fromJson(v.toObject()));
    return out;
}

void setShapes(Document& doc, const std::vector<ShapeData>& shapes) {
    // A text box whose own story exists (ContainingRange) keeps it in step
    // with a text written otherwise (TextFrame.TextRange.Text).
    for (const ShapeData& s : shapes) {
        const auto it = doc.content.textFrames.find(s.id);
        if (it == doc.content.textFrames.end()) continue;
        Story& story = *it->second;
        // A story's last character is left out of the comparison. The story is rewritten, and the
        // document touched, only when the text differs.
        if (story.text().left(story.length() - 1) != s.text) {
            story.replace(0, story.length() - 1, s.text, 0, 0);
            doc.content.touch();
        }
    }
    QJsonObject data = doc.extensions.value(kFamily).toObject();
    QJsonArray list;
    for (const ShapeData& s : shapes) list.append(s.toJson());
    data[QStringLiteral("list")] = list;
    doc.extensions[kFamily] = data;
    doc.markChanged();
    // Tells the application only when the document belongs to a session with one.
    if (doc.session() && doc.session()->app) doc.app().changed();
}

// Words after the kind are key=value settings. Any unknown key, bad number or out-of-range value
// throws std::runtime_error before the list is changed. Unlike addShape, the anchor is stored as
// given, without clamping.
void shapeFromText(Document& doc, const QStringList& words) {
    if (words.isEmpty()) throw std::runtime_error("shape picture|textbox|shape name= left= top= ...");
    ShapeData s;
    const QString kind = words.front();
    if (kind == QLatin1String("picture")) s.type = kPictureShape;
    else if (kind == QLatin1String("textbox")) s.type = kTextBoxShape;
    else if (kind == QLatin1String("shape")) s.type = kAutoShape;
    else throw std::runtime_error(QStringLiteral("shape: '%1' is not picture, textbox or shape").arg(kind).toStdString());
    s.id = nextId(doc);
    s.name = newName(s.type, s.id);
    for (const QString& w : words.mid(1)) {
        // The value is everything after the first '=', so text=a=b gives "a=b". A word without '='
        // is taken whole as the key, with an empty value.
        const QString key = w.section(u'=', 0, 0), value = w.section(u'=', 1);
        bool ok = false;
        const double n = value.toDouble(&ok);
        // Uses `ok` and `n` from this word's parse and throws if the value is not a number or
        // fails `valid`.
        auto number = [&](const std::function<bool(double)>& valid) {
            if (!ok || (valid && !valid(n)))
                throw std::runtime_error(QStringLiteral("shape %1= wants a number in range").arg(key).toStdString());
            return n;
        };
        if (key == QLatin1String("name")) s.name = value;
        else if (key == QLatin1String("alt")) s.alternativeText = value;
        else if (key == QLatin1String("text")) s.text = value;
        else if (key == QLatin1String("file")) s.file = value;
        else if (key == QLatin1String("left")) s.left = double(float(number(isPosition)));
        else if (key == QLatin1String("top")) s.top = double(float(number(isPosition)));
        else if (key == QLatin1String("width")) s.width = double(float(number(isSize)));
        else if (key == QLatin1String("height")) s.height = double(float(number(isSize)));
        else if (key == QLatin1String("relativeHorizontal")) s.relativeHorizontal = int(number(upTo(kLastRelativeHorizontal)));
        else if (key == QLatin1String("relativeVertical")) s.relativeVertical = int(number(upTo(kLastRelativeVertical)));
        else if (key == QLatin1String("anchor")) s.anchor = int(number([](double v) { return v >= 0; }));
        else if (key == QLatin1String("wrap")) s.wrap = int(number(upTo(kLastWrap)));
        else if (key == QLatin1String("brightness")) s.brightness = double(float(number(isFraction)));
        else if (key == QLatin1String("contrast")) s.contrast = double(float(number(isFraction)));
        else if (key == QLatin1String("fill")) s.fillForeColor = int(number(isColour));
        else if (key == QLatin1String("fillBack")) s.fillBackColor = int(number(isColour));
        else if (key == QLatin1String("line")) s.lineForeColor = int(number(isColour));
        else if (key == QLatin1String("shadow")) s.shadowType = int(number(isStoredShadow));
        else if (key == QLatin1String("autoShape")) s.autoShapeType = int(number([](double v) { return v >= 1; }));
        else throw std::runtime_error(QStringLiteral("shape: unknown setting '%1'").arg(key).toStdString());
    }
    // The name may have been replaced by name=. nextId still moves past the number at its end, so
    // a later shape cannot reuse it.
    std::vector<ShapeData> all = shapesOf(doc);
    all.push_back(s);
    setShapes(doc, all);
    rememberMade(doc);
}

namespace {

// Where a shape of `size` stands along an area of `area`, a value of Left or
// Top being `v`: `start` and `end` are the constants of that direction's
// edges (left/right, top/bottom).
double shownAlong(double v, double size, double area, int page, int start, int end) {
    // Any value outside the constants' range is a distance and is returned unchanged.
    if (v > kShapeOutside || v < kShapeTop) return v;  // a distance
    // The free space along the direction, never negative. In an area of 468 with a size of 100 it
    // is 368: right gives 368, centre 184, left 0.
    const double room = std::max(0.0, area - size);
    const bool oddPage = page % 2 != 0;
    int constant = int(v);
    // On an odd page, inside means the start edge and outside the end edge; on an even page they
    // swap.
    if (constant == kShapeInside) constant = oddPage ? start : end;
    else if (constant == kShapeOutside) constant = oddPage ? end : start;
    if (constant == end) return room;
    if (constant == kShapeCenter) return room / 2;
    // The start edge, or any other constant, gives 0.
    return 0;
}

}  // namespace

double shownLeft(const ShapeData& s, double areaWidth, int page) { return shownAlong(s.left, s.width, areaWidth, page, kShapeLeft, kShapeRight); }

double shownTop(const ShapeData& s, double areaHeight, int page) { return shownAlong(s.top, s.height, areaHeight, page, kShapeTop, kShapeBottom); }

// Works like addShape, except that the anchor is given directly and clamped into the main story
// instead of being read from a Range.
Variant addFloatingShape(Document& doc, ShapeData s, int anchor) {
    doc.checkEditable();
    s.id = nextId(doc);
    s.name = newName(s.type, s.id);
    s.anchor = std::clamp(anchor, 0, std::max(0, doc.content.main()->length() - 1));
    std::vector<ShapeData> all = shapesOf(doc);
    all.push_back(s);
    setShapes(doc, all);
    rememberMade(doc);
    return automation::make<ShapeRange>(doc.session(), doc.shared(), std::vector<int>{s.id}, true);
}

// The story is made on the first call and seeded with the shape's text. Each call installs a new
// textFrameEdited callback, replacing the last one.
StoryPtr textFrameStory(Document& doc, int id) {
    std::vector<ShapeData> all = shapesOf(doc);
    const ShapeData* shape = findShape(all, id);
    if (!shape) objectDeleted();
    TextDocument& c = doc.content;
    // operator[] adds an empty entry for a new id, which is filled in just below.
    StoryPtr& story = c.textFrames[id];
    if (!story) {
        story = std::make_shared<Story>(wd::TextFrameStory, id);
        story->replace(0, 0, shape->text, 0, 0);
    }
    // Edits of the story through a Range become the shape's text.
    c.textFrameEdited = [weak = std::weak_ptr<Document>(doc.shared())](const Story& edited) {
        const std::shared_ptr<Document> d = weak.lock();
        if (!d) return;
        std::vector<ShapeData> shapes = shapesOf(*d);
        ShapeData* s = findShape(shapes, edited.index);
        if (!s) return;
        // Leaves out the story's last character, as setShapes does when comparing.
        s->text = edited.text().left(edited.length() - 1);
        setShapes(*d, shapes);
    };
    return story;
}

// Returns -1 for a story that is not a text frame, or whose shape no longer exists.
int textFrameAnchor(const Document& doc, const Story& story) {
    if (story.type != wd::TextFrameStory) return -1;
    for (const ShapeData& s : shapesOf(doc))
        if (s.id == story.index) return std::clamp(s.anchor, 0, std::max(0, doc.content.main()->length() - 1));
    return -1;
}

void addShapesAt(Document& doc, std::vector<ShapeData> shapes, int offset) {
    std::vector<ShapeData> all = shapesOf(doc);
    const int last = std::max(0, doc.content.main()->length() - 1);
    for (ShapeData& s : shapes) {
        // nextId reads the stored list, so each shape is stored and remembered inside the loop.
        // Without that, every shape added here would get the same id.
        s.id = nextId(doc);
        s.name = newName(s.type, s.id);
        // The anchor is shifted by the offset, then clamped to the main story.
        s.anchor = std::clamp(s.anchor + offset, 0, last);
        all.push_back(s);
        setShapes(doc, all);
        rememberMade(doc);
    }
}

// Writes one line: "shape", the kind, then key=value words that shapeFromText reads back. Every
// kind except picture and textbox is written as "shape", and the inline data is not written.
QString shapeToText(const ShapeData& s, int anchor) {
    // Wraps the value in quotes and doubles any quote inside: a"b becomes "a""b".
    auto quoted = [](QString v) { return u'"' + v.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    // Nine significant digits are enough to bring a float-rounded value back exactly.
    auto n = [](double v) { return QString::number(v, 'g', 9); };
    const QString kind = s.type == kPictureShape ? QStringLiteral("picture") : s.type == kTextBoxShape ? QStringLiteral("textbox") : QStringLiteral("shape");
    QStringList words{QStringLiteral("shape"), kind, QStringLiteral("name=") + quoted(s.name)};
    words << QStringLiteral("left=") + n(s.left) << QStringLiteral("top=") + n(s.top) << QStringLiteral("width=") + n(s.width)
          << QStringLiteral("height=") + n(s.height) << QStringLiteral("relativeHorizontal=%1").arg(s.relativeHorizontal)
          << QStringLiteral("relativeVertical=%1").arg(s.relativeVertical) << QStringLiteral("anchor=%1").arg(anchor)
          << QStringLiteral("wrap=%1").arg(s.wrap) << QStringLiteral("brightness=") + n(s.brightness) << QStringLiteral("contrast=") + n(s.contrast)
          << QStringLiteral("fill=%1").arg(s.fillForeColor) << QStringLiteral("fillBack=%1").arg(s.fillBackColor)
          << QStringLiteral("line=%1").arg(s.lineForeColor) << QStringLiteral("shadow=%1").arg(s.shadowType)
          << QStringLiteral("autoShape=%1").arg(s.autoShapeType);
    if (!s.alternativeText.isEmpty()) words << QStringLiteral("alt=") + quoted(s.alternativeText);
    // Character 13 becomes 11 so that a text of several paragraphs stays on one line.
    if (!s.text.isEmpty()) words << QStringLiteral("text=") + quoted(QString(s.text).replace(QChar(13), QChar(11)));
    if (!s.file.isEmpty()) words << QStringLiteral("file=") + quoted(s.file);
    return words.join(u' ') + u'\n';
}

Variant makeShapes(Document& doc) {
    doc.checkOpen();
    return automation::make<Shapes>(doc.session(), doc.shared());
}

bool shapesSelected(Document& doc) {
    const ShapeSelection& last = lastShapeSelection();
    // The record counts only for this same document, with a selection collapsed in the main story
    // exactly where Select left it. Moving the selection ends it.
    if (last.doc.lock().get() != &doc || !doc.window || !doc.window->selection) return false;
    const TextSpan& t = doc.window->selection->target;
    if (t.story != doc.content.main() || !t.collapsed() || t.start() != last.at) return false;
    const std::vector<ShapeData> all = shapesOf(doc);
    // Every recorded id must still exist, and an empty record passes this test.
    return std::all_of(last.ids.begin(), last.ids.end(), [&](int id) {
        return std::any_of(all.begin(), all.end(), [&](const ShapeData& s) { return s.id == id; });
    });
}

Variant selectionShapeRange(Document& doc) {
    doc.checkOpen();
    std::vector<int> ids;
    if (shapesSelected(doc)) {
        ids = lastShapeSelection().ids;
    } else if (doc.window && doc.window->selection && doc.window->selection->target.story == doc.content.main()) {
        // The shapes anchored in the selected text.
        const TextSpan& t = doc.window->selection->target;
        for (const ShapeData& s : shapesOf(doc))
            if (s.anchor >= t.start() && (s.anchor < t.end() || (t.collapsed() && s.anchor == t.start()))) ids.push_back(s.id);
    }
    return automation::make<ShapeRange>(doc.session(), doc.shared(), ids, false);
}

const MemberTable<Shapes>& Shapes::members() {
    static const auto table = MemberTable<Shapes>(QStringLiteral("Shapes"))
        .prop(QStringLiteral("Count"), [](Shapes& c, const Args&) {
            c.doc->checkOpen();
            return Variant(int(shapesOf(*c.doc).size()));
        })
        .method(QStringLiteral("Item"), [](Shapes& c, const Args& a) {
            c.doc->checkOpen();
            const std::vector<ShapeData> all = shapesOf(*c.doc);
            // Indexes are 1-based, so both lambdas read entry i − 1.
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(all.size()),
                [&](int i) { return automation::make<ShapeRange>(c.session(), c.doc, std::vector<int>{all[std::size_t(i - 1)].id}, true); },
                [&](int i) { return all[std::size_t(i - 1)].name; });
        })
        .defaultMember(QStringLiteral("Item"))
        // AddPicture(FileName, LinkToFile, SaveWithDocument, Left, Top, Width, Height, Anchor)
        .change(QStringLiteral("AddPicture"), [](Shapes& c, const Args& a) {
            ShapeData s;
            s.type = kPictureShape;
            s.file = vb::toText(a.at(0, QStringLiteral("FileName")));
            // A blank or all-space file name fails before any shape is made.
            if (s.file.trimmed().isEmpty()) fail(kFileNotFound, QStringLiteral("No se encuentra el archivo."));
            // Left to Height are read from arguments 3 to 6, and the anchor from argument 7.
            placeFromArgs(s, a, 3);
            return addShape(c, s, a, 7);
        })
        // AddTextbox(Orientation, Left, Top, Width, Height, Anchor)
        .change(QStringLiteral("AddTextbox"), [](Shapes& c, const Args& a) {
            ShapeData s;
            s.type = kTextBoxShape;
            placeFromArgs(s, a, 1);
            return addShape(c, s, a, 5);
        })
        // AddTextEffect(PresetTextEffect, Text, FontName, FontSize, FontBold,
        // FontItalic, Left, Top, Anchor): a WordArt of the plain path.
        .change(QStringLiteral("AddTextEffect"), [](Shapes& c, const Args& a) {
            constexpr int kLastPresetTextEffect = 29;
            InlineShapeInfo art;
            art.wordArt = true;
            art.presetTextEffect = vb::toLong(a.at(0, QStringLiteral("PresetTextEffect")));
            // Accepts preset numbers 0 to 29 only.
            if (art.presetTextEffect < 0 || art.presetTextEffect > kLastPresetTextEffect) outOfRange();
            art.effectText = vb::toText(a.at(1, QStringLiteral("Text")));
            art.effectFont = vb::toText(a.at(2, QStringLiteral("FontName")));
            art.effectSize = vb::toSingle(a.at(3, QStringLiteral("FontSize")));
            // Font sizes from 1 to 1638 points are accepted.
            if (art.effectSize < 1 || art.effectSize > 1638) outOfRange();
            // As wide as its letters and a line of them high.
            art.width = std::clamp(double(float(art.effectSize * 0.6 * double(std::max<qsizetype>(1, art.effectText.size())))), 1.0, kLargestDistance);
            art.height = std::clamp(double(float(art.effectSize * 1.2)), 1.0, kLargestDistance);
            ShapeData s;
            s.type = kTextEffectShape;
            s.width = art.width;
            s.height = art.height;
            s.text = art.effectText;
            // With fill and line off, and inlineData set, drawFloatingShape paints the shape as
            // its WordArt image.
            s.fillVisible = false;
            s.lineVisible = false;
            s.inlineData = art.toJson();
            s.left = numberArg(a, 6, QStringLiteral("Left"), 0, isPosition);
            s.top = numberArg(a, 7, QStringLiteral("Top"), 0, isPosition);
            return addShape(c, s, a, 8);
        })
        // AddShape(Type, Left, Top, Width, Height, Anchor)
        .change(QStringLiteral("AddShape"), [](Shapes& c, const Args& a) {
            ShapeData s;
            s.type = kAutoShape;
            s.autoShapeType = vb::toLong(a.at(0, QStringLiteral("Type")));
            // Only types of 1 or more are accepted; no upper bound is checked.
            if (s.autoShapeType < 1) outOfRange();
            placeFromArgs(s, a, 1);
            return addShape(c, s, a, 5);
        })
        .prop(QStringLiteral("Application"), [](Shapes& c, const Args&) { return c.app().self(); });
    return table;
}

const MemberTable<ShapeRange>& ShapeRange::members() {
    // The table is built once, on first use, inside this lambda.
    static const MemberTable<ShapeRange> table = [] {
        MemberTable<ShapeRange> t(QStringLiteral("Shape"));
        for (const Field& f : shapeFields())
            t.prop(f.member, [f](ShapeRange& r, const Args&) { return readAll(*r.doc, r.ids, f); },
                   [f](ShapeRange& r, const Args&, const Variant& v) {
                       changeAll(*r.doc, r.ids, [&](ShapeData& s) { writeField(s, f, v); });
                   });
        t.prop(QStringLiteral("Type"), [](ShapeRange& r, const Args&) {
            // A read-only property built on a one-off Field without a validator.
            return readAll(*r.doc, r.ids, {"Type", ValueKind::Long, &ShapeData::type, {}});
        });
        t.prop(QStringLiteral("AutoShapeType"), [](ShapeRange& r, const Args&) {
            return readAll(*r.doc, r.ids, {"AutoShapeType", ValueKind::Long, &ShapeData::autoShapeType, {}});
        });
        t.prop(QStringLiteral("Count"), [](ShapeRange& r, const Args&) {
            // Raises if any of the range's shapes has been deleted, so it never reports a smaller
            // number.
            return Variant(int(shapesIn(*r.doc, r.ids).size()));
        });
        t.method(QStringLiteral("Item"), [](ShapeRange& r, const Args& a) {
            const std::vector<ShapeData> shapes = shapesIn(*r.doc, r.ids);
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(shapes.size()),
                [&](int i) { return automation::make<ShapeRange>(r.session(), r.doc, std::vector<int>{shapes[std::size_t(i - 1)].id}, true); },
                [&](int i) { return shapes[std::size_t(i - 1)].name; });
        });
        t.method(QStringLiteral("Select"), [](ShapeRange& r, const Args&) {
            selectShapes(*r.doc, r.ids);
            return Variant();
        });
        // The shape becomes an inline shape at the start of its anchor's
        // paragraph: a WordArt or an object as what it stood for, any other
        // shape as a picture of its size.
        t.change(QStringLiteral("ConvertToInlineShape"), [](ShapeRange& r, const Args&) {
            Document& d = *r.doc;
            d.checkEditable();
            const std::vector<ShapeData> shapes = shapesIn(d, r.ids);
            // Only a range of exactly one shape can be converted.
            if (shapes.size() != 1) fail(kCommandFailed, QStringLiteral("Solo se puede convertir una forma a la vez."));
            const ShapeData& shape = shapes.front();
            // A shape without inline data starts from a blank InlineShapeInfo and takes the file
            // name. Size and alternative text always come from the shape.
            InlineShapeInfo info = shape.inlineData.isEmpty() ? InlineShapeInfo() : InlineShapeInfo::fromJson(shape.inlineData);
            info.width = shape.width;
            info.height = shape.height;
            info.alternativeText = shape.alternativeText;
            if (shape.inlineData.isEmpty()) info.file = shape.file;
            std::vector<ShapeData> all = shapesOf(d);
            std::erase_if(all, [&](const ShapeData& s) { return s.id == shape.id; });
            // The floating shape is removed and stored before the inline shape is inserted at its
            // clamped anchor.
            setShapes(d, all);
            const StoryPtr main = d.content.main();
            const int at = std::clamp(shape.anchor, 0, std::max(0, main->length() - 1));
            return makeInlineShape(d.shared(), main, insertInlineShape(d, main, at, at, info));
        });
        t.change(QStringLiteral("Delete"), [](ShapeRange& r, const Args&) {
            r.doc->checkEditable();
            // Every id is confirmed first, so one deleted shape fails the call with nothing
            // removed.
            shapesIn(*r.doc, r.ids);
            std::vector<ShapeData> all = shapesOf(*r.doc);
            std::erase_if(all, [&](const ShapeData& s) { return std::find(r.ids.begin(), r.ids.end(), s.id) != r.ids.end(); });
            setShapes(*r.doc, all);
            return Variant();
        });
        t.prop(QStringLiteral("Anchor"), [](ShapeRange& r, const Args&) {
            const std::vector<ShapeData> shapes = shapesIn(*r.doc, r.ids);
            // An empty range fails. Otherwise the Anchor is a collapsed range at the first shape's
            // anchor.
            if (shapes.empty()) fail(kCommandFailed);
            const TextDocument& c = r.doc->content;
            const int at = std::clamp(shapes.front().anchor, 0, std::max(0, c.main()->length() - 1));
            return makeRange(r.doc, c.main(), at, at);
        });
        // Registers a property that returns a ShapePart of the given kind over the same ids, after
        // checking that they all still exist.
        auto part = [&t](const QString& name, ShapePart::Kind kind) {
            t.prop(name, [kind](ShapeRange& r, const Args&) {
                shapesIn(*r.doc, r.ids);
                return automation::make<ShapePart>(r.session(), r.doc, r.ids, kind);
            });
        };
        part(QStringLiteral("Fill"), ShapePart::Fill);
        part(QStringLiteral("Line"), ShapePart::Line);
        part(QStringLiteral("Shadow"), ShapePart::Shadow);
        part(QStringLiteral("PictureFormat"), ShapePart::Picture);
        part(QStringLiteral("TextFrame"), ShapePart::Frame);
        part(QStringLiteral("WrapFormat"), ShapePart::Wrap);
        t.prop(QStringLiteral("Application"), [](ShapeRange& r, const Args&) { return r.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<ShapePart>& ShapePart::members() {
    static const MemberTable<ShapePart> table = [] {
        MemberTable<ShapePart> t(QStringLiteral("ShapeFormat"));
        // Each member name once, dispatched on the part's kind; a part
        // without it raises 438, as an object without the member does.
        std::map<QString, bool> names;
        // Several kinds share member names (Visible for Fill and Line, RGB for three colours, Type
        // for Shadow and Wrap). The map keeps each name once, as the table requires.
        for (Kind k : {Fill, FillForeColor, FillBackColor, Line, LineForeColor, Shadow, Picture, Frame, FrameText, Wrap})
            for (const Field& f : partFields(k)) names[f.member] = true;
        for (const auto& entry : names) {
            const QString name = entry.first;
            // Finds the field by the part's kind at call time, so one entry serves every kind that
            // has the name.
            auto fieldOf = [name](const ShapePart& p) -> const Field& {
                for (const Field& f : partFields(p.kind))
                    if (f.member == name) return f;
                vb::raise(vb::kMemberNotSupported);
            };
            t.prop(name, [fieldOf](ShapePart& p, const Args&) { return readAll(*p.doc, p.ids, fieldOf(p)); },
                   [fieldOf](ShapePart& p, const Args&, const Variant& v) {
                       const Field& f = fieldOf(p);
                       changeAll(*p.doc, p.ids, [&](ShapeData& s) { writeField(s, f, v); });
                   });
        }
        // Registers a property that exists only on a part of kind `from` and returns a part of
        // kind `to` over the same ids.
        auto sub = [&t](const QString& name, Kind from, Kind to) {
            t.prop(name, [from, to](ShapePart& p, const Args&) {
                if (p.kind != from) vb::raise(vb::kMemberNotSupported);
                shapesIn(*p.doc, p.ids);
                return automation::make<ShapePart>(p.session(), p.doc, p.ids, to);
            });
        };
        sub(QStringLiteral("BackColor"), Fill, FillBackColor);
        sub(QStringLiteral("TextRange"), Frame, FrameText);
        // The text box's own story: a Range whose page (Information) is its
        // anchor's.
        t.prop(QStringLiteral("ContainingRange"), [](ShapePart& p, const Args&) {
            if (p.kind != Frame) vb::raise(vb::kMemberNotSupported);
            const std::vector<ShapeData> shapes = shapesIn(*p.doc, p.ids);
            // Needs exactly one shape, and it must be a text box.
            if (shapes.size() != 1 || shapes.front().type != kTextBoxShape)
                fail(kCommandFailed, QStringLiteral("Esta forma no contiene texto."));
            const StoryPtr story = textFrameStory(*p.doc, shapes.front().id);
            // The range leaves out the story's last character.
            return makeRange(p.doc, story, 0, story->length() - 1);
        });
        // Line.ForeColor: a second table entry cannot share the name, so
        // ForeColor dispatches on Fill and Line alike.
        t.prop(QStringLiteral("ForeColor"), [](ShapePart& p, const Args&) {
            // Fill gives its fore colour part and Line its own; any other kind raises 438.
            if (p.kind != Fill && p.kind != Line) vb::raise(vb::kMemberNotSupported);
            shapesIn(*p.doc, p.ids);
            return automation::make<ShapePart>(p.session(), p.doc, p.ids, p.kind == Fill ? FillForeColor : LineForeColor);
        });
        t.prop(QStringLiteral("HasText"), [](ShapePart& p, const Args&) {
            if (p.kind != Frame) vb::raise(vb::kMemberNotSupported);
            const std::vector<ShapeData> shapes = shapesIn(*p.doc, p.ids);
            // Looks only at the first shape's text. An empty range reads false.
            return wordBool(!shapes.empty() && !shapes.front().text.isEmpty());
        });
        t.prop(QStringLiteral("Application"), [](ShapePart& p, const Args&) { return p.app().self(); });
        return t;
    }();
    return table;
}

}  // namespace word

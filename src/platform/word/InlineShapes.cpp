/*
 * Keeps inline shapes as one special character in a story plus an entry in
 * TextDocument::inlineShapes, whose JSON properties hold an InlineShapeInfo. An entry is found by
 * a tracked span whose last position is the character. A bare character with no entry reads as
 * default settings, and gets an entry the first time an object for it is made. Every Add method
 * goes through addShape and insertInlineShape, which write the character and its properties
 * together. InlineShape, and the OLEFormat or TextEffect parts it hands out, reach their shape
 * through an InlineShapeRef. That ref checks the character on every call, then reads the whole
 * InlineShapeInfo, changes one setting and writes it all back. inlineShapeFromText builds the same
 * info from key=value words.
 */
#include "platform/word/InlineShapes.h"
#include "platform/word/Chart.h"
#include "platform/word/EmbeddedObjects.h"
#include "platform/word/SmartArt.h"

#include "platform/machine/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Document.h"
#include "platform/word/Selection.h"
#include "platform/word/Shapes.h"
#include "platform/word/Windows.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <stdexcept>

namespace word {

using automation::MemberTable;

namespace {

// 22 inches at 72 points each is 1584 points.
constexpr double kLargestSize = 1584;  // 22 inches: Word's largest page dimension
constexpr int kLastPresetShape = 40;   // msoTextEffectShapeCascadeDown
constexpr int kLastPresetTextEffect = 29;
// At 96 pixels per inch, 96 pixels is one inch, or 72 points, so each pixel is 0.75 point.
constexpr double kPointsPerPixel = 0.75;  // a picture's pixels at 96 dots per inch
// The size Word gives an object it inserts from its class, and a chart.
constexpr double kObjectWidth = 216;
constexpr double kObjectHeight = 144;
constexpr double kIconSize = 72;

// A valid size lies in (0, 1584]; zero and negative values are rejected.
bool isSize(double v) { return v > 0 && v <= kLargestSize; }

OLEObjectProvider& oleProvider() {
    // Empty until setOLEObjectProvider installs one; while it is empty, OLEFormat.Object raises.
    static OLEObjectProvider provider;
    return provider;
}

// The entry of the shape whose character stands at pos, if it has one.
InlineShapeData* entryAt(TextDocument& c, const Story& s, int pos) {
    // A linear scan over all entries. The entry must belong to this story and its span must not be
    // dropped. Because the span tracks edits, its end minus one follows the character when text
    // before it moves.
    for (InlineShapeData& e : c.inlineShapes)
        if (e.story.get() == &s && !e.span->dropped && e.span->end - 1 == pos) return &e;
    return nullptr;
}
const InlineShapeData* entryAt(const TextDocument& c, const Story& s, int pos) {
    // The mutable overload only reads, so the const_cast leaves the content unchanged.
    return entryAt(const_cast<TextDocument&>(c), s, pos);
}

// Out-of-range positions count as not a shape, so callers may pass -1 or the length.
bool isShapeCharacter(const Story& s, int pos) { return pos >= 0 && pos < s.length() && s.at(pos).unicode() == wd::kInlineShape; }

// The entry of the shape at pos, made with the defaults for a bare chr(1).
InlineShapeData& ensureEntry(TextDocument& c, const StoryPtr& s, int pos) {
    if (InlineShapeData* e = entryAt(c, *s, pos)) return *e;
    // The new entry tracks [pos, pos + 1), so entryAt finds it at pos through span end minus one.
    c.inlineShapes.push_back({s, s->track(pos, pos + 1, true), InlineShapeInfo().toJson()});
    return c.inlineShapes.back();
}

void changed(Document& doc) {
    doc.markChanged();
    doc.content.touch();
    // The application is told of the change only when the document's session has one.
    if (doc.session() && doc.session()->app) doc.app().changed();
}

// Known object classes, by the name without its version, with the version
// Word 2010 gives a class named without one.
QString versionedClass(const QString& classType) {
    static const std::vector<std::pair<QString, QString>> classes = {
        {QStringLiteral("MSGraph.Chart"), QStringLiteral("MSGraph.Chart.8")},
        {QStringLiteral("Excel.Sheet"), QStringLiteral("Excel.Sheet.12")},
        {QStringLiteral("Excel.Chart"), QStringLiteral("Excel.Chart.8")},
        {QStringLiteral("Excel.SheetMacroEnabled"), QStringLiteral("Excel.SheetMacroEnabled.12")},
        {QStringLiteral("PowerPoint.Show"), QStringLiteral("PowerPoint.Show.12")},
        {QStringLiteral("PowerPoint.Slide"), QStringLiteral("PowerPoint.Slide.12")},
        {QStringLiteral("Word.Document"), QStringLiteral("Word.Document.12")},
        {QStringLiteral("Equation"), QStringLiteral("Equation.3")},
        {QStringLiteral("Paint.Picture"), QStringLiteral("Paint.Picture")},
        {QStringLiteral("Package"), QStringLiteral("Package")},
        {QStringLiteral("WordPad.Document"), QStringLiteral("WordPad.Document.1")},
    };
    // Returns "" for an unknown class, which AddOLEObject reports as a missing program.
    const QString wanted = classType.trimmed();
    for (const auto& [base, current] : classes) {
        // A bare class name gets the version in the table: "excel.sheet" gives "Excel.Sheet.12".
        if (wanted.compare(base, Qt::CaseInsensitive) == 0) return current;
        // A version of a known class: "MSGraph.Chart.8", "Excel.Sheet.8".
        if (wanted.startsWith(base + u'.', Qt::CaseInsensitive)) {
            bool ok = false;
            wanted.mid(base.size() + 1).toInt(&ok);
            // A numbered version keeps its number and takes the table's spelling of the base. For
            // example, "excel.sheet.8" gives "Excel.Sheet.8", while "Excel.Sheet.x" does not match
            // this entry. "Excel.SheetMacroEnabled.12" never matches "Excel.Sheet." because the
            // character after "Excel.Sheet" is not '.'.
            if (ok) return base + wanted.mid(base.size());
        }
    }
    return {};
}

// The Windows path of a file argument: a bare name is in the current folder.
QString filePath(Document& doc, const QString& fileName) {
    QString path = fileName.trimmed();
    // Only a backslash marks a path. For example, "a.png" becomes the current folder plus
    // "\a.png", and an empty name stays empty.
    if (!path.isEmpty() && !path.contains(u'\\')) path = doc.app().currentDirectory() + u'\\' + path;
    return path;
}

// The real file of a path on the machine, which must exist (else 5174).
QString existingFile(Document& doc, const QString& fileName) {
    const QString path = filePath(doc, fileName);
    // The Windows path is mapped to a file of the host through the machine.
    const QString real = path.isEmpty() ? QString() : doc.app().machine().realPath(path);
    // An empty name, a path that does not map, or a folder all raise kFileNotFound, quoting the
    // name as the caller gave it.
    if (real.isEmpty() || !QFileInfo(real).isFile()) fail(kFileNotFound, QStringLiteral("No se encontró el archivo '%1'.").arg(fileName));
    return real;
}

// The text after the last backslash: "C:\x\Book.xlsx" gives "Book.xlsx".
QString baseName(const QString& windowsPath) { return windowsPath.section(u'\\', -1); }

// Where a collection adds a shape: in place of its range (a range's or the
// selection's), or at the start of the document for the document's, unless
// a Range argument says where.
std::pair<StoryPtr, Bounds> placeFor(InlineShapes& c, const Args& a, std::size_t rangeIndex) {
    // A Range argument wins over the collection's own bounds.
    if (a.has(rangeIndex, QStringLiteral("Range"))) {
        const TextSpan t = spanArgument(a.at(rangeIndex, QStringLiteral("Range")), c.doc);
        return {t.story, {t.start(), t.end()}};
    }
    // The document's collection inserts at an insertion point at 0, so it replaces no text.
    if (c.whole) return {c.story, {0, 0}};
    // A range's or the selection's collection replaces its [a, b) with the shape.
    return {c.story, {c.a, c.b}};
}

Variant shapeObject(const InlineShapes& c, const StoryPtr& story, int pos) {
    // ensureEntry is used so that the returned object always has an entry to track, even when the
    // character was bare.
    InlineShapeData& e = ensureEntry(c.doc->content, story, pos);
    return automation::make<InlineShape>(c.session(), InlineShapeRef{c.doc, story, e.span});
}

Variant addShape(InlineShapes& c, const Args& a, std::size_t rangeIndex, const InlineShapeInfo& info) {
    const auto [story, where] = placeFor(c, a, rangeIndex);
    const int pos = insertInlineShape(*c.doc, story, where.first, where.second, info);
    // A range's or the selection's collection now holds the new shape.
    if (!c.whole) {
        // Narrowing the bounds to the new character makes Count and Item of this same collection
        // see only the added shape.
        c.a = pos;
        c.b = pos + 1;
    }
    return shapeObject(c, story, pos);
}

bool boolArg(const Args& a, std::size_t i, const QString& name) { return a.has(i, name) && vb::toBool(a.at(i, name)); }
QString textArg(const Args& a, std::size_t i, const QString& name) { return a.has(i, name) ? vb::toText(a.at(i, name)) : QString(); }

[[noreturn]] void notAnObject() {
    fail(kDocumentProtected, QStringLiteral("Esta propiedad o método no está disponible porque el objeto no es un objeto OLE."));
}
[[noreturn]] void notWordArt() {
    fail(kDocumentProtected, QStringLiteral("Este miembro solo está disponible para un objeto WordArt."));
}

}  // namespace

// ---- properties ------------------------------------------------------------------------

QJsonObject InlineShapeInfo::toJson() const {
    // Type, width and height are always written; every other key is written only when it differs
    // from the default, and fromJson restores the default when a key is absent.
    QJsonObject o{{QStringLiteral("type"), type}, {QStringLiteral("width"), width}, {QStringLiteral("height"), height}};
    if (!alternativeText.isEmpty()) o[QStringLiteral("alternativeText")] = alternativeText;
    if (!file.isEmpty()) o[QStringLiteral("file")] = file;
    if (!classType.isEmpty()) o[QStringLiteral("classType")] = classType;
    if (displayAsIcon) o[QStringLiteral("displayAsIcon")] = true;
    if (!iconLabel.isEmpty()) o[QStringLiteral("iconLabel")] = iconLabel;
    if (wordArt) {
        o[QStringLiteral("wordArt")] = QJsonObject{{QStringLiteral("presetShape"), presetShape},
                                                   {QStringLiteral("presetTextEffect"), presetTextEffect},
                                                   {QStringLiteral("text"), effectText},
                                                   {QStringLiteral("font"), effectFont},
                                                   {QStringLiteral("size"), effectSize}};
    }
    if (!kindData.isEmpty()) o[QStringLiteral("kindData")] = kindData;
    return o;
}

InlineShapeInfo InlineShapeInfo::fromJson(const QJsonObject& o) {
    InlineShapeInfo s;
    // A missing type reads as a picture.
    s.type = o.value(QStringLiteral("type")).toInt(kInlinePicture);
    auto size = [&](const char* key, double fallback) {
        // Rounded to float precision, as a Single property would hold it. Values outside (0, 1584]
        // fall back: a stored width of 2000 reads as 72.
        const double v = double(float(o.value(QLatin1String(key)).toDouble(fallback)));
        return isSize(v) ? v : fallback;
    };
    s.width = size("width", 72);
    s.height = size("height", 72);
    s.alternativeText = o.value(QStringLiteral("alternativeText")).toString();
    s.file = o.value(QStringLiteral("file")).toString();
    s.classType = o.value(QStringLiteral("classType")).toString();
    s.displayAsIcon = o.value(QStringLiteral("displayAsIcon")).toBool(false);
    s.iconLabel = o.value(QStringLiteral("iconLabel")).toString();
    // The presence of the wordArt key alone makes the shape WordArt; values out of range are
    // clamped, not rejected.
    if (o.contains(QStringLiteral("wordArt"))) {
        const QJsonObject w = o.value(QStringLiteral("wordArt")).toObject();
        s.wordArt = true;
        s.presetShape = std::clamp(w.value(QStringLiteral("presetShape")).toInt(1), 1, kLastPresetShape);
        s.presetTextEffect = std::clamp(w.value(QStringLiteral("presetTextEffect")).toInt(0), 0, kLastPresetTextEffect);
        s.effectText = w.value(QStringLiteral("text")).toString();
        s.effectFont = w.value(QStringLiteral("font")).toString(QStringLiteral("Arial Black"));
        s.effectSize = std::clamp(w.value(QStringLiteral("size")).toDouble(36), 1.0, 1638.0);
    }
    s.kindData = o.value(QStringLiteral("kindData")).toObject();
    return s;
}

QString progIdOfFile(const QString& fileName) {
    // Chooses by the lowercased extension of the last backslash part. For example,
    // "C:\x\Book.XLSX" gives "Excel.Sheet.12". An unknown extension or no extension gives
    // "Package".
    const QString ext = QFileInfo(fileName.section(u'\\', -1)).suffix().toLower();
    if (ext == QLatin1String("pps") || ext == QLatin1String("ppt") || ext == QLatin1String("pot")) return QStringLiteral("PowerPoint.Show.8");
    if (ext == QLatin1String("pptx") || ext == QLatin1String("ppsx") || ext == QLatin1String("pptm")) return QStringLiteral("PowerPoint.Show.12");
    if (ext == QLatin1String("xls") || ext == QLatin1String("xlt")) return QStringLiteral("Excel.Sheet.8");
    if (ext == QLatin1String("xlsx")) return QStringLiteral("Excel.Sheet.12");
    if (ext == QLatin1String("xlsm")) return QStringLiteral("Excel.SheetMacroEnabled.12");
    if (ext == QLatin1String("doc") || ext == QLatin1String("dot") || ext == QLatin1String("rtf")) return QStringLiteral("Word.Document.8");
    if (ext == QLatin1String("docx") || ext == QLatin1String("docm")) return QStringLiteral("Word.Document.12");
    if (ext == QLatin1String("bmp")) return QStringLiteral("Paint.Picture");
    return QStringLiteral("Package");
}

QString classDisplayName(const QString& classType) {
    static const std::vector<std::pair<QString, QString>> names = {
        {QStringLiteral("MSGraph.Chart"), QStringLiteral("Gráfico de Microsoft Graph")},
        {QStringLiteral("Excel.Sheet"), QStringLiteral("Hoja de cálculo de Microsoft Excel")},
        {QStringLiteral("Excel.SheetMacroEnabled"), QStringLiteral("Hoja de cálculo de Microsoft Excel")},
        {QStringLiteral("Excel.Chart"), QStringLiteral("Gráfico de Microsoft Excel")},
        {QStringLiteral("PowerPoint.Show"), QStringLiteral("Presentación de Microsoft PowerPoint")},
        {QStringLiteral("PowerPoint.Slide"), QStringLiteral("Diapositiva de Microsoft PowerPoint")},
        {QStringLiteral("Word.Document"), QStringLiteral("Documento de Microsoft Word")},
        {QStringLiteral("Equation"), QStringLiteral("Microsoft Editor de ecuaciones 3.0")},
        {QStringLiteral("Paint.Picture"), QStringLiteral("Imagen de mapa de bits")},
        {QStringLiteral("Package"), QStringLiteral("Paquete")},
    };
    // Matches a bare base name or the base followed by '.' and anything. A class with no entry is
    // shown as its own name.
    for (const auto& [base, name] : names)
        if (classType.compare(base, Qt::CaseInsensitive) == 0 || classType.startsWith(base + u'.', Qt::CaseInsensitive)) return name;
    return classType;
}

// ---- the content ------------------------------------------------------------------------

std::vector<InlineShapeAt> inlineShapesOf(const TextDocument& c, const Story& s, int a, int b) {
    std::vector<InlineShapeAt> out;
    // Both bounds are clamped to the story, and b to at least a, so reversed or out-of-range
    // bounds give an empty list rather than reading outside the story.
    a = std::clamp(a, 0, s.length());
    b = std::clamp(b, a, s.length());
    for (int i = a; i < b; ++i)
        if (s.at(i).unicode() == wd::kInlineShape) out.push_back({i, inlineShapeInfo(c, s, i)});
    return out;
}

InlineShapeInfo inlineShapeInfo(const TextDocument& c, const Story& s, int pos) {
    const InlineShapeData* e = entryAt(c, s, pos);
    return e ? InlineShapeInfo::fromJson(e->properties) : InlineShapeInfo();
}

int insertInlineShape(Document& doc, const StoryPtr& story, int a, int b, const InlineShapeInfo& info) {
    doc.checkEditable();
    TextDocument& c = doc.content;
    // edit replaces [a, b) with the single shape character and returns the end of the inserted
    // text, so end - 1 is the new character.
    const int end = c.edit(story, a, b, QString(QChar(wd::kInlineShape)));
    const int pos = end - 1;
    // Checks that the edit really left the shape character at pos before properties are attached
    // to it.
    if (!isShapeCharacter(*story, pos)) fail(kCommandFailed, QStringLiteral("No se puede insertar el objeto aquí."));
    InlineShapeData& e = ensureEntry(c, story, pos);
    // The entry's properties are overwritten, so an entry that already tracked this position takes
    // the new settings.
    e.properties = info.toJson();
    changed(doc);
    return pos;
}

void setInlineShapeInfo(Document& doc, const StoryPtr& story, int pos, const InlineShapeInfo& info) {
    // The character must still be there; otherwise the shape counts as deleted.
    if (!isShapeCharacter(*story, pos)) objectDeleted();
    ensureEntry(doc.content, story, pos).properties = info.toJson();
    changed(doc);
}

InlineShapeInfo inlineShapeFromText(const QStringList& words) {
    // The words are the kind followed by key=value settings. For example: picture width=100
    // alt=Logo.
    if (words.isEmpty()) throw std::runtime_error("inline picture|object|wordart key=value ...");
    InlineShapeInfo s;
    const QString kind = words.front();
    if (kind == QLatin1String("picture")) s.type = kInlinePicture;
    else if (kind == QLatin1String("object")) s.type = kInlineEmbeddedOLEObject;
    else if (kind == QLatin1String("wordart")) s.wordArt = true;
    else if (kind == QLatin1String("smartart")) s = smartArtShape(Variant(QStringLiteral("Ciclo radial")));
    else throw std::runtime_error(QStringLiteral("inline: '%1' is not picture, object, wordart or smartart").arg(kind).toStdString());
    QStringList kindWords;  // the settings of a SmartArt graphic's or a chart's data
    for (const QString& w : words.mid(1)) {
        // Only the first '=' splits a word, so text=a=b sets the text to "a=b". A word with no '='
        // has an empty value.
        const QString key = w.section(u'=', 0, 0), value = w.section(u'=', 1);
        bool ok = false;
        const double n = value.toDouble(&ok);
        auto number = [&](double low, double high) {
            if (!ok || n < low || n > high) throw std::runtime_error(QStringLiteral("inline %1= wants a number from %2 to %3").arg(key).arg(low).arg(high).toStdString());
            return n;
        };
        auto boolean = [&] {
            if (value != QLatin1String("true") && value != QLatin1String("false"))
                throw std::runtime_error(QStringLiteral("inline %1= wants true or false").arg(key).toStdString());
            return value == QLatin1String("true");
        };
        // Sizes are checked against [0.1, 1584] and rounded to float precision, as fromJson reads
        // them.
        if (key == QLatin1String("width")) s.width = double(float(number(0.1, kLargestSize)));
        else if (key == QLatin1String("height")) s.height = double(float(number(0.1, kLargestSize)));
        else if (key == QLatin1String("alt")) s.alternativeText = value;
        else if (key == QLatin1String("file")) s.file = value;
        else if (key == QLatin1String("class")) s.classType = value;
        else if (key == QLatin1String("icon")) s.displayAsIcon = boolean();
        else if (key == QLatin1String("label")) s.iconLabel = value;
        else if (key == QLatin1String("linked")) s.type = boolean() ? (kind == QLatin1String("object") ? kInlineLinkedOLEObject : kInlineLinkedPicture) : s.type;
        else if (key == QLatin1String("preset")) s.presetShape = int(number(1, kLastPresetShape));
        else if (key == QLatin1String("effect")) s.presetTextEffect = int(number(0, kLastPresetTextEffect));
        else if (key == QLatin1String("text")) s.effectText = value;
        else if (key == QLatin1String("font")) s.effectFont = value;
        else if (key == QLatin1String("size")) s.effectSize = number(1, 1638);
        else if (key == QLatin1String("layout") || key == QLatin1String("nodes") || key == QLatin1String("cells") || key == QLatin1String("type"))
            kindWords << w;
        else throw std::runtime_error(QStringLiteral("inline: unknown setting '%1'").arg(key).toStdString());
    }
    // An object with no class takes it from its file's extension, or becomes a Package when there
    // is no file.
    if (kind == QLatin1String("object") && s.classType.isEmpty())
        s.classType = s.file.isEmpty() ? QStringLiteral("Package") : progIdOfFile(s.file);
    if (kind == QLatin1String("smartart")) s.kindData[kSmartArtData] = smartArtFromText(kindWords).toJson();
    else if (kind == QLatin1String("object") && s.classType.startsWith(QStringLiteral("MSGraph.Chart")) && !kindWords.isEmpty())
        s.kindData[kGraphData] = chartDataFromText(kindWords).toJson();
    else if (!kindWords.isEmpty())
        throw std::runtime_error(QStringLiteral("inline: '%1' is only for a SmartArt graphic or a chart").arg(kindWords.front()).toStdString());
    return s;
}

void setOLEObjectProvider(OLEObjectProvider provider) { oleProvider() = std::move(provider); }

std::optional<int> selectedInlineShape(const TextSpan& t) {
    // A selection holds a shape only when it covers exactly one character and that character is a
    // shape.
    if (t.end() - t.start() != 1 || !isShapeCharacter(*t.story, t.start())) return std::nullopt;
    return t.start();
}

// ---- InlineShapeRef ----------------------------------------------------------------------

int InlineShapeRef::position() const {
    doc->checkOpen();
    // Every call checks four things: the span is not dropped, it is not empty, its last character
    // is still a shape, and that character still has an entry. Any failure raises objectDeleted.
    if (span->dropped || span->end <= span->start || !isShapeCharacter(*story, span->end - 1) || !entryAt(doc->content, *story, span->end - 1))
        objectDeleted();
    return span->end - 1;
}

InlineShapeInfo InlineShapeRef::info() const { return inlineShapeInfo(doc->content, *story, position()); }

void InlineShapeRef::setInfo(const InlineShapeInfo& info) const {
    // The position is checked before editability, so a deleted shape raises before a read-only
    // document does.
    const int pos = position();
    doc->checkEditable();
    setInlineShapeInfo(*doc, story, pos, info);
}

EmbeddedSlot embeddedSlot(const InlineShapeRef& shape, const QString& family) {
    // Both closures hold a copy of the ref, so each call checks the shape again. The setter reads
    // the whole info, replaces only the one family's data in kindData and writes the info back, so
    // other families and settings are kept.
    return {shape.doc, [shape, family] { return shape.info().kindData.value(family).toObject(); },
            [shape, family](const QJsonObject& data) {
                InlineShapeInfo info = shape.info();
                info.kindData[family] = data;
                shape.setInfo(info);
            }};
}

// ---- the collections ------------------------------------------------------------------------

Variant makeInlineShape(const DocumentPtr& doc, const StoryPtr& story, int pos) {
    if (!isShapeCharacter(*story, pos)) objectDeleted();
    // Creates the entry when the character is bare, so that the ref has a span to follow.
    return automation::make<InlineShape>(doc->session(), InlineShapeRef{doc, story, ensureEntry(doc->content, story, pos).span});
}

Variant makeDocumentInlineShapes(const DocumentPtr& doc) {
    doc->checkOpen();
    return automation::make<InlineShapes>(doc->session(), doc, doc->content.main(), true, 0, 0);
}

Variant text::inlineShapes(const TextSpan& t, const Args& a) {
    t.document();
    return collectionOrItem(automation::make<InlineShapes>(t.doc->session(), t.doc, t.story, false, t.start(), t.end()), a);
}

std::vector<SpanPtr> InlineShapes::list() const {
    doc->checkOpen();
    std::vector<SpanPtr> out;
    const int from = whole ? 0 : a, to = whole ? story->length() : b;
    // Listing gives entries to bare characters in the range, so that each listed span can be held
    // by an InlineShape.
    for (const InlineShapeAt& s : inlineShapesOf(doc->content, *story, from, to)) out.push_back(ensureEntry(doc->content, story, s.position).span);
    return out;
}

const MemberTable<InlineShapes>& InlineShapes::members() {
    static const auto table = MemberTable<InlineShapes>(QStringLiteral("InlineShapes"))
        .prop(QStringLiteral("Count"), [](InlineShapes& c, const Args&) { return Variant(int(c.list().size())); })
        .method(QStringLiteral("Item"), [](InlineShapes& c, const Args& a) {
            const auto list = c.list();
            // Item is 1-based; an index below 1 or above Count raises missingMember.
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > int(list.size())) missingMember();
            return automation::make<InlineShape>(c.session(), InlineShapeRef{c.doc, c.story, list[std::size_t(i - 1)]});
        })
        .defaultMember(QStringLiteral("Item"))
        // AddPicture(FileName, LinkToFile, SaveWithDocument, Range): a picture
        // of the file's size (72 x 72 points when it cannot be read as one).
        .change(QStringLiteral("AddPicture"), [](InlineShapes& c, const Args& a) {
            c.doc->checkEditable();
            const QString file = textArg(a, 0, QStringLiteral("FileName"));
            // The file must exist before anything is inserted.
            const QString real = existingFile(*c.doc, file);
            InlineShapeInfo info;
            info.type = boolArg(a, 1, QStringLiteral("LinkToFile")) ? kInlineLinkedPicture : kInlinePicture;
            // The stored file is the Windows path, not the host path that the image is read from.
            info.file = filePath(*c.doc, file);
            const QSize pixels = QImageReader(real).size();
            if (pixels.isValid()) {
                // Pixels become points at 0.75 each, clamped to [1, 1584]. For example, 200 x 100
                // pixels gives 150 x 75 points.
                info.width = std::clamp(double(float(pixels.width() * kPointsPerPixel)), 1.0, kLargestSize);
                info.height = std::clamp(double(float(pixels.height() * kPointsPerPixel)), 1.0, kLargestSize);
            }
            return addShape(c, a, 3, info);
        })
        // AddOLEObject(ClassType, FileName, LinkToFile, DisplayAsIcon,
        // IconFileName, IconIndex, IconLabel, Range): an object of a class,
        // or made from a file (its class follows the file's extension).
        .change(QStringLiteral("AddOLEObject"), [](InlineShapes& c, const Args& a) {
            c.doc->checkEditable();
            InlineShapeInfo info;
            info.type = kInlineEmbeddedOLEObject;
            const QString file = textArg(a, 1, QStringLiteral("FileName"));
            // A file name takes priority over ClassType. Its class follows the extension, and only
            // a file can be linked.
            if (!file.trimmed().isEmpty()) {
                existingFile(*c.doc, file);
                info.file = filePath(*c.doc, file);
                info.classType = progIdOfFile(file);
                if (boolArg(a, 2, QStringLiteral("LinkToFile"))) info.type = kInlineLinkedOLEObject;
            } else {
                const QString classType = textArg(a, 0, QStringLiteral("ClassType"));
                if (classType.trimmed().isEmpty()) fail(kCommandFailed, QStringLiteral("Falta el tipo de clase o el nombre de archivo del objeto."));
                // Only classes known to versionedClass are accepted.
                info.classType = versionedClass(classType);
                if (info.classType.isEmpty())
                    fail(kCommandFailed, QStringLiteral("El programa usado para crear este objeto es %1. Ese programa no está instalado en el equipo.").arg(classType));
            }
            info.displayAsIcon = boolArg(a, 3, QStringLiteral("DisplayAsIcon"));
            info.iconLabel = textArg(a, 6, QStringLiteral("IconLabel"));
            // Without a label, a file's object is labelled with the file's name, and a class's
            // object with its display name.
            if (info.iconLabel.isEmpty()) info.iconLabel = info.file.isEmpty() ? classDisplayName(info.classType) : baseName(info.file);
            // An icon is 72 x 72 points; a shown object gets the class default of 216 x 144.
            info.width = info.displayAsIcon ? kIconSize : kObjectWidth;
            info.height = info.displayAsIcon ? kIconSize : kObjectHeight;
            return addShape(c, a, 7, info);
        })
        // AddSmartArt(Layout, Range): a SmartArt graphic of the layout.
        .change(QStringLiteral("AddSmartArt"), [](InlineShapes& c, const Args& a) {
            c.doc->checkEditable();
            return addShape(c, a, 1, smartArtShape(a.at(0, QStringLiteral("Layout"))));
        })
        // AddChart(Type, Range): a chart of the word processor's own kind.
        .change(QStringLiteral("AddChart"), [](InlineShapes& c, const Args& a) {
            c.doc->checkEditable();
            InlineShapeInfo info;
            info.type = kInlineChart;
            info.width = 360;
            info.height = 216;
            // The chart type is -1 when no Type argument is given.
            info.kindData[QStringLiteral("chart")] = QJsonObject{{QStringLiteral("chartType"), a.has(0, QStringLiteral("Type")) ? vb::toLong(a.at(0, QStringLiteral("Type"))) : -1}};
            return addShape(c, a, 1, info);
        })
        .prop(QStringLiteral("Application"), [](InlineShapes& c, const Args&) { return c.app().self(); });
    return table;
}

// ---- InlineShape ----------------------------------------------------------------------------

const MemberTable<InlineShape>& InlineShape::members() {
    static const MemberTable<InlineShape> table = [] {
        MemberTable<InlineShape> t(QStringLiteral("InlineShape"));
        t.prop(QStringLiteral("Type"), [](InlineShape& s, const Args&) { return Variant(s.ref.info().type); });
        // Registers a Single size property. t is captured by reference, which holds because the
        // lambda is used only inside this initializer. The setter rejects a value outside (0,
        // 1584] with outOfRange.
        auto size = [&t](const QString& name, double InlineShapeInfo::*member) {
            t.prop(name, [member](InlineShape& s, const Args&) { return single(s.ref.info().*member); },
                   [member](InlineShape& s, const Args&, const Variant& v) {
                       const double n = vb::toSingle(v);
                       if (!isSize(n)) outOfRange();
                       InlineShapeInfo info = s.ref.info();
                       info.*member = n;
                       s.ref.setInfo(info);
                   });
        };
        size(QStringLiteral("Width"), &InlineShapeInfo::width);
        size(QStringLiteral("Height"), &InlineShapeInfo::height);
        t.prop(QStringLiteral("AlternativeText"), [](InlineShape& s, const Args&) { return Variant(s.ref.info().alternativeText); },
               [](InlineShape& s, const Args&, const Variant& v) {
                   InlineShapeInfo info = s.ref.info();
                   info.alternativeText = vb::toText(v);
                   s.ref.setInfo(info);
               });
        t.prop(QStringLiteral("HasChart"), [](InlineShape& s, const Args&) { return wordBool(s.ref.info().type == kInlineChart); });
        t.prop(QStringLiteral("HasSmartArt"), [](InlineShape& s, const Args&) { return wordBool(s.ref.info().type == kInlineSmartArt); });
        t.prop(QStringLiteral("SmartArt"), [](InlineShape& s, const Args&) { return inlineSmartArt(s.ref); });
        t.prop(QStringLiteral("GroupItems"), [](InlineShape& s, const Args&) { return inlineGroupItems(s.ref); });
        t.prop(QStringLiteral("Range"), [](InlineShape& s, const Args&) {
            const int pos = s.ref.position();
            // The range covers just the shape's one character.
            return makeRange(s.ref.doc, s.ref.story, pos, pos + 1);
        });
        t.method(QStringLiteral("Select"), [](InlineShape& s, const Args&) {
            const int pos = s.ref.position();
            TextSpan span = activeSelectionSpan(*s.ref.doc);
            // Moves the document's active selection onto the character rather than making a new
            // selection.
            span.moveTo(s.ref.story, pos, pos + 1);
            selectSpan(span);
            return Variant();
        });
        t.change(QStringLiteral("Delete"), [](InlineShape& s, const Args&) {
            const int pos = s.ref.position();
            Document& d = *s.ref.doc;
            d.checkEditable();
            // Removing the character ends the shape: afterwards position() raises for every ref to
            // it.
            d.content.edit(s.ref.story, pos, pos + 1, QString());
            changed(d);
            return Variant();
        });
        // A floating shape of the same kind and size, anchored at the
        // shape's paragraph; the character goes.
        t.change(QStringLiteral("ConvertToShape"), [](InlineShape& s, const Args&) {
            // The position and info are read before the character is deleted, because position()
            // would raise afterwards.
            const int pos = s.ref.position();
            const InlineShapeInfo info = s.ref.info();
            Document& d = *s.ref.doc;
            d.checkEditable();
            if (s.ref.story != d.content.main()) fail(kCommandFailed, QStringLiteral("Solo se pueden convertir las formas del texto principal."));
            ShapeData shape;
            // WordArt is tested first, so a WordArt shape becomes a text effect whatever its type
            // is.
            shape.type = info.wordArt ? kTextEffectShape
                         : info.type == kInlineEmbeddedOLEObject ? kEmbeddedObjectShape
                         : info.type == kInlineLinkedOLEObject ? kLinkedObjectShape
                         : info.type == kInlineChart ? kChartShape
                         : info.type == kInlineSmartArt ? kSmartArtShape
                                                        : kPictureShape;
            shape.width = info.width;
            shape.height = info.height;
            shape.left = 0;
            shape.top = 0;
            shape.relativeHorizontal = 2;  // the column
            shape.relativeVertical = 2;    // the paragraph
            shape.alternativeText = info.alternativeText;
            shape.file = info.file;
            shape.text = info.wordArt ? info.effectText : QString();
            // The floating shape keeps the full inline settings as well as the fields copied
            // above.
            shape.inlineData = info.toJson();
            d.content.edit(s.ref.story, pos, pos + 1, QString());
            changed(d);
            const Units u = d.content.units(*d.content.main());
            // The anchor is clamped to a valid character of the shortened story. For example, a
            // shape at position 10 of an 11-character story leaves 10 characters, so at = min(10,
            // 9) = 9. The shape is then anchored at the start of that paragraph.
            const int at = std::min(pos, std::max(0, d.content.main()->length() - 1));
            return addFloatingShape(d, shape, u.paragraph(at).first);
        });
        t.prop(QStringLiteral("OLEFormat"), [](InlineShape& s, const Args&) {
            // Raises unless the info reports an OLE object, so the part is only made for one.
            if (!s.ref.info().isObject()) notAnObject();
            return automation::make<InlineShapePart>(s.session(), s.ref, InlineShapePart::OLE);
        });
        t.prop(QStringLiteral("TextEffect"), [](InlineShape& s, const Args&) {
            if (!s.ref.info().wordArt) notWordArt();
            return automation::make<InlineShapePart>(s.session(), s.ref, InlineShapePart::Effect);
        });
        t.prop(QStringLiteral("Application"), [](InlineShape& s, const Args&) { return s.app().self(); });
        return t;
    }();
    return table;
}

// ---- OLEFormat and TextEffect ----------------------------------------------------------------

const MemberTable<InlineShapePart>& InlineShapePart::members() {
    static const MemberTable<InlineShapePart> table = [] {
        MemberTable<InlineShapePart> t(QStringLiteral("InlineShapePart"));
        auto info = [](InlineShapePart& p, InlineShapePart::Kind kind) {
            // The info is read first, so a deleted shape raises before anything else. A member of
            // the other part raises member-not-supported. The shape must still be an object, or
            // still WordArt, as the part requires.
            InlineShapeInfo i = p.ref.info();
            if (p.kind != kind) vb::raise(vb::kMemberNotSupported);
            if (kind == OLE && !i.isObject()) notAnObject();
            if (kind == Effect && !i.wordArt) notWordArt();
            return i;
        };
        // OLEFormat
        t.prop(QStringLiteral("ClassType"), [info](InlineShapePart& p, const Args&) { return Variant(info(p, OLE).classType); });
        // ProgID and ClassType read the same stored class.
        t.prop(QStringLiteral("ProgID"), [info](InlineShapePart& p, const Args&) { return Variant(info(p, OLE).classType); });
        t.prop(QStringLiteral("DisplayAsIcon"), [info](InlineShapePart& p, const Args&) { return wordBool(info(p, OLE).displayAsIcon); },
               [info](InlineShapePart& p, const Args&, const Variant& v) {
                   InlineShapeInfo i = info(p, OLE);
                   const bool icon = vb::toBool(v);
                   // The size is reset to the icon or object default only when the setting
                   // actually changes; setting the same value keeps a size the user chose.
                   if (icon != i.displayAsIcon) {
                       i.displayAsIcon = icon;
                       i.width = icon ? kIconSize : kObjectWidth;
                       i.height = icon ? kIconSize : kObjectHeight;
                   }
                   // The info is written back even when nothing changed, which still marks the
                   // document changed.
                   p.ref.setInfo(i);
               });
        t.prop(QStringLiteral("IconLabel"), [info](InlineShapePart& p, const Args&) { return Variant(info(p, OLE).iconLabel); },
               [info](InlineShapePart& p, const Args&, const Variant& v) {
                   InlineShapeInfo i = info(p, OLE);
                   i.iconLabel = vb::toText(v);
                   p.ref.setInfo(i);
               });
        // DoVerb and Activate start the object's server, which shows nothing
        // here; they check the object is still there.
        t.method(QStringLiteral("DoVerb"), [info](InlineShapePart& p, const Args&) {
            info(p, OLE);
            return Variant();
        });
        t.method(QStringLiteral("Activate"), [info](InlineShapePart& p, const Args&) {
            info(p, OLE);
            return Variant();
        });
        t.prop(QStringLiteral("Object"), [info](InlineShapePart& p, const Args&) {
            info(p, OLE);
            if (oleProvider())
                if (std::optional<Variant> object = oleProvider()(p.ref)) return *object;
            fail(kDocumentProtected, QStringLiteral("El servidor de este objeto no está disponible."));
        });
        // TextEffect
        auto number = [&t, info](const QString& name, int InlineShapeInfo::*member, int low, int high) {
            t.prop(name, [info, member](InlineShapePart& p, const Args&) { return Variant(info(p, Effect).*member); },
                   [info, member, low, high](InlineShapePart& p, const Args&, const Variant& v) {
                       InlineShapeInfo i = info(p, Effect);
                       const int n = vb::toLong(v);
                       if (n < low || n > high) outOfRange();
                       i.*member = n;
                       p.ref.setInfo(i);
                   });
        };
        number(QStringLiteral("PresetShape"), &InlineShapeInfo::presetShape, 1, kLastPresetShape);
        number(QStringLiteral("PresetTextEffect"), &InlineShapeInfo::presetTextEffect, 0, kLastPresetTextEffect);
        t.prop(QStringLiteral("Text"), [info](InlineShapePart& p, const Args&) { return Variant(info(p, Effect).effectText); },
               [info](InlineShapePart& p, const Args&, const Variant& v) {
                   InlineShapeInfo i = info(p, Effect);
                   i.effectText = vb::toText(v);
                   p.ref.setInfo(i);
               });
        t.prop(QStringLiteral("FontName"), [info](InlineShapePart& p, const Args&) { return Variant(info(p, Effect).effectFont); },
               [info](InlineShapePart& p, const Args&, const Variant& v) {
                   InlineShapeInfo i = info(p, Effect);
                   i.effectFont = vb::toText(v);
                   p.ref.setInfo(i);
               });
        t.prop(QStringLiteral("FontSize"), [info](InlineShapePart& p, const Args&) { return single(info(p, Effect).effectSize); },
               [info](InlineShapePart& p, const Args&, const Variant& v) {
                   InlineShapeInfo i = info(p, Effect);
                   const double n = vb::toSingle(v);
                   // The same range of 1 to 1638 that fromJson and inlineShapeFromText accept.
                   if (n < 1 || n > 1638) outOfRange();
                   i.effectSize = n;
                   p.ref.setInfo(i);
               });
        t.prop(QStringLiteral("Application"), [](InlineShapePart& p, const Args&) { return p.app().self(); });
        return t;
    }();
    return table;
}

}  // namespace word

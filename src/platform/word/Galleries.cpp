/*
 * Describes the built-in gallery of cover pages and text boxes as entries whose content is a
 * line-based text form: a "p options| text" line per paragraph, "table … end" blocks and "shape"
 * lines. A gallery is written into a building-blocks template file only when that file is absent.
 * An entry is inserted into a document by parsing its text into a scratch document, then copying
 * the text, formats, tables and shapes across. contentWithShapes goes the other way, turning a
 * range with floating shapes back into the same form. The Templates collection lists the normal
 * template, the two building-blocks templates and each distinct attached template of the open
 * documents.
 */
#include "platform/word/Galleries.h"

#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/DocumentText.h"
#include "platform/word/Settings.h"
#include "platform/word/Shapes.h"
#include "platform/word/Templates.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace word {

using automation::MemberTable;

namespace {

// Colours the gallery's shapes and tables use.
constexpr int kWhite = 16777215;
constexpr int kDarkBlue = 7884319;      // the theme's dark blue as BGR
constexpr int kGrey = 12566463;
constexpr int kSystemWindowText = -2147483647;  // a system colour (0x80000001)
constexpr int kAccentShading = -721371137;      // the theme's first accent, lighter (0xD500BFFF)

const QString kTitle = QStringLiteral("[Escriba el título del documento]");
const QString kSubtitle = QStringLiteral("[Escriba el subtítulo del documento]");
const QString kAuthor = QStringLiteral("[Escriba el nombre del autor]");
const QString kDate = QStringLiteral("[Seleccione la fecha]");
const QString kCompany = QStringLiteral("[Escriba el nombre de la compañía]");
const QString kAbstract = QStringLiteral("[Escriba aquí el resumen del documento. El resumen es una breve descripción del contenido del documento.]");
const QString kYear = QStringLiteral("[Año]");

// The alternative text of the "Alfabeto" cover's picture: the keyboard's
// letters, row after row, as the gallery's designer typed them.
QString alphabetLetters() {
    const QString keys = QStringLiteral("qwertyuiopasdfghjklzxcvbnm");
    // The 26 keys repeated 18 times, then all but the first three, then all 26, then the first 22:
    // 468 + 23 + 26 + 22 = 539 letters.
    return keys.repeated(18) + keys.mid(3) + keys + keys.left(22);
}

// Wraps the text in double quotes and doubles each quote inside, so say "hi" becomes "say ""hi""".
QString quoted(const QString& text) { return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// A paragraph line of the text form.
QString para(const QString& text, const QString& options = {}) {
    // With no options the line is "p | text"; with the option font.size=28 it is "p font.size=28 |
    // text". The text goes in as given, so a caller must escape braces and pipes itself, as
    // contentWithShapes does.
    return QStringLiteral("p %1| %2\n").arg(options.isEmpty() ? QString() : options + u' ', text);
}
// The page break that ends every cover page.
QString pageEnd() { return para(QStringLiteral("{page}")); }

// A table of the given rows of cells, its first row shaded when asked.
constexpr int kNoShading = -1;
QString gridTable(const std::vector<QStringList>& rows, int firstRowShading = kNoShading) {
    // The column count comes from the first row alone. With no rows, the table gets one column and
    // no row lines.
    const int columns = rows.empty() ? 1 : int(rows.front().size());
    QStringList widths;
    // The 432-point width is split evenly by whole-number division: two columns give 216,216 and
    // three give 144,144,144.
    for (int i = 0; i < columns; ++i) widths << QString::number(432 / columns);
    QString out = QStringLiteral("table widths=%1 font.size=14\n").arg(widths.join(u','));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString cells = rows[i].join(QStringLiteral(" | "));
        // Only the first row can be shaded, and only when a shading was passed. Every other row is
        // a plain "| cell | cell" line.
        out += i == 0 && firstRowShading != kNoShading ? QStringLiteral("row shading=%1 | %2\n").arg(firstRowShading).arg(cells)
                                                       : QStringLiteral("| %1\n").arg(cells);
    }
    return out + QStringLiteral("end\n");
}
// A table of one column.
QString columnTable(const QStringList& rows) {
    std::vector<QStringList> grid;
    for (const QString& r : rows) grid.push_back({r});
    return gridTable(grid);
}

// A drawn band or block measured from the page (the cover's decoration).
QString rectangle(double left, double top, double width, double height, int fillBack, int line = 0, const QString& alt = {}) {
    // The fill and the back fill both take fillBack, and the line is 0 when none is given.
    QString out = QStringLiteral("shape shape autoShape=1 left=%1 top=%2 width=%3 height=%4 relativeHorizontal=1 relativeVertical=1 "
                                 "fill=%5 fillBack=%5 line=%6")
                      .arg(left)
                      .arg(top)
                      .arg(width)
                      .arg(height)
                      .arg(fillBack)
                      .arg(line);
    // The alternative text is added only when there is one, quoted like the other text values.
    if (!alt.isEmpty()) out += QStringLiteral(" alt=") + quoted(alt);
    return out + u'\n';
}

// A text box measured from the page.
QString textBox(double left, double top, double width, double height, const QString& text, int fillBack = kWhite) {
    // Placed the same way as rectangle. A text box's fill defaults to white, and its text is
    // always quoted.
    return QStringLiteral("shape textbox left=%1 top=%2 width=%3 height=%4 relativeHorizontal=1 relativeVertical=1 fill=%5 fillBack=%5 text=%6\n")
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(fillBack)
        .arg(quoted(text));
}

// The title at 28 points, the subtitle at 14, then the author's line with no options.
QString titleBlock() { return para(kTitle, QStringLiteral("font.size=28")) + para(kSubtitle, QStringLiteral("font.size=14")) + para(kAuthor); }

// An entry of the built-in gallery, described by its kind and name.
BuildingBlockData galleryEntry(int type, const QString& kind, const QString& name, const QString& content) {
    BuildingBlockData b;
    b.name = name;
    b.category = kBuiltInCategory;
    b.type = type;
    // The description joins kind and name, e.g. "Portada Austero"; every entry gets the built-in
    // category.
    b.description = kind + QLatin1Char(' ') + name;
    b.content = content;
    return b;
}

BuildingBlockData coverPage(const QString& name, const QString& content) {
    return galleryEntry(kCoverPageBlock, QStringLiteral("Portada"), name, content);
}

BuildingBlockData textBoxEntry(const QString& name, const QString& content) {
    return galleryEntry(kTextBoxBlock, QStringLiteral("Cuadro de texto"), name, content);
}

}  // namespace

// The fixed subpath is appended to the profile folder from Settings, so the path follows the
// machine's profile.
QString builtInBuildingBlocksPath(machine::Machine& m) {
    return Settings(m).profileFolder() +
           QStringLiteral("\\Datos de programa\\Microsoft\\Document Building Blocks\\3082\\14\\Built-In Building Blocks.dotx");
}

std::vector<BuildingBlockData> builtInGallery() {
    // The cover pages differ in what a person sees first: how many shapes
    // float over them, how many tables they hold and their shape, the fill
    // and line of their first shape and the shading of a table's first row.
    std::vector<BuildingBlockData> out = {
        coverPage(QStringLiteral("Austero"), gridTable({{kCompany, kDate}, {kTitle, kSubtitle}}, kAccentShading) + para(kAuthor) + pageEnd()),
        coverPage(QStringLiteral("Anual"), gridTable({{kYear, kCompany}, {kTitle, kSubtitle}}, kDarkBlue) + para(kAuthor) + pageEnd()),
        coverPage(QStringLiteral("Pilas"), columnTable({kCompany, kTitle, kSubtitle}) + para(kAuthor) + pageEnd()),
        coverPage(QStringLiteral("Conservador"),
                  columnTable({kCompany, kTitle, kSubtitle, kAuthor, kDate, QString()}) + para(QString()) + columnTable({kAbstract}) + pageEnd()),
        coverPage(QStringLiteral("Línea lateral"),
                  columnTable({kCompany, kTitle, kSubtitle}) + para(QString()) + columnTable({kAuthor + QStringLiteral(" ") + kDate}) + pageEnd()),
        coverPage(QStringLiteral("Alfabeto"),
                  rectangle(36, 36, 160, 36, kWhite, kGrey, QStringLiteral("Marco de letras: ") + alphabetLetters().toUpper()) + titleBlock() + pageEnd()),
        coverPage(QStringLiteral("Cubículos"), rectangle(0, 0, 160, 36, kWhite, kDarkBlue) + titleBlock() + pageEnd()),
        coverPage(QStringLiteral("Puzzle"), rectangle(0, 0, 160, 36, kSystemWindowText, kWhite) + titleBlock() + pageEnd()),
        coverPage(QStringLiteral("Mosaico"), rectangle(40, 40, 160, 36, kSystemWindowText, kDarkBlue) + titleBlock() + pageEnd()),
        coverPage(QStringLiteral("Contraste"),
                  rectangle(0, 0, 160, 36, kDarkBlue) + rectangle(0, 420, 160, 36, kWhite, kDarkBlue) + textBox(72, 150, 450, 80, kTitle, kDarkBlue) +
                      textBox(72, 240, 450, 40, kSubtitle, kDarkBlue) + textBox(72, 700, 450, 60, kAuthor + QStringLiteral(" ") + kDate) +
                      pageEnd()),
        coverPage(QStringLiteral("Moderno"),
                  rectangle(0, 0, 120, 36, kDarkBlue) + rectangle(120, 0, 8, 36, kGrey) + textBox(150, 700, 400, 40, kDate) +
                      columnTable({kCompany, kTitle, kSubtitle, QString(), QString(), kAuthor, kDate, kAbstract}) + pageEnd()),
        coverPage(QStringLiteral("Sobrepasar"), rectangle(0, 0, 160, 36, kDarkBlue) + rectangle(0, 200, 160, 10, kGrey) +
                                                    textBox(72, 60, 450, 80, kTitle, kDarkBlue) + columnTable({kAbstract}) + pageEnd()),
        coverPage(QStringLiteral("Exposición"), rectangle(50, 50, 160, 36, kWhite, kDarkBlue) + textBox(80, 200, 435, 80, kTitle) +
                                                    textBox(80, 650, 435, 60, kAuthor + QStringLiteral(" ") + kDate) + pageEnd()),
        coverPage(QStringLiteral("Movimiento"), rectangle(0, 560, 160, 36, kSystemWindowText, kWhite) + textBox(72, 120, 450, 80, kTitle) +
                                                    textBox(72, 620, 450, 60, kAuthor + QStringLiteral(" ") + kDate) + pageEnd()),
        coverPage(QStringLiteral("Rayas"), rectangle(0, 120, 160, 20, kDarkBlue) + rectangle(0, 150, 160, 8, kGrey) + rectangle(0, 700, 160, 8, kGrey) +
                                               textBox(72, 180, 450, 80, kTitle) + pageEnd()),
    };
    // The text boxes: a plain one, a quotation between double brackets and
    // a side bar.
    const QString quote = QStringLiteral("[Escriba una cita del documento o el resumen de un punto interesante. Puede situar el cuadro de texto "
                                         "en cualquier lugar del documento.]");
    // The text-box entries hold a shape line and no paragraph or page break, so inserting one adds
    // only its shape.
    out.push_back(textBoxEntry(QStringLiteral("Cuadro de texto simple"),
                               QStringLiteral("shape textbox left=-999995 top=0 width=216 height=100 relativeHorizontal=0 relativeVertical=2 text=%1\n")
                                   .arg(quoted(quote))));
    out.push_back(textBoxEntry(QStringLiteral("Cita austera"),
                               QStringLiteral("shape textbox autoShape=26 left=-999995 top=0 width=432 height=72 relativeHorizontal=0 "
                                              "relativeVertical=2 fill=%1 fillBack=%1 line=%2 text=%3\n")
                                   .arg(kWhite)
                                   .arg(kDarkBlue)
                                   .arg(quoted(quote))));
    out.push_back(textBoxEntry(QStringLiteral("Barra lateral austera"),
                               QStringLiteral("shape textbox left=-999996 top=0 width=160 height=600 relativeHorizontal=0 relativeVertical=1 "
                                              "fill=%1 fillBack=%1 line=%1 text=%2\n")
                                   .arg(kDarkBlue)
                                   .arg(quoted(quote))));
    return out;
}

bool writeBuildingBlocksTemplate(machine::Machine& m, const QString& path, const QString& name,
                                 const std::function<std::vector<BuildingBlockData>(Application&)>& entries) {
    // An existing file is left as it is and counts as success, so a gallery already on disk is
    // never rewritten, even when the entries change.
    if (m.fileExists(path)) return true;
    // A throwaway Application gives the template document a session and is handed to the entries
    // callback. It is ended once the bytes are built.
    auto app = Application::create(m);
    Document blocks(app->session());
    blocks.type = wd::TypeTemplate;
    blocks.fileFormat = wd::FormatXMLTemplate;
    blocks.name = name;
    // With no callback the template holds no building blocks.
    if (entries) blocks.buildingBlocks = entries(*app);
    const QByteArray bytes = writeDocumentFile(blocks, wd::FormatXMLTemplate);
    app->end(false);
    const QString real = m.realPath(path);
    // The folder is created on the host path first, since the template's folder need not exist
    // yet.
    QDir().mkpath(QFileInfo(real).absolutePath());
    // Success means the disk service's replace returned 0.
    return m.service<machine::Disk>().replace(real, bytes, machine::Sync::No) == 0;
}

bool installBuiltInGallery(machine::Machine& m) {
    return writeBuildingBlocksTemplate(m, builtInBuildingBlocksPath(m), QStringLiteral("Built-In Building Blocks.dotx"),
                                       [](Application& app) {
                                           std::vector<BuildingBlockData> entries;
                                           for (BuildingBlockData b : builtInGallery()) {
                                               // An entry's Value is the text it inserts.
                                               Document piece(app.session());
                                               // Each entry is parsed into its own scratch document
                                               // in the throwaway application's session, only to
                                               // read its text.
                                               fillDocumentFromText(piece, b.content);
                                               const Story& text = *piece.content.main();
                                               // The main story ends with a final paragraph mark,
                                               // which is dropped: a story of length 40 gives a
                                               // Value of 39 characters.
                                               b.value = text.text().left(text.length() - 1);
                                               entries.push_back(std::move(b));
                                           }
                                           return entries;
                                       });
}

Bounds insertGalleryEntry(Document& doc, const BuildingBlockData& entry, int pos) {
    // Checked before parsing, so a read-only document raises before anything is read or changed.
    doc.checkEditable();
    Document piece(doc.session());
    try {
        fillDocumentFromText(piece, entry.content);
    } catch (const TextFormError& e) {
        // A damaged entry (of a template file written elsewhere) inserts
        // nothing and says where its content cannot be read.
        const QString where = e.line > 0 ? QStringLiteral("la línea %1 de su contenido").arg(e.line) : QStringLiteral("el final de su contenido");
        // A line number above 0 names the line of the content that failed; 0 or less is reported
        // as the end of the content.
        fail(kCommandFailed, QStringLiteral("El bloque de creación '%1' está dañado: no se puede leer %2.").arg(entry.name, where));
    }
    TextDocument& c = doc.content;
    const Story& from = *piece.content.main();
    const StoryPtr& to = c.main();
    // A cover page goes before everything else; any other entry at the start
    // of the paragraph (outside a table: before it).
    int at = entry.type == kCoverPageBlock ? 0 : std::clamp(pos, 0, to->length() - 1);
    // A pos inside a paragraph moves to that paragraph's first character. A pos past the end is
    // first clamped to the final mark, so the entry goes at the start of the last paragraph.
    at = c.units(*to).paragraph(at).first;
    // Inside a table the entry goes before the whole table, never into a cell.
    if (const int t = c.tableAt(at); t >= 0) at = c.tables[std::size_t(t)].span->start;
    // The entry's paragraphs, its last one (a cover page's page break)
    // with its own mark, so that the text after it keeps its first
    // paragraph as it was; an entry of shapes alone inserts no text.
    const int n = from.length() > 1 ? from.length() : 0;
    // n counts the piece's final mark too, so the inserted text ends with a paragraph mark of its
    // own. A piece of length 1 (its mark alone) gives n = 0.
    if (n > 0) {
        // A table that starts where the entry goes stays after it.
        std::vector<SpanPtr> after;
        // Collected before the replace, while the starts still match at.
        for (const TableData& t : c.tables)
            if (t.span->start == at) after.push_back(t.span);
        to->replace(at, at, from.text().left(n), 0, 0);
        // Each such table is set to start right after the inserted text, whatever the replace did
        // to its start.
        for (const SpanPtr& span : after) span->start = at + n;
        // The piece's format indices belong to its own pools. Each distinct one is interned into
        // the document's pools once and reused through these maps, e.g. piece index 3 may become
        // document index 17.
        std::map<std::uint32_t, std::uint32_t> chars, paras;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t cf = from.charFormat(i), pf = from.paraFormat(i);
            if (!chars.count(cf)) chars[cf] = c.charFormats.intern(piece.content.charFormats.at(cf));
            if (!paras.count(pf)) paras[pf] = c.paraFormats.intern(piece.content.paraFormats.at(pf));
            to->setCharFormat(at + i, chars[cf]);
            to->setParaFormat(at + i, paras[pf]);
        }
        for (const TableData& t : piece.content.tables) {
            TableData copy;
            // The piece's table offsets are shifted by at, since the piece's text now starts
            // there.
            copy.span = to->track(at + t.span->start, at + t.span->end, true);
            copy.cellsPerRow = t.cellsPerRow;
            copy.properties = t.properties;
            c.tables.push_back(copy);
        }
        // Keeps c.tables ordered by start after tables were appended and moved. The sort is
        // stable, so tables with the same start keep their order.
        std::stable_sort(c.tables.begin(), c.tables.end(), [](const TableData& a, const TableData& b) { return a.span->start < b.span->start; });
        to->touch();
        c.touch();
    }
    // Shapes are anchored at at even when no text went in, which is how text-box entries land.
    addShapesAt(doc, shapesOf(piece), at);
    // The document the entry went into changed (BuildingBlock.Insert is the
    // template's member, whose own document is the template).
    doc.markChanged();
    // The application is told only when the document has a session that holds one.
    if (doc.session() && doc.session()->app) doc.app().changed();
    // The bounds cover the inserted text: {at, at} for a shapes-only entry.
    return {at, at + n};
}

QString contentWithShapes(const Document& doc, int a, int b) {
    QString shapes;
    // A shape counts when its anchor is in [a, b), or equals a when the range is empty.
    for (const ShapeData& s : shapesOf(doc))
        if (s.anchor >= a && (s.anchor < b || (a == b && s.anchor == a))) shapes += shapeToText(s, 0);
    // With no shapes in the range, the caller gets an empty string.
    if (shapes.isEmpty()) return {};
    // The text's paragraphs as plain text (the marks of tables, breaks and
    // objects left out), then the shapes anchored at the first of them.
    QString out;
    const QString text = doc.content.textOf(*doc.content.main(), a, b, false);
    // Paragraphs are split at CR (13), and empty paragraphs are dropped, so blank lines of the
    // range are not kept.
    for (QString paragraph : text.split(QChar(13), Qt::SkipEmptyParts)) {
        // Control characters (0 to 31) left in a paragraph are removed.
        paragraph.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
        // Braces are doubled before pipes become {pipe}, so a literal { or | cannot be read as a
        // token or as para's separator. Doing the pipes first would double the braces of {pipe}
        // itself.
        paragraph.replace(u'{', QStringLiteral("{{")).replace(u'|', QStringLiteral("{pipe}"));
        out += para(paragraph);
    }
    // The shapes follow all the paragraphs, so insertGalleryEntry anchors every one of them where
    // the entry starts.
    return out + shapes;
}

// ---- Application.Templates ----------------------------------------------------------------

namespace {

class TemplateList : public WordObject<TemplateList> {
public:
    explicit TemplateList(SessionPtr s) : WordObject(std::move(s)) {}
    static const MemberTable<TemplateList>& members();
    // No document owns the collection.
    Document* owningDocument() { return nullptr; }  // application-wide
    // Normal.dotm, the user's building blocks, the built-in gallery, then
    // the attached templates of the open documents.
    std::vector<Variant> all() {
        Application& a = app();
        std::vector<Variant> out{automation::make<Template>(session(), a.normalTemplate(), true),
                                 automation::make<Template>(session(), a.buildingBlocksTemplate(), false),
                                 automation::make<Template>(session(), a.loadedTemplate(builtInBuildingBlocksPath(machine())), false)};
        // Attached template paths seen so far, lowercased, so a template shared by two documents
        // appears once even when spelled in another case. Documents with no attached template are
        // skipped.
        std::vector<QString> seen;
        for (const DocumentPtr& d : a.documents) {
            if (d->attachedTemplate.isEmpty() || std::find(seen.begin(), seen.end(), d->attachedTemplate.toLower()) != seen.end()) continue;
            seen.push_back(d->attachedTemplate.toLower());
            out.push_back(automation::make<Template>(session(), a.loadedTemplate(d->attachedTemplate), false));
        }
        return out;
    }
};

// The list is not stored: Count and Item each rebuild it through all(), so they see the documents
// open at the time of the call.
const MemberTable<TemplateList>& TemplateList::members() {
    static const auto table = MemberTable<TemplateList>(QStringLiteral("Templates"))
        .prop(QStringLiteral("Count"), [](TemplateList& t, const Args&) { return Variant(int(t.all().size())); })
        .method(QStringLiteral("Item"), [](TemplateList& t, const Args& a) {
            const std::vector<Variant> all = t.all();
            const Variant key = a.at(0, QStringLiteral("Index"));
            // By number, by name or by full name.
            if (!vb::isNumeric(key)) {
                // A text key matches a template's name or full name, case-insensitively. The first
                // match in list order wins, and no match raises through missingMember.
                const QString wanted = vb::toText(key);
                for (const Variant& v : all) {
                    const Template* x = automation::as<Template>(v);
                    if (x->doc->name.compare(wanted, Qt::CaseInsensitive) == 0 || x->doc->fullName().compare(wanted, Qt::CaseInsensitive) == 0)
                        return v;
                }
                missingMember();
            }
            // A number is a 1-based index: Item(1) is the normal template and Item(3) the built-in
            // gallery.
            return lookupMember(key, int(all.size()), [&](int i) { return all[std::size_t(i - 1)]; },
                                [&](int i) { return automation::as<Template>(all[std::size_t(i - 1)])->doc->name; });
        })
        .defaultMember(QStringLiteral("Item"))
        // The galleries are always loaded.
        .method(QStringLiteral("LoadBuildingBlocks"), [](TemplateList&, const Args&) { return Variant(); })
        .prop(QStringLiteral("Application"), [](TemplateList& t, const Args&) { return t.app().self(); });
    return table;
}

}  // namespace

// Each call wraps a new collection object in the application's session.
Variant makeTemplates(Application& app) { return automation::make<TemplateList>(app.session()); }

}  // namespace word

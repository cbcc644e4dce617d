#include "platform/word/DocumentFile.h"

#include "platform/word/Background.h"
#include "platform/word/Constants.h"
#include "platform/word/Document.h"
#include "platform/word/Lists.h"
#include "platform/word/Windows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <functional>
#include <map>
#include <set>

namespace word {

namespace {

QMap<QString, DocumentLoader>& loaders() {
    static QMap<QString, DocumentLoader> map;
    return map;
}

[[noreturn]] void notADocument() {
    fail(5792, QStringLiteral("El archivo parece estar dañado o no es un documento de esta aplicación."));
}

// ---- formats: the pools written with only the entries in use, renumbered ----

template <class P>
struct PoolWriter {
    const Pool<P>& pool;
    std::function<QJsonObject(const P&)> write;
    std::map<std::uint32_t, int> index;
    QJsonArray list;
    int at(std::uint32_t i) {
        auto it = index.find(i);
        if (it != index.end()) return it->second;
        const int n = int(list.size());
        list.append(write(pool.at(i)));
        index.emplace(i, n);
        return n;
    }
};
using CharWriter = PoolWriter<CharProps>;
using ParaWriter = PoolWriter<ParaProps>;

// A paragraph's frame is written as itself, not as its index in the
// document's pool.
QJsonObject paraJson(const TextDocument& c, const ParaProps& p) {
    QJsonObject o = propsToJson<kParaFieldCount>(p, paraSpecs());
    if (p.has(ParaBorders)) o[QString::fromLatin1(paraSpecs()[ParaBorders].name)] = frameToJson(c.frames.at(std::uint32_t(p.number(ParaBorders))));
    return o;
}

ParaProps paraFrom(TextDocument& c, const QJsonObject& o) {
    ParaProps p = propsFromJson<kParaFieldCount>(o, paraSpecs());
    const QJsonValue frame = o.value(QString::fromLatin1(paraSpecs()[ParaBorders].name));
    if (frame.isObject()) p.put(ParaBorders, c.frames.intern(frameFromJson(frame.toObject())));
    else p.clear(ParaBorders);  // a bare index means nothing outside its document
    return p;
}

QJsonObject storyJson(const TextDocument& c, const Story& s, CharWriter& cw, ParaWriter& pw) {
    QJsonArray runs;
    int i = 0;
    const int n = s.length();
    while (i < n) {
        int j = i + 1;
        while (j < n && s.charFormat(j) == s.charFormat(i)) ++j;
        runs.append(QJsonArray{j - i, cw.at(s.charFormat(i))});
        i = j;
    }
    QJsonArray paragraphs;
    for (const Bounds& p : c.units(s).within(wd::Paragraph, 0, n)) paragraphs.append(pw.at(s.paraFormat(p.second - 1)));
    return QJsonObject{{QStringLiteral("type"), s.type},
                       {QStringLiteral("text"), s.text()},
                       {QStringLiteral("runs"), runs},
                       {QStringLiteral("paragraphs"), paragraphs}};
}

QJsonObject secretJson(const Secret& s) { return QJsonObject{{QStringLiteral("salt"), s.salt}, {QStringLiteral("digest"), s.digest}}; }
Secret secretFrom(const QJsonValue& v) {
    Secret s;
    s.salt = v.toObject().value(QStringLiteral("salt")).toString();
    s.digest = v.toObject().value(QStringLiteral("digest")).toString();
    return s;
}

QString storyRef(const TextDocument& c, const StoryPtr& s) {
    if (s == c.main()) return QStringLiteral("main");
    for (std::size_t i = 0; i < c.sections.size(); ++i)
        for (int k = 0; k < 6; ++k)
            if (c.sections[i].headerFooter[k] == s) return QStringLiteral("hf:%1:%2").arg(i).arg(k);
    return QStringLiteral("type:%1").arg(s->type);
}

StoryPtr storyFromRef(TextDocument& c, const QString& ref) {
    if (ref.startsWith(QLatin1String("hf:"))) {
        const int sec = ref.section(u':', 1, 1).toInt(), k = ref.section(u':', 2, 2).toInt();
        if (k < 0 || k > 5) notADocument();
        return c.headerFooter(sec, k >= 3, k % 3 + 1);
    }
    if (ref.startsWith(QLatin1String("type:"))) return c.storyOfType(ref.mid(5).toInt());
    return c.main();
}

QJsonObject styleJson(const TextDocument& c, const StyleDef& st) {
    QJsonObject o{{QStringLiteral("name"), st.name}, {QStringLiteral("type"), st.type}};
    if (!st.baseStyle.isEmpty()) o[QStringLiteral("base")] = st.baseStyle;
    if (!st.nextStyle.isEmpty()) o[QStringLiteral("next")] = st.nextStyle;
    if (!st.font.empty()) o[QStringLiteral("font")] = propsToJson<kFontFieldCount>(st.font, fontSpecs());
    ParaProps para = st.para;
    para.clear(ParaStyle);
    if (!para.empty()) o[QStringLiteral("paragraph")] = paraJson(c, para);
    if (!st.builtIn) o[QStringLiteral("builtIn")] = false;
    if (st.quickStyle) o[QStringLiteral("quickStyle")] = true;
    if (st.automaticallyUpdate) o[QStringLiteral("automaticallyUpdate")] = true;
    if (st.noSpaceBetween) o[QStringLiteral("noSpaceBetween")] = true;
    if (st.linked) o[QStringLiteral("linked")] = true;
    if (!st.description.isEmpty()) o[QStringLiteral("description")] = st.description;
    return o;
}

StyleDef styleFrom(TextDocument& c, const QJsonObject& o) {
    StyleDef st;
    st.name = o.value(QStringLiteral("name")).toString();
    st.type = o.value(QStringLiteral("type")).toInt(1);
    st.baseStyle = o.value(QStringLiteral("base")).toString();
    st.nextStyle = o.value(QStringLiteral("next")).toString();
    st.font = propsFromJson<kFontFieldCount>(o.value(QStringLiteral("font")).toObject(), fontSpecs());
    st.para = paraFrom(c, o.value(QStringLiteral("paragraph")).toObject());
    st.para.clear(ParaStyle);
    st.builtIn = o.value(QStringLiteral("builtIn")).toBool(true);
    st.quickStyle = o.value(QStringLiteral("quickStyle")).toBool(false);
    st.automaticallyUpdate = o.value(QStringLiteral("automaticallyUpdate")).toBool(false);
    st.noSpaceBetween = o.value(QStringLiteral("noSpaceBetween")).toBool(false);
    st.linked = o.value(QStringLiteral("linked")).toBool(false);
    st.description = o.value(QStringLiteral("description")).toString();
    return st;
}

QJsonObject viewJson(const Window& w) {
    QJsonObject o;
    const ViewState d;
    if (w.view.type != d.type) o[QStringLiteral("type")] = w.view.type;
    if (w.view.zoom != d.zoom) o[QStringLiteral("zoom")] = w.view.zoom;
    if (w.view.showHiddenText) o[QStringLiteral("showHiddenText")] = true;
    if (w.view.showXMLMarkup) o[QStringLiteral("showXMLMarkup")] = true;
    if (w.documentMap) o[QStringLiteral("documentMap")] = true;
    if (w.split) o[QStringLiteral("splitVertical")] = w.splitVertical;
    return o;
}

void viewFrom(Window& w, const QJsonObject& o) {
    w.view.type = o.value(QStringLiteral("type")).toInt(w.view.type);
    w.view.zoom = o.value(QStringLiteral("zoom")).toInt(w.view.zoom);
    w.view.showHiddenText = o.value(QStringLiteral("showHiddenText")).toBool(false);
    w.view.showXMLMarkup = o.value(QStringLiteral("showXMLMarkup")).toBool(false);
    w.documentMap = o.value(QStringLiteral("documentMap")).toBool(false);
    if (o.contains(QStringLiteral("splitVertical"))) {
        w.split = true;
        w.splitVertical = o.value(QStringLiteral("splitVertical")).toInt(50);
    }
}

// Rebuilds a story from its JSON with the file's format tables. The main
// story's paragraphs are split at its section breaks (`sectionBreaks`, read
// before the sections themselves), as they were when it was written.
void storyFrom(TextDocument& c, Story& s, const QJsonObject& o, const std::vector<std::uint32_t>& charMap,
               const std::vector<std::uint32_t>& paraMap, const std::set<int>& sectionBreaks = {}) {
    const QString text = o.value(QStringLiteral("text")).toString();
    if (text.isEmpty() || text.back().unicode() != wd::kParagraphMark) notADocument();
    std::vector<std::uint32_t> cf;
    cf.reserve(text.size());
    for (const QJsonValue& r : o.value(QStringLiteral("runs")).toArray()) {
        const QJsonArray run = r.toArray();
        const int len = run.at(0).toInt(), idx = run.at(1).toInt();
        if (len < 0 || idx < 0 || idx >= int(charMap.size())) notADocument();
        cf.insert(cf.end(), len, charMap[idx]);
    }
    if (int(cf.size()) != text.size()) notADocument();
    s.assign(text, cf, std::vector<std::uint32_t>(text.size(), 0));
    const QJsonArray paras = o.value(QStringLiteral("paragraphs")).toArray();
    int k = 0;
    const Units units(s.text(), [&](int pos) { return sectionBreaks.count(pos) > 0; });
    for (const Bounds& p : units.within(wd::Paragraph, 0, s.length())) {
        const int idx = k < paras.size() ? paras.at(k).toInt() : 0;
        if (idx < 0 || idx >= int(paraMap.size())) notADocument();
        for (int i = p.first; i < p.second; ++i) s.setParaFormat(i, paraMap[idx]);
        ++k;
    }
}

// ---- the web page ---------------------------------------------------------------------

QString cssColor(double bgr) {
    const int v = int(bgr);
    if (v < 0) return QStringLiteral("#000000");
    return QStringLiteral("#%1%2%3").arg(v & 0xFF, 2, 16, QLatin1Char('0')).arg((v >> 8) & 0xFF, 2, 16, QLatin1Char('0')).arg((v >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

QString htmlOfParagraph(const TextDocument& c, const Story& s, const Bounds& p) {
    const ParaProps pf = c.paragraphAt(s, p.first);
    static const char* align[] = {"left", "center", "right", "justify"};
    QString html = QStringLiteral("<p style=\"text-align:%1\">").arg(QLatin1String(align[std::clamp(int(pf.number(ParaAlignment)), 0, 3)]));
    int i = p.first;
    while (i < p.second) {
        const CharProps f = c.fontAt(s, i);
        int j = i + 1;
        while (j < p.second && s.charFormat(j) == s.charFormat(i)) ++j;
        QString run;
        for (int k = i; k < j; ++k) {
            const char16_t ch = s.at(k).unicode();
            if (ch == wd::kParagraphMark || ch == wd::kCellMark || ch == wd::kBreak) continue;
            if (ch == wd::kLineBreak) run += QStringLiteral("<br>");
            else run += QString(QChar(ch)).toHtmlEscaped();
        }
        if (!run.isEmpty() && f.number(FontHidden) == 0) {
            QString style = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3")
                                .arg(f.text.toHtmlEscaped(), vb::singleText(float(f.number(FontSize))), cssColor(f.number(FontColor)));
            if (f.number(FontBold) != 0) style += QStringLiteral(";font-weight:bold");
            if (f.number(FontItalic) != 0) style += QStringLiteral(";font-style:italic");
            if (f.number(FontUnderline) != 0) style += QStringLiteral(";text-decoration:underline");
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, run);
        }
        i = j;
    }
    return html + QStringLiteral("</p>\n");
}

QByteArray webPage(const Document& doc, const QByteArray& json) {
    const TextDocument& c = doc.content;
    const Story& s = *c.main();
    QString body;
    const auto paragraphs = c.units(s).within(wd::Paragraph, 0, s.length());
    for (std::size_t k = 0; k < paragraphs.size();) {
        const Bounds p = paragraphs[k];
        const int ti = c.tableAt(p.first);
        if (ti < 0) {
            if (!c.isSectionBreak(s, p.first)) body += htmlOfParagraph(c, s, p);
            ++k;
            continue;
        }
        const TableData& t = c.tables[ti];
        body += QStringLiteral("<table border=\"1\">\n");
        for (const TableGrid::Row& row : c.grid(t).rows) {
            body += QStringLiteral("<tr>");
            for (const Bounds& cell : row.cells) {
                body += QStringLiteral("<td>");
                for (const Bounds& cp : c.units(s).within(wd::Paragraph, cell.first, cell.second - 1)) body += htmlOfParagraph(c, s, cp);
                body += QStringLiteral("</td>");
            }
            body += QStringLiteral("</tr>\n");
        }
        body += QStringLiteral("</table>\n");
        while (k < paragraphs.size() && paragraphs[k].first < t.span->end) ++k;
    }
    QByteArray carried = json;
    carried.replace("</", "<\\/");
    QByteArray out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    out += doc.name.toHtmlEscaped().toUtf8();
    out += "</title>\n<script type=\"application/x-verandel-document\">";
    out += carried;
    out += "</script>\n</head>";
    // The page colour as the page's background.
    const PageColour page = pageColourOf(doc);
    if (page.visible) out += QStringLiteral("<body style=\"background-color:%1\">\n").arg(cssColor(page.shownRgb())).toUtf8();
    else out += "<body>\n";
    out += body.toUtf8();
    out += "</body></html>\n";
    return out;
}

const QByteArray kScriptOpen = "<script type=\"application/x-verandel-document\">";

}  // namespace

void registerDocumentLoader(const QString& family, DocumentLoader loader) { loaders().insert(family, std::move(loader)); }

QJsonObject documentToJson(const Document& doc) {
    const TextDocument& c = doc.content;
    CharWriter cw{c.charFormats, [](const CharProps& p) { return propsToJson<kFontFieldCount>(p, fontSpecs()); }, {}, {}};
    ParaWriter pw{c.paraFormats, [&c](const ParaProps& p) { return paraJson(c, p); }, {}, {}};
    QJsonObject root{{QStringLiteral("format"), QString::fromLatin1(kDocumentMagic)},
                     {QStringLiteral("version"), kDocumentVersion},
                     {QStringLiteral("fileFormat"), doc.fileFormat},
                     {QStringLiteral("type"), doc.type},
                     {QStringLiteral("compatibilityMode"), doc.compatibilityMode}};
    if (!doc.attachedTemplate.isEmpty()) root[QStringLiteral("attachedTemplate")] = doc.attachedTemplate;
    if (doc.openPassword.isSet()) root[QStringLiteral("openPassword")] = secretJson(doc.openPassword);
    if (doc.writePassword.isSet()) root[QStringLiteral("writePassword")] = secretJson(doc.writePassword);
    if (doc.protectionType != wd::NoProtection) {
        QJsonObject p = secretJson(doc.protectionPassword);
        p[QStringLiteral("type")] = doc.protectionType;
        root[QStringLiteral("protection")] = p;
    }
    if (doc.final) root[QStringLiteral("final")] = true;
    if (doc.readOnlyRecommended) root[QStringLiteral("readOnlyRecommended")] = true;
    root[QStringLiteral("properties")] = doc.properties.toJson();

    QJsonArray styles;
    for (const StyleDef& st : c.styles) styles.append(styleJson(c, st));
    root[QStringLiteral("styles")] = styles;

    root[QStringLiteral("main")] = storyJson(c, *c.main(), cw, pw);
    QJsonArray others;
    for (const StoryPtr& s : c.stories()) {
        if (s == c.main() || s->type >= wd::EvenPagesHeaderStory) continue;
        others.append(storyJson(c, *s, cw, pw));
    }
    if (!others.isEmpty()) root[QStringLiteral("stories")] = others;

    QJsonArray sections;
    for (const SectionData& sec : c.sections) {
        QJsonObject o{{QStringLiteral("page"), propsToJson<kPageFieldCount>(sec.page, pageSpecs())}};
        if (sec.breakSpan) o[QStringLiteral("break")] = sec.breakSpan->start;
        if (sec.pageNumbers) o[QStringLiteral("pageNumbers")] = true;
        QJsonObject hf;
        for (int k = 0; k < 6; ++k)
            if (sec.headerFooter[k]) hf[QString::number(k)] = storyJson(c, *sec.headerFooter[k], cw, pw);
        if (!hf.isEmpty()) o[QStringLiteral("headersFooters")] = hf;
        sections.append(o);
    }
    root[QStringLiteral("sections")] = sections;

    QJsonArray tables;
    for (const TableData& t : c.tables) {
        QJsonArray cells;
        for (int n : t.cellsPerRow) cells.append(n);
        QJsonObject o{{QStringLiteral("start"), t.span->start}, {QStringLiteral("end"), t.span->end}, {QStringLiteral("cells"), cells}};
        if (!t.properties.isEmpty()) o[QStringLiteral("properties")] = t.properties;
        tables.append(o);
    }
    if (!tables.isEmpty()) root[QStringLiteral("tables")] = tables;

    QJsonArray bookmarks;
    for (const BookmarkData& b : c.bookmarks) {
        if (b.span->dropped) continue;
        bookmarks.append(QJsonObject{{QStringLiteral("name"), b.name},
                                     {QStringLiteral("story"), storyRef(c, b.story)},
                                     {QStringLiteral("start"), b.span->start},
                                     {QStringLiteral("end"), b.span->end}});
    }
    if (!bookmarks.isEmpty()) root[QStringLiteral("bookmarks")] = bookmarks;
    if (!c.lists.empty()) root[QStringLiteral("lists")] = listsToJson(c);

    QJsonArray fields;
    for (const FieldData& f : c.fields) {
        if (f.span->dropped) continue;
        QJsonObject o{{QStringLiteral("story"), storyRef(c, f.story)},
                      {QStringLiteral("start"), f.span->start},
                      {QStringLiteral("end"), f.span->end},
                      {QStringLiteral("code"), f.code}};
        if (f.locked) o[QStringLiteral("locked")] = true;
        fields.append(o);
    }
    if (!fields.isEmpty()) root[QStringLiteral("fields")] = fields;

    QJsonArray comments;
    for (const CommentData& k : c.comments) {
        if (k.scope->dropped) continue;
        comments.append(QJsonObject{{QStringLiteral("start"), k.scope->start},
                                    {QStringLiteral("end"), k.scope->end},
                                    {QStringLiteral("author"), k.author},
                                    {QStringLiteral("initial"), k.initial},
                                    {QStringLiteral("text"), storyJson(c, *k.text, cw, pw)}});
    }
    if (!comments.isEmpty()) root[QStringLiteral("comments")] = comments;
    QJsonArray notes;
    for (const NoteData& n : c.notes) {
        if (n.reference->dropped) continue;
        QJsonObject o{{QStringLiteral("kind"), n.kind},
                      {QStringLiteral("reference"), n.reference->start},
                      {QStringLiteral("text"), storyJson(c, *n.text, cw, pw)}};
        if (!n.customMark.isEmpty()) o[QStringLiteral("mark")] = n.customMark;
        notes.append(o);
    }
    if (!notes.isEmpty()) root[QStringLiteral("notes")] = notes;
    QJsonObject noteOptions;
    for (const int kind : {int(wd::FootnotesStory), int(wd::EndnotesStory)}) {
        const NoteOptions& o = c.noteOptions(kind);
        if (o == defaultNoteOptions(kind)) continue;
        noteOptions[kind == wd::FootnotesStory ? QStringLiteral("footnotes") : QStringLiteral("endnotes")] =
            QJsonObject{{QStringLiteral("location"), o.location},
                        {QStringLiteral("numberStyle"), o.numberStyle},
                        {QStringLiteral("startingNumber"), o.startingNumber},
                        {QStringLiteral("numberingRule"), o.numberingRule}};
    }
    if (!noteOptions.isEmpty()) root[QStringLiteral("noteOptions")] = noteOptions;
    QJsonArray revisions;
    for (const RevisionData& r : c.revisions) {
        QJsonObject o{{QStringLiteral("type"), r.type},
                      {QStringLiteral("start"), r.span->start},
                      {QStringLiteral("end"), r.span->end},
                      {QStringLiteral("author"), r.author}};
        if (r.removed) o[QStringLiteral("removed")] = storyJson(c, *r.removed, cw, pw);
        revisions.append(o);
    }
    if (!revisions.isEmpty()) root[QStringLiteral("revisions")] = revisions;
    if (c.trackRevisions) root[QStringLiteral("trackRevisions")] = true;

    if (!doc.buildingBlocks.empty()) {
        QJsonArray blocks;
        for (const BuildingBlockData& b : doc.buildingBlocks)
            blocks.append(QJsonObject{{QStringLiteral("name"), b.name},
                                      {QStringLiteral("category"), b.category},
                                      {QStringLiteral("description"), b.description},
                                      {QStringLiteral("type"), b.type},
                                      {QStringLiteral("value"), b.value}});
        root[QStringLiteral("buildingBlocks")] = blocks;
    }
    if (doc.window) {
        const QJsonObject view = viewJson(*doc.window);
        if (!view.isEmpty()) root[QStringLiteral("view")] = view;
    }
    if (!doc.extensions.isEmpty()) root[QStringLiteral("extensions")] = doc.extensions;
    root[QStringLiteral("charFormats")] = cw.list;
    root[QStringLiteral("paraFormats")] = pw.list;
    return root;
}

QByteArray writeDocumentFile(const Document& doc, int saveFormat) {
    QJsonObject root = documentToJson(doc);
    root[QStringLiteral("fileFormat")] = saveFormat;
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Compact);
    if (isWebFormat(saveFormat)) return webPage(doc, json);
    return json;
}

void readDocumentFile(Document& doc, const QByteArray& bytes) {
    QByteArray json = bytes;
    const int script = bytes.indexOf(kScriptOpen);
    if (script >= 0) {
        const int from = script + kScriptOpen.size();
        const int to = bytes.indexOf("</script>", from);
        if (to < 0) notADocument();
        json = bytes.mid(from, to - from);
    }
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject()) notADocument();
    documentFromJson(doc, parsed.object());
}

void documentFromJson(Document& doc, const QJsonObject& root) {
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kDocumentMagic)) notADocument();
    TextDocument& c = doc.content;
    doc.fileFormat = root.value(QStringLiteral("fileFormat")).toInt(wd::FormatXMLDocument);
    doc.type = root.value(QStringLiteral("type")).toInt(wd::TypeDocument);
    doc.compatibilityMode = root.value(QStringLiteral("compatibilityMode")).toInt(compatibilityForFormat(doc.fileFormat));
    doc.attachedTemplate = root.value(QStringLiteral("attachedTemplate")).toString();
    doc.openPassword = secretFrom(root.value(QStringLiteral("openPassword")));
    doc.writePassword = secretFrom(root.value(QStringLiteral("writePassword")));
    const QJsonObject protection = root.value(QStringLiteral("protection")).toObject();
    doc.protectionType = protection.isEmpty() ? int(wd::NoProtection) : protection.value(QStringLiteral("type")).toInt(wd::NoProtection);
    doc.protectionPassword = secretFrom(protection);
    doc.final = root.value(QStringLiteral("final")).toBool(false);
    doc.readOnlyRecommended = root.value(QStringLiteral("readOnlyRecommended")).toBool(false);
    doc.properties = DocumentPropertiesData::fromJson(root.value(QStringLiteral("properties")).toObject());

    std::vector<std::uint32_t> charMap, paraMap;
    for (const QJsonValue& v : root.value(QStringLiteral("charFormats")).toArray())
        charMap.push_back(c.charFormats.intern(propsFromJson<kFontFieldCount>(v.toObject(), fontSpecs())));
    for (const QJsonValue& v : root.value(QStringLiteral("paraFormats")).toArray())
        paraMap.push_back(c.paraFormats.intern(paraFrom(c, v.toObject())));
    if (charMap.empty()) charMap.push_back(0);
    if (paraMap.empty()) paraMap.push_back(0);

    if (root.contains(QStringLiteral("styles"))) {
        c.styles.clear();
        for (const QJsonValue& v : root.value(QStringLiteral("styles")).toArray()) c.styles.push_back(styleFrom(c, v.toObject()));
    }
    if (!root.value(QStringLiteral("main")).isObject()) notADocument();
    std::set<int> sectionBreaks;
    for (const QJsonValue& v : root.value(QStringLiteral("sections")).toArray())
        if (v.toObject().contains(QStringLiteral("break"))) sectionBreaks.insert(v.toObject().value(QStringLiteral("break")).toInt());
    storyFrom(c, *c.main(), root.value(QStringLiteral("main")).toObject(), charMap, paraMap, sectionBreaks);
    for (const QJsonValue& v : root.value(QStringLiteral("stories")).toArray()) {
        const QJsonObject o = v.toObject();
        storyFrom(c, *c.storyOfType(o.value(QStringLiteral("type")).toInt()), o, charMap, paraMap);
    }

    const QJsonArray sections = root.value(QStringLiteral("sections")).toArray();
    if (!sections.isEmpty()) {
        c.sections.clear();
        const int n = c.main()->length();
        for (int i = 0; i < sections.size(); ++i) {
            const QJsonObject o = sections.at(i).toObject();
            SectionData sec;
            sec.page = defaultPageProps();
            sec.page.overlay(propsFromJson<kPageFieldCount>(o.value(QStringLiteral("page")).toObject(), pageSpecs()));
            sec.pageNumbers = o.value(QStringLiteral("pageNumbers")).toBool();
            if (i + 1 < sections.size()) {
                const int at = o.value(QStringLiteral("break")).toInt(-1);
                if (at < 0 || at >= n - 1 || c.main()->at(at).unicode() != wd::kBreak) notADocument();
                sec.breakSpan = c.main()->track(at, at + 1, true);
            }
            c.sections.push_back(sec);
            const QJsonObject hf = o.value(QStringLiteral("headersFooters")).toObject();
            for (auto it = hf.begin(); it != hf.end(); ++it) {
                const int k = it.key().toInt();
                if (k < 0 || k > 5) notADocument();
                StoryPtr s = c.headerFooter(i, k >= 3, k % 3 + 1);
                storyFrom(c, *s, it.value().toObject(), charMap, paraMap);
            }
        }
    }

    for (const QJsonValue& v : root.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject o = v.toObject();
        TableData t;
        const int start = o.value(QStringLiteral("start")).toInt(), end = o.value(QStringLiteral("end")).toInt();
        if (start < 0 || end <= start || end > c.main()->length()) notADocument();
        t.span = c.main()->track(start, end, true);
        for (const QJsonValue& n : o.value(QStringLiteral("cells")).toArray()) t.cellsPerRow.push_back(std::max(1, n.toInt()));
        t.properties = o.value(QStringLiteral("properties")).toObject();
        int marks = 0;
        for (int i = start; i < end; ++i) marks += c.main()->at(i).unicode() == wd::kCellMark ? 1 : 0;
        int expected = 0;
        for (int n : t.cellsPerRow) expected += n + 1;
        if (marks != expected || c.main()->at(end - 1).unicode() != wd::kCellMark) notADocument();
        c.tables.push_back(t);
    }

    for (const QJsonValue& v : root.value(QStringLiteral("bookmarks")).toArray()) {
        const QJsonObject o = v.toObject();
        const StoryPtr s = storyFromRef(c, o.value(QStringLiteral("story")).toString(QStringLiteral("main")));
        c.addBookmark(o.value(QStringLiteral("name")).toString(), s, o.value(QStringLiteral("start")).toInt(), o.value(QStringLiteral("end")).toInt());
    }

    for (const QJsonValue& v : root.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject o = v.toObject();
        const StoryPtr s = storyFromRef(c, o.value(QStringLiteral("story")).toString(QStringLiteral("main")));
        const int start = o.value(QStringLiteral("start")).toInt(-1), end = o.value(QStringLiteral("end")).toInt(-1);
        if (start < 0 || end < start || end >= s->length()) notADocument();
        c.fields.push_back({s, s->track(start, end, true), o.value(QStringLiteral("code")).toString(), o.value(QStringLiteral("locked")).toBool(false)});
    }
    listsFromJson(c, root.value(QStringLiteral("lists")).toArray());

    const int mainEnd = c.main()->length() - 1;
    for (const QJsonValue& v : root.value(QStringLiteral("comments")).toArray()) {
        const QJsonObject o = v.toObject();
        const int start = o.value(QStringLiteral("start")).toInt(-1), end = o.value(QStringLiteral("end")).toInt(-1);
        if (start < 0 || end < start || end > mainEnd) notADocument();
        CommentData k{c.main()->track(start, end, true), std::make_shared<Story>(wd::CommentsStory, int(c.comments.size()) + 1),
                      o.value(QStringLiteral("author")).toString(), o.value(QStringLiteral("initial")).toString()};
        storyFrom(c, *k.text, o.value(QStringLiteral("text")).toObject(), charMap, paraMap);
        c.comments.push_back(k);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("notes")).toArray()) {
        const QJsonObject o = v.toObject();
        const int kind = o.value(QStringLiteral("kind")).toInt(), at = o.value(QStringLiteral("reference")).toInt(-1);
        if ((kind != wd::FootnotesStory && kind != wd::EndnotesStory) || at < 0 || at >= mainEnd ||
            c.main()->at(at).unicode() != wd::kNoteReference)
            notADocument();
        NoteData n{kind, c.main()->track(at, at + 1, true), std::make_shared<Story>(kind, int(c.notes.size()) + 1),
                   o.value(QStringLiteral("mark")).toString()};
        storyFrom(c, *n.text, o.value(QStringLiteral("text")).toObject(), charMap, paraMap);
        c.notes.push_back(n);
    }
    const QJsonObject noteOptions = root.value(QStringLiteral("noteOptions")).toObject();
    for (const int kind : {int(wd::FootnotesStory), int(wd::EndnotesStory)}) {
        const QJsonObject o = noteOptions.value(kind == wd::FootnotesStory ? QStringLiteral("footnotes") : QStringLiteral("endnotes")).toObject();
        NoteOptions& options = c.noteOptions(kind);
        options.location = o.value(QStringLiteral("location")).toInt(options.location);
        options.numberStyle = o.value(QStringLiteral("numberStyle")).toInt(options.numberStyle);
        options.startingNumber = std::max(1, o.value(QStringLiteral("startingNumber")).toInt(options.startingNumber));
        options.numberingRule = o.value(QStringLiteral("numberingRule")).toInt(options.numberingRule);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("revisions")).toArray()) {
        const QJsonObject o = v.toObject();
        const int type = o.value(QStringLiteral("type")).toInt();
        const int start = o.value(QStringLiteral("start")).toInt(-1), end = o.value(QStringLiteral("end")).toInt(-1);
        if (start < 0 || end < start || end > mainEnd || (type != 1 && type != 2)) notADocument();
        RevisionData r{type, c.main()->track(start, type == 2 ? start : end, type == 2), nullptr, o.value(QStringLiteral("author")).toString()};
        if (type == 2) {
            r.removed = std::make_shared<Story>(wd::MainTextStory);
            storyFrom(c, *r.removed, o.value(QStringLiteral("removed")).toObject(), charMap, paraMap);
        }
        c.revisions.push_back(r);
    }
    c.trackRevisions = root.value(QStringLiteral("trackRevisions")).toBool(false);

    doc.buildingBlocks.clear();
    for (const QJsonValue& v : root.value(QStringLiteral("buildingBlocks")).toArray()) {
        const QJsonObject o = v.toObject();
        doc.buildingBlocks.push_back({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("category")).toString(),
                                      o.value(QStringLiteral("description")).toString(), o.value(QStringLiteral("type")).toInt(9),
                                      o.value(QStringLiteral("value")).toString()});
    }
    if (doc.window) viewFrom(*doc.window, root.value(QStringLiteral("view")).toObject());
    doc.extensions = root.value(QStringLiteral("extensions")).toObject();
    for (auto it = loaders().cbegin(); it != loaders().cend(); ++it)
        if (doc.extensions.contains(it.key())) it.value()(doc, doc.extensions.value(it.key()).toObject());
    c.touch();
}

}  // namespace word

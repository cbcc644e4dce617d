/*
 * Builds the automation objects for tables of contents, each of which is a TOC field in the main
 * story. TablesOfContents rescans the main story's fields on every call, and a TableOfContents
 * keeps only its span: it looks its field up again each time and raises objectDeleted once the
 * field is gone or is no longer a TOC. Add turns a range into paragraphs of their own, inserts the
 * TOC code there and updates it. Updating runs evaluateTableOfContentsField, which lists the
 * heading paragraphs with their pages and rewrites the result until those pages settle. The Format
 * setting is stored per document in its extensions JSON.
 */
#include "platform/word/TablesOfContents.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Fields.h"
#include "platform/word/Layout.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

// Key of the document's extensions object under which the format setting is kept.
const QString kFamily = QStringLiteral("tablesOfContents");
// Outline levels of this value or above count as body text and never become entries, whatever
// range the code asks for.
constexpr int kBodyTextLevel = 10;
// How often a table's result is worked out again while its own lines move the pages.
constexpr int kLayoutPasses = 5;

// Inclusive range of outline levels listed; the defaults of 1 to 9 apply when the code has no
// outline switch.
struct Levels {
    int upper = 1, lower = 9;
};

// The heading levels a TOC code lists (`\o "1-3"`; all nine without it).
Levels levelsOf(const QString& code) {
    // Only one digit on each side matches: `\o "1-3"` gives {1, 3}, while `\o "1-10"` finds no
    // closing quote after the second digit and falls back to all nine levels.
    static const QRegularExpression outline(QStringLiteral(R"re(\\o\s+"(\d)\s*-\s*(\d)")re"));
    const QRegularExpressionMatch m = outline.match(code);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

// Add appends this switch when page numbers are turned off, so its presence anywhere in the code
// drops the numbers.
bool withPageNumbers(const QString& code) { return !code.contains(QStringLiteral("\\n")); }

// The table's entries from the headings outside it, as the layout places them now.
QString entriesOf(const TextDocument& c, const FieldData& f) {
    const Levels levels = levelsOf(f.code);
    const bool pages = withPageNumbers(f.code);
    const Story& main = *c.main();
    const Layout& layout = c.layout();
    QStringList entries;
    for (const Bounds& p : c.units(main).within(wd::Paragraph, 0, main.length())) {
        // Paragraphs that start inside the field's own span are skipped, so rewriting the result
        // never lists the table's own lines.
        if (p.first >= f.span->start && p.first < f.span->end) continue;  // its own entries
        const int level = int(c.paragraphAt(main, p.first).number(ParaOutlineLevel));
        // A heading of level 2 with the code's range 1 to 3 is kept; level 4, or any level of 10
        // or more, is skipped.
        if (level < levels.upper || level > levels.lower || level >= kBodyTextLevel) continue;
        QString text;
        // Marks and other control characters below 32 are dropped and only tabs are kept, so each
        // heading yields one clean line of text.
        for (const QChar ch : c.textOf(main, p.first, p.second, false))
            if (ch.unicode() >= 32 || ch.unicode() == wd::kTab) text += ch;
        text = text.trimmed();
        if (text.isEmpty()) continue;
        // A heading "Intro" laid out on page 3 becomes "Intro", a tab and "3"; without page
        // numbers it is just "Intro".
        entries << (pages ? text + QChar(wd::kTab) + QString::number(layout.pageOf(p.first)) : text);
    }
    // When no heading qualifies, the result is a fixed message rather than empty text.
    if (entries.isEmpty()) return QStringLiteral("No se encontraron entradas de tabla de contenido.");
    // Paragraph marks join the entries, so each entry becomes its own paragraph of the result.
    return entries.join(QChar(wd::kParagraphMark));
}

Variant makeTable(const DocumentPtr& doc, const SpanPtr& span) { return automation::make<TableOfContents>(doc->session(), doc, span); }

}  // namespace

std::optional<FieldValue> evaluateTableOfContentsField(const FieldContext& ctx) {
    // The result is written and the entries read again until the pages they
    // give no longer move (the table's own lines push what follows).
    TextDocument& c = ctx.content;
    const SpanPtr span = ctx.field.span;
    // The first result is read before anything is written, so a field whose text already matches
    // stops on the first pass.
    QString result = entriesOf(c, ctx.field);
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        // The field is looked up again by its span on each pass; if it has disappeared the loop
        // stops and the last computed text is returned.
        FieldData* f = c.field(span);
        // Equal text means the pages no longer moved. After five passes the newest result is
        // returned even if it was never written.
        if (!f || c.textOf(*f->story, span->start, span->end) == result) break;
        c.setFieldResult(*f, result);
        result = entriesOf(c, *f);
    }
    return FieldValue{result, true};
}

int tableOfContentsFormat(const Document& doc) {
    // A document with nothing stored reports TocTemplate.
    return doc.extensions.value(kFamily).toObject().value(QStringLiteral("format")).toInt(TocTemplate);
}

void setTableOfContentsFormat(Document& doc, int format) {
    // Values outside TocTemplate to TocSimple raise before anything is stored.
    if (format < TocTemplate || format > TocSimple) outOfRange();
    QJsonObject o = doc.extensions.value(kFamily).toObject();
    o[QStringLiteral("format")] = format;
    // The object read from the extensions is a copy, so it has to be written back whole for the
    // change to stay.
    doc.extensions[kFamily] = o;
    doc.markChanged();
}

// ---- TablesOfContents ---------------------------------------------------------------------

std::vector<SpanPtr> TablesOfContents::list() const {
    doc->checkOpen();
    TextDocument& c = doc->content;
    std::vector<SpanPtr> out;
    for (const FieldData* f : c.fieldsIn(*c.main(), 0, c.main()->length()))
        if (fieldTypeOfCode(f->code) == wd::FieldTOC) out.push_back(f->span);
    return out;
}

const MemberTable<TablesOfContents>& TablesOfContents::members() {
    static const auto table = MemberTable<TablesOfContents>(QStringLiteral("TablesOfContents"))
        .prop(QStringLiteral("Count"), [](TablesOfContents& t, const Args&) { return Variant(int(t.list().size())); })
        .method(QStringLiteral("Item"), [](TablesOfContents& t, const Args& a) {
            const auto list = t.list();
            const Variant key = a.at(0, QStringLiteral("Index"));
            // Only numeric indexes are accepted; a name raises a missing-member error.
            if (key.isString()) missingMember();
            // Indexes are 1-based, so Item(1) maps to the first element of the list.
            return lookupMember(key, int(list.size()), [&](int i) { return makeTable(t.doc, list[std::size_t(i - 1)]); },
                                [](int) { return QString(); });
        })
        .defaultMember(QStringLiteral("Item"))
        .prop(QStringLiteral("Format"), [](TablesOfContents& t, const Args&) {
                  t.doc->checkOpen();
                  return Variant(tableOfContentsFormat(*t.doc));
              },
              [](TablesOfContents& t, const Args&, const Variant& v) {
                  t.doc->checkOpen();
                  setTableOfContentsFormat(*t.doc, vb::toLong(v));
              })
        // Add(Range, UseHeadingStyles, UpperHeadingLevel, LowerHeadingLevel,
        // UseFields, TableID, RightAlignPageNumbers, IncludePageNumbers ...):
        // the table takes the range's place, in paragraphs of its own.
        .change(QStringLiteral("Add"), [](TablesOfContents& t, const Args& a) {
            Document& d = *t.doc;
            d.checkOpen();
            d.checkEditable();
            const TextSpan where = spanArgument(a.at(0, QStringLiteral("Range")), t.doc);
            TextDocument& c = d.content;
            // Headers, footnotes and other stories are refused, since TablesOfContents lists only
            // the main story.
            if (where.story != c.main()) fail(kDocumentProtected, QStringLiteral("No se puede insertar una tabla de contenido en esta parte del documento."));
            const int upper = vb::toLong(argOr(a, 2, QStringLiteral("UpperHeadingLevel"), Variant(1)));
            const int lower = vb::toLong(argOr(a, 3, QStringLiteral("LowerHeadingLevel"), Variant(9)));
            // Upper 3 with lower 2 is refused, as is any level outside 1 to 9.
            if (upper < 1 || lower > 9 || upper > lower) outOfRange();
            const bool pages = vb::toBool(argOr(a, 7, QStringLiteral("IncludePageNumbers"), Variant(true)));
            // A range of whole paragraphs keeps its last paragraph mark (the story's final one always stays).
            int from = where.start(), to = std::min(where.end(), c.main()->length() - 1);
            // A range that ends just after a paragraph mark steps back one place, so that mark
            // stays after the field and closes its last paragraph.
            if (to > from && c.main()->at(to - 1).unicode() == wd::kParagraphMark) --to;
            const Units u = c.units(*c.main());
            // When the range starts inside a paragraph, a mark is inserted first so the field
            // opens a paragraph of its own; both ends then shift by one.
            if (u.paragraph(from).first != from) {
                c.edit(c.main(), from, from, QString(QChar(wd::kParagraphMark)));
                ++from;
                ++to;
            }
            // A mark is ensured directly after the field so that it ends its own paragraph too.
            if (c.main()->at(to).unicode() != wd::kParagraphMark) c.edit(c.main(), to, to, QString(QChar(wd::kParagraphMark)));
            QString code = QStringLiteral("TOC \\o \"%1-%2\" \\h \\z \\u").arg(upper).arg(lower);
            if (!pages) code += QStringLiteral(" \\n");
            const SpanPtr span = insertField(&d, c, c.main(), from, to, code).span;
            // Its entries are paragraphs of the body, not headings; their pages follow.
            c.setParagraph(*c.main(), span->start, span->end, ParaStyle, 0, QStringLiteral("Normal"));
            // The update fills in the entries through the field evaluation, and the object is
            // returned whether or not the field could still be found.
            if (FieldData* f = c.field(span)) updateField(&d, c, *f);
            return makeTable(t.doc, span);
        })
        .prop(QStringLiteral("Application"), [](TablesOfContents& t, const Args&) { return t.app().self(); })
        .prop(QStringLiteral("Parent"), [](TablesOfContents& t, const Args&) { return t.doc->self(); });
    return table;
}

// ---- TableOfContents ------------------------------------------------------------------------

FieldData& TableOfContents::data() const {
    doc->checkOpen();
    FieldData* f = doc->content.field(span);
    // A span that now holds another kind of field is treated like a deleted table.
    if (!f || fieldTypeOfCode(f->code) != wd::FieldTOC) objectDeleted();
    return *f;
}

const MemberTable<TableOfContents>& TableOfContents::members() {
    static const auto table = MemberTable<TableOfContents>(QStringLiteral("TableOfContents"))
        .prop(QStringLiteral("Range"), [](TableOfContents& t, const Args&) {
            const FieldData& f = t.data();
            return makeRange(t.doc, f.story, f.span->start, f.span->end);
        })
        .prop(QStringLiteral("UpperHeadingLevel"), [](TableOfContents& t, const Args&) { return Variant(levelsOf(t.data().code).upper); })
        .prop(QStringLiteral("LowerHeadingLevel"), [](TableOfContents& t, const Args&) { return Variant(levelsOf(t.data().code).lower); })
        .prop(QStringLiteral("IncludePageNumbers"), [](TableOfContents& t, const Args&) { return wordBool(withPageNumbers(t.data().code)); })
        .change(QStringLiteral("Update"), [](TableOfContents& t, const Args&) {
            FieldData& f = t.data();
            t.doc->checkEditable();
            updateField(t.doc.get(), t.doc->content, f);
            return Variant();
        })
        .change(QStringLiteral("UpdatePageNumbers"), [](TableOfContents& t, const Args&) {
            // A full update is run here as well, rewriting the entry text and not only the page
            // numbers.
            FieldData& f = t.data();
            t.doc->checkEditable();
            updateField(t.doc.get(), t.doc->content, f);
            return Variant();
        })
        .change(QStringLiteral("Delete"), [](TableOfContents& t, const Args&) {
            const FieldData& f = t.data();
            t.doc->checkEditable();
            t.doc->content.edit(f.story, f.span->start, f.span->end, QString());  // the field goes with all its text
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](TableOfContents& t, const Args&) { return t.app().self(); })
        .prop(QStringLiteral("Parent"), [](TableOfContents& t, const Args&) { return t.doc->self(); });
    return table;
}

void addTablesOfContentsMembers(MemberTable<Document>& t) {
    // The collection is created on each call, and the arguments are passed on so that a call with
    // an index returns a single table.
    t.method(QStringLiteral("TablesOfContents"), [](Document& d, const Args& a) {
        d.checkOpen();
        return collectionOrItem(automation::make<TablesOfContents>(d.session(), d.shared()), a);
    });
}

}  // namespace word

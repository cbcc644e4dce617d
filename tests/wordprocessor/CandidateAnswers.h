/*
 * Holds the steps a candidate takes to answer each word-processor item, as lambdas keyed by item
 * id, and the helpers they share. Each answer drives the running word processor through `Variant`
 * get, put and call chains on the application object; a few also use the `machine::Machine` to
 * build paths or create a folder before saving. The helpers find paragraphs by their text, turn
 * them into character positions, and insert bookmarks, breaks, fields, tags or merge sources at
 * those positions. Tests look an answer up with `rightAnswers().at(id)` and call it with the
 * machine and the application, after the item's starting document is open.
 */
#pragma once
// The right answer to each word-processor item of the catalogue, as a
// candidate who follows the instruction gives it, through the object model of
// the running word processor (and, where the instruction asks for a new
// folder, the machine's file system). Used by the item tests and by the
// tests that drive a whole test.

#include "platform/automation/Automation.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace word_answers {

using automation::arg;
using vb::Variant;

using Answer = std::function<void(machine::Machine& m, const Variant& app)>;

// The candidate's folders sit under the machine's program folder: `documents` is `Personales\Mis
// Documentos` below it, and the answers build every file path from these two.
inline QString personales(machine::Machine& m) { return m.programFolder() + QStringLiteral("\\Personales"); }
inline QString documents(machine::Machine& m) { return personales(m) + QStringLiteral("\\Mis Documentos"); }

// Three call shapes: no format and no password passes only FileName; a format alone adds
// FileFormat; a non-empty password adds Password and leaves any format out. Item 20 passes -1 and
// "573" and takes the third shape; item 22 passes 9 and takes the second.
inline void saveAs(const Variant& app, const QString& path, int format = -1, const QString& password = {}) {
    const Variant doc = app.get(QStringLiteral("ActiveDocument"));
    if (format < 0 && password.isEmpty()) doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path));
    else if (password.isEmpty()) doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path), arg(QStringLiteral("FileFormat"), format));
    else doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path), arg(QStringLiteral("Password"), password));
}

// Protects the active document with a protection type and password passed as named arguments;
// items 61 and 141 are the callers.
inline void protect(const Variant& app, int type, const QString& password) {
    app.get(QStringLiteral("ActiveDocument"))
        .call(QStringLiteral("Protect"), arg(QStringLiteral("Type"), type), arg(QStringLiteral("Password"), password));
}

inline Variant activeDocument(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }

// Item 55: a footnote right after the heading "Propiedades de Júpiter" (the
// document's third paragraph) in a footnote number style, with its text.
inline void addFootnoteAfterJupiterHeading(const Variant& app, int numberStyle, const QString& text) {
    // The third paragraph is taken as the heading by position alone; the code never checks its
    // text.
    const Variant heading = activeDocument(app).call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range"));
    // The heading is selected and then collapsed so that EndKey starts from an insertion point
    // inside the heading; the note goes where EndKey leaves it.
    heading.call(QStringLiteral("Select"));
    const Variant selection = app.get(QStringLiteral("Selection"));
    selection.call(QStringLiteral("Collapse"));
    selection.call(QStringLiteral("EndKey"), arg(QStringLiteral("Unit"), 5));
    // The number style goes on the selection's footnote options before Add, so the note created
    // next already takes it.
    selection.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("NumberStyle"), numberStyle);
    selection.get(QStringLiteral("Footnotes")).call(QStringLiteral("Add"), selection.get(QStringLiteral("Range")), arg(QStringLiteral("Text"), text));
}
// Looks the bookmark up by name through `Bookmarks.Item`; every answer that styles or selects a
// named part of the document goes through this.
inline Variant bookmarkRange(const Variant& app, const QString& name) {
    return activeDocument(app).get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), name).get(QStringLiteral("Range"));
}
// A list template picked first by gallery number, then by index within that gallery; items 8 and
// 33 apply the result to a range.
inline Variant listTemplate(const Variant& app, int gallery, int index) {
    return app.call(QStringLiteral("ListGalleries"), gallery).call(QStringLiteral("ListTemplates"), index);
}

// The first paragraph of body text ("Normal", a sentence or more) becomes the
// selection, as a candidate clicks in it before making a style from it.
inline void selectBodyParagraph(const Variant& app) {
    const Variant paragraphs = activeDocument(app).get(QStringLiteral("Paragraphs"));
    // Paragraphs are scanned from the first, and the loop stops at the first match; if none
    // qualifies, the selection is left as it was.
    const int count = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    for (int i = 1; i <= count; ++i) {
        const Variant p = paragraphs.call(QStringLiteral("Item"), i);
        // The style is matched by its local name, and the length counts the paragraph mark, so
        // "more than 40" means at least 40 visible characters.
        if (vb::toText(p.get(QStringLiteral("Style")).get(QStringLiteral("NameLocal"))) == QStringLiteral("Normal") &&
            vb::toText(p.get(QStringLiteral("Range")).get(QStringLiteral("Text"))).size() > 40) {
            p.get(QStringLiteral("Range")).call(QStringLiteral("Select"));
            // Collapsing leaves an insertion point in the paragraph, not the whole paragraph
            // selected.
            app.get(QStringLiteral("Selection")).call(QStringLiteral("Collapse"));
            return;
        }
    }
}

// A new quick paragraph style made from the selection, its font set as given.
inline void quickStyleFromSelection(const Variant& app, const QString& name, const std::map<QString, Variant>& font) {
    // The style is added by name to the document's styles; the selection is not passed here, so
    // whatever the new style copies from it depends on the word processor.
    const Variant style = activeDocument(app).get(QStringLiteral("Styles")).call(QStringLiteral("Add"), name, 1);
    // Each entry's key is a Font property name written as given, and `std::map` keeps the keys
    // sorted, so the properties are set in alphabetical order, not in the order the caller wrote
    // them.
    for (const auto& [member, value] : font) style.get(QStringLiteral("Font")).put(member, value);
    // QuickStyle is set last, after the font, so the style shows in the quick-style gallery with
    // its final look.
    style.put(QStringLiteral("QuickStyle"), true);
}

// An entry of the word processor's gallery of cover pages and text boxes.
inline Variant galleryEntry(const Variant& app, const QString& name) {
    // Entries come from the built-in building-blocks template, by name; items 108 and 125 use
    // entries from it.
    return app.call(QStringLiteral("Templates"), QStringLiteral("Built-In Building Blocks.dotx"))
        .get(QStringLiteral("BuildingBlockEntries"))
        .call(QStringLiteral("Item"), name);
}
// A gallery entry inserted as the gallery does: where the range is (a cover
// page always at the start of the document).
inline void insertFromGallery(const Variant& app, const QString& name, const Variant& where) {
    // RichText true keeps the entry's formatting on insertion.
    galleryEntry(app, name).call(QStringLiteral("Insert"), arg(QStringLiteral("Where"), where), arg(QStringLiteral("RichText"), true));
}
// The insertion point at the end of the document.
inline Variant documentEnd(const Variant& app) {
    // Collapse with 0 turns the content range into a single point; callers use it as the place to
    // insert at the end of the document.
    const Variant end = activeDocument(app).get(QStringLiteral("Content"));
    end.call(QStringLiteral("Collapse"), 0);
    return end;
}

// Replace All over the whole document with the settings given to Execute.
template <class... A>
void replaceAll(const Variant& app, A&&... settings) {
    // The caller's settings are forwarded first and Replace 2 is always added last, so callers
    // pass find and replace settings but never Replace itself.
    activeDocument(app).get(QStringLiteral("Content")).get(QStringLiteral("Find")).call(QStringLiteral("Execute"), std::forward<A>(settings)...,
                                                                                        arg(QStringLiteral("Replace"), 2));
}

// Every paragraph whose text (in capitals) is one of `texts` takes `style`.
inline void styleParagraphs(const Variant& app, const QStringList& texts, const QString& style) {
    // The paragraph count is read once before the loop; changing a paragraph's style does not
    // change the count.
    const Variant paragraphs = activeDocument(app).get(QStringLiteral("Paragraphs"));
    const int count = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    for (int i = 1; i <= count; ++i) {
        const Variant p = paragraphs.call(QStringLiteral("Item"), i);
        // `chopped(1)` drops the paragraph mark and `toUpper` makes the match ignore case, so
        // `texts` must be written in capitals: "Épico" in the document matches "ÉPICO".
        if (texts.contains(vb::toText(p.get(QStringLiteral("Range")).get(QStringLiteral("Text"))).chopped(1).toUpper()))
            p.put(QStringLiteral("Style"), style);
    }
}

// Single lines of one width and colour on every outside and inside border
// of a table.
inline void tableBorders(const Variant& table, int width, int color) {
    const Variant borders = table.get(QStringLiteral("Borders"));
    // The property names are put together at run time: "Outside" and "Inside" each get LineStyle,
    // LineWidth and Color, six puts in all.
    for (const char* group : {"Outside", "Inside"}) {
        const QString g = QString::fromLatin1(group);
        borders.put(g + QStringLiteral("LineStyle"), 1);
        borders.put(g + QStringLiteral("LineWidth"), width);
        borders.put(g + QStringLiteral("Color"), color);
    }
}

// The paragraph that follows the one whose text (without its mark) is
// `text`, in the active document.
inline Variant paragraphAfter(const Variant& app, const QString& text) {
    const Variant paragraphs = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Paragraphs"));
    const int count = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    // The loop stops one short of the last paragraph because the last one has no next paragraph to
    // return; the text is compared with `text` plus character 13, the paragraph mark.
    for (int k = 1; k < count; ++k)
        if (vb::toText(paragraphs.call(QStringLiteral("Item"), k).get(QStringLiteral("Range")).get(QStringLiteral("Text"))) == text + QChar(13))
            return paragraphs.call(QStringLiteral("Item"), k + 1);
    // When no paragraph matches, an empty `Variant` comes back; item 112 calls `get` on the result
    // without checking it.
    return Variant();
}

// The first paragraph of the active document whose text begins with `start`.
inline Variant paragraphStarting(const Variant& app, const QString& start) {
    const Variant paragraphs = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Paragraphs"));
    const int count = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    // Returns only the first paragraph whose text begins with `start`, mark included in the
    // compared text, or an empty `Variant` if none does.
    for (int k = 1; k <= count; ++k)
        if (vb::toText(paragraphs.call(QStringLiteral("Item"), k).get(QStringLiteral("Range")).get(QStringLiteral("Text"))).startsWith(start))
            return paragraphs.call(QStringLiteral("Item"), k);
    return Variant();
}
// Start and End are character positions in the main text; End counts the paragraph mark, so
// `endOf(p)` equals the start of the next paragraph.
inline int startOf(const Variant& paragraph) { return vb::toLong(paragraph.get(QStringLiteral("Range")).get(QStringLiteral("Start"))); }
inline int endOf(const Variant& paragraph) { return vb::toLong(paragraph.get(QStringLiteral("Range")).get(QStringLiteral("End"))); }

// A section break of a type (WdBreakType) at a position of the main text.
inline void sectionBreakAt(const Variant& app, int position, int type) {
    // A break pushes every later position forward, so callers that insert two breaks insert the
    // later one first (items 23, 38, 43 and 112), which keeps the earlier position valid.
    app.get(QStringLiteral("ActiveDocument"))
        .call(QStringLiteral("Range"), position, position)
        .call(QStringLiteral("InsertBreak"), arg(QStringLiteral("Type"), type));
}

// Comments the first instance of a word of the active document.
inline void commentWord(const Variant& app, const QString& word, const QString& text) {
    const Variant doc = app.get(QStringLiteral("ActiveDocument"));
    const Variant found = doc.get(QStringLiteral("Content"));
    // `Find.Execute` on the content range moves `found` onto the first match, and the comment is
    // then anchored there.
    found.get(QStringLiteral("Find")).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), word));
    doc.get(QStringLiteral("Comments")).call(QStringLiteral("Add"), found, text);
}

constexpr int kSectionBreakNextPage = 2;
constexpr int kSectionBreakContinuous = 3;

inline Variant document(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }

// The page colour: a theme colour with a tint.
inline void pageColour(const Variant& app, int theme, double tint) {
    // The colour is set through the background fill's fore colour: first the theme colour, then a
    // tint. Item 70 passes 0.4 and item 138 passes -0.25.
    const Variant colour = document(app).get(QStringLiteral("Background")).get(QStringLiteral("Fill")).get(QStringLiteral("ForeColor"));
    colour.put(QStringLiteral("ObjectThemeColor"), theme);
    colour.put(QStringLiteral("TintAndShade"), tint);
}

// A bookmark over [start, end) of the main text.
// Selects a text of the main story and tags it with an element of the
// document's first schema through the selection's XMLNodes.
inline void tagAddress(const Variant& app, const QString& element, const QString& text) {
    const Variant doc = app.get(QStringLiteral("ActiveDocument"));
    // The character offset of the first occurrence in the content text is used directly as a range
    // position; the selection then spans exactly `text.size()` characters from there.
    const int at = int(vb::toText(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text"))).indexOf(text));
    const Variant selection = app.get(QStringLiteral("Selection"));
    selection.call(QStringLiteral("SetRange"), at, at + int(text.size()));
    // The element's namespace is taken from the document's first attached schema, so the tag
    // belongs to that schema whatever element name is passed.
    const QString uri = vb::toText(doc.get(QStringLiteral("XMLSchemaReferences")).call(QStringLiteral("Item"), 1).get(QStringLiteral("NamespaceURI")));
    selection.get(QStringLiteral("XMLNodes")).call(QStringLiteral("Add"), element, uri);
}

// Opens a mail-merge data source on the active document.
inline void mergeWith(const Variant& app, const QString& workbook, const QString& sql) {
    // Only Name and SQLStatement are passed; the main document type is left to the caller, which
    // item 50 sets before calling this.
    app.get(QStringLiteral("ActiveDocument"))
        .get(QStringLiteral("MailMerge"))
        .call(QStringLiteral("OpenDataSource"), automation::arg(QStringLiteral("Name"), workbook), automation::arg(QStringLiteral("SQLStatement"), sql));
}

// Replaces the letter's "Estimado Sr. o Sra.:" by a greeting-line field
// whose greeting begins with a word.
inline void greetingLine(const Variant& app, const QString& word) {
    const Variant doc = app.get(QStringLiteral("ActiveDocument"));
    const QString greeting = QStringLiteral("Estimado Sr. o Sra.:");
    // The greeting is found by its first occurrence in the content text; its offset and length
    // give the range that the field replaces.
    const int at = int(vb::toText(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text"))).indexOf(greeting));
    // `%1` fills two places, the `_BEFORE_` part and the `\e` text: with "Querido", `_BEFORE_`
    // becomes "Querido " and the `\e` text becomes "Querido Sr. o Sra.:".
    const QString code = QStringLiteral("\\f \"<<_BEFORE_ %1 >><<_TITLE0_>><< _LAST0_>><<_AFTER_ :>>\" \\l 3082 \\e \"%1 Sr. o Sra.:\"").arg(word);
    // The field is added over the greeting's range, so the literal text is replaced rather than
    // kept beside the field.
    doc.get(QStringLiteral("Fields")).call(QStringLiteral("Add"), doc.call(QStringLiteral("Range"), at, at + int(greeting.size())), 94, code, false);
}

inline void addBookmark(const Variant& app, const QString& name, int start, int end) {
    // The bookmark spans [start, end) of the main text; equal positions, as items 40 and 46 pass,
    // give an empty bookmark at that point.
    document(app).get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), name, document(app).call(QStringLiteral("Range"), start, end));
}

// The months below the bookmark "mes" in the order item 58 asks for.
inline const QStringList& monthsInTheWantedOrder() {
    // A function-local static, built once and returned by reference; item 58 writes these months
    // in this order.
    static const QStringList months = {QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"),
                                       QStringLiteral("Julio"),      QStringLiteral("Diciembre"), QStringLiteral("Agosto")};
    return months;
}

// Writes texts over the paragraphs that follow the one beginning with
// `start`, one a paragraph, each keeping its mark.
inline void writeParagraphsAfter(const Variant& app, const QString& start, const QStringList& texts) {
    const Variant paragraphs = document(app).get(QStringLiteral("Paragraphs"));
    // `first` is the index of the paragraph after the one that matches, or 0 when none matches;
    // the count is read again on each pass of the loop.
    const int first = [&] {
        for (int k = 1; k <= vb::toLong(paragraphs.get(QStringLiteral("Count"))); ++k)
            if (vb::toText(paragraphs.call(QStringLiteral("Item"), k).get(QStringLiteral("Range")).get(QStringLiteral("Text"))).startsWith(start))
                return k + 1;
        return 0;
    }();
    for (int i = 0; i < texts.size(); ++i) {
        const Variant p = paragraphs.call(QStringLiteral("Item"), first + i);
        // The range stops one before the paragraph's End, so the paragraph mark stays and the
        // paragraph count never changes: a paragraph "Julio¶" at 100–106 is rewritten over
        // 100–105.
        document(app).call(QStringLiteral("Range"), startOf(p), endOf(p) - 1).put(QStringLiteral("Text"), texts.at(i));
    }
}

// The answers by item id.
inline const std::map<int, Answer>& rightAnswers() {
    // A function-local static built on the first call; `std::map` sorts the entries by id, so the
    // order below doesn't matter, and `at()` on an id that has no entry throws
    // `std::out_of_range`.
    static const std::map<int, Answer> answers = {
        {2, [](machine::Machine&, const Variant& app) {
             // The AutoCorrect entry is added to the application, not the document, so it outlasts
             // the document; the footer text is then set in full.
             app.get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries")).call(QStringLiteral("Add"), QStringLiteral("ANDA"),
                                                                                      QStringLiteral("ASOCIACIÓN NACIONAL DE ARTISTAS"));
             // Section 1's footer at index 1; the footer's text is replaced and its paragraph
             // alignment is set to 1.
             const Variant footer = document(app).call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("Range"));
             footer.put(QStringLiteral("Text"), QStringLiteral("ASOCIACIÓN NACIONAL DE ARTISTAS"));
             footer.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
         }},
        {5, [](machine::Machine&, const Variant& app) {
             // The map open, and a click on the heading: the insertion point at its start.
             app.get(QStringLiteral("ActiveWindow")).put(QStringLiteral("DocumentMap"), true);
             // Selecting the paragraph and then collapsing it with 1 leaves the insertion point at
             // the heading's start, as the comment above describes.
             paragraphStarting(app, QStringLiteral("Exploración lunar")).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
             app.get(QStringLiteral("Selection")).call(QStringLiteral("Collapse"), 1);
         }},
        {1, [](machine::Machine&, const Variant& app) {
             // Only paragraph 1's outside borders change: a line style, a width of 48 and a
             // shadow.
             const Variant borders = app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Borders"));
             borders.put(QStringLiteral("OutsideLineStyle"), 1);
             borders.put(QStringLiteral("OutsideLineWidth"), 48);
             borders.put(QStringLiteral("Shadow"), true);
         }},
        {6, [](machine::Machine& m, const Variant& app) {
             // A new document is created from `Calendario.dot` in the Personales folder; it
             // becomes the active document.
             app.get(QStringLiteral("Documents"))
                 .call(QStringLiteral("Add"), arg(QStringLiteral("Template"), personales(m) + QStringLiteral("\\Calendario.dot")));
         }},
        {10, [](machine::Machine&, const Variant& app) {
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             // The hyperlink is anchored on bookmark "mhp"'s range, with an address and a screen
             // tip.
             doc.get(QStringLiteral("Hyperlinks"))
                 .call(QStringLiteral("Add"), arg(QStringLiteral("Anchor"), doc.call(QStringLiteral("Bookmarks"), QStringLiteral("mhp")).get(QStringLiteral("Range"))),
                       arg(QStringLiteral("Address"), QStringLiteral("http://www.un.org/es/")),
                       arg(QStringLiteral("ScreenTip"), QStringLiteral("PELIGROS DEL SIGLO XXI")));
         }},
        {12, [](machine::Machine&, const Variant& app) {
             const Variant selection = app.get(QStringLiteral("Selection"));
             // GoTo moves the selection first, so the date field goes in where GoTo leaves it.
             selection.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 3), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Count"), 2));
             // InsertAsField true puts the date in as a field, not as fixed text.
             selection.call(QStringLiteral("InsertDateTime"), arg(QStringLiteral("DateTimeFormat"), QStringLiteral("dd/MM/yyyy")),
                            arg(QStringLiteral("InsertAsField"), true));
         }},
        {11, [](machine::Machine&, const Variant& app) {
             activeDocument(app).call(QStringLiteral("Shapes"), 1).put(QStringLiteral("Left"), -999996);
         }},
        {13, [](machine::Machine&, const Variant& app) {
             // A radial cycle at the start of the empty document, two shapes
             // added, "INICIO" typed into the last one added.
             const Variant doc = activeDocument(app);
             // The layout is picked by its URN from the application's SmartArt layouts and
             // inserted at position 0.
             const Variant layout = app.call(QStringLiteral("SmartArtLayouts"), QStringLiteral("urn:microsoft.com/office/officeart/2005/8/layout/radial6"));
             const Variant art = doc.get(QStringLiteral("InlineShapes"))
                                     .call(QStringLiteral("AddSmartArt"), layout, doc.call(QStringLiteral("Range"), 0, 0))
                                     .get(QStringLiteral("SmartArt"));
             // The first Add's new node is not used; only the node from the second Add gets the
             // text.
             art.get(QStringLiteral("AllNodes")).call(QStringLiteral("Add"));
             art.get(QStringLiteral("AllNodes")).call(QStringLiteral("Add"))
                 .get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("INICIO"));
         }},
        {14, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("TaskPanes")).get(QStringLiteral("Item"), 10).put(QStringLiteral("Visible"), true);
         }},
        {18, [](machine::Machine&, const Variant& app) {
             // The subtitle taken away from the top and written in the empty
             // line just above the paragraph of the bookmark.
             paragraphStarting(app, QStringLiteral("ACTOS REGISTRADOS")).get(QStringLiteral("Range")).call(QStringLiteral("Delete"));
             // The bookmark is read after the subtitle paragraph is deleted, so `parrafo` is
             // already the bookmark's current start.
             const int parrafo = vb::toLong(document(app).call(QStringLiteral("Bookmarks"), QStringLiteral("Parrafo")).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
             // `parrafo - 1` is the mark of the empty line just before the bookmark's paragraph,
             // so inserting at that empty range writes the subtitle into that line, in front of
             // its mark.
             document(app).call(QStringLiteral("Range"), parrafo - 1, parrafo - 1).call(QStringLiteral("InsertAfter"), QStringLiteral("ACTOS REGISTRADOS"));
         }},
        {15, [](machine::Machine&, const Variant& app) {
             const Variant link = app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Hyperlinks"), 1);
             // With the Address emptied and SubAddress set to "Alcohol", hyperlink 1 points to a
             // place inside the document.
             link.put(QStringLiteral("Address"), QString());
             link.put(QStringLiteral("SubAddress"), QStringLiteral("Alcohol"));
         }},
        {16, [](machine::Machine&, const Variant& app) {
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             const Variant where = doc.call(QStringLiteral("Bookmarks"), QStringLiteral("formula")).get(QStringLiteral("Range"));
             // The field of type 34 with code `SUM(ABOVE)` goes over bookmark "formula"'s range;
             // item 123 uses the same type with `COUNT(ABOVE)`.
             doc.get(QStringLiteral("Fields")).call(QStringLiteral("Add"), where, 34, QStringLiteral("SUM(ABOVE)"));
         }},
        {17, [](machine::Machine&, const Variant& app) {
             const Variant table = app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), 1);
             // Table 1 gets a background shading colour, then single borders of width 24 through
             // `tableBorders`.
             table.get(QStringLiteral("Shading")).put(QStringLiteral("BackgroundPatternColor"), 65535);
             tableBorders(table, 24, 6299648);
         }},
        {19, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).put(QStringLiteral("ReadingLayout"), true);
         }},
        {20, [](machine::Machine& m, const Variant& app) {
             // The password is given and no format, so `saveAs` takes its password shape; the
             // `RESPALDOS` folder is not created here.
             saveAs(app, documents(m) + QStringLiteral("\\RESPALDOS\\Archivo con cambios.docx"), -1, QStringLiteral("573"));
         }},
        {22, [](machine::Machine& m, const Variant& app) { saveAs(app, documents(m) + QStringLiteral("\\Plantilla1.mht"), 9); }},
        {24, [](machine::Machine&, const Variant& app) {
             document(app).call(QStringLiteral("PrintPreview"));
             document(app).call(QStringLiteral("FitToPages"));
             // The zoom is set on the active pane's view after the preview and fit-to-pages calls.
             app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("View")).get(QStringLiteral("Zoom")).put(QStringLiteral("Percentage"), 88);
         }},
        {25, [](machine::Machine&, const Variant& app) {
             // The date at the start of the footer, centred, from the footer.
             const Variant view = app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("View"));
             // The view type is set first, then SeekView moves editing into the footer; the date
             // goes in with the two positional arguments, format and as-field.
             view.put(QStringLiteral("Type"), 3);
             view.put(QStringLiteral("SeekView"), 10);
             const Variant selection = app.get(QStringLiteral("Selection"));
             selection.call(QStringLiteral("InsertDateTime"), QStringLiteral("dd/MM/yyyy"), true);
             selection.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
             // SeekView 0 brings editing back to the main text after the footer is done.
             view.put(QStringLiteral("SeekView"), 0);
         }},
        {27, [](machine::Machine& m, const Variant& app) {
             // The folder is created on the machine before `saveAs`, because saving into a folder
             // that doesn't exist would fail; item 29 does the same.
             m.createFolder(documents(m) + QStringLiteral("\\Mi embarazo"));
             saveAs(app, documents(m) + QStringLiteral("\\Mi embarazo\\Cuidados antes de nacer.docx"));
         }},
        {28, [](machine::Machine&, const Variant& app) { app.get(QStringLiteral("ActiveDocument")).put(QStringLiteral("Final"), true); }},
        {29, [](machine::Machine& m, const Variant& app) {
             m.createFolder(documents(m) + QStringLiteral("\\Mis fotos"));
             saveAs(app, documents(m) + QStringLiteral("\\Mis fotos\\Tabla de precios.docx"));
         }},
        {23, [](machine::Machine&, const Variant& app) {
             // Next-page breaks after the picture's paragraph, then before
             // it; the picture's section (the second) turned to landscape.
             const Variant picture = activeDocument(app).call(QStringLiteral("InlineShapes"), 1);
             // The picture's own paragraph sets where both breaks go.
             const Variant paragraph = picture.get(QStringLiteral("Range")).call(QStringLiteral("Paragraphs"), 1);
             // The break after the paragraph goes in first, so `startOf(paragraph)` is still valid
             // when the second break goes in before it.
             sectionBreakAt(app, endOf(paragraph), kSectionBreakNextPage);
             sectionBreakAt(app, startOf(paragraph), kSectionBreakNextPage);
             // After the two breaks the picture's paragraph sits in section 2, which is turned
             // with Orientation 1.
             activeDocument(app).call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup")).put(QStringLiteral("Orientation"), 1);
         }},
        {36, [](machine::Machine&, const Variant& app) {
             // A Microsoft Graph chart in the empty paragraph after the title.
             const Variant line = activeDocument(app).call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range"));
             // Collapsing with 1 leaves an insertion point at the start of paragraph 2, and the
             // chart object goes in there.
             line.call(QStringLiteral("Collapse"), 1);
             activeDocument(app).call(QStringLiteral("InlineShapes")).call(QStringLiteral("AddOLEObject"), arg(QStringLiteral("ClassType"), QStringLiteral("MSGraph.Chart.8")),
                                                                           arg(QStringLiteral("Range"), line));
         }},
        {64, [](machine::Machine& m, const Variant& app) {
             // The presentation from the documents folder, as an icon, in the
             // empty paragraph below "Atmósfera:".
             const Variant line = paragraphStarting(app, QStringLiteral("Atmósfera:")).call(QStringLiteral("Next")).get(QStringLiteral("Range"));
             line.call(QStringLiteral("Collapse"), 1);
             // LinkToFile false embeds the file, and DisplayAsIcon with IconLabel shows it as an
             // icon labelled "Coloso.pps".
             activeDocument(app).call(QStringLiteral("InlineShapes")).call(QStringLiteral("AddOLEObject"),
                 arg(QStringLiteral("FileName"), documents(m) + QStringLiteral("\\Júpiter-El coloso.pps")), arg(QStringLiteral("LinkToFile"), false),
                 arg(QStringLiteral("DisplayAsIcon"), true), arg(QStringLiteral("IconLabel"), QStringLiteral("Coloso.pps")), arg(QStringLiteral("Range"), line));
         }},
        {106, [](machine::Machine&, const Variant& app) {
             activeDocument(app).call(QStringLiteral("InlineShapes"), 1).get(QStringLiteral("TextEffect")).put(QStringLiteral("PresetShape"), 23);
         }},
        {38, [](machine::Machine&, const Variant& app) {
             // Next-page breaks before the fifth clause, then before the third.
             sectionBreakAt(app, startOf(paragraphStarting(app, QStringLiteral("CLAUSULA QUINTA"))), kSectionBreakNextPage);
             // `paragraphStarting` is called again after the first break, so this position is read
             // fresh.
             sectionBreakAt(app, startOf(paragraphStarting(app, QStringLiteral("CLAUSULA TERCERA"))), kSectionBreakNextPage);
         }},
        {40, [](machine::Machine&, const Variant& app) {
             // `startOf` of the title paragraph; the empty bookmark sits right there, which the
             // "Item40" cases expect.
             const int title = startOf(paragraphStarting(app, QStringLiteral("Su grupo")));
             addBookmark(app, QStringLiteral("Marca1"), title, title);
         }},
        {41, [](machine::Machine&, const Variant& app) {
             // 2 cm above, below and inside, 1.5 cm outside, as the page setup dialog writes them.
             const Variant setup = document(app).get(QStringLiteral("PageSetup"));
             // 2 cm × 28.35 points per cm = 56.7 points; MirrorMargins true makes Left and Right
             // act as the inside and outside margins.
             setup.put(QStringLiteral("TopMargin"), 56.7);
             setup.put(QStringLiteral("BottomMargin"), 56.7);
             setup.put(QStringLiteral("LeftMargin"), 56.7);
             setup.put(QStringLiteral("RightMargin"), 42.55);
             setup.put(QStringLiteral("Orientation"), 1);
             setup.put(QStringLiteral("MirrorMargins"), true);
         }},
        {50, [](machine::Machine& m, const Variant& app) {
             // Form letters from the sheet, the greeting text replaced by a greeting line.
             const Variant merge = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("MailMerge"));
             // MainDocumentType 0 is set before the source is opened; the tests grade type 1 as
             // "not letters".
             merge.put(QStringLiteral("MainDocumentType"), 0);
             // The `$` after the sheet name inside back-quotes is how a SQL statement names an
             // Excel worksheet through the data provider.
             mergeWith(app, documents(m) + QStringLiteral("\\Clientes.xls"), QStringLiteral("SELECT * FROM `Directorio Telefónico$`"));
             // The greeting line goes in after the data source is open.
             greetingLine(app, QStringLiteral("Estimado"));
         }},
        {49, [](machine::Machine&, const Variant& app) {
             // The address selected and tagged "EMAIL" from the attached schema.
             tagAddress(app, QStringLiteral("EMAIL"), QStringLiteral("reservaciones@hotelmiraflores.com.mx"));
         }},
        {39, [](machine::Machine&, const Variant& app) {
             // A check box after "Acepto el reglamento: ".
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             // End - 1 is the position before the fourth paragraph's mark, so the form field lands
             // at the end of its text and not in the next paragraph.
             const int end = vb::toLong(doc.call(QStringLiteral("Paragraphs"), 4).get(QStringLiteral("Range")).get(QStringLiteral("End"))) - 1;
             // Type 71 is the type that `Item39_Right` is graded on; `Item39_TextInput` passes 70
             // and is graded wrong.
             doc.get(QStringLiteral("FormFields")).call(QStringLiteral("Add"), doc.call(QStringLiteral("Range"), end, end), 71);
         }},
        {35, [](machine::Machine&, const Variant& app) {
             // Table 1's borders: single lines of width 8 in one colour, through `tableBorders`.
             tableBorders(app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), 1), 8, 49407);
         }},
        {37, [](machine::Machine&, const Variant& app) {
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             // A 10-row, 4-column table replaces paragraph 3's range.
             doc.get(QStringLiteral("Tables")).call(QStringLiteral("Add"), doc.call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range")), 10, 4);
         }},
        {42, [](machine::Machine&, const Variant& app) { app.get(QStringLiteral("ActiveWindow")).put(QStringLiteral("DocumentMap"), true); }},
        {43, [](machine::Machine&, const Variant& app) {
             // The title is found by bookmark "uno"; its font and alignment change, not its text.
             const Variant title = document(app).call(QStringLiteral("Bookmarks"), QStringLiteral("uno")).get(QStringLiteral("Range"));
             const Variant titleFont = title.get(QStringLiteral("Font"));
             titleFont.put(QStringLiteral("Name"), QStringLiteral("Verdana"));
             titleFont.put(QStringLiteral("Color"), 12611584);
             titleFont.put(QStringLiteral("Bold"), true);
             titleFont.put(QStringLiteral("Size"), 16);
             title.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
             // The paragraph to reformat is found by bookmark "dos".
             const Variant paragraph = document(app).call(QStringLiteral("Bookmarks"), QStringLiteral("dos")).get(QStringLiteral("Range"));
             const Variant font = paragraph.get(QStringLiteral("Font"));
             font.put(QStringLiteral("Name"), QStringLiteral("Berlin Sans FB"));
             font.put(QStringLiteral("Color"), 5296274);
             font.put(QStringLiteral("Size"), 13);
             // The paragraph in a section of its own: continuous breaks after
             // it and at the end of the paragraph before it, then two columns.
             const int start = vb::toLong(paragraph.get(QStringLiteral("Start"))), end = vb::toLong(paragraph.get(QStringLiteral("End")));
             // `end + 1` is broken first, so `start - 1` still points at the end of the paragraph
             // before this one when the second break goes in.
             sectionBreakAt(app, end + 1, kSectionBreakContinuous);
             sectionBreakAt(app, start - 1, kSectionBreakContinuous);
             // After both breaks, the range's first section is the one holding the paragraph
             // alone, and it gets two columns.
             paragraph.call(QStringLiteral("Sections"), 1).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), 2);
         }},
        {44, [](machine::Machine& m, const Variant& app) {
             // NewTemplate true makes the new file a template based on `Triptico.dot` rather than
             // a document.
             app.get(QStringLiteral("Documents"))
                 .call(QStringLiteral("Add"), arg(QStringLiteral("Template"), personales(m) + QStringLiteral("\\Triptico.dot")),
                       arg(QStringLiteral("NewTemplate"), true));
         }},
        {45, [](machine::Machine& m, const Variant& app) { saveAs(app, documents(m) + QStringLiteral("\\Contrato.dotx"), 14); }},
        {46, [](machine::Machine&, const Variant& app) {
             // Three empty bookmarks at fixed positions of the starting document; the "Item46"
             // cases check names and positions against these same numbers.
             addBookmark(app, QStringLiteral("UNO"), 11, 11);
             addBookmark(app, QStringLiteral("DOS"), 8805, 8805);
             addBookmark(app, QStringLiteral("TRES"), 14792, 14792);
         }},
        {47, [](machine::Machine&, const Variant& app) {
             // Table 1 becomes plain text, with separator 1 between cells.
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), 1).call(QStringLiteral("ConvertToText"), 1);
         }},
        {51, [](machine::Machine&, const Variant& app) {
             const Variant view = app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View"));
             // Two settings on the window view: the connecting lines of revision balloons are
             // hidden and the balloon side is set to 0.
             view.put(QStringLiteral("RevisionsBalloonShowConnectingLines"), false);
             view.put(QStringLiteral("RevisionsBalloonSide"), 0);
         }},
        {52, [](machine::Machine&, const Variant& app) {
             // The format 'Sofisticado' chosen, the last page's empty paragraph selected, the table inserted there.
             const Variant doc = activeDocument(app);
             // The format is set on the collection before Add, so the table inserted next takes
             // it.
             doc.get(QStringLiteral("TablesOfContents")).put(QStringLiteral("Format"), 3);
             const Variant paragraphs = doc.get(QStringLiteral("Paragraphs"));
             // The last paragraph is reached through the paragraph count and selected; its range
             // is then the place for the table.
             paragraphs.call(QStringLiteral("Item"), paragraphs.get(QStringLiteral("Count"))).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
             const Variant there = app.get(QStringLiteral("Selection")).get(QStringLiteral("Range"));
             // Headings from level 1 to 3 go into the table.
             doc.get(QStringLiteral("TablesOfContents")).call(QStringLiteral("Add"), there, arg(QStringLiteral("UpperHeadingLevel"), 1), arg(QStringLiteral("LowerHeadingLevel"), 3));
         }},
        {54, [](machine::Machine&, const Variant& app) {
             // The word selected, the options chosen in the dialog, the note inserted after it.
             bookmarkRange(app, QStringLiteral("medicamentos")).call(QStringLiteral("Select"));
             const Variant selection = app.get(QStringLiteral("Selection"));
             // Number style and location are set on the selection's endnote options before Add, so
             // the new note follows them.
             selection.get(QStringLiteral("EndnoteOptions")).put(QStringLiteral("NumberStyle"), 2);
             selection.get(QStringLiteral("EndnoteOptions")).put(QStringLiteral("Location"), 1);
             selection.get(QStringLiteral("Endnotes")).call(QStringLiteral("Add"), selection.get(QStringLiteral("Range")), arg(QStringLiteral("Text"), QStringLiteral("Estrictamente bajo supervisión de su médico")));
         }},
        {55, [](machine::Machine&, const Variant& app) { addFootnoteAfterJupiterHeading(app, 4, QStringLiteral("Propiedades generales del planeta")); }},
        {58, [](machine::Machine&, const Variant& app) {
             // Writes the six months over the paragraphs that follow the one starting "Meses del
             // segundo semestre", keeping each paragraph mark.
             writeParagraphsAfter(app, QStringLiteral("Meses del segundo semestre"), monthsInTheWantedOrder());
         }},
        {59, [](machine::Machine&, const Variant& app) {
             // The editor is shown before its active code pane is used.
             app.put(QStringLiteral("ShowVisualBasicEditor"), true);
             // `AddFromString` only adds the line to the active pane's module; nothing here runs
             // it.
             app.get(QStringLiteral("VBE")).get(QStringLiteral("ActiveCodePane")).get(QStringLiteral("CodeModule"))
                 .call(QStringLiteral("AddFromString"), QStringLiteral("ActiveDocument.Tables(1).Style = \"Tabla Clásica 3\""));
         }},
        {53, [](machine::Machine&, const Variant& app) {
             const Variant table = app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), 1);
             // The cells of row 1 are merged first, so Cell(1,1) is then the whole merged row when
             // it is centred.
             table.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).call(QStringLiteral("Merge"));
             table.call(QStringLiteral("Cell"), 1, 1).get(QStringLiteral("Range")).get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
         }},
        {56, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), 1).get(QStringLiteral("Rows"))
                 .call(QStringLiteral("SetHeight"), app.call(QStringLiteral("CentimetersToPoints"), 1.5), 2);
         }},
        {61, [](machine::Machine&, const Variant& app) { protect(app, 0, QStringLiteral("573")); }},
        {65, [](machine::Machine&, const Variant& app) {
             // From the heading INTRODUCCIÓN to the end: one subdocument per heading.
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             const Variant from = doc.call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range"));
             // The range runs from paragraph 2's start to the end of the content, and it is given
             // to `AddFromRange` in one call.
             const Variant range = doc.call(QStringLiteral("Range"), from.get(QStringLiteral("Start")), doc.get(QStringLiteral("Content")).get(QStringLiteral("End")));
             doc.get(QStringLiteral("Subdocuments")).call(QStringLiteral("AddFromRange"), range);
         }},
        {66, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("Options")).put(QStringLiteral("ShowReadabilityStatistics"), true);
         }},
        {67, [](machine::Machine& m, const Variant& app) {
             // DefaultFilePath takes an index argument, so it is set through `vb::invoke` as a Put
             // with index 0 and the path; the file is then opened from that folder.
             vb::invoke(app.get(QStringLiteral("Options")), QStringLiteral("DefaultFilePath"), vb::CallKind::Put,
                        vb::Args{Variant(0), Variant(documents(m) + QStringLiteral("\\RESPALDOS"))});
             app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), documents(m) + QStringLiteral("\\RESPALDOS\\Visual Studio.rtf"));
         }},
        {57, [](machine::Machine&, const Variant& app) {
             // 2.5 cm below and 11 cm right of the margin, in points.
             const Variant picture = activeDocument(app).call(QStringLiteral("Shapes"), 1);
             // Both relative positions are set before Top and Left, so the numbers count from the
             // reference they name: 2.5 × 28.35 ≈ 70.9 points down and 11 × 28.35 = 311.85 points
             // across.
             picture.put(QStringLiteral("RelativeVerticalPosition"), 0);
             picture.put(QStringLiteral("RelativeHorizontalPosition"), 0);
             picture.put(QStringLiteral("Top"), 70.9);
             picture.put(QStringLiteral("Left"), 311.85);
         }},
        {71, [](machine::Machine&, const Variant& app) {
             const Variant picture = activeDocument(app).call(QStringLiteral("Shapes"), 1);
             // The shadow is set on the picture first; the new building block then takes the
             // picture's anchor range as its content.
             picture.get(QStringLiteral("Shadow")).put(QStringLiteral("Type"), 2);
             // The block is added to "Building Blocks.dotx" under the name "Disco" and the
             // category "Tecnología".
             app.call(QStringLiteral("Templates"), QStringLiteral("Building Blocks.dotx"))
                 .get(QStringLiteral("BuildingBlockEntries"))
                 .call(QStringLiteral("Add"), arg(QStringLiteral("Name"), QStringLiteral("Disco")), arg(QStringLiteral("Type"), 4),
                       arg(QStringLiteral("Category"), QStringLiteral("Tecnología")), arg(QStringLiteral("Range"), picture.get(QStringLiteral("Anchor"))));
         }},
        {108, [](machine::Machine&, const Variant& app) {
             // The cover page goes in at an empty range at position 0.
             insertFromGallery(app, QStringLiteral("Contraste"), activeDocument(app).call(QStringLiteral("Range"), 0, 0));
         }},
        {125, [](machine::Machine&, const Variant& app) { insertFromGallery(app, QStringLiteral("Cita austera"), documentEnd(app)); }},
        {62, [](machine::Machine&, const Variant& app) {
             // The picture is found by its shape name, not by index, and its brightness and
             // contrast are set.
             const Variant format = activeDocument(app).call(QStringLiteral("Shapes"), QStringLiteral("Imagen 2")).get(QStringLiteral("PictureFormat"));
             format.put(QStringLiteral("Brightness"), 0.92);
             format.put(QStringLiteral("Contrast"), 0.92);
         }},
        {63, [](machine::Machine& m, const Variant& app) {
             // A chart of the chart server in the empty paragraph after the
             // title, its data sheet imported from the sales workbook.
             const Variant doc = activeDocument(app);
             // The chart goes in at an empty range at paragraph 2's start.
             const Variant start = doc.get(QStringLiteral("Paragraphs")).call(QStringLiteral("Item"), 2).get(QStringLiteral("Range")).get(QStringLiteral("Start"));
             const Variant chart = doc.get(QStringLiteral("InlineShapes"))
                                       .call(QStringLiteral("AddOLEObject"), arg(QStringLiteral("ClassType"), QStringLiteral("MSGraph.Chart.8")),
                                             arg(QStringLiteral("Range"), doc.call(QStringLiteral("Range"), start, start)));
             // The data sheet is reached through the embedded chart's own application, and the
             // workbook is imported into it.
             chart.get(QStringLiteral("OLEFormat")).get(QStringLiteral("Object")).get(QStringLiteral("Application")).get(QStringLiteral("DataSheet"))
                 .call(QStringLiteral("Import"), documents(m) + QStringLiteral("\\Discos(Joel-Barranco).xls"));
         }},
        {68, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("PageSetup")).put(QStringLiteral("DifferentFirstPageHeaderFooter"), true);
         }},
        {4, [](machine::Machine& m, const Variant& app) {
             // The active document is read before Open, because opening `Revisado.docx` makes that
             // file the active one.
             const Variant original = app.get(QStringLiteral("ActiveDocument"));
             const Variant revised = app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), documents(m) + QStringLiteral("\\Revisado.docx"));
             // Revisions are accepted on the document that MergeDocuments returns, not on either
             // input.
             app.call(QStringLiteral("MergeDocuments"), original, revised).call(QStringLiteral("AcceptAllRevisions"));
         }},
        {105, [](machine::Machine&, const Variant& app) { replaceAll(app, arg(QStringLiteral("FindText"), QStringLiteral("duendecillo")), arg(QStringLiteral("ReplaceWith"), QStringLiteral("hombrecillo"))); }},
        {32, [](machine::Machine&, const Variant& app) {
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             // Selecting the bookmark "titulo" makes its comment reachable through the selection's
             // Comments, and the first one's text is replaced.
             doc.get(QStringLiteral("Bookmarks")).get(QStringLiteral("Item"), QStringLiteral("titulo")).call(QStringLiteral("Select"));
             app.get(QStringLiteral("Selection")).get(QStringLiteral("Comments")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).put(
                 QStringLiteral("Text"), QStringLiteral("Revisar Comunicado"));
         }},
        {34, [](machine::Machine&, const Variant& app) {
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             const Variant subtitle = doc.get(QStringLiteral("Bookmarks")).get(QStringLiteral("Item"), QStringLiteral("msg")).get(QStringLiteral("Range"));
             // A new comment is added over bookmark "msg"'s range.
             doc.get(QStringLiteral("Comments")).call(QStringLiteral("Add"), subtitle, QStringLiteral("AGREGUE FOTOGRAFÍA AQUÍ"));
         }},
        {101, [](machine::Machine&, const Variant& app) {
             // Comment 4 of the document is found by index, and its text is replaced.
             app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Comments")).get(QStringLiteral("Item"), 4).get(QStringLiteral("Range")).put(
                 QStringLiteral("Text"), QStringLiteral("¿DECIDIÓ? VERIFICAR PALABRA"));
         }},
        {102, [](machine::Machine&, const Variant& app) {
             constexpr int kDocumentProperties = 8;  // wdRDIDocumentProperties
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("RemoveDocumentInformation"), kDocumentProperties);
         }},
        {116, [](machine::Machine&, const Variant& app) { commentWord(app, QStringLiteral("pregoneros"), QStringLiteral("INVESTIGAR PALABRA")); }},
        {129, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries")).call(QStringLiteral("Add"), QStringLiteral("NP"),
                                                                                         QStringLiteral("Napoleón Pradera"));
         }},
        {69, [](machine::Machine&, const Variant& app) {
             // Only section 1's first footer gets the number style 1.
             document(app).call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("PageNumbers")).put(QStringLiteral("NumberStyle"), 1);
         }},
        {70, [](machine::Machine&, const Variant& app) { pageColour(app, 9, 0.4); }},
        {107, [](machine::Machine&, const Variant& app) {
             // Every section's footer numbers its pages A, B, C.
             const Variant sections = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Sections"));
             // Every section is visited; the count is read again on each pass, and each section's
             // first footer gets style 3.
             for (int k = 1; k <= vb::toLong(sections.get(QStringLiteral("Count"))); ++k)
                 sections.call(QStringLiteral("Item"), k).call(QStringLiteral("Footers"), 1).get(QStringLiteral("PageNumbers")).put(QStringLiteral("NumberStyle"), 3);
         }},
        {109, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("Selection")).call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("Predicciones")));
         }},
        {111, [](machine::Machine&, const Variant& app) {
             // A next-page break at the start of the paragraph under the sentence.
             const Variant waterloo = paragraphStarting(app, QStringLiteral("Tras la desastrosa campaña de Rusia"));
             // `endOf` the sentence's paragraph equals the next paragraph's start, so the break
             // opens that paragraph on a new page.
             sectionBreakAt(app, endOf(waterloo), kSectionBreakNextPage);
         }},
        {112, [](machine::Machine&, const Variant& app) {
             // The paragraph alone in a section between two continuous breaks, in two columns.
             const Variant range = paragraphAfter(app, QStringLiteral("Antecedentes históricos")).get(QStringLiteral("Range"));
             // Both positions are read before either break goes in.
             const int start = vb::toLong(range.get(QStringLiteral("Start"))), end = vb::toLong(range.get(QStringLiteral("End")));
             // The end break goes in first so `start` stays valid; afterwards section 2 is the
             // paragraph's section, which holds only while the document had no section breaks
             // before it.
             sectionBreakAt(app, end, kSectionBreakContinuous);
             sectionBreakAt(app, start, kSectionBreakContinuous);
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), 2);
         }},
        {114, [](machine::Machine&, const Variant& app) {
             // Table 5 is sorted by field 3, with the header row left out of the sort.
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), 5)
                 .call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), true), arg(QStringLiteral("FieldNumber"), 3),
                       arg(QStringLiteral("SortFieldType"), 2), arg(QStringLiteral("SortOrder"), 0));
         }},
        {115, [](machine::Machine&, const Variant& app) {
             // The user name and initials are application settings, not document ones.
             app.put(QStringLiteral("UserName"), QStringLiteral("Andrés Velarde"));
             app.put(QStringLiteral("UserInitials"), QStringLiteral("AV"));
         }},
        {119, [](machine::Machine& m, const Variant& app) {
             // The folder "Cuentos tradicionales" is not created here, and the file is saved with
             // format 8.
             saveAs(app, documents(m) + QStringLiteral("\\Cuentos tradicionales\\Rumpelstiltskin.htm"), 8);
         }},
        {121, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), 2).get(QStringLiteral("Columns"))
                 .put(QStringLiteral("Width"), app.call(QStringLiteral("CentimetersToPoints"), 2));
         }},
        {122, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("PageSetup")).put(QStringLiteral("DifferentFirstPageHeaderFooter"), true);
         }},
        {123, [](machine::Machine&, const Variant& app) {
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             const Variant table = doc.call(QStringLiteral("Tables"), 4);
             // A row is added before Cell(10,1) is read.
             table.get(QStringLiteral("Rows")).call(QStringLiteral("Add"));
             const Variant cell = table.call(QStringLiteral("Cell"), 10, 1).get(QStringLiteral("Range"));
             // Collapsing to the cell's start gives the field a point to go in, rather than the
             // whole cell's range.
             cell.call(QStringLiteral("Collapse"), 1);
             doc.get(QStringLiteral("Fields")).call(QStringLiteral("Add"), cell, 34, QStringLiteral("COUNT(ABOVE)"));
         }},
        {126, [](machine::Machine&, const Variant& app) {
             const Variant table = app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), 4);
             // Cell(1,1) merges with Cell(1,2) of table 4.
             table.call(QStringLiteral("Cell"), 1, 1).call(QStringLiteral("Merge"), table.call(QStringLiteral("Cell"), 1, 2));
         }},
        {131, [](machine::Machine&, const Variant& app) { app.get(QStringLiteral("ActiveDocument")).put(QStringLiteral("Final"), true); }},
        {135, [](machine::Machine&, const Variant& app) {
             // From the start of page 2 to the end: no space before.
             const Variant selection = app.get(QStringLiteral("Selection"));
             // The selection moves to page "2" by name, then EndKey with Extend 1 stretches it to
             // where the change ends.
             selection.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 1), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Name"), QStringLiteral("2")));
             selection.call(QStringLiteral("EndKey"), arg(QStringLiteral("Unit"), 6), arg(QStringLiteral("Extend"), 1));
             // SpaceBefore 0 applies to every paragraph the stretched selection covers.
             selection.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("SpaceBefore"), 0);
         }},
        {138, [](machine::Machine&, const Variant& app) { pageColour(app, 5, -0.25); }},
        {141, [](machine::Machine&, const Variant& app) { protect(app, 3, QStringLiteral("pafrelo")); }},
        {144, [](machine::Machine&, const Variant& app) {
             // Letter paper for the section in columns only.
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup")).put(QStringLiteral("PaperSize"), 2);
         }},
        {3, [](machine::Machine&, const Variant& app) { bookmarkRange(app, QStringLiteral("para")).put(QStringLiteral("Style"), QStringLiteral("Título 1")); }},
        {7, [](machine::Machine&, const Variant& app) {
             // The body paragraph is selected before the style is made; item 120 follows the same
             // order.
             selectBodyParagraph(app);
             quickStyleFromSelection(app, QStringLiteral("Elementos"), {{QStringLiteral("Color"), 255}});
         }},
        {8, [](machine::Machine&, const Variant& app) {
             // The template from gallery 3, index 5 is applied to the range of whatever is
             // selected when the answer runs.
             app.get(QStringLiteral("Selection")).get(QStringLiteral("Range")).get(QStringLiteral("ListFormat"))
                 .call(QStringLiteral("ApplyListTemplate"), listTemplate(app, 3, 5));
         }},
        {9, [](machine::Machine&, const Variant& app) { bookmarkRange(app, QStringLiteral("intro")).put(QStringLiteral("Style"), QStringLiteral("Título 2")); }},
        {21, [](machine::Machine&, const Variant& app) {
             const Variant find = activeDocument(app).get(QStringLiteral("Content")).get(QStringLiteral("Find"));
             // Both find and replacement formatting are cleared before the font names are set, so
             // criteria left from an earlier search don't join in.
             find.call(QStringLiteral("ClearFormatting"));
             find.get(QStringLiteral("Font")).put(QStringLiteral("Name"), QStringLiteral("Verdana"));
             find.get(QStringLiteral("Replacement")).call(QStringLiteral("ClearFormatting"));
             find.get(QStringLiteral("Replacement")).get(QStringLiteral("Font")).put(QStringLiteral("Name"), QStringLiteral("Comic Sans MS"));
             // Empty find and replace texts with Format true match by font alone and change only
             // the font, leaving the text as it is.
             replaceAll(app, arg(QStringLiteral("FindText"), QString()), arg(QStringLiteral("ReplaceWith"), QString()), arg(QStringLiteral("Format"), true));
         }},
        {26, [](machine::Machine&, const Variant& app) {
             const Variant format = activeDocument(app).get(QStringLiteral("Content")).get(QStringLiteral("ParagraphFormat"));
             // The rule is set before the spacing value, and the spacing of 16 is read under that
             // rule.
             format.put(QStringLiteral("LineSpacingRule"), 4);
             format.put(QStringLiteral("LineSpacing"), 16);
         }},
        {30, [](machine::Machine&, const Variant& app) {
             // Each of the five bookmarks' ranges takes the style "Título 2".
             for (const char* name : {"in", "lati", "cuales", "ven", "con"})
                 bookmarkRange(app, QString::fromLatin1(name)).put(QStringLiteral("Style"), QStringLiteral("Título 2"));
         }},
        {31, [](machine::Machine&, const Variant& app) {
             const Variant font = activeDocument(app).call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Font"));
             font.put(QStringLiteral("Name"), QStringLiteral("Berlin Sans FB"));
             font.put(QStringLiteral("Bold"), true);
             font.put(QStringLiteral("Size"), 16);
             font.put(QStringLiteral("SmallCaps"), true);
         }},
        {33, [](machine::Machine&, const Variant& app) {
             // List template 1 of gallery 2 is applied to bookmark "Lista"'s range.
             bookmarkRange(app, QStringLiteral("Lista")).get(QStringLiteral("ListFormat")).call(QStringLiteral("ApplyListTemplate"), listTemplate(app, 2, 1));
         }},
        {48, [](machine::Machine&, const Variant& app) {
             const Variant tabs = bookmarkRange(app, QStringLiteral("ESTADOS")).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("TabStops"));
             // Tab stops 2 and 3 of the bookmark's paragraphs change alignment; stop 1 is left as
             // it is.
             tabs.call(QStringLiteral("Item"), 2).put(QStringLiteral("Alignment"), 2);
             tabs.call(QStringLiteral("Item"), 3).put(QStringLiteral("Alignment"), 2);
         }},
        {60, [](machine::Machine&, const Variant& app) {
             bookmarkRange(app, QStringLiteral("Texto")).get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("KeepWithNext"), true);
         }},
        {110, [](machine::Machine&, const Variant& app) {
             activeDocument(app).get(QStringLiteral("Content")).get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("LineSpacingRule"), 2);
         }},
        {117, [](machine::Machine&, const Variant& app) {
             // The capitals matter: `styleParagraphs` upper-cases each paragraph's text before
             // comparing it with these.
             styleParagraphs(app, {QStringLiteral("ÉPICO"), QStringLiteral("LÍRICO"), QStringLiteral("DRAMÁTICO")}, QStringLiteral("Título 1"));
         }},
        {118, [](machine::Machine&, const Variant& app) {
             const Variant style = activeDocument(app).call(QStringLiteral("Styles"), QStringLiteral("Título 2"));
             // The style itself changes, so every paragraph in "Título 2" follows it.
             style.get(QStringLiteral("Font")).put(QStringLiteral("Size"), 16);
             style.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
         }},
        {120, [](machine::Machine&, const Variant& app) {
             selectBodyParagraph(app);
             // The font map is applied in key order: Color, Name, Shadow, Size, SmallCaps.
             quickStyleFromSelection(app, QStringLiteral("Pradera"),
                                     {{QStringLiteral("Name"), QStringLiteral("Arial")}, {QStringLiteral("Size"), 12.5}, {QStringLiteral("Color"), 0},
                                      {QStringLiteral("Shadow"), true}, {QStringLiteral("SmallCaps"), true}});
         }},
        {132, [](machine::Machine&, const Variant& app) {
             const Variant find = activeDocument(app).get(QStringLiteral("Content")).get(QStringLiteral("Find"));
             find.call(QStringLiteral("ClearFormatting"));
             const Variant replacement = find.get(QStringLiteral("Replacement"));
             replacement.call(QStringLiteral("ClearFormatting"));
             replacement.get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true);
             replacement.get(QStringLiteral("Font")).put(QStringLiteral("Underline"), 2);
             // `^&` writes back the found text, so with Format true only the bold and underline
             // change, on whole-word matches of "CONSUMIDOR".
             replaceAll(app, arg(QStringLiteral("FindText"), QStringLiteral("CONSUMIDOR")), arg(QStringLiteral("MatchWholeWord"), true),
                        arg(QStringLiteral("ReplaceWith"), QStringLiteral("^&")), arg(QStringLiteral("Format"), true));
         }},
        {133, [](machine::Machine&, const Variant& app) {
             // The first paragraph's character formatting is reset.
             activeDocument(app).call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Font")).call(QStringLiteral("Reset"));
         }},
    };
    // The same map object is returned on every call.
    return answers;
}

}  // namespace word_answers

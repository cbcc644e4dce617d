/*
 * Builds a document from a line-based text form, and describes a saved document's layout as text.
 * fillDocumentFromText feeds each line to Builder::line, which reads the first word as the line's
 * kind. Paragraph, header, footer, table and section lines append text through StoryBuilder
 * drafts; document, property, style, list and similar lines set document state at once.
 * Builder::finish then turns the drafts into the TextDocument: formats, sections, tables,
 * bookmarks, comments, notes, fields and XML elements, working out fields that have no result
 * last. Parse errors are thrown as Fault and rethrown as TextFormError, with the 1-based line, or
 * 0 for errors found at the end.
 */
#include "platform/word/DocumentText.h"
#include "platform/office/TextForm.h"

#include "platform/word/Application.h"
#include "platform/word/Background.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Shapes.h"
#include "platform/word/TablesOfContents.h"
#include "platform/word/Constants.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"
#include "platform/word/Macros.h"
#include "platform/word/MailMerge.h"
#include "platform/word/Layout.h"
#include "platform/word/Lists.h"
#include "platform/word/TabStops.h"
#include "platform/word/TableFormat.h"
#include "platform/word/Windows.h"
#include "platform/word/XmlNodes.h"
#include "runtime/Convert.h"

#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

namespace word {

namespace {

// Internal parse error; fillDocumentFromText catches it and attaches the line number.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const QString& what) { throw Fault(what.toStdString()); }

// Words of a line: blanks separate, double quotes group ("" is a quote).
QStringList splitWords(const QString& line) {
    // office::splitWords gives no value when a quote is left open, which becomes a fault.
    auto out = office::splitWords(line);
    if (!out) fault(QStringLiteral("unclosed quote"));
    return *out;
}

// "key=value" (the value may be quoted as a whole word).
std::pair<QString, QString> keyValue(const QString& word) {
    // The key ends at the first '=', so a=b=c gives key a and value b=c. A word without '=', or
    // one starting with '=', has no key and is refused.
    const int eq = word.indexOf(u'=');
    if (eq <= 0) fault(QStringLiteral("expected key=value, got '%1'").arg(word));
    return {word.left(eq), word.mid(eq + 1)};
}

double numberOf(const QString& v) {
    // true and false follow the -1/0 boolean convention of the Variant values; anything else has
    // to parse as a number.
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return -1;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return 0;
    const auto n = vb::parseNumber(v);
    if (!n) fault(QStringLiteral("'%1' is not a number").arg(v));
    return *n;
}

// Tab stops as "position[:alignment[:leader]]" separated by commas.
QString tabsText(const QString& value) {
    // Decoding and encoding again checks the stops and gives them back in the encoded form. A
    // decoding failure becomes a fault that states the expected syntax.
    try {
        return encodeTabs(decodeTabs(value));
    } catch (const std::invalid_argument&) {
        fault(QStringLiteral("tab stops are position[:alignment[:leader]] separated by commas, not '%1'").arg(value));
    }
}

template <int N>
bool putField(PropSet<N>& p, const std::array<PropSpec, N>& specs, const QString& key, const QString& value) {
    // Returns false for an unknown name or an Internal field, so the caller can report the key.
    // Booleans are stored as -1 or 0 whatever nonzero number is given, so bold=1 stores -1. Text
    // goes through putText and tab lists through tabsText.
    const int f = fieldNamed<N>(specs, key);
    if (f < 0) return false;
    if (specs[f].kind == PropKind::Internal) return false;
    if (specs[f].kind == PropKind::Text) p.putText(value);
    else if (specs[f].kind == PropKind::TabList) p.putList(f, tabsText(value));
    else if (specs[f].kind == PropKind::Bool) p.put(f, numberOf(value) != 0 ? -1 : 0);
    else p.put(f, numberOf(value));
    return true;
}

// A border written "style,width,color" (width and colour may be left out),
// or "none".
BorderLine borderSpec(const QString& v) {
    // none gives style 0, width 4 and automatic colour. Otherwise the default border is the base
    // and each given part overrides it, so "1,8" sets style 1 and width 8 and keeps the default
    // colour.
    if (v == QLatin1String("none")) return BorderLine{0, 4, kAutomaticColor};
    const QStringList parts = v.split(u',');
    BorderLine b = defaultBorder();
    b.style = int(numberOf(parts.at(0)));
    if (parts.size() > 1) b.width = int(numberOf(parts.at(1)));
    if (parts.size() > 2) b.color = int(numberOf(parts.at(2)));
    return b;
}

// The border positions (1 to 8) a name stands for: one type, or "box"
// (paragraphs) / "outside", "inside", "all" (cells).
std::vector<int> borderPositions(const QString& name, bool cells) {
    // Group names are tried first; otherwise the name is matched against each single position, 1
    // to 8 for cells and up to kParagraphBorders for paragraphs. inside and all are groups only
    // for cells, so for a paragraph they are looked up as single names.
    if (name == QLatin1String("box") || name == QLatin1String("outside")) return {1, 2, 3, 4};
    if (cells && name == QLatin1String("inside")) return {5, 6};
    if (cells && name == QLatin1String("all")) return {1, 2, 3, 4, 5, 6};
    for (int i = 1; i <= (cells ? 8 : kParagraphBorders); ++i)
        if (name == QLatin1String(borderName(i, cells))) return {i};
    fault(QStringLiteral("unknown border '%1'").arg(name));
}

// Paragraph options: style=, paragraph fields, font.<field>= for the whole
// paragraph, border.<name>= and shading= for its frame.
void paragraphOptions(const QStringList& words, ParaProps& para, CharProps& font, TextDocument& c) {
    // The frame gathers borders, shadow and shading. It is interned only if something was set, so
    // a plain paragraph stores no ParaBorders value.
    ParagraphFrame frame;
    for (const QString& w : words) {
        const auto [k, v] = keyValue(w);
        // Tested before the general border. prefix, which would otherwise take shadow as a border
        // name.
        if (k == QLatin1String("border.shadow")) {
            frame.shadow = numberOf(v) != 0;
        } else if (k.startsWith(QLatin1String("border."))) {
            for (int i : borderPositions(k.mid(7), false)) frame.borders[i - 1] = borderSpec(v);
        } else if (k == QLatin1String("shading")) {
            frame.shading = int(numberOf(v));
        } else if (k.compare(QLatin1String("borders"), Qt::CaseInsensitive) == 0) {
            fault(QStringLiteral("a paragraph's borders are given as border.<name>="));
        } else if (k.startsWith(QLatin1String("font."), Qt::CaseInsensitive)) {
            if (!putField<kFontFieldCount>(font, fontSpecs(), k.mid(5), v)) fault(QStringLiteral("unknown font property '%1'").arg(k));
        } else if (!putField<kParaFieldCount>(para, paraSpecs(), k, v)) {
            fault(QStringLiteral("unknown paragraph property '%1'").arg(k));
        }
    }
    if (!frame.empty()) para.put(ParaBorders, c.frames.intern(frame));
}

// Table and row options: widths=, height=, heightRule=, shading=,
// shadow=, border.<name>= over the table's (or the row's) cells. The
// others are paragraph options of its cells; they stay in `rest`.
using TableOption = std::function<void(TableLook&, const CellBlock&)>;
// Each recognised option is parsed here, so a bad value faults at its own line. It is returned as
// a closure that Builder::finish applies once the table's look exists. Unrecognised words go to
// rest. shadow is recognised only for a whole table, so on a row line it lands in rest.
std::vector<TableOption> tableOptions(const QStringList& words, QStringList* rest, bool wholeTable) {
    std::vector<TableOption> out;
    for (const QString& w : words) {
        const auto [k, v] = keyValue(w);
        if (k == QLatin1String("widths")) {
            std::vector<double> widths;
            for (const QString& part : v.split(u',')) widths.push_back(numberOf(part));
            // Widths go by cell position: cell n takes the nth width, and cells past the list keep
            // their width, so widths=100,200 on a three-cell row leaves the third cell unchanged.
            out.push_back([widths](TableLook& look, const CellBlock& b) {
                for (const auto& [r, cell] : blockCells(look, b))
                    if (cell <= int(widths.size())) {
                        CellLook& x = look.rows[r - 1].cells[cell - 1];
                        x.width = x.preferredWidth = widths[cell - 1];
                    }
            });
        } else if (k == QLatin1String("height")) {
            const double height = numberOf(v);
            out.push_back([height](TableLook& look, const CellBlock& b) {
                // Rows in a block are 1-based, hence r - 1 as the index.
                for (int r = b.firstRow; r <= b.lastRow; ++r) look.rows[r - 1].height = height;
            });
        } else if (k == QLatin1String("heightRule")) {
            const int rule = int(numberOf(v));
            out.push_back([rule](TableLook& look, const CellBlock& b) {
                for (int r = b.firstRow; r <= b.lastRow; ++r) look.rows[r - 1].heightRule = rule;
            });
        } else if (k == QLatin1String("shading")) {
            const int color = int(numberOf(v));
            out.push_back([color](TableLook& look, const CellBlock& b) {
                for (const auto& [r, cell] : blockCells(look, b)) look.rows[r - 1].cells[cell - 1].shading = color;
            });
        } else if (k == QLatin1String("shadow") && wholeTable) {
            const bool on = numberOf(v) != 0;
            out.push_back([on](TableLook& look, const CellBlock&) { look.shadow = on; });
        } else if (k.startsWith(QLatin1String("border."))) {
            const BorderLine line = borderSpec(v);
            // One closure is added per position, so border.all on cells sets positions 1 to 6 one
            // by one.
            for (int i : borderPositions(k.mid(7), true))
                out.push_back([i, line](TableLook& look, const CellBlock& b) { setBlockBorders(look, b, -i, [line](BorderLine& x) { x = line; }); });
        } else {
            *rest << w;
        }
    }
    return out;
}

// A story as it is being written.
struct StoryBuilder {
    // The story text so far. chars holds one CharProps per UTF-16 unit of it, and put keeps the
    // two the same length.
    QString text;
    std::vector<CharProps> chars;
    struct Para {
        int start, end;
        ParaProps props;
    };
    // Each paragraph covers [start, end), with end just past its mark.
    std::vector<Para> paragraphs;
    // Bookmark ranges by name, [from, to) in the story; a later bookmark of the same name replaces
    // an earlier one.
    std::map<QString, std::pair<int, int>> bookmarks;
    std::map<QString, int> opened;  // bookmarks opened by "@name[" and not closed yet
    struct FieldDraft {
        int from, to;
        QString code;
        bool computed;  // no result given: it is worked out
    };
    std::vector<FieldDraft> fields;
    std::vector<std::pair<int, InlineShapeInfo>> inlineShapes;  // position of the chr(1), properties
    struct CommentDraft {
        int from, to;
        QString text, author, initial;
    };
    std::vector<CommentDraft> comments;
    // XML elements: "<name" tags the run, "<name[" opens an element that
    // "<name]" closes, over several runs or paragraphs.
    struct XmlDraft {
        int from, to;
        QString name;
    };
    std::vector<XmlDraft> xml;
    std::map<int, int> formsOfType;  // form fields written so far, by type (their bookmarks' numbers)
    // For each element name, the indexes into xml of elements opened and not yet closed. The last
    // one opened is closed first, so elements of the same name can nest.
    std::map<QString, std::vector<std::size_t>> xmlOpened;
    struct NoteDraft {
        int at, kind;
        QString text, mark;
    };
    std::vector<NoteDraft> notes;
    // Start of the paragraph being written; endParagraph moves it past each mark.
    int paraStart = 0;

    // Appends one copy of f per UTF-16 unit, so chars stays aligned with text.
    void put(const QString& s, const CharProps& f) {
        text += s;
        chars.insert(chars.end(), s.size(), f);
    }
    // The mark takes markFont, and the paragraph is closed at the new end of the text.
    void endParagraph(QChar mark, const ParaProps& p, const CharProps& markFont) {
        put(QString(mark), markFont);
        paragraphs.push_back({paraStart, int(text.size()), p});
        paraStart = int(text.size());
    }
    // Text with inline markup: {tab} {br} {page} {column} {p} {pipe},
    // {{ for "{", and {key=value ... @bookmark|text} for a run.
    void markup(const QString& s, const CharProps& base, const ParaProps& para) {
        // "{{" is a literal brace. Any other '{' runs to the first '}', so a mark cannot contain
        // '}' and a '}' with no opening brace is plain text. Text outside marks is copied one unit
        // at a time with the base format.
        int i = 0;
        while (i < s.size()) {
            const QChar c = s.at(i);
            if (c != u'{') {
                put(QString(c), base);
                ++i;
                continue;
            }
            if (i + 1 < s.size() && s.at(i + 1) == u'{') {
                put(QStringLiteral("{"), base);
                i += 2;
                continue;
            }
            const int close = s.indexOf(u'}', i);
            if (close < 0) fault(QStringLiteral("unclosed '{'"));
            const QString inner = s.mid(i + 1, close - i - 1);
            i = close + 1;
            if (inner == QLatin1String("tab")) put(QString(QChar(wd::kTab)), base);
            else if (inner == QLatin1String("br")) put(QString(QChar(wd::kLineBreak)), base);
            else if (inner == QLatin1String("page")) put(QString(QChar(wd::kBreak)), base);
            else if (inner == QLatin1String("column")) put(QString(QChar(wd::kColumnBreak)), base);
            else if (inner == QLatin1String("pipe")) put(QStringLiteral("|"), base);
            else if (inner == QLatin1String("p")) endParagraph(QChar(wd::kParagraphMark), para, base);
            else if (inner.startsWith(QLatin1String("inline "))) {
                // {inline picture|object|wordart key=value ...}: an inline shape.
                try {
                    // The position is recorded before the placeholder is appended, so the shape
                    // covers exactly that one character. Its parse errors become faults.
                    inlineShapes.emplace_back(int(text.size()), inlineShapeFromText(splitWords(inner.mid(7))));
                } catch (const std::runtime_error& e) {
                    fault(QString::fromStdString(e.what()));
                }
                put(QString(QChar(wd::kInlineShape)), base);
            } else if (inner.startsWith(QLatin1String("form "))) {
                // {form checkbox name=Casilla1 checked=true}, {form text|what it holds},
                // {form dropdown name=Lista|Opción}: a form field with its bookmark.
                const int bar = inner.indexOf(u'|');
                // The settings are the words between "form" and the bar, and the first of them
                // must be the kind.
                QStringList words = splitWords((bar < 0 ? inner : inner.left(bar)).mid(5));
                if (words.isEmpty()) fault(QStringLiteral("form checkbox|text|dropdown name= checked="));
                const QString kind = words.takeFirst();
                const int type = kind == QLatin1String("checkbox") ? wd::FieldFormCheckBox
                                 : kind == QLatin1String("text")   ? wd::FieldFormTextInput
                                 : kind == QLatin1String("dropdown") ? wd::FieldFormDropDown
                                                                     : 0;
                if (type == 0) fault(QStringLiteral("unknown form field '%1'").arg(kind));
                QString name;
                bool checked = false;
                for (const QString& w : words) {
                    const auto [k, v] = keyValue(w);
                    if (k == QLatin1String("name")) name = v;
                    else if (k == QLatin1String("checked")) checked = numberOf(v) != 0;
                    else fault(QStringLiteral("unknown form-field setting '%1'").arg(k));
                }
                // An unnamed field gets the type's bookmark stem plus a per-type counter, so a
                // second unnamed checkbox takes the stem followed by 2.
                if (name.isEmpty()) name = formFieldBookmarkStem(type) + QString::number(++formsOfType[type]);
                // Text after the bar is shown only for text and dropdown fields. A checkbox shows
                // formFieldShown for its checked state.
                const QString shown = bar >= 0 && type != wd::FieldFormCheckBox ? inner.mid(bar + 1) : formFieldShown(type, checked);
                const int from = int(text.size());
                put(shown, base);
                // The field code is its keyword with a blank on each side, and its bookmark covers
                // the same shown text.
                fields.push_back({from, int(text.size()), QStringLiteral(" %1 ").arg(fieldKeyword(type)), false});
                bookmarks[name] = {from, int(text.size())};
            } else if (inner.startsWith(QLatin1String("footnote")) || inner.startsWith(QLatin1String("endnote"))) {
                // {footnote|its text} or {endnote mark=*|its text}: the note's reference mark here.
                const int bar = inner.indexOf(u'|');
                if (bar < 0) fault(QStringLiteral("a note without its text: {footnote|text}"));
                QStringList head = splitWords(inner.left(bar));
                // The first word decides the story: endnote gives endnotes, and anything else
                // gives footnotes.
                const int kind = head.takeFirst() == QLatin1String("endnote") ? wd::EndnotesStory : wd::FootnotesStory;
                // at is the position of the reference character appended below. The note's own
                // text is kept apart and becomes its own story in finish.
                NoteDraft note{int(text.size()), kind, inner.mid(bar + 1), {}};
                for (const QString& w : head) {
                    const auto [k, v] = keyValue(w);
                    if (k != QLatin1String("mark")) fault(QStringLiteral("unknown note setting '%1'").arg(k));
                    note.mark = v;
                }
                put(QString(QChar(wd::kNoteReference)), base);
                notes.push_back(note);
            } else if (inner.startsWith(QLatin1String("field "))) {
                // {field CODE|result}, or {field CODE} to have the result worked out.
                const QString body = inner.mid(6);
                const int bar = body.indexOf(u'|');
                // Without a bar the field has no result text, so its range is empty and it is
                // flagged to be computed later.
                const QString code = (bar < 0 ? body : body.left(bar)).trimmed();
                if (code.isEmpty()) fault(QStringLiteral("a field without a code"));
                const int from = int(text.size());
                if (bar >= 0) put(body.mid(bar + 1), base);
                fields.push_back({from, int(text.size()), QStringLiteral(" %1 ").arg(code), bar < 0});
            } else {
                // Any other mark is a formatted run written as settings|text. Words starting with
                // @ are bookmarks and words starting with < are XML elements. comment, author and
                // initial make a comment, and every other key is a font field, with or without the
                // font. prefix.
                const int bar = inner.indexOf(u'|');
                if (bar < 0) fault(QStringLiteral("unknown mark '{%1}'").arg(inner));
                CharProps f = base;
                QStringList marks, tags;
                std::optional<CommentDraft> comment;
                for (const QString& w : splitWords(inner.left(bar))) {
                    if (w.startsWith(u'@')) {
                        marks << w.mid(1);
                        continue;
                    }
                    if (w.startsWith(u'<')) {
                        tags << w.mid(1);
                        continue;
                    }
                    const auto [k, v] = keyValue(w);
                    // A comment on the run: comment="its text" author="..." initial=...
                    if (k == QLatin1String("comment") || k == QLatin1String("author") || k == QLatin1String("initial")) {
                        // The comment is created on its first key; its range is filled in after
                        // the run's text is written.
                        if (!comment) comment = CommentDraft{0, 0, {}, {}, {}};
                        (k == QLatin1String("comment") ? comment->text : k == QLatin1String("author") ? comment->author : comment->initial) = v;
                        continue;
                    }
                    const QString key = k.startsWith(QLatin1String("font."), Qt::CaseInsensitive) ? k.mid(5) : k;
                    if (!putField<kFontFieldCount>(f, fontSpecs(), key, v)) fault(QStringLiteral("unknown font property '%1'").arg(k));
                }
                const int from = int(text.size());
                put(inner.mid(bar + 1), f);
                // A plain @name covers just this run. @name[ opens at the run's start and @name]
                // closes at its end, even in a later line; closing a name that is not open faults.
                for (const QString& m : marks) {
                    // "@name[" opens a bookmark that "@name]" closes, over several paragraphs.
                    if (m.endsWith(u'[')) {
                        opened[m.chopped(1)] = from;
                    } else if (m.endsWith(u']')) {
                        const auto it = opened.find(m.chopped(1));
                        if (it == opened.end()) fault(QStringLiteral("bookmark '%1' is closed but not opened").arg(m.chopped(1)));
                        bookmarks[it->first] = {it->second, int(text.size())};
                        opened.erase(it);
                    } else {
                        bookmarks[m] = {from, int(text.size())};
                    }
                }
                for (const QString& t : tags) {
                    if (t.endsWith(u'[')) {
                        // An opened element records an index rather than a pointer, since xml may
                        // still grow; its to stays -1 until it is closed.
                        xmlOpened[t.chopped(1)].push_back(xml.size());
                        xml.push_back({from, -1, t.chopped(1)});
                    } else if (t.endsWith(u']')) {
                        auto it = xmlOpened.find(t.chopped(1));
                        if (it == xmlOpened.end() || it->second.empty())
                            fault(QStringLiteral("XML element '%1' is closed but not opened").arg(t.chopped(1)));
                        // Closes the most recently opened element of that name.
                        xml[it->second.back()].to = int(text.size());
                        it->second.pop_back();
                    } else {
                        xml.push_back({from, int(text.size()), t});
                    }
                }
                if (comment) {
                    comment->from = from;
                    comment->to = int(text.size());
                    comments.push_back(*comment);
                }
            }
        }
    }
    void finish(TextDocument& c, Story& story) {
        // Makes sure the story ends with a paragraph mark, adding an empty default paragraph if
        // not. It then interns each unit's character format, and each paragraph's format over its
        // whole range, before handing the three arrays to the story.
        if (text.isEmpty() || text.back() != QChar(wd::kParagraphMark)) endParagraph(QChar(wd::kParagraphMark), ParaProps(), CharProps());
        std::vector<std::uint32_t> cf(text.size()), pf(text.size(), 0);
        for (int i = 0; i < text.size(); ++i) cf[i] = c.charFormats.intern(chars[i]);
        for (const Para& p : paragraphs) {
            const std::uint32_t idx = c.paraFormats.intern(p.props);
            for (int i = p.start; i < p.end; ++i) pf[i] = idx;
        }
        story.assign(text, cf, pf);
    }
    // The story's XML elements, in the namespace of the document's first schema.
    void addXmlNodes(Document& doc, const StoryPtr& story) const {
        // Nothing is needed when there are no elements. Otherwise a schema line must have come
        // first, and every element goes into the first schema's namespace. An element still open
        // faults here, so it is reported at the end rather than at a line.
        if (xml.empty()) return;
        const auto schemas = xmlSchemas(doc);
        if (schemas.empty()) fault(QStringLiteral("XML elements need a schema line"));
        for (const XmlDraft& x : xml) {
            if (x.to < 0) fault(QStringLiteral("XML element '%1' is opened but not closed").arg(x.name));
            try {
                addXmlNode(doc, story, x.from, x.to, x.name, schemas.front().namespaceURI);
            } catch (const vb::Error&) {
                fault(QStringLiteral("'%1' is not an XML name").arg(x.name));
            }
        }
    }
    // The story's fields, once it is in the document; those without a
    // result are worked out after the whole document is built.
    void addFields(TextDocument& c, const StoryPtr& story, std::vector<SpanPtr>& computed) const {
        for (const FieldDraft& f : fields) {
            // Spans are tracked now that the story is in the document. Those of fields without a
            // result are collected so Builder::finish can update them once all stories, bookmarks
            // and notes exist.
            c.fields.push_back({story, story->track(f.from, f.to, true), f.code, false});
            if (f.computed) computed.push_back(c.fields.back().span);
        }
        // The story's inline shapes too.
        for (const auto& [at, info] : inlineShapes) c.inlineShapes.push_back({story, story->track(at, at + 1, true), info.toJson()});
    }
};

struct Builder {
    // Holds the parse state of a whole document: the main story, one draft per section with its
    // header and footer stories, the finished table drafts and the table being read.
    Builder(Document& d, TextDocument& content) : doc(d), c(content) {}
    Document& doc;
    TextDocument& c;
    StoryBuilder main;
    struct SectionDraft {
        int breakAt = -1;  // position of its break in the main story
        PageProps page = defaultPageProps();
        bool pageNumbers = false;
        std::map<int, StoryBuilder> headerFooter;  // slot 0..5
    };
    // There is always a current section; a section line closes the last one and adds the next.
    std::vector<SectionDraft> sections{SectionDraft()};
    struct TableDraft {
        int start = 0, end = 0;
        std::vector<int> cells;
        std::vector<TableOption> options;                          // of the whole table
        std::vector<std::pair<int, std::vector<TableOption>>> rowOptions;  // of one row (0-based)
        QString bookmark;                                          // a bookmark over the whole table
    };
    std::vector<TableDraft> tables;
    // While set, every line is a table row until a line reading end.
    bool inTable = false;
    TableDraft table;
    // Cell paragraph and font formats given on the table line, used for every cell of that table.
    ParaProps tablePara;
    CharProps tableFont;

    // Set when the text gives these values explicitly, so fillDocumentFromText does not replace
    // them with defaults for the format.
    bool compatibilityGiven = false;
    bool typeGiven = false;

    void line(const QString& raw) {
        // Leading blanks go; trailing ones belong to a paragraph's text.
        int first = 0;
        while (first < raw.size() && raw.at(first).isSpace()) ++first;
        const QString l = raw.mid(first);
        // Empty lines, and lines starting with # after leading blanks, are skipped, inside a table
        // too.
        if (l.trimmed().isEmpty() || l.startsWith(u'#')) return;
        if (inTable) {
            if (l.trimmed() == QLatin1String("end")) return endTable();
            // "row options | cells" gives the row its own format.
            QString rowLine = l;
            // Row options belong to the row about to be added, whose 0-based index is the current
            // row count.
            if (l.startsWith(QLatin1String("row "))) {
                const int bar = l.indexOf(u'|');
                if (bar < 0) fault(QStringLiteral("a table row begins with '|'"));
                QStringList rest;
                table.rowOptions.emplace_back(int(table.cells.size()), tableOptions(splitWords(l.mid(4, bar - 4)), &rest, false));
                if (!rest.isEmpty()) fault(QStringLiteral("unknown row setting '%1'").arg(rest.front()));
                rowLine = l.mid(bar);
            }
            if (!rowLine.startsWith(u'|')) fault(QStringLiteral("a table row begins with '|'"));
            // Cells are separated by "|" outside the braces of inline marks.
            QStringList cells;
            QString cur;
            int depth = 0;
            // Braces are counted so that a '|' inside an inline mark stays in its cell. For "| a |
            // {b|c}" the cells are a and {b|c}.
            for (const QChar ch : rowLine.mid(1)) {
                if (ch == u'{') ++depth;
                if (ch == u'}' && depth > 0) --depth;
                if (ch == u'|' && depth == 0) {
                    cells << cur;
                    cur.clear();
                } else {
                    cur += ch;
                }
            }
            cells << cur;
            // Each cell is its own paragraph ending in a cell mark, and one more cell mark after
            // the last cell ends the row, so a two-cell row writes a¤b¤¤.
            for (const QString& cell : cells) {
                main.markup(cell.trimmed(), tableFont, tablePara);
                main.endParagraph(QChar(wd::kCellMark), tablePara, tableFont);
            }
            main.endParagraph(QChar(wd::kCellMark), tablePara, tableFont);
            // Holds the number of cells of each row, in order.
            table.cells.push_back(int(cells.size()));
            return;
        }
        // "p options | text": the options end at the first "|" outside quotes.
        int bar = -1;
        bool quoted = false;
        // Double quotes toggle a flag, so a bar inside a quoted value does not end the options.
        for (int i = 0; i < l.size(); ++i) {
            if (l.at(i) == u'"') quoted = !quoted;
            if (l.at(i) == u'|' && !quoted) {
                bar = i;
                break;
            }
        }
        const QString head = bar >= 0 ? l.left(bar) : l;
        QString body = bar >= 0 ? l.mid(bar + 1) : QString();
        // One blank after the bar is dropped; any further leading blanks are kept in the text.
        if (body.startsWith(u' ')) body.remove(0, 1);
        QStringList words = splitWords(head);
        // "| text" alone (or blanks then "|") names no kind of line.
        if (words.isEmpty()) fault(QStringLiteral("a line begins with its kind (p, table, section ...), not with '|'"));
        const QString kind = words.takeFirst().toLower();
        if (kind == QLatin1String("p")) {
            ParaProps para;
            CharProps font;
            // list= and listLevel= are removed before paragraphOptions, which would refuse them.
            // They are applied after it, so indents given on the line win.
            const auto list = takeListOptions(words);
            paragraphOptions(words, para, font, c);
            if (list) putInList(para, list->first, list->second);
            main.markup(body, font, para);
            main.endParagraph(QChar(wd::kParagraphMark), para, font);
        } else if (kind == QLatin1String("header") || kind == QLatin1String("footer")) {
            const QString which = words.isEmpty() ? QStringLiteral("primary") : words.takeFirst().toLower();
            // primary, first and even map to 0, 1 and 2, and footers add 3, giving six slots.
            // Several lines for the same slot add paragraphs to the same story of the current
            // section.
            const int k = which == QLatin1String("first") ? 1 : which == QLatin1String("even") ? 2 : which == QLatin1String("primary") ? 0 : -1;
            if (k < 0) fault(QStringLiteral("a header or footer is primary, first or even"));
            ParaProps para;
            CharProps font;
            paragraphOptions(words, para, font, c);
            StoryBuilder& s = sections.back().headerFooter[(kind == QLatin1String("footer") ? 3 : 0) + k];
            s.markup(body, font, para);
            s.endParagraph(QChar(wd::kParagraphMark), para, font);
        } else if (kind == QLatin1String("table")) {
            // Each table line starts from default cell formats and an empty draft.
            tablePara = ParaProps();
            tableFont = CharProps();
            table = TableDraft();
            QStringList rest, cellOptions;
            table.options = tableOptions(words, &rest, true);
            for (const QString& w : rest) {
                const auto [k, v] = keyValue(w);
                if (k == QLatin1String("bookmark")) table.bookmark = v;
                else cellOptions << w;
            }
            // Options that are neither table options nor bookmark= are paragraph options of every
            // cell.
            paragraphOptions(cellOptions, tablePara, tableFont, c);
            inTable = true;
            table.start = int(main.text.size());
        } else if (kind == QLatin1String("section")) {
            // A section break ends the section so far; what follows is a new one.
            SectionDraft next;
            next.page = sections.back().page;
            // As a section break made in the document keeps the numbering of its footers.
            next.pageNumbers = sections.back().pageNumbers;
            // The break position is recorded before the break character, which ends the last
            // paragraph of the section being closed. Page settings on this line apply to the new
            // section.
            sections.back().breakAt = int(main.text.size());
            main.endParagraph(QChar(wd::kBreak), ParaProps(), CharProps());
            pageOptions(words, next);
            sections.push_back(next);
        } else if (kind == QLatin1String("page")) {
            pageOptions(words, sections.back());
        } else if (kind == QLatin1String("document")) {
            // Each key sets the document at once; format, type and compatibility are read as
            // numbers.
            for (const QString& w : words) {
                const auto [k, v] = keyValue(w);
                if (k == QLatin1String("format")) doc.fileFormat = int(numberOf(v));
                else if (k == QLatin1String("type")) {
                    doc.type = int(numberOf(v));
                    typeGiven = true;
                }
                else if (k == QLatin1String("compatibility")) {
                    doc.compatibilityMode = int(numberOf(v));
                    compatibilityGiven = true;
                }
                else if (k == QLatin1String("final")) doc.final = numberOf(v) != 0;
                else if (k == QLatin1String("readOnlyRecommended")) doc.readOnlyRecommended = numberOf(v) != 0;
                else if (k == QLatin1String("template")) doc.attachedTemplate = v;
                else fault(QStringLiteral("unknown document setting '%1'").arg(k));
            }
        } else if (kind == QLatin1String("property")) {
            // Exactly two words are needed, the number and the value, so a value with blanks must
            // be quoted. Numbers without a spec, and computed properties, are refused; a date
            // property is converted from its text.
            if (words.size() != 2) fault(QStringLiteral("property <number> <value>"));
            const int number = int(numberOf(words.at(0)));
            const auto& specs = builtInPropertySpecs();
            auto spec = std::find_if(specs.begin(), specs.end(), [&](const auto& s) { return s.number == number; });
            if (spec == specs.end() || spec->computed) fault(QStringLiteral("property %1 cannot be given").arg(number));
            doc.properties.builtIn[number] = spec->type == PropDate ? Variant::date(vb::toDate(Variant(words.at(1)))) : Variant(words.at(1));
        } else if (kind == QLatin1String("custom")) {
            if (words.size() != 2) fault(QStringLiteral("custom <name> <text>"));
            // Custom properties from text are always strings, and a repeated name is added again
            // rather than replaced.
            doc.properties.custom.push_back({words.at(0), PropString, Variant(words.at(1))});
        } else if (kind == QLatin1String("style")) {
            styleLine(words);
        } else if (kind == QLatin1String("list")) {
            listLine(words);
        } else if (kind == QLatin1String("password")) {
            for (const QString& w : words) {
                const auto [k, v] = keyValue(w);
                if (k == QLatin1String("open")) doc.openPassword.set(v);
                else if (k == QLatin1String("write")) doc.writePassword.set(v);
                else fault(QStringLiteral("password open= or write="));
            }
        } else if (kind == QLatin1String("protect")) {
            QString password;
            // Without type= the protection is read-only; without password= an empty password is
            // set.
            int type = wd::AllowOnlyReading;
            for (const QString& w : words) {
                const auto [k, v] = keyValue(w);
                if (k == QLatin1String("type")) type = int(numberOf(v));
                else if (k == QLatin1String("password")) password = v;
                else fault(QStringLiteral("protect type= password="));
            }
            doc.protectionType = type;
            doc.protectionPassword.set(password);
        } else if (kind == QLatin1String("view")) {
            // A document's view is its window's; a piece of a document (a
            // building block's content) has none.
            if (!doc.window) fault(QStringLiteral("a view line belongs to a whole document, not to a part of one"));
            for (const QString& w : words) {
                const auto [k, v] = keyValue(w);
                if (k == QLatin1String("type")) doc.window->view.type = int(numberOf(v));
                else if (k == QLatin1String("zoom")) doc.window->view.zoom = int(numberOf(v));
                else if (k == QLatin1String("showHiddenText")) doc.window->view.showHiddenText = numberOf(v) != 0;
                else if (k == QLatin1String("documentMap")) doc.window->documentMap = numberOf(v) != 0;
                else if (k == QLatin1String("showXMLMarkup")) doc.window->view.showXMLMarkup = numberOf(v) != 0;
                else fault(QStringLiteral("unknown view setting '%1'").arg(k));
            }
        } else if (kind == QLatin1String("background")) {
            try {
                pageColourFromText(doc, words);
            } catch (const std::runtime_error& e) {
                fault(QString::fromStdString(e.what()));
            }
        } else if (kind == QLatin1String("shape")) {
            try {
                shapeFromText(doc, words);
            } catch (const std::runtime_error& e) {
                fault(QString::fromStdString(e.what()));
            }
        } else if (kind == QLatin1String("block")) {
            if (words.isEmpty()) fault(QStringLiteral("block <name> category= description= type= value="));
            BuildingBlockData b;
            b.name = words.takeFirst();
            for (const QString& w : words) {
                const auto [k, v] = keyValue(w);
                if (k == QLatin1String("category")) b.category = v;
                else if (k == QLatin1String("description")) b.description = v;
                else if (k == QLatin1String("type")) b.type = int(numberOf(v));
                else if (k == QLatin1String("value")) b.value = v;
                else fault(QStringLiteral("unknown building-block setting '%1'").arg(k));
            }
            doc.buildingBlocks.push_back(b);
        } else if (kind == QLatin1String("mailmerge")) {
            // The main document's merge: mailmerge type= destination= source= connection= query=
            try {
                std::vector<std::pair<QString, QString>> settings;
                for (const QString& w : words) settings.push_back(keyValue(w));
                mailMergeFromText(doc, settings);
            } catch (const std::runtime_error& e) {
                fault(QString::fromStdString(e.what()));
            }
        } else if (kind == QLatin1String("schema")) {
            // An XML schema attached to the document: schema uri= alias= location=
            XmlSchemaData s;
            for (const QString& w : words) {
                const auto [k, v] = keyValue(w);
                if (k == QLatin1String("uri")) s.namespaceURI = v;
                else if (k == QLatin1String("alias")) s.alias = v;
                else if (k == QLatin1String("location")) s.location = v;
                else fault(QStringLiteral("unknown schema setting '%1'").arg(k));
            }
            // uri= is required. The schema is appended after those already attached, so the first
            // schema line's namespace is the one XML elements use.
            if (s.namespaceURI.isEmpty()) fault(QStringLiteral("schema uri= alias= location="));
            auto list = xmlSchemas(doc);
            list.push_back(s);
            setXmlSchemas(doc, list);
        } else if (kind == QLatin1String("toc")) {
            // toc format=3: the format of the document's tables of contents.
            for (const QString& w : words) {
                const auto [k, v] = keyValue(w);
                if (k != QLatin1String("format")) fault(QStringLiteral("unknown table-of-contents setting '%1'").arg(k));
                try {
                    // Each format= is applied in turn, and a vb::Error from the setter is reported
                    // as the 0 to 6 range.
                    setTableOfContentsFormat(doc, int(numberOf(v)));
                } catch (const vb::Error&) {
                    fault(QStringLiteral("a table-of-contents format from 0 to 6"));
                }
            }
        } else if (kind == QLatin1String("notes")) {
            // notes footnotes|endnotes location= numberStyle= startingNumber= numberingRule=
            if (words.isEmpty()) fault(QStringLiteral("notes footnotes|endnotes location= numberStyle= startingNumber= numberingRule="));
            const QString which = words.takeFirst();
            if (which != QLatin1String("footnotes") && which != QLatin1String("endnotes")) fault(QStringLiteral("notes of an unknown kind '%1'").arg(which));
            // The options of that note story are changed in place; a startingNumber below 1 is
            // raised to 1.
            NoteOptions& o = c.noteOptions(which == QLatin1String("endnotes") ? wd::EndnotesStory : wd::FootnotesStory);
            for (const QString& w : words) {
                const auto [k, v] = keyValue(w);
                if (k == QLatin1String("location")) o.location = int(numberOf(v));
                else if (k == QLatin1String("numberStyle")) o.numberStyle = int(numberOf(v));
                else if (k == QLatin1String("startingNumber")) o.startingNumber = std::max(1, int(numberOf(v)));
                else if (k == QLatin1String("numberingRule")) o.numberingRule = int(numberOf(v));
                else fault(QStringLiteral("unknown note setting '%1'").arg(k));
            }
        } else if (kind == QLatin1String("code")) {
            // A line of the document's macro module: code | the line (its
            // indentation kept after the blank that follows the bar).
            setCodeLines(doc, codeLines(doc) << body);
        } else {
            fault(QStringLiteral("unknown line '%1'").arg(kind));
        }
    }

    // The document's lists by the names the text gives them.
    std::map<QString, int> lists;

    // "list <name> gallery=<1..3> template=<1..7> link=<true|false>": a list
    // made from a gallery's template; with link its levels' styles are
    // linked to it.
    void listLine(QStringList words) {
        // The gallery defaults to NumberGallery and the template to 1, and out-of-range values
        // fault before any list is added. The name maps to the id that addList returns, so a
        // repeated name points at the newer list.
        if (words.isEmpty()) fault(QStringLiteral("list <name> gallery= template= link="));
        const QString name = words.takeFirst();
        int gallery = NumberGallery, index = 1;
        bool link = false;
        for (const QString& w : words) {
            const auto [k, v] = keyValue(w);
            if (k == QLatin1String("gallery")) gallery = int(numberOf(v));
            else if (k == QLatin1String("template")) index = int(numberOf(v));
            else if (k == QLatin1String("link")) link = numberOf(v) != 0;
            else fault(QStringLiteral("unknown list setting '%1'").arg(k));
        }
        if (gallery < BulletGallery || gallery > OutlineNumberGallery || index < 1 || index > 7)
            fault(QStringLiteral("a list's gallery is 1 to 3 and its template 1 to 7"));
        lists[name] = addList(c, galleryTemplate(gallery, index));
        if (link) linkStyles(c, lists[name]);
    }

    // "list=<name> listLevel=<n>" of a paragraph, taken out of its options.
    std::optional<std::pair<int, int>> takeListOptions(QStringList& words) {
        // Matched words are erased, so the words left are all paragraph options. The level is set
        // after the loop, so listLevel may come before list; a listLevel without list= returns
        // nothing and is dropped. For example, list=steps listLevel=2 gives the steps list's id
        // and 2.
        std::optional<std::pair<int, int>> out;
        int level = 1;
        for (auto it = words.begin(); it != words.end();) {
            const auto [k, v] = keyValue(*it);
            if (k == QLatin1String("list")) {
                if (!lists.count(v)) fault(QStringLiteral("no list '%1' (a list line names it first)").arg(v));
                out = std::pair<int, int>{lists[v], 1};
            } else if (k == QLatin1String("listLevel")) {
                level = int(numberOf(v));
                if (level < 1 || level > 9) fault(QStringLiteral("a list level is 1 to 9"));
            } else {
                ++it;
                continue;
            }
            it = words.erase(it);
        }
        if (out) out->second = level;
        return out;
    }

    // A paragraph in a list takes its level's indents unless it gives its own.
    void putInList(ParaProps& para, int id, int level) {
        // List ids are 1-based into c.lists. Indents come from the level only when the paragraph
        // gave none: a number position of 18 and a text position of 36 give a left indent of 36
        // and a first-line indent of -18.
        const ListLevelData& v = c.lists[id - 1]->levels[level - 1];
        para.put(ParaListId, id);
        para.put(ParaListLevel, level);
        if (!para.has(ParaLeftIndent)) para.put(ParaLeftIndent, v.textPosition);
        if (!para.has(ParaFirstLineIndent)) para.put(ParaFirstLineIndent, v.numberPosition - v.textPosition);
    }

    // A section given its page number style numbers its pages in its footers.
    void pageOptions(const QStringList& words, SectionDraft& section) {
        // Short names become page field names: start, columns, columnSpacing and numberStyle are
        // renamed, and top, bottom, left and right get Margin added, so top=72 sets topMargin.
        // numberStyle also marks the section as numbering its pages.
        PageProps& page = section.page;
        for (const QString& w : words) {
            auto [k, v] = keyValue(w);
            if (k == QLatin1String("numberStyle")) section.pageNumbers = true;
            if (k == QLatin1String("start")) k = QStringLiteral("SectionStart");
            if (k == QLatin1String("columns")) k = QStringLiteral("TextColumns");
            if (k == QLatin1String("columnSpacing")) k = QStringLiteral("TextColumnsSpacing");
            if (k == QLatin1String("numberStyle")) k = QStringLiteral("PageNumberStyle");
            if (k == QLatin1String("top") || k == QLatin1String("bottom") || k == QLatin1String("left") || k == QLatin1String("right"))
                k += QStringLiteral("Margin");
            if (!putField<kPageFieldCount>(page, pageSpecs(), k, v)) fault(QStringLiteral("unknown page setting '%1'").arg(k));
        }
    }

    void styleLine(QStringList words) {
        if (words.isEmpty()) fault(QStringLiteral("style <name> ..."));
        const QString name = words.takeFirst();
        // An unknown name makes a new non-built-in style based on Normal; an existing style,
        // built-in or not, is changed in place.
        StyleDef* st = c.style(name);
        if (!st) {
            StyleDef fresh;
            fresh.name = name;
            fresh.builtIn = false;
            fresh.baseStyle = QStringLiteral("Normal");
            c.styles.push_back(fresh);
            st = &c.styles.back();
        }
        for (const QString& w : words) {
            const auto [k, v] = keyValue(w);
            // Recognised style keys are set directly. font. keys go to the style's font, and any
            // other key must be a paragraph field of the style.
            if (k == QLatin1String("type")) st->type = int(numberOf(v));
            else if (k == QLatin1String("base")) st->baseStyle = v;
            else if (k == QLatin1String("next")) st->nextStyle = v;
            else if (k == QLatin1String("quick")) st->quickStyle = numberOf(v) != 0;
            else if (k == QLatin1String("linked")) st->linked = numberOf(v) != 0;
            else if (k == QLatin1String("autoUpdate")) st->automaticallyUpdate = numberOf(v) != 0;
            else if (k == QLatin1String("noSpaceBetween")) st->noSpaceBetween = numberOf(v) != 0;
            else if (k == QLatin1String("description")) st->description = v;
            else if (k.startsWith(QLatin1String("font."))) {
                if (!putField<kFontFieldCount>(st->font, fontSpecs(), k.mid(5), v)) fault(QStringLiteral("unknown font property '%1'").arg(k));
            } else if (!putField<kParaFieldCount>(st->para, paraSpecs(), k, v) || k == QLatin1String("style")) {
                fault(QStringLiteral("unknown style setting '%1'").arg(k));
            }
        }
        c.touch();
    }

    void endTable() {
        inTable = false;
        // The table runs from its start to the end of its last row's marks; a table line followed
        // at once by end faults.
        table.end = int(main.text.size());
        if (table.cells.empty()) fault(QStringLiteral("a table without rows"));
        tables.push_back(table);
    }

    void finish() {
        // Open tables and bookmarks are errors at the end. The bookmark named is the first open
        // one in name order.
        if (inTable) fault(QStringLiteral("a table is not ended"));
        if (!main.opened.empty()) fault(QStringLiteral("bookmark '%1' is opened but not closed").arg(main.opened.begin()->first));
        // The main story gets its text first, since every span below is tracked in it.
        main.finish(c, *c.main());
        c.sections.clear();
        for (std::size_t i = 0; i < sections.size(); ++i) {
            SectionData sec;
            sec.page = sections[i].page;
            sec.pageNumbers = sections[i].pageNumbers;
            // Every section but the last owns the break character recorded for it; the last runs
            // to the end of the story.
            if (i + 1 < sections.size()) sec.breakSpan = c.main()->track(sections[i].breakAt, sections[i].breakAt + 1, true);
            c.sections.push_back(sec);
            for (auto& [slot, story] : sections[i].headerFooter) {
                // Slots 0 to 2 are headers and 3 to 5 footers, and slot % 3 + 1 gives the 1-based
                // kind, so slot 4 is the footer of kind 2.
                const StoryPtr s = c.headerFooter(int(i), slot >= 3, slot % 3 + 1);
                story.finish(c, *s);
                story.addFields(c, s, computed);
                story.addXmlNodes(doc, s);
            }
        }
        for (const TableDraft& t : tables) {
            TableData d;
            d.span = c.main()->track(t.start, t.end, true);
            d.cellsPerRow = t.cells;
            c.tables.push_back(d);
            // Its format: what the lines give over what an inserted table has.
            TableLook look = lookOf(c, c.tables.back());
            CellBlock all;
            all.table = int(c.tables.size()) - 1;
            all.lastRow = int(t.cells.size());
            // Whole-table options run first and row options after, so a row's settings override
            // the table's for that row. CellBlock rows are 1-based, hence row + 1.
            for (const TableOption& o : t.options) o(look, all);
            for (const auto& [row, options] : t.rowOptions) {
                CellBlock one = all;
                one.firstRow = one.lastRow = row + 1;
                for (const TableOption& o : options) o(look, one);
            }
            storeLook(c.tables.back(), look);
            // A table's bookmark joins the main bookmarks before they are added to the document.
            if (!t.bookmark.isEmpty()) main.bookmarks[t.bookmark] = {t.start, t.end};
        }
        for (const auto& [name, at] : main.bookmarks) c.addBookmark(name, c.main(), at.first, at.second);
        for (const StoryBuilder::CommentDraft& k : main.comments) {
            // Each comment gets its own story, numbered from 1 in order. It holds the comment text
            // plus a paragraph mark, with format index 0 throughout.
            CommentData data{c.main()->track(k.from, k.to, true), std::make_shared<Story>(wd::CommentsStory, int(c.comments.size()) + 1),
                             k.author, k.initial};
            data.text->assign(k.text + QChar(wd::kParagraphMark), std::vector<std::uint32_t>(k.text.size() + 1, 0),
                              std::vector<std::uint32_t>(k.text.size() + 1, 0));
            c.comments.push_back(data);
        }
        for (const StoryBuilder::NoteDraft& n : main.notes) {
            // Notes likewise get a one-character span over the reference mark and a story of their
            // kind, numbered from 1 across all notes.
            NoteData data{n.kind, c.main()->track(n.at, n.at + 1, true), std::make_shared<Story>(n.kind, int(c.notes.size()) + 1), n.mark};
            data.text->assign(n.text + QChar(wd::kParagraphMark), std::vector<std::uint32_t>(n.text.size() + 1, 0),
                              std::vector<std::uint32_t>(n.text.size() + 1, 0));
            c.notes.push_back(data);
        }
        main.addFields(c, c.main(), computed);
        main.addXmlNodes(doc, c.main());
        // Fields without a result are updated last, when the document is otherwise complete; a
        // span whose field is no longer found is skipped.
        for (const SpanPtr& span : computed)
            if (FieldData* f = c.field(span)) updateField(&doc, c, *f);
        c.touch();
    }
    // Spans of fields to compute, filled by addFields for the header, footer and main stories.
    std::vector<SpanPtr> computed;
};

}  // namespace

TextFormError::TextFormError(int l, const QString& r)
    : std::runtime_error((l > 0 ? QStringLiteral("line %1: %2").arg(l).arg(r) : QStringLiteral("at the end: %1").arg(r)).toStdString()),
      line(l),
      reason(r) {}

void fillDocumentFromText(Document& doc, const QString& text) {
    Builder b{doc, doc.content};
    // Lines are split on LF and a trailing CR is removed, so CRLF text reads the same; reported
    // line numbers are 1-based.
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        try {
            QString l = lines.at(i);
            if (l.endsWith(u'\r')) l.chop(1);
            b.line(l);
        } catch (const Fault& e) {
            throw TextFormError(i + 1, QString::fromStdString(e.what()));
        }
    }
    try {
        b.finish();
    } catch (const Fault& e) {
        throw TextFormError(0, QString::fromStdString(e.what()));
    }
    // Defaults that depend on the final file format are applied after all lines, unless a document
    // line gave them.
    if (!b.compatibilityGiven) doc.compatibilityMode = compatibilityForFormat(doc.fileFormat);
    if (!b.typeGiven && isTemplateFormat(doc.fileFormat)) doc.type = 1;
}

QByteArray buildDocumentFromText(const QString& text, int defaultFormat) {
    // A fresh session with no machine, plus a window so that view lines are accepted.
    // defaultFormat is only the starting format; a document format= line changes the one written.
    machine::Machine* none = nullptr;
    auto session = std::make_shared<Session>();
    session->machine = none;
    auto doc = std::make_shared<Document>(session);
    doc->window = std::make_shared<Window>(session, doc.get());
    doc->fileFormat = defaultFormat;
    fillDocumentFromText(*doc, text);
    const QByteArray bytes = writeDocumentFile(*doc, doc->fileFormat);
    // The window's pointer back to the document is cleared before doc is released.
    doc->window->doc = nullptr;
    return bytes;
}

// Reads saved bytes into a fresh session and reports the page count, one line per section and then
// one line per layout line.
QString describeLayout(const QByteArray& documentBytes) {
    auto session = std::make_shared<Session>();
    Document doc(session);
    readDocumentFile(doc, documentBytes);
    const Layout& layout = doc.content.layout();
    const Story& s = *doc.content.main();
    QString out = QStringLiteral("pages: %1\n").arg(layout.pageCount);
    // Each section: its pages, Word's count of its words (Words.Count of its
    // range), its columns and page size.
    const Units units = doc.content.units(s);
    for (std::size_t i = 0; i < doc.content.sections.size(); ++i) {
        const Bounds b = doc.content.sectionBounds(int(i));
        const PageProps& page = doc.content.sections[i].page;
        // The last page is taken at the section's last character, and max keeps an empty section
        // on its first page.
        out += QStringLiteral("section %1\tpages %2-%3\twords %4\tcolumns %5\tpage %6x%7\n")
                   .arg(i + 1)
                   .arg(layout.pageOf(b.first))
                   .arg(layout.pageOf(std::max(b.first, b.second - 1)))
                   .arg(units.count(wd::Word, b.first, b.second))
                   .arg(page.number(PageColumns))
                   .arg(page.number(PageWidth))
                   .arg(page.number(PageHeight));
    }
    int line = 0;
    for (const LineBox& l : layout.lines) {
        ++line;
        QString text = doc.content.textOf(s, l.start, l.end);
        // Marks are made visible: ¶ for a paragraph, ¤ for a cell and § for a break.
        text.replace(QChar(wd::kParagraphMark), QStringLiteral("¶")).replace(QChar(wd::kCellMark), QStringLiteral("¤"));
        text.replace(QChar(wd::kBreak), QStringLiteral("§"));
        // Each line shows its page, its column, its top to one decimal place and its [start, end)
        // range in the main story.
        out += QStringLiteral("%1\tpage %2\tcolumn %3\ttop %4\t[%5,%6)\t%7\n")
                   .arg(line)
                   .arg(l.page)
                   .arg(l.column)
                   .arg(l.top, 0, 'f', 1)
                   .arg(l.start)
                   .arg(l.end)
                   .arg(text);
    }
    return out;
}

}  // namespace word

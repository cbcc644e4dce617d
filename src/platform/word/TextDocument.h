#pragma once
// The content of a document, without the object model around it: its
// stories, the formatting pools and styles, sections, tables and bookmarks,
// the one editing routine that keeps them consistent, and the reading of
// effective (resolved) formatting. The object model's classes (Range,
// Selection, Font, Paragraphs ...) all work through this.

#include "platform/word/BorderFormat.h"
#include "platform/word/Formats.h"
#include "platform/word/Story.h"
#include "platform/word/Units.h"

#include <QJsonObject>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace word {

class Layout;
struct ListTemplateData;

// A style: what it changes over its base style.
struct StyleDef {
    QString name;            // the local (Spanish) name, which the object model compares
    int type = 1;            // WdStyleType
    QString baseStyle;       // "" for none
    QString nextStyle;       // the style of a paragraph that follows ("" = itself)
    CharProps font;
    ParaProps para;          // its text field is unused
    bool builtIn = true;
    bool quickStyle = false;
    bool automaticallyUpdate = false;
    bool noSpaceBetween = false;  // NoSpaceBetweenParagraphsOfSameStyle
    bool linked = false;
    QString description;      // "" = made from the properties when read
};

// A section: its page setup, the break that ends it (none for the last) and
// its header and footer stories (made when first reached).
struct SectionData {
    SpanPtr breakSpan;        // the chr(12) paragraph that ends it
    PageProps page = defaultPageProps();
    // Its footers show the page number, in the style PageNumberStyle gives.
    bool pageNumbers = false;
    // Index: (kind - 1) for headers, 3 + (kind - 1) for footers, kind being
    // WdHeaderFooterIndex (1 primary, 2 first page, 3 even pages).
    std::array<StoryPtr, 6> headerFooter;
};

struct BookmarkData {
    QString name;
    StoryPtr story;
    SpanPtr span;
};

// A field: its code, and its result, which is the text of the story it
// spans (the code is not part of the text; the object model reads it from
// here). Edits keep a field whole: a change that cuts across its bounds
// takes the whole field, text typed at its start goes before it, and its
// result written over keeps it; deleting all its text deletes it.
struct FieldData {
    StoryPtr story;
    SpanPtr span;     // the result
    QString code;     // as Word shows it between the braces, blanks included
    bool locked = false;
};

// An XML element tagging a stretch of a story (XmlNodes.h): its base name
// and namespace, and the text between its tags. It stays when the text
// between its tags is edited or emptied, and goes with an edit that takes
// it whole with text around it (its tags included).
struct XmlNodeData {
    StoryPtr story;
    SpanPtr span;
    QString baseName;
    QString namespaceURI;
};

// A comment: the text of the main story it is about (its scope, a tracked
// span that goes when all its text is deleted) and its own text, a story of
// the comments type holding one comment.
struct CommentData {
    SpanPtr scope;
    StoryPtr text;
    QString author;
    QString initial;
};

// An inline shape (InlineShapes.h): its chr(1) is the last character of its
// span (text typed at its start joins the span before it), and its
// properties as the family keeps them.
struct InlineShapeData {
    StoryPtr story;
    SpanPtr span;
    QJsonObject properties;
};

// A footnote or an endnote: its reference mark, a chr(2) of the main story
// (a tracked span whose last character is the mark: text typed before the
// mark stays out of the note, and the note goes with its mark), and its own
// text, a story of the footnotes or endnotes type holding this note alone.
struct NoteData {
    int kind = 2;        // WdStoryType: 2 footnote, 3 endnote
    SpanPtr reference;
    StoryPtr text;
    QString customMark;  // a mark of the user's instead of the number ("" = numbered)
};

// How the notes of one kind are placed and numbered (FootnoteOptions,
// EndnoteOptions): WdFootnoteLocation / WdEndnoteLocation, WdNoteNumberStyle,
// the first number and WdNumberingRule.
struct NoteOptions {
    int location = 0;
    int numberStyle = 0;
    int startingNumber = 1;
    int numberingRule = 0;
    bool operator==(const NoteOptions&) const = default;
};
// Word's defaults: footnotes 1, 2, 3 at the bottom of the page; endnotes
// i, ii, iii at the end of the document.
inline NoteOptions defaultNoteOptions(int kind) { return kind == 3 ? NoteOptions{1, 2, 1, 0} : NoteOptions{0, 0, 1, 0}; }

// A tracked change of the main story. The text always reads as the changes
// leave it: an insertion is the span of the inserted text; a deletion is a
// point where text was removed, which it keeps (with its formats) in a
// story of its own until it is accepted or rejected.
struct RevisionData {
    int type = 1;  // WdRevisionType: 1 insertion, 2 deletion
    SpanPtr span;
    StoryPtr removed;  // a deletion's text
    QString author;
};

// A table of the main story: a span from its first cell to after its last
// row mark, and the number of cells of each row. The cells' end marks and
// each row's end mark are the chr(7) characters of the span, in order.
struct TableData {
    SpanPtr span;
    std::vector<int> cellsPerRow;
    QJsonObject properties;  // data of the table family (borders, shading ...)
};

// The cells of a table as positions: per row the cells (each up to and
// including its end mark) and the row end mark.
struct TableGrid {
    struct Row {
        std::vector<Bounds> cells;
        Bounds mark{0, 0};
        Bounds whole() const { return {cells.empty() ? mark.first : cells.front().first, mark.second}; }
    };
    std::vector<Row> rows;
    int columns() const;
};

class TextDocument {
public:
    TextDocument();
    ~TextDocument();
    TextDocument(const TextDocument&) = delete;
    TextDocument& operator=(const TextDocument&) = delete;

    // ---- stories ------------------------------------------------------------
    const StoryPtr& main() const { return main_; }
    // The single story of a type (comments, notes, text frames), made on first use.
    StoryPtr storyOfType(int type);
    // A header or footer story of a section (0-based), made on first use.
    StoryPtr headerFooter(int section, bool footer, int kind);
    // Every story that exists, the main story first.
    std::vector<StoryPtr> stories() const;
    // The text boxes' own stories (TextFrame.ContainingRange), by shape id,
    // made on first use by the shapes family, which is told after each edit
    // of one of them so that the shape keeps its text.
    std::map<int, StoryPtr> textFrames;
    std::function<void(const Story&)> textFrameEdited;

    Units units(const Story& s) const;
    bool isSectionBreak(const Story& s, int pos) const;

    // ---- text ----------------------------------------------------------------
    // The text of [a, b) as the object model reads it: each cell or row end
    // mark as chr(13) & chr(7); hidden characters left out unless
    // `includeHidden`.
    QString textOf(const Story& s, int a, int b, bool includeHidden = true) const;
    // The one editing routine. Replaces [a, b) of a story by `text`:
    // the story's final paragraph mark is never removed; cell and row end
    // marks stay unless their whole table is replaced (a range reaching into
    // a table clears the cells' text and keeps the paragraph mark before the
    // table); tables, section breaks and bookmarks
    // whose text goes are dropped. New characters take the formatting of the
    // character before them in their paragraph (or of the first one at a
    // paragraph's start), or `font` when given. Text inserted at an insertion
    // point joins what starts there, except that fields and XML elements stay
    // after it; with `ahead` everything that starts there stays after it
    // (bookmarks and ranges too, as for a break put before a paragraph).
    // Returns the end of the new text.
    int edit(const StoryPtr& s, int a, int b, QString text, const CharProps* font = nullptr, bool ahead = false);
    // Many replacements of one story made together, with the outcome of
    // `edit` made for each in turn from the first (new text in the given
    // format, in the paragraph format of the paragraph it goes into): each
    // [a, b) is given in the positions before any of them, in order and
    // apart, and each must be a plain one (`isPlainEdit`). The story is
    // written once, however many there are. Returns how far the positions
    // after the last one have moved.
    struct PlainEdit {
        int a = 0;
        int b = 0;
        QString text;
        std::uint32_t charFormat = 0;
    };
    int editAll(const StoryPtr& s, const std::vector<PlainEdit>& edits);
    // Whether replacing [a, b) (a < b) changes characters and nothing else
    // that `edit` looks after: no change is tracked there, and no field, XML
    // element, table or note reference stands at or inside it.
    bool isPlainEdit(const StoryPtr& s, int a, int b) const;

    // ---- formatting --------------------------------------------------------------
    Pool<CharProps> charFormats;
    Pool<ParaProps> paraFormats;
    Pool<ParagraphFrame> frames;  // paragraphs' borders and shading (ParaBorders)

    // The paragraph end mark of the paragraph holding pos.
    int paragraphMark(const Story& s, int pos) const;
    QString paragraphStyle(const Story& s, int pos) const;
    // Effective formatting: the defaults, the style's chain, then direct formatting.
    CharProps fontAt(const Story& s, int pos) const;
    ParaProps paragraphAt(const Story& s, int pos) const;
    // Direct formatting of [a, b) (every paragraph touching it for paragraph
    // fields): one field set, or (for a style name) the style applied, which
    // clears the paragraphs' direct formatting of the style's fields.
    void setFont(Story& s, int a, int b, int field, double value, const QString& text = {});
    void setParagraph(Story& s, int a, int b, int field, double value, const QString& text = {});
    void applyCharProps(Story& s, int a, int b, const CharProps& props);
    void applyParaProps(Story& s, int a, int b, const ParaProps& props);

    // ---- styles ------------------------------------------------------------------
    std::vector<StyleDef> styles;
    const StyleDef* style(const QString& name) const;  // without regard to case
    StyleDef* style(const QString& name);
    CharProps styleFont(const QString& name) const;    // resolved through the base chain
    ParaProps styleParagraph(const QString& name) const;
    // The built-in styles of a new document.
    static std::vector<StyleDef> builtInStyles();

    // ---- sections ------------------------------------------------------------------
    std::vector<SectionData> sections;
    int sectionAt(int pos) const;       // 0-based section of a main-story position
    Bounds sectionBounds(int i) const;  // up to and including its break
    // Inserts a section break (WdSectionStart of the new section) at the
    // start of the paragraph holding pos; a table or field that starts there
    // stays after it, and with `ahead` everything else that starts there
    // too (bookmarks, ranges, the selection).
    void insertSectionBreak(int pos, int startType, bool ahead = false);
    // Puts [a, b) of the main story in sections of its own: a section break
    // before it unless it begins its section, one after it unless it ends
    // its section (a range ending just before a paragraph mark takes the
    // paragraph whole; one reaching into a table takes the table; one that
    // begins or ends inside a paragraph splits it there, as a break typed
    // there would). The breaks start their sections as `startType` says.
    // Text that begins on a section break begins after it.
    struct Isolated {
        Bounds text;      // where [a, b) is afterwards
        Bounds sections;  // the text of the sections it now fills
    };
    Isolated isolateSections(int a, int b, int startType);

    // ---- tables ---------------------------------------------------------------------
    std::vector<TableData> tables;  // in document order
    TableGrid grid(const TableData& t) const;
    // The table holding a main-story position, or -1.
    int tableAt(int pos) const;
    // Inserts an empty table of rows x columns before the paragraph holding pos.
    int insertTable(int pos, int rows, int columns);

    // ---- lists (Lists.h) -------------------------------------------------------------
    // The document's list templates; a paragraph's ParaListId is 1 + an index here.
    std::vector<std::shared_ptr<ListTemplateData>> lists;

    // ---- bookmarks ------------------------------------------------------------------
    std::vector<BookmarkData> bookmarks;  // in the order they were added
    BookmarkData* bookmark(const QString& name);
    void addBookmark(const QString& name, const StoryPtr& s, int start, int end);
    bool removeBookmark(const QString& name);

    // ---- fields -------------------------------------------------------------------------
    std::vector<FieldData> fields;  // in the order they were added
    // The fields of a story touching [a, b) (a collapsed range: holding the
    // position), in order of position.
    std::vector<FieldData*> fieldsIn(const Story& s, int a, int b);
    FieldData* field(const SpanPtr& span);  // nullptr when it is gone
    // A new field over [a, b) of a story, whose text becomes `result`.
    FieldData& addField(const StoryPtr& s, int a, int b, const QString& code, const QString& result);
    // Writes a field's result, keeping the field and the formatting of the
    // result's first character.
    void setFieldResult(FieldData& f, const QString& result);

    // ---- XML elements (XmlNodes.cpp) ----------------------------------------------------
    std::vector<XmlNodeData> xmlNodes;  // in the order they were added

    // ---- comments and tracked changes (Comments.cpp, Revisions.cpp) -------------------
    std::vector<CommentData> comments;    // in the order they were added
    std::vector<RevisionData> revisions;  // in the order they were made
    bool trackRevisions = false;          // edits of the main story are recorded
    QString revisionAuthor;               // whom the edits recorded now belong to
    // The comments of the main story touching [a, b) (a collapsed range: at
    // its position), or all of them, in order of their scope.
    std::vector<CommentData*> commentsIn(std::optional<Bounds> within);
    // ---- notes (Notes.cpp) --------------------------------------------------------------
    std::vector<NoteData> notes;  // in the order they were added
    NoteOptions footnoteOptions = defaultNoteOptions(2);
    NoteOptions endnoteOptions = defaultNoteOptions(3);
    NoteOptions& noteOptions(int kind) { return kind == 3 ? endnoteOptions : footnoteOptions; }
    const NoteOptions& noteOptions(int kind) const { return kind == 3 ? endnoteOptions : footnoteOptions; }
    // The pending revisions in document order.
    std::vector<RevisionData*> revisionsInOrder();
    // Accepts or rejects one revision (rejecting restores what it changed).
    void acceptRevision(RevisionData* r);
    void rejectRevision(RevisionData* r);

    // ---- inline shapes (InlineShapes.cpp) -----------------------------------------------
    std::vector<InlineShapeData> inlineShapes;  // in the order they were added

    // ---- state ------------------------------------------------------------------------
    // Counts every change of text or formatting (caches compare it).
    std::uint64_t revision() const;
    void touch() { ++revision_; }
    // Lines and pages of the main story, made again after a change; other
    // stories are laid out on one page of their section's width.
    const Layout& layout() const { return *layoutOf(*main_); }
    std::shared_ptr<const Layout> layoutOf(const Story& s) const;

    // Drops anchored things whose text has gone (after an edit).
    void prune();

private:
    StoryPtr main_;
    std::map<int, StoryPtr> single_;
    std::uint64_t revision_ = 0;
    mutable std::shared_ptr<const Layout> layout_;
    mutable std::uint64_t layoutRevision_ = ~0ull;
    mutable std::map<QString, CharProps> styleFontCache_;
    mutable std::map<QString, ParaProps> styleParaCache_;
    mutable std::uint64_t styleCacheRevision_ = ~0ull;
    void checkStyleCache() const;
    // Called by `edit` while revisions are tracked: the text of [a, b) that
    // was not itself a pending insertion becomes a deletion at a, and the new
    // text [a, a + length) an insertion.
    void recordDeletion(const StoryPtr& s, int a, int b);
    void recordInsertion(const StoryPtr& s, int a, int length);
};

}  // namespace word

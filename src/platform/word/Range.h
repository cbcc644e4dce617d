#pragma once
// Ranges: a stretch [Start, End) of one story of a document, tracked while
// the text changes. Range and Selection share most members (text, units,
// formatting, moves of their ends); `addTextMembers` declares them once for
// both. Unit moves are in Moves.h.

#include "platform/word/Document.h"
#include "platform/word/Story.h"
#include "platform/word/WordObject.h"

namespace word {

// A span's hold on its document. A Range's (and every other object's) is
// strong: it keeps the document alive as a caller's reference does. The
// window's Selection's is weak, because the document owns it (document ->
// window -> selection): a strong one back would keep a document that
// nobody holds any more, refused on opening or never closed, alive for
// ever. Reaching a document that is gone raises 5825.
class DocumentRef {
public:
    DocumentRef() = default;
    DocumentRef(DocumentPtr d) : strong_(std::move(d)) {}  // NOLINT: a strong hold converts from the pointer
    static DocumentRef weak(const DocumentPtr& d) {
        DocumentRef r;
        r.weak_ = d;
        r.isWeak_ = true;
        return r;
    }
    // The document (a strong pointer for as long as it is used); 5825 when
    // a weak hold outlived it.
    DocumentPtr lock() const;
    operator DocumentPtr() const { return lock(); }  // NOLINT: used wherever a DocumentPtr is
    Document* operator->() const { return lock().get(); }
    Document& operator*() const { return *lock(); }
    // The document, or nullptr when a weak hold outlived it.
    Document* get() const { return isWeak_ ? weak_.lock().get() : strong_.get(); }
    bool isWeak() const { return isWeak_; }

private:
    DocumentPtr strong_;
    std::weak_ptr<Document> weak_;
    bool isWeak_ = false;
};

// What a Range or Selection covers.
struct TextSpan {
    DocumentRef doc;
    StoryPtr story;
    SpanPtr span;

    int start() const { return span->start; }
    int end() const { return span->end; }
    bool collapsed() const { return span->start == span->end; }
    // The document, which must still be open (else 5825).
    Document& document() const;
    TextDocument& content() const { return document().content; }
    // Sets both ends, clamped to the story (start <= end).
    void set(int s, int e);
    // Re-points at another story of the same document.
    void moveTo(const StoryPtr& s, int start, int end);
};

// What a Range or Selection given as an argument covers; it must lie in
// `doc` (else 4198), and anything else is a type mismatch.
TextSpan spanArgument(const Variant& where, const DocumentPtr& doc);

struct FindState;

class Range : public WordObject<Range> {
public:
    Range(SessionPtr s, DocumentPtr doc, StoryPtr story, int start, int end);
    static const automation::MemberTable<Range>& members();
    Document* owningDocument() { return target.doc.get(); }
    TextSpan target;
    std::shared_ptr<FindState> findState;  // the settings of its Find (Find.h), made on first use
};

// A new Range object over [a, b) of a story.
Variant makeRange(const DocumentPtr& doc, const StoryPtr& story, int a, int b);

// ---- members shared by Range and Selection -------------------------------------
namespace text {
// Text as the object model reads it (hidden text only while it is shown; a
// collapsed selection reads the character after it).
QString read(const TextSpan& t, bool collapsedReadsNext);
void write(TextSpan& t, const QString& text);
void insertBefore(TextSpan& t, const QString& text);
void insertAfter(TextSpan& t, const QString& text);
// Delete(Unit, Count): a collapsed range deletes Count units from it
// (negative: before it); a range deletes its text. Returns 1 when
// something was deleted, else 0.
int remove(TextSpan& t, int unit, int count);
void insertBreak(TextSpan& t, int type);
void collapse(TextSpan& t, int direction);
Variant characters(const TextSpan& t, const Args& a);
Variant words(const TextSpan& t, const Args& a);
Variant sentences(const TextSpan& t, const Args& a);
Variant paragraphs(const TextSpan& t, const Args& a);
Variant sections(const TextSpan& t, const Args& a);
Variant tables(const TextSpan& t, const Args& a);
Variant bookmarks(const TextSpan& t, const Args& a);
Variant fields(const TextSpan& t, const Args& a);
Variant comments(const TextSpan& t);   // Review.h
Variant revisions(const TextSpan& t);  // Review.h
Variant hyperlinks(const TextSpan& t, const Args& a);  // Hyperlinks.cpp
Variant formFields(const TextSpan& t, const Args& a);  // FormFields.cpp
Variant xmlNodes(const TextSpan& t, const Args& a);    // XmlNodes.cpp
Variant inlineShapes(const TextSpan& t, const Args& a);  // InlineShapes.cpp
Variant notes(const TextSpan& t, int kind, const Args& a);  // Notes.cpp: kind 2 footnotes, 3 endnotes
Variant noteOptions(const TextSpan& t, int kind);           // Notes.cpp
void insertDateTime(TextSpan& t, const Args& a, bool isSelection);  // DateFields.cpp
// Borders and shading of the table cells the span is in, else of its paragraphs.
Variant borders(const TextSpan& t, const Args& a);
Variant shading(const TextSpan& t);
// The rows, columns or cells of a table that the span covers (4605 outside tables).
enum class TableParts { Rows, Columns, Cells };
Variant tableParts(const TextSpan& t, TableParts which, const Args& a);
void sort(const TextSpan& t, const Args& a);
Variant font(const TextSpan& t);
Variant paragraphFormat(const TextSpan& t);
Variant pageSetup(const TextSpan& t);
Variant style(const TextSpan& t);
void setStyle(TextSpan& t, const Variant& v);
Variant information(const TextSpan& t, int type, bool activeEndIsStart);
}  // namespace text

template <class T>
void addTextMembers(automation::MemberTable<T>& t, bool collapsedReadsNext) {
    using automation::MemberTable;
    auto span = [](T& x) -> TextSpan& { return x.target; };
    t.prop(QStringLiteral("Text"), [span, collapsedReadsNext](T& x, const Args&) { return Variant(text::read(span(x), collapsedReadsNext)); },
           [span](T& x, const Args&, const Variant& v) { text::write(span(x), vb::toText(v)); });
    t.setting(QStringLiteral("Start"), [span](T& x, const Args&) { return Variant(span(x).start()); },
              [span](T& x, const Args&, const Variant& v) {
                  const int s = vb::toLong(v);
                  span(x).set(s, std::max(s, span(x).end()));
              });
    t.setting(QStringLiteral("End"), [span](T& x, const Args&) { return Variant(span(x).end()); },
              [span](T& x, const Args&, const Variant& v) {
                  const int e = vb::toLong(v);
                  span(x).set(std::min(e, span(x).start()), e);
              });
    t.method(QStringLiteral("SetRange"), [span](T& x, const Args& a) {
        const int s = vb::toLong(a.at(0, QStringLiteral("Start"))), e = vb::toLong(a.at(1, QStringLiteral("End")));
        span(x).set(std::min(s, e), std::max(s, e));
        return Variant();
    });
    t.prop(QStringLiteral("StoryType"), [span](T& x, const Args&) { return Variant(span(x).story->type); });
    t.prop(QStringLiteral("StoryLength"), [span](T& x, const Args&) { return Variant(span(x).story->length()); });
    t.change(QStringLiteral("InsertAfter"), [span](T& x, const Args& a) {
        text::insertAfter(span(x), vb::toText(a.at(0, QStringLiteral("Text"))));
        return Variant();
    });
    t.change(QStringLiteral("InsertBefore"), [span](T& x, const Args& a) {
        text::insertBefore(span(x), vb::toText(a.at(0, QStringLiteral("Text"))));
        return Variant();
    });
    t.change(QStringLiteral("InsertParagraphAfter"), [span](T& x, const Args&) {
        text::insertAfter(span(x), QString(QChar(13)));
        return Variant();
    });
    t.change(QStringLiteral("InsertParagraphBefore"), [span](T& x, const Args&) {
        text::insertBefore(span(x), QString(QChar(13)));
        return Variant();
    });
    t.change(QStringLiteral("InsertBreak"), [span](T& x, const Args& a) {
        text::insertBreak(span(x), a.has(0, QStringLiteral("Type")) ? vb::toLong(a.at(0, QStringLiteral("Type"))) : 7);
        return Variant();
    });
    t.change(QStringLiteral("Delete"), [span](T& x, const Args& a) {
        const int unit = a.has(0, QStringLiteral("Unit")) ? vb::toLong(a.at(0, QStringLiteral("Unit"))) : 1;
        const int count = a.has(1, QStringLiteral("Count")) ? vb::toLong(a.at(1, QStringLiteral("Count"))) : 1;
        return Variant(text::remove(span(x), unit, count));
    });
    t.method(QStringLiteral("Characters"), [span](T& x, const Args& a) { return text::characters(span(x), a); });
    t.method(QStringLiteral("Words"), [span](T& x, const Args& a) { return text::words(span(x), a); });
    t.method(QStringLiteral("Sentences"), [span](T& x, const Args& a) { return text::sentences(span(x), a); });
    t.method(QStringLiteral("Paragraphs"), [span](T& x, const Args& a) { return text::paragraphs(span(x), a); });
    t.method(QStringLiteral("Sections"), [span](T& x, const Args& a) { return text::sections(span(x), a); });
    t.method(QStringLiteral("Tables"), [span](T& x, const Args& a) { return text::tables(span(x), a); });
    t.method(QStringLiteral("Bookmarks"), [span](T& x, const Args& a) { return text::bookmarks(span(x), a); });
    t.method(QStringLiteral("Fields"), [span](T& x, const Args& a) { return text::fields(span(x), a); });
    t.prop(QStringLiteral("Comments"), [span](T& x, const Args&) { return text::comments(span(x)); });
    t.prop(QStringLiteral("Revisions"), [span](T& x, const Args&) { return text::revisions(span(x)); });
    t.method(QStringLiteral("Hyperlinks"), [span](T& x, const Args& a) { return text::hyperlinks(span(x), a); });
    t.method(QStringLiteral("FormFields"), [span](T& x, const Args& a) { return text::formFields(span(x), a); });
    t.method(QStringLiteral("XMLNodes"), [span](T& x, const Args& a) { return text::xmlNodes(span(x), a); });
    t.method(QStringLiteral("InlineShapes"), [span](T& x, const Args& a) { return text::inlineShapes(span(x), a); });
    t.method(QStringLiteral("Footnotes"), [span](T& x, const Args& a) { return text::notes(span(x), 2, a); });
    t.method(QStringLiteral("Endnotes"), [span](T& x, const Args& a) { return text::notes(span(x), 3, a); });
    t.prop(QStringLiteral("FootnoteOptions"), [span](T& x, const Args&) { return text::noteOptions(span(x), 2); });
    t.prop(QStringLiteral("EndnoteOptions"), [span](T& x, const Args&) { return text::noteOptions(span(x), 3); });
    t.change(QStringLiteral("InsertDateTime"), [span, collapsedReadsNext](T& x, const Args& a) {
        text::insertDateTime(span(x), a, collapsedReadsNext);  // only the selection reads the next character
        return Variant();
    });
    t.method(QStringLiteral("Borders"), [span](T& x, const Args& a) { return text::borders(span(x), a); });
    t.prop(QStringLiteral("Shading"), [span](T& x, const Args&) { return text::shading(span(x)); });
    t.method(QStringLiteral("Rows"), [span](T& x, const Args& a) { return text::tableParts(span(x), text::TableParts::Rows, a); });
    t.method(QStringLiteral("Columns"), [span](T& x, const Args& a) { return text::tableParts(span(x), text::TableParts::Columns, a); });
    t.method(QStringLiteral("Cells"), [span](T& x, const Args& a) { return text::tableParts(span(x), text::TableParts::Cells, a); });
    t.change(QStringLiteral("Sort"), [span](T& x, const Args& a) {
        text::sort(span(x), a);
        return Variant();
    });
    t.prop(QStringLiteral("Font"), [span](T& x, const Args&) { return text::font(span(x)); });
    // Bold and Italic read and write the font's.
    for (const char* name : {"Bold", "Italic"}) {
        const QString member = QString::fromLatin1(name);
        t.prop(member, [span, member](T& x, const Args&) { return text::font(span(x)).get(member); },
               [span, member](T& x, const Args&, const Variant& v) { text::font(span(x)).put(member, v); });
    }
    t.prop(QStringLiteral("ParagraphFormat"), [span](T& x, const Args&) { return text::paragraphFormat(span(x)); });
    t.prop(QStringLiteral("PageSetup"), [span](T& x, const Args&) { return text::pageSetup(span(x)); });
    t.prop(QStringLiteral("Style"), [span](T& x, const Args&) { return text::style(span(x)); },
           [span](T& x, const Args&, const Variant& v) { text::setStyle(span(x), v); });
    t.prop(QStringLiteral("Document"), [span](T& x, const Args&) { return span(x).document().self(); });
    t.prop(QStringLiteral("Application"), [](T& x, const Args&) { return x.app().self(); });
}

}  // namespace word

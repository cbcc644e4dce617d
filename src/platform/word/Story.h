#pragma once
// A story: one character stream of a document (the main text, a header or
// footer, the comments, the notes, a text box) with the formatting of each
// character and the ranges that are tracked over it.
//
// Characters: chr(13) ends a paragraph; chr(7) is the end mark of a table
// cell or row (one position, which the object model reads as chr(13) &
// chr(7)); chr(12) is a page break, or a section break when it is a
// paragraph of its own that the document marks as one; chr(1) an inline
// object; chr(5) a comment reference; chr(2) a note's reference mark. A story always ends with its
// final paragraph mark.
//
// Formatting: every character has an index into the document's pool of
// character properties (its direct font formatting) and one into the pool of
// paragraph properties, which counts at the paragraph's end mark (the mark
// holds its paragraph's formatting, so joining two paragraphs keeps the
// second one's).
//
// Tracked ranges (`Span`): Range and Selection objects, bookmarks, table
// extents, section breaks and every other anchored thing. `replace` is the
// one routine that changes the text, and it moves every span with it.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace word {

struct Span {
    int start = 0;
    int end = 0;
    // Anchored things that go when all of their text is deleted or replaced
    // (a bookmark, a table, a section break); `dropped` is set then and their
    // owner forgets them.
    bool dropWhenEmptied = false;
    bool dropped = false;
};
using SpanPtr = std::shared_ptr<Span>;

class Story {
public:
    Story(int type, int index = 0);

    int type;   // WdStoryType
    int index;  // which one of its type (a header's section; 0 when single)

    const QString& text() const { return text_; }
    int length() const { return int(text_.size()); }
    QChar at(int pos) const { return text_.at(pos); }

    std::uint32_t charFormat(int pos) const { return charFmt_[pos]; }
    std::uint32_t paraFormat(int pos) const { return paraFmt_[pos]; }
    void setCharFormat(int pos, std::uint32_t f) { charFmt_[pos] = f; }
    void setParaFormat(int pos, std::uint32_t f) { paraFmt_[pos] = f; }

    // A tracked range over this story; the story keeps only a weak link, so
    // the span lives as long as whoever holds it.
    SpanPtr track(int start, int end, bool dropWhenEmptied = false);

    // Replaces the characters [a, b) by `text`; new characters take the
    // character format `charFmt` and the paragraph format `paraFmt`. Every
    // tracked span moves: a position before the change stays, one after it
    // shifts by the change in length, a start inside the replaced text goes
    // to its start and an end inside it to the end of the new text; a
    // range that starts where text is inserted takes the text in, but a
    // collapsed span at an insertion point ends after the inserted text
    // (an anchored one, `dropWhenEmptied`, stays before it).
    // No checks: the document's editing routine guards marks and tables.
    void replace(int a, int b, const QString& text, std::uint32_t charFmt, std::uint32_t paraFmt);
    // Inserts `text` at pos ahead of everything that starts there: every
    // span that starts at pos, collapsed or not, ends up after the new text,
    // and one that ends there stays before it (a break put before a
    // paragraph leaves what began at the paragraph on the paragraph).
    void insertAhead(int pos, const QString& text, std::uint32_t charFmt, std::uint32_t paraFmt);

    // Several replacements at once, with the same outcome as `replace` made
    // for each in turn from the first, spans included: each change's [a, b)
    // is given in the positions before any of them, the changes in order and
    // apart (a change's b at most the next one's a). The text is written
    // once, however many there are.
    struct Change {
        int a = 0;
        int b = 0;
        QString text;
        std::uint32_t charFmt = 0;
        std::uint32_t paraFmt = 0;
    };
    void replaceMany(const std::vector<Change>& changes);

    // Whole content at once (reading a file); spans are not moved.
    void assign(const QString& text, std::vector<std::uint32_t> charFmt, std::vector<std::uint32_t> paraFmt);

    // Counts every change (text or formatting) for caches.
    std::uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }
    // Counts the changes of the text alone (not of its formats).
    std::uint64_t textRevision() const { return textRevision_; }

private:
    void change(int a, int b, const QString& text, std::uint32_t charFmt, std::uint32_t paraFmt, bool ahead);
    // Calls f for every span still held, forgetting the others.
    template <class F>
    void forEachSpan(F&& f) {
        std::erase_if(spans_, [&](const std::weak_ptr<Span>& w) {
            const SpanPtr sp = w.lock();
            if (!sp) return true;
            f(*sp);
            return false;
        });
    }

    QString text_;
    std::vector<std::uint32_t> charFmt_;
    std::vector<std::uint32_t> paraFmt_;
    std::vector<std::weak_ptr<Span>> spans_;
    std::uint64_t revision_ = 0;
    std::uint64_t textRevision_ = 0;
};
using StoryPtr = std::shared_ptr<Story>;

}  // namespace word

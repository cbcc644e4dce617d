/*
 * Implements the Range object and the text operations that Range and Selection share, all working
 * on a TextSpan: a document hold, a story and a tracked pair of ends. DocumentRef::lock and
 * TextSpan::document resolve the document and check that it is still open. Each editing function
 * checks that the document is editable, edits through the document's TextDocument, and then resets
 * the span's ends from the position the edit returns. Range::members builds its automation table
 * once: the shared text members come first, then the members only Range has.
 */
#include "platform/word/Range.h"
#include "platform/word/Shapes.h"

#include "platform/word/Application.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Borders.h"
#include "platform/word/Constants.h"
#include "platform/word/Find.h"
#include "platform/word/Fields.h"
#include "platform/word/Lists.h"
#include "platform/word/Font.h"
#include "platform/word/Layout.h"
#include "platform/word/Moves.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Selection.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"
#include "platform/word/UnitCollections.h"
#include "platform/word/Windows.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

// A strong hold returns its pointer unchanged. A weak hold locks the pointer and calls
// objectDeleted when the document is gone.
DocumentPtr DocumentRef::lock() const {
    if (!isWeak_) return strong_;
    DocumentPtr d = weak_.lock();
    if (!d) objectDeleted();
    return d;
}

// The open check runs on every access, so each text:: function that calls this fails at once on a
// closed document.
Document& TextSpan::document() const {
    Document& d = *doc;
    d.checkOpen();
    return d;
}

// Start is clamped to [0, length] and end to [start, length], so start <= end always holds. With
// length 10, set(12, 3) gives [10, 10) and set(-2, 5) gives [0, 5). The ends are written into the
// shared span object that track returned.
void TextSpan::set(int s, int e) {
    const int n = story->length();
    s = std::clamp(s, 0, n);
    e = std::clamp(e, s, n);
    span->start = s;
    span->end = e;
}

// The story must be replaced before set, because set clamps against the length of the current
// story.
void TextSpan::moveTo(const StoryPtr& s, int start, int end) {
    story = s;
    span = s->track(start, end);
    set(start, end);
}

// Same order as moveTo: the story is stored, then tracked, then clamped.
Range::Range(SessionPtr s, DocumentPtr doc, StoryPtr story, int start, int end) : WordObject(std::move(s)) {
    target.doc = std::move(doc);
    target.story = std::move(story);
    target.span = target.story->track(start, end);
    target.set(start, end);
}

Variant makeRange(const DocumentPtr& doc, const StoryPtr& story, int a, int b) {
    return automation::make<Range>(doc->session(), doc, story, a, b);
}

// ---- shared members -----------------------------------------------------------------

namespace text {

// A collapsed span reads nothing, or exactly one character at its start with hidden text included.
// At the end of the story it reads nothing. A span that is not collapsed includes hidden text only
// while it is shown.
QString read(const TextSpan& t, bool collapsedReadsNext) {
    const TextDocument& c = t.content();
    const bool hidden = hiddenTextShown(t.document());
    if (t.collapsed()) {
        if (!collapsedReadsNext || t.start() >= t.story->length()) return QString();
        return c.textOf(*t.story, t.start(), t.start() + 1, true);
    }
    return c.textOf(*t.story, t.start(), t.end(), hidden);
}

// The span becomes [start, returned end), so it covers exactly the new text. If edit returns 7 for
// "abc" at 4, the span is [4, 7).
void write(TextSpan& t, const QString& s) {
    Document& d = t.document();
    d.checkEditable();
    const int a = t.start();
    const int end = d.content.edit(t.story, a, t.end(), s);
    t.set(a, end);
}

// The start stays put and the end becomes at least b plus the inserted length. A span [4, 9) given
// "ab" ends at 11 or later, so it covers the new text and its old text.
void insertBefore(TextSpan& t, const QString& s) {
    Document& d = t.document();
    d.checkEditable();
    const int a = t.start(), b = t.end();
    const int end = d.content.edit(t.story, a, a, s);
    t.set(a, std::max(end, b + int(s.size())));
}

// The insertion happens at the old end, and the span grows to the end that edit returns.
void insertAfter(TextSpan& t, const QString& s) {
    Document& d = t.document();
    d.checkEditable();
    const int a = t.start(), b = t.end();
    const int end = d.content.edit(t.story, b, b, s);
    t.set(a, end);
}

// A span with text deletes all of it, collapses at its start and reports 1. A collapsed span first
// moves a copy of its position by count units, bounded by length - 1, then deletes between the two
// positions. From 5 with count -2 characters: pos becomes 3, [3, 5) is deleted, the span sits at
// 3, and the result is 2.
int remove(TextSpan& t, int unit, int count) {
    Document& d = t.document();
    d.checkEditable();
    if (!t.collapsed()) {
        const int a = t.start();
        d.content.edit(t.story, a, t.end(), QString());
        t.set(a, a);
        return 1;
    }
    int pos = t.start();
    const int from = pos;
    const int moved = moves::movePosition(t, unit, pos, count, t.story->length() - 1);
    if (moved == 0) return 0;
    const int a = std::min(from, pos), b = std::max(from, pos);
    d.content.edit(t.story, a, b, QString());
    t.set(a, a);
    return std::abs(moved);
}

// The span's text is deleted first, so the break replaces any selected text. Afterwards the span
// is collapsed just after the break.
void insertBreak(TextSpan& t, int type) {
    Document& d = t.document();
    d.checkEditable();
    TextDocument& c = d.content;
    const int a = t.start();
    c.edit(t.story, a, t.end(), QString());
    int at = a;
    switch (type) {
    case 6: at = c.edit(t.story, a, a, QString(QChar(wd::kLineBreak))); break;
    case 8: at = c.edit(t.story, a, a, QString(QChar(wd::kColumnBreak))); break;
    case 2:
    case 3:
    case 4:
    case 5: {
        // Types 2 to 5 map in order onto starts[]; type 3 gives starts[1], a continuous section.
        if (t.story != c.main()) fail(kCommandFailed, QStringLiteral("No se puede insertar un salto de sección aquí."));
        // The break is a paragraph of its own, after the paragraph it ends.
        if (c.units(*t.story).paragraph(a).first != a) at = c.edit(t.story, a, a, QString(QChar(wd::kParagraphMark)));
        static const int starts[] = {wd::SectionNewPage, wd::SectionContinuous, wd::SectionEvenPage, wd::SectionOddPage};
        c.insertSectionBreak(at, starts[type - 2]);
        at += 1;
        break;
    }
    default: at = c.edit(t.story, a, a, QString(QChar(wd::kBreak))); break;
    }
    t.set(at, at);
}

// Any direction other than CollapseEnd collapses to the start.
void collapse(TextSpan& t, int direction) {
    if (direction == wd::CollapseEnd) t.set(t.end(), t.end());
    else t.set(t.start(), t.start());
}

namespace {
Variant itemOrAll(Variant collection, const Args& a) { return collectionOrItem(std::move(collection), a); }
}  // namespace

Variant characters(const TextSpan& t, const Args& a) { return itemOrAll(makeUnitCollection(t, wd::Character), a); }
Variant words(const TextSpan& t, const Args& a) { return itemOrAll(makeUnitCollection(t, wd::Word), a); }
Variant sentences(const TextSpan& t, const Args& a) { return itemOrAll(makeUnitCollection(t, wd::Sentence), a); }
Variant paragraphs(const TextSpan& t, const Args& a) { return itemOrAll(makeParagraphs(t), a); }
Variant sections(const TextSpan& t, const Args& a) { return itemOrAll(makeSections(t), a); }
Variant tables(const TextSpan& t, const Args& a) { return itemOrAll(makeTables(t), a); }
Variant bookmarks(const TextSpan& t, const Args& a) { return itemOrAll(makeBookmarks(t.doc, &t), a); }
Variant fields(const TextSpan& t, const Args& a) { return itemOrAll(makeFields(t), a); }
Variant borders(const TextSpan& t, const Args& a) { return itemOrAll(makeBorders(t.doc->session(), spanBorders(t)), a); }
Variant shading(const TextSpan& t) { return makeShading(t.doc->session(), spanBorders(t)); }
// Maps the public enum onto the TablePart kind that the collection factory takes.
Variant tableParts(const TextSpan& t, TableParts which, const Args& a) {
    const auto kind = which == TableParts::Rows ? TablePart::Kind::Rows : which == TableParts::Columns ? TablePart::Kind::Columns : TablePart::Kind::Cells;
    return itemOrAll(makeSpanTablePart(t, kind), a);
}
void sort(const TextSpan& t, const Args& a) { sortSpan(t, a); }
// document() is called only for its open check, before the font object is made. paragraphFormat
// does the same.
Variant font(const TextSpan& t) {
    t.document();
    return makeFont(t);
}
Variant paragraphFormat(const TextSpan& t) {
    t.document();
    return makeParagraphFormat(t);
}
// Outside the main story, sections 0 and 0 are passed. Otherwise the last covered character
// decides the last section: [10, 20) passes sectionAt(10) and sectionAt(19). The max keeps a
// collapsed span on its own section.
Variant pageSetup(const TextSpan& t) {
    const TextDocument& c = t.content();
    if (t.story != c.main()) return makePageSetup(t.doc, 0, 0);
    const int last = t.collapsed() ? t.start() : t.end() - 1;
    return makePageSetup(t.doc, c.sectionAt(t.start()), c.sectionAt(std::max(t.start(), last)));
}

// Returns nothing as soon as two paragraphs in the span have different style names. Otherwise it
// returns the style they all share.
Variant style(const TextSpan& t) {
    const TextDocument& c = t.content();
    const Units u = c.units(*t.story);
    QString name;
    bool first = true;
    for (const Bounds& p : u.within(wd::Paragraph, t.start(), t.end())) {
        const QString n = c.paragraphStyle(*t.story, p.first);
        if (first) name = n;
        else if (n != name) return Variant::nothing();
        first = false;
    }
    return makeStyle(t.doc, name);
}

// An unknown style name raises missingMember. A character style only lays its font over the span.
// A paragraph style also clears, character by character, each direct font field that the style
// itself sets, and re-interns the changed format.
void setStyle(TextSpan& t, const Variant& v) {
    Document& d = t.document();
    d.checkEditable();
    const QString name = styleNameOf(v);
    const StyleDef* st = d.content.style(name);
    if (!st) missingMember();
    if (st->type == wd::StyleTypeCharacter) {
        d.content.applyCharProps(*t.story, t.start(), t.end(), st->font);
    } else {
        ParaProps p;
        p.putText(st->name);
        d.content.applyParaProps(*t.story, t.start(), t.end(), p);
        // Direct character formatting of the fields the style sets goes.
        for (int i = t.start(); i < t.end(); ++i) {
            CharProps f = d.content.charFormats.at(t.story->charFormat(i));
            for (int k = 0; k < kFontFieldCount; ++k)
                if (st->font.has(k)) f.clear(k);
            t.story->setCharFormat(i, d.content.charFormats.intern(f));
        }
    }
}

// active and first are clamped to the last index, so an empty story reads index 0. For [5, 9),
// active is 8 unless activeEndIsStart is set. Types not handled here return -1.
Variant information(const TextSpan& t, int type, bool activeEndIsStart) {
    const TextDocument& c = t.content();
    const Story& s = *t.story;
    const bool isMain = t.story == c.main();
    auto layout = c.layoutOf(s);
    const int last = std::max(0, s.length() - 1);
    // The active end of a range that is not collapsed is its last character.
    const int active = std::min(t.collapsed() || activeEndIsStart ? t.start() : t.end() - 1, last);
    const int first = std::min(t.start(), last);
    switch (type) {
    case wd::ActiveEndAdjustedPageNumber:
    case wd::ActiveEndPageNumber: {
        // A text box's text is on the page of the place it is anchored at.
        const int anchor = textFrameAnchor(t.document(), s);
        if (anchor >= 0) return Variant(c.layout().pageOf(anchor));
        return Variant(isMain ? layout->pageOf(active) : 1);
    }
    // The main story numbers its sections from 1. Other stories use their index, or 1 when the
    // index is 0.
    case wd::ActiveEndSectionNumber: return Variant(isMain ? c.sectionAt(active) + 1 : s.index > 0 ? s.index : 1);
    case wd::NumberOfPagesInDocument: return Variant(c.layout().pageCount);
    case wd::FirstCharacterColumnNumber: {
        const LineBox& l = layout->lines[layout->lineAt(first)];
        // The column is counted from 1 within the line: first 12 on a line that starts at 10 gives
        // 3.
        return Variant(first - l.start + 1);
    }
    case wd::FirstCharacterLineNumber: return Variant(layout->lineOnPage(layout->lineAt(first)));
    case wd::WithInTable: return wordBool(isMain && c.tableAt(first) >= 0);
    // True only when the first position is the start of some row's end-of-row mark in the table
    // there.
    case wd::AtEndOfRowMarker: {
        if (!isMain || c.tableAt(first) < 0) return wordBool(false);
        for (const TableGrid::Row& row : c.grid(c.tables[c.tableAt(first)]).rows)
            if (row.mark.first == first) return wordBool(true);
        return wordBool(false);
    }
    default: return Variant(-1);
    }
}

}  // namespace text

// The static initializer builds the table once. Text is the default member. Omitted arguments fall
// back to a collapse to the start, an expand by Word, and moves of one Character.
const MemberTable<Range>& Range::members() {
    static const MemberTable<Range> table = [] {
        MemberTable<Range> t(QStringLiteral("Range"));
        addTextMembers(t, false);
        t.defaultMember(QStringLiteral("Text"));
        t.method(QStringLiteral("Collapse"), [](Range& r, const Args& a) {
            text::collapse(r.target, a.has(0, QStringLiteral("Direction")) ? vb::toLong(a.at(0, QStringLiteral("Direction"))) : wd::CollapseStart);
            return Variant();
        });
        t.method(QStringLiteral("Expand"), [](Range& r, const Args& a) {
            return Variant(moves::expand(r.target, a.has(0, QStringLiteral("Unit")) ? vb::toLong(a.at(0, QStringLiteral("Unit"))) : wd::Word));
        });
        t.method(QStringLiteral("Move"), [](Range& r, const Args& a) {
            const int unit = a.has(0, QStringLiteral("Unit")) ? vb::toLong(a.at(0, QStringLiteral("Unit"))) : wd::Character;
            const int count = a.has(1, QStringLiteral("Count")) ? vb::toLong(a.at(1, QStringLiteral("Count"))) : 1;
            return Variant(moves::move(r.target, unit, count));
        });
        t.method(QStringLiteral("MoveStart"), [](Range& r, const Args& a) {
            const int unit = a.has(0, QStringLiteral("Unit")) ? vb::toLong(a.at(0, QStringLiteral("Unit"))) : wd::Character;
            const int count = a.has(1, QStringLiteral("Count")) ? vb::toLong(a.at(1, QStringLiteral("Count"))) : 1;
            return Variant(moves::moveStart(r.target, unit, count));
        });
        t.method(QStringLiteral("MoveEnd"), [](Range& r, const Args& a) {
            const int unit = a.has(0, QStringLiteral("Unit")) ? vb::toLong(a.at(0, QStringLiteral("Unit"))) : wd::Character;
            const int count = a.has(1, QStringLiteral("Count")) ? vb::toLong(a.at(1, QStringLiteral("Count"))) : 1;
            return Variant(moves::moveEnd(r.target, unit, count));
        });
        t.method(QStringLiteral("Information"), [](Range& r, const Args& a) {
            return text::information(r.target, vb::toLong(a.at(0, QStringLiteral("Type"))), false);
        });
        t.method(QStringLiteral("Select"), [](Range& r, const Args&) {
            selectSpan(r.target);
            return Variant();
        });
        // Duplicate and FormattedText each make a new Range with its own tracked span over the
        // same bounds, so changing one does not move the other.
        t.prop(QStringLiteral("Duplicate"), [](Range& r, const Args&) {
            return makeRange(r.target.doc, r.target.story, r.target.start(), r.target.end());
        });
        t.prop(QStringLiteral("FormattedText"), [](Range& r, const Args&) {
            return makeRange(r.target.doc, r.target.story, r.target.start(), r.target.end());
        });
        // True only when both spans are in the same story and this span lies within the argument's
        // span. An argument that is not a Range raises a type mismatch.
        t.method(QStringLiteral("InRange"), [](Range& r, const Args& a) {
            const Range* other = automation::as<Range>(a.at(0, QStringLiteral("Range")));
            if (!other) vb::raise(vb::kTypeMismatch);
            return wordBool(other->target.story == r.target.story && r.target.start() >= other->target.start() &&
                            r.target.end() <= other->target.end());
        });
        t.prop(QStringLiteral("Parent"), [](Range& r, const Args&) { return r.target.document().self(); });
        t.prop(QStringLiteral("Find"), [](Range& r, const Args&) { return makeFind(r); });
        t.prop(QStringLiteral("ListFormat"), [](Range& r, const Args&) { return makeListFormat(r.target); });
        return t;
    }();
    return table;
}

// Accepts a Range or a Selection. The documents are compared through get(), so a weak hold whose
// document is gone yields nullptr and fails the same-document check.
TextSpan spanArgument(const Variant& where, const DocumentPtr& doc) {
    TextSpan span;
    if (const Range* r = automation::as<Range>(where)) span = r->target;
    else if (const Selection* s = automation::as<Selection>(where)) span = s->target;
    else vb::raise(vb::kTypeMismatch);
    if (span.doc.get() != doc.get()) fail(kCommandFailed, QStringLiteral("El intervalo no pertenece a este documento."));
    return span;
}

}  // namespace word

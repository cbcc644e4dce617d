/*
 * Holds the text model of a document: the main story, single stories by type, and each section's
 * header and footer stories. Fields, tables, bookmarks, XML elements, notes and revisions each
 * keep a tracked span into a story. Text changes through edit or editAll adjust those spans around
 * the change, call prune to drop objects whose spans were dropped, and bump revision_. Character
 * and paragraph formats are interned indices into charFormats and paraFormats; effective
 * properties layer direct formatting over a style chain, cached per revision_. revision() combines
 * revision_ with each story's own count and decides when the main-text layout is rebuilt.
 */
#include "platform/word/TextDocument.h"

#include "platform/word/Constants.h"
#include "platform/word/Layout.h"

#include <algorithm>

namespace word {

// The widest row sets the count, since rows may hold different numbers of cells. A table with no
// rows gives 0.
int TableGrid::columns() const {
    std::size_t n = 0;
    for (const Row& r : rows) n = std::max(n, r.cells.size());
    return int(n);
}

// The main story, one section and the built-in styles exist from construction.
TextDocument::TextDocument() : main_(std::make_shared<Story>(wd::MainTextStory)) {
    sections.emplace_back();
    styles = builtInStyles();
}

TextDocument::~TextDocument() = default;

// ---- stories -------------------------------------------------------------------

StoryPtr TextDocument::storyOfType(int type) {
    // The main story is held apart. Any other type is made on first request and kept in single_,
    // so later calls share the same story.
    if (type == wd::MainTextStory) return main_;
    auto& s = single_[type];
    if (!s) s = std::make_shared<Story>(type);
    return s;
}

StoryPtr TextDocument::headerFooter(int section, bool footer, int kind) {
    // Out-of-range sections and kinds are clamped, not rejected. Kinds 1, 2 and 3 pick primary,
    // first-page and even pages, and footers take slots 3 to 5 of the six; a first-page footer
    // (kind 2) uses slot 3 + 2 - 1 = 4. The story is created lazily with the 1-based section
    // number.
    section = std::clamp(section, 0, int(sections.size()) - 1);
    kind = std::clamp(kind, 1, 3);
    StoryPtr& s = sections[section].headerFooter[(footer ? 3 : 0) + kind - 1];
    if (!s) {
        static const int headerTypes[3] = {wd::PrimaryHeaderStory, wd::FirstPageHeaderStory, wd::EvenPagesHeaderStory};
        static const int footerTypes[3] = {wd::PrimaryFooterStory, wd::FirstPageFooterStory, wd::EvenPagesFooterStory};
        s = std::make_shared<Story>(footer ? footerTypes[kind - 1] : headerTypes[kind - 1], section + 1);
    }
    return s;
}

std::vector<StoryPtr> TextDocument::stories() const {
    // Main text comes first, then the single stories in single_'s key order, then each section's
    // existing header and footer stories in slot order.
    std::vector<StoryPtr> out{main_};
    for (const auto& [type, s] : single_) out.push_back(s);
    for (const SectionData& sec : sections)
        for (const StoryPtr& s : sec.headerFooter)
            if (s) out.push_back(s);
    return out;
}

bool TextDocument::isSectionBreak(const Story& s, int pos) const {
    // Only main text holds section breaks. A break counts when its span is not dropped and starts
    // at pos.
    if (&s != main_.get()) return false;
    for (const SectionData& sec : sections)
        if (sec.breakSpan && !sec.breakSpan->dropped && sec.breakSpan->start == pos) return true;
    return false;
}

Units TextDocument::units(const Story& s) const {
    // With fewer than two sections no break can stand in the text, so plain Units are used without
    // the break test.
    if (&s != main_.get() || sections.size() < 2) return Units(s.text());
    return Units(s.text(), [this, &s](int pos) { return isSectionBreak(s, pos); });
}

// ---- text ------------------------------------------------------------------------

QString TextDocument::textOf(const Story& s, int a, int b, bool includeHidden) const {
    // Positions are clamped to the story, and b is never below a.
    a = std::clamp(a, 0, s.length());
    b = std::clamp(b, a, s.length());
    QString out;
    out.reserve(b - a + 8);
    const QString& t = s.text();
    // ~0u matches no format index, so the first character looks up its hidden state. After that
    // the state is worked out again only when the format index changes between characters.
    std::uint32_t lastFmt = ~0u;
    bool hidden = false;
    for (int i = a; i < b; ++i) {
        if (!includeHidden) {
            // Hidden text: direct formatting or the paragraph style's font.
            const std::uint32_t f = s.charFormat(i);
            if (f != lastFmt) {
                lastFmt = f;
                const CharProps& direct = charFormats.at(f);
                // A hidden setting in the direct format wins; without one, the paragraph style's
                // font decides.
                hidden = direct.has(FontHidden) ? direct.number(FontHidden) != 0 : styleFont(paragraphStyle(s, i)).number(FontHidden) != 0;
            }
            // Paragraph and cell marks are kept even when hidden, so the paragraph structure
            // survives in the output.
            if (hidden && t.at(i).unicode() != wd::kParagraphMark && t.at(i).unicode() != wd::kCellMark) continue;
        }
        // A cell mark is written as a paragraph mark followed by the cell mark itself, so the
        // result can be longer than b - a.
        if (t.at(i).unicode() == wd::kCellMark) out += QChar(wd::kParagraphMark);
        out += t.at(i);
    }
    return out;
}

// Replaces a..b with text and returns the position just after the new text. With ahead set and an
// empty range, the text goes before the spans that start there. Order matters: spans are widened
// and sorted into groups before the text changes, moved afterwards, and prune runs last.
int TextDocument::edit(const StoryPtr& sp, int a, int b, QString text, const CharProps* font, bool ahead) {
    Story& s = *sp;
    const int n = s.length();
    // The final paragraph mark stays: nothing is removed or inserted after it.
    a = std::clamp(a, 0, n - 1);
    b = std::clamp(b, a, n - 1);
    // Cell marks are stripped from the new text, so an edit never adds table structure.
    text.remove(QChar(wd::kCellMark));

    // Fields stay whole: a change that cuts across one takes all of it, and
    // an empty one inside a deletion goes with it.
    for (bool widened = true; widened;) {
        // The loop repeats until nothing widens, since widening over one field can make the range
        // cut across another. For example, a change 5..8 over a field 6..12 becomes 5..12, and a
        // field 10..15 cut by that widens it again to 5..15.
        widened = false;
        for (FieldData& f : fields) {
            if (f.story != sp || f.span->dropped) continue;
            const int fs = f.span->start, fe = f.span->end;
            if (fs == fe) {
                // An empty field is dropped when a non-empty deletion reaches its position, either
                // end included.
                if (a < b && a <= fs && fs <= b) f.span->dropped = true;
                continue;
            }
            // A change is widened only when it straddles a field boundary. A change wholly inside
            // the field edits its result, and a change covering the whole field takes it as it is.
            const bool touches = a < fe && b > fs, inside = a >= fs && b <= fe;
            if (touches && !inside && (a > fs || b < fe)) {
                a = std::min(a, fs);
                b = std::max(b, fe);
                widened = true;
            }
        }
    }
    // Text typed at a field's start goes before it; its whole result written
    // over with new text keeps the field. (Text put ahead goes before
    // everything that starts where it is put.)
    const bool insertedAhead = ahead && a == b;
    std::vector<FieldData*> typedBefore, rewritten;
    for (FieldData& f : fields) {
        if (f.story != sp || f.span->dropped || f.span->end == f.span->start) continue;
        // Only a non-empty insertion exactly at a field's start is recorded here; that field's
        // start is pushed past the new text afterwards.
        if (a == b && !insertedAhead && f.span->start == a && !text.isEmpty()) typedBefore.push_back(&f);
        // A non-empty replacement exactly over a field's result has its span revived after the
        // replacement, so the field keeps the new text as its result.
        if (a < b && f.span->start == a && f.span->end == b && !text.isEmpty()) rewritten.push_back(&f);
    }

    // An XML element goes with an edit that takes it whole with text around
    // it (its tags go too); emptying the text between its tags keeps it.
    // Text typed where an element starts goes before it; typed into an
    // empty element, between its tags.
    std::vector<XmlNodeData*> beforeElement, intoElement;
    for (XmlNodeData& x : xmlNodes) {
        if (x.story != sp || x.span->dropped) continue;
        // An element lying within a deletion is dropped only when the deletion also takes text
        // outside it. Deleting exactly its contents keeps it.
        if (a < b && x.span->start >= a && x.span->end <= b && (a < x.span->start || x.span->end < b)) x.span->dropped = true;
        // Text inserted at an empty element's position fills the element. At a non-empty element's
        // start, the text goes before the element.
        if (a == b && !insertedAhead && x.span->start == a && !text.isEmpty()) (x.span->end == a ? intoElement : beforeElement).push_back(&x);
    }

    // Revisions are tracked only in the main story, and the deletion is recorded before the text
    // goes.
    const bool tracked = trackRevisions && sp == main_;
    if (tracked) recordDeletion(sp, a, b);

    // Segments to replace: the range, less the table marks that stay.
    std::vector<Bounds> keptMarks;
    // A table cut only partly keeps its cell marks and the paragraph mark just before it. A table
    // inside the range is taken whole.
    if (&s == main_.get() && !tables.empty()) {
        for (const TableData& t : tables) {
            if (t.span->dropped) continue;
            const bool whole = t.span->start >= a && t.span->end <= b;
            if (whole || t.span->end <= a || t.span->start >= b) continue;
            for (int i = std::max(a, t.span->start); i < std::min(b, t.span->end); ++i)
                if (s.at(i).unicode() == wd::kCellMark) keptMarks.emplace_back(i, i + 1);
            // Nor does the paragraph before it join the table.
            const int before = t.span->start - 1;
            if (before >= a && before < b && s.at(before).unicode() == wd::kParagraphMark) keptMarks.emplace_back(before, before + 1);
        }
        std::sort(keptMarks.begin(), keptMarks.end());
    }
    // The segments are the range minus the kept marks. For example, 10..20 with marks at 13 and 17
    // gives segments 10..13, 14..17 and 18..20.
    std::vector<Bounds> segments;
    int from = a;
    for (const Bounds& m : keptMarks) {
        segments.emplace_back(from, m.first);
        from = m.second;
    }
    segments.emplace_back(from, b);

    const Units u = units(s);
    // Formats for the new characters.
    std::uint32_t cfmt = 0;
    // With no font given, new text takes the format of the character before it in the same
    // paragraph. At a paragraph's start it takes the format of the character at that position.
    if (font) {
        cfmt = charFormats.intern(*font);
    } else {
        const int p = segments.front().first;
        const Bounds para = u.paragraph(p);
        cfmt = p > para.first ? s.charFormat(p - 1) : s.charFormat(p);
    }
    // The paragraph format comes from the mark of the paragraph holding the first segment.
    const std::uint32_t pfmt = s.paraFormat(paragraphMark(s, segments.front().first));

    // Later segments first, so earlier positions stay valid; the new text
    // goes into the first one.
    int endOfNew = segments.front().first + int(text.size());
    for (int i = int(segments.size()) - 1; i >= 0; --i) {
        const Bounds seg = segments[i];
        const QString put = i == 0 ? text : QString();
        if (seg.first == seg.second && put.isEmpty()) continue;
        // insertAhead is used only for an empty range, which always yields exactly one segment
        // holding the text.
        if (insertedAhead) s.insertAhead(seg.first, put, cfmt, pfmt);
        else s.replace(seg.first, seg.second, put, cfmt, pfmt);
    }
    // These moves come after the text is in, so each recorded field and element starts after the
    // new text again.
    for (FieldData* f : typedBefore) f->span->start += int(text.size());
    for (FieldData* f : rewritten) f->span->dropped = false;
    for (XmlNodeData* x : beforeElement) x->span->start += int(text.size());
    // An empty element that took the text now spans exactly that text.
    for (XmlNodeData* x : intoElement) *x->span = Span{a, a + int(text.size()), false, false};
    if (tracked && !text.isEmpty()) recordInsertion(sp, segments.front().first, int(text.size()));
    // prune runs after the spans have settled, so objects left dropped are removed before
    // revision_ is bumped.
    prune();
    ++revision_;
    if (s.type == wd::TextFrameStory && textFrameEdited) textFrameEdited(s);
    return endOfNew;
}

bool TextDocument::isPlainEdit(const StoryPtr& sp, int a, int b) const {
    // A plain edit is one that editAll may apply without edit's span handling. It is refused while
    // revisions are tracked in the main story, and when any live field or XML element touches
    // a..b, with touching ends included.
    if (trackRevisions && sp == main_) return false;
    auto near = [&](const Span& span) { return !span.dropped && span.start <= b && span.end >= a; };
    for (const FieldData& f : fields)
        if (f.story == sp && near(*f.span)) return false;
    for (const XmlNodeData& x : xmlNodes)
        if (x.story == sp && near(*x.span)) return false;
    // Only the main text holds tables and notes, so other stories need no further checks.
    if (sp != main_) return true;
    // A table's marks, and the paragraph mark before it, are kept by an edit.
    for (const TableData& t : tables)
        if (!t.span->dropped && t.span->start - 1 <= b && t.span->end >= a) return false;
    for (const NoteData& n : notes)
        if (near(*n.reference)) return false;
    return true;
}

// Applies several plain edits through one replaceMany and returns the total change in length.
// Positions are taken in the text as it stands before any of the edits.
int TextDocument::editAll(const StoryPtr& sp, const std::vector<PlainEdit>& edits) {
    Story& s = *sp;
    const int n = s.length();
    const Units u = units(s);
    std::vector<Story::Change> changes;
    changes.reserve(edits.size());
    int shift = 0;
    int mark = -1;  // the end mark of the paragraph the last edit begins in
    for (const PlainEdit& e : edits) {
        // As edit: the final paragraph mark stays, and no cell mark is put.
        const int a = std::clamp(e.a, 0, n - 1);
        const int b = std::clamp(e.b, a, n - 1);
        QString text = e.text;
        text.remove(QChar(wd::kCellMark));
        // The edits go forward, so the search for the next paragraph mark
        // goes on from the last one found.
        if (mark < a) {
            // The search starts at a and walks to the first paragraph end, stopping at the final
            // mark n - 1. A later edit in the same paragraph reuses the mark found.
            mark = a;
            while (mark < n - 1 && !u.endsParagraph(mark)) ++mark;
        }
        // For example, replacing 3 characters with 5 adds 2 to shift.
        shift += int(text.size()) - (b - a);
        changes.push_back({a, b, std::move(text), e.charFormat, s.paraFormat(mark)});
    }
    s.replaceMany(changes);
    prune();
    ++revision_;
    if (s.type == wd::TextFrameStory && textFrameEdited) textFrameEdited(s);
    return shift;
}

void TextDocument::prune() {
    // Sections whose break went: the text joins the next section.
    for (std::size_t i = 0; i + 1 < sections.size();) {
        // The loop stops one short, so the last section is never removed here. Erasing an entry
        // leaves i on the section that follows it.
        if (sections[i].breakSpan && sections[i].breakSpan->dropped) sections.erase(sections.begin() + i);
        else ++i;
    }
    bookmarks.erase(std::remove_if(bookmarks.begin(), bookmarks.end(), [](const BookmarkData& b) { return b.span->dropped; }),
                    bookmarks.end());
    fields.erase(std::remove_if(fields.begin(), fields.end(), [](const FieldData& f) { return f.span->dropped; }), fields.end());
    // A table is also removed when its span has become empty.
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [](const TableData& t) { return t.span->dropped || t.span->end <= t.span->start; }),
                 tables.end());
    comments.erase(std::remove_if(comments.begin(), comments.end(), [](const CommentData& c) { return c.scope->dropped; }), comments.end());
    xmlNodes.erase(std::remove_if(xmlNodes.begin(), xmlNodes.end(), [](const XmlNodeData& x) { return x.span->dropped; }), xmlNodes.end());
    inlineShapes.erase(std::remove_if(inlineShapes.begin(), inlineShapes.end(), [](const InlineShapeData& s) { return s.span->dropped; }),
                       inlineShapes.end());
    // A note goes with its reference mark; text typed before the mark stays out of it.
    notes.erase(std::remove_if(notes.begin(), notes.end(),
                               [this](const NoteData& n) {
                                   const Span& r = *n.reference;
                                   // A note stays only while its reference span is live, non-empty
                                   // and still ends in a note reference character.
                                   return r.dropped || r.end <= r.start || main_->at(r.end - 1).unicode() != wd::kNoteReference;
                               }),
                notes.end());
    // The reference is narrowed back to its last character, leaving out any text that grew in
    // front of it.
    for (NoteData& n : notes) n.reference->start = n.reference->end - 1;
    // An insertion whose text has all gone leaves nothing to show.
    revisions.erase(std::remove_if(revisions.begin(), revisions.end(),
                                   [](const RevisionData& r) { return r.type == 1 && r.span->end <= r.span->start; }),
                    revisions.end());
}

// ---- formatting ---------------------------------------------------------------------

int TextDocument::paragraphMark(const Story& s, int pos) const {
    // The mark is the last character of the paragraph that holds pos.
    return units(s).paragraph(pos).second - 1;
}

QString TextDocument::paragraphStyle(const Story& s, int pos) const {
    // A negative mark is raised to 0. When the mark's direct format names no style, the paragraph
    // is in Normal.
    const ParaProps& p = paraFormats.at(s.paraFormat(std::max(0, paragraphMark(s, pos))));
    return p.has(ParaStyle) ? p.text : QStringLiteral("Normal");
}

CharProps TextDocument::fontAt(const Story& s, int pos) const {
    pos = std::clamp(pos, 0, s.length() - 1);
    // The paragraph style's font is the base, and the character's direct format is laid over it;
    // pos is clamped to a real character.
    CharProps f = styleFont(paragraphStyle(s, pos));
    f.overlay(charFormats.at(s.charFormat(pos)));
    return f;
}

ParaProps TextDocument::paragraphAt(const Story& s, int pos) const {
    const int mark = std::max(0, paragraphMark(s, pos));
    const ParaProps& direct = paraFormats.at(s.paraFormat(mark));
    // The style's properties come first, with the direct format on top, and the style name is set
    // to Normal when the direct format names none.
    ParaProps p = styleParagraph(direct.has(ParaStyle) ? direct.text : QStringLiteral("Normal"));
    p.overlay(direct);
    if (!direct.has(ParaStyle)) p.putText(QStringLiteral("Normal"));
    return p;
}

void TextDocument::setFont(Story& s, int a, int b, int field, double value, const QString& text) {
    CharProps change;
    // FontName is the one field carried as text; every other field goes in as a number.
    if (field == FontName) change.putText(text);
    else change.put(field, value);
    applyCharProps(s, a, b, change);
}

void TextDocument::applyCharProps(Story& s, int a, int b, const CharProps& props) {
    a = std::clamp(a, 0, s.length());
    b = std::clamp(b, a, s.length());
    // Each old format index is combined with props once and remembered in mapped. For example, 100
    // characters in two formats cost only two interns.
    std::map<std::uint32_t, std::uint32_t> mapped;
    for (int i = a; i < b; ++i) {
        const std::uint32_t old = s.charFormat(i);
        auto it = mapped.find(old);
        if (it == mapped.end()) {
            CharProps p = charFormats.at(old);
            p.overlay(props);
            it = mapped.emplace(old, charFormats.intern(p)).first;
        }
        s.setCharFormat(i, it->second);
    }
    // Formatting changes bump revision_ too, which also clears the style caches.
    s.touch();
    ++revision_;
}

void TextDocument::setParagraph(Story& s, int a, int b, int field, double value, const QString& text) {
    ParaProps change;
    if (field == ParaStyle) change.putText(text);
    else change.put(field, value);
    applyParaProps(s, a, b, change);
}

void TextDocument::applyParaProps(Story& s, int a, int b, const ParaProps& props) {
    // Works on each whole paragraph that a..b touches and writes the new index to every character
    // in it, so a paragraph's format stays the same across all its characters.
    const Units u = units(s);
    const StyleDef* newStyle = props.has(ParaStyle) ? style(props.text) : nullptr;
    for (const Bounds& p : u.within(wd::Paragraph, a, b)) {
        const int mark = p.second - 1;
        ParaProps cur = paraFormats.at(s.paraFormat(mark));
        if (newStyle) {
            // A style applied takes over the fields it sets.
            for (int f = 1; f < kParaFieldCount; ++f)
                if (newStyle->para.has(f)) cur.clear(f);
        }
        cur.overlay(props);
        const std::uint32_t idx = paraFormats.intern(cur);
        for (int i = p.first; i < p.second; ++i) s.setParaFormat(i, idx);
    }
    s.touch();
    ++revision_;
}

// ---- styles -------------------------------------------------------------------------------

const StyleDef* TextDocument::style(const QString& name) const {
    // Names match without regard to letter case; the first match wins, and nullptr is returned
    // when none does.
    for (const StyleDef& st : styles)
        if (st.name.compare(name, Qt::CaseInsensitive) == 0) return &st;
    return nullptr;
}

StyleDef* TextDocument::style(const QString& name) {
    for (StyleDef& st : styles)
        if (st.name.compare(name, Qt::CaseInsensitive) == 0) return &st;
    return nullptr;
}

void TextDocument::checkStyleCache() const {
    // The caches hold for one value of revision_ only; any bump clears both.
    if (styleCacheRevision_ == revision_) return;
    styleFontCache_.clear();
    styleParaCache_.clear();
    styleCacheRevision_ = revision_;
}

CharProps TextDocument::styleFont(const QString& name) const {
    checkStyleCache();
    auto it = styleFontCache_.find(name);
    if (it != styleFontCache_.end()) return it->second;
    std::vector<const StyleDef*> chain;
    // The chain follows baseStyle up from the named style and is capped at 12, so a loop of base
    // styles still ends. It is applied from the root down, so nearer styles override. An unknown
    // name gives just the defaults.
    for (const StyleDef* st = style(name); st && chain.size() < 12; st = st->baseStyle.isEmpty() ? nullptr : style(st->baseStyle))
        chain.push_back(st);
    CharProps f = defaultCharProps();
    for (auto rit = chain.rbegin(); rit != chain.rend(); ++rit) f.overlay((*rit)->font);
    styleFontCache_.emplace(name, f);
    return f;
}

ParaProps TextDocument::styleParagraph(const QString& name) const {
    checkStyleCache();
    auto it = styleParaCache_.find(name);
    if (it != styleParaCache_.end()) return it->second;
    std::vector<const StyleDef*> chain;
    for (const StyleDef* st = style(name); st && chain.size() < 12; st = st->baseStyle.isEmpty() ? nullptr : style(st->baseStyle))
        chain.push_back(st);
    ParaProps p = defaultParaProps();
    for (auto rit = chain.rbegin(); rit != chain.rend(); ++rit) {
        ParaProps own = (*rit)->para;
        // ParaStyle is cleared from each style's own properties. The result names the requested
        // style itself, or Normal when the name is unknown.
        own.clear(ParaStyle);
        p.overlay(own);
    }
    p.putText(chain.empty() ? QStringLiteral("Normal") : chain.front()->name);
    styleParaCache_.emplace(name, p);
    return p;
}

std::vector<StyleDef> TextDocument::builtInStyles() {
    std::vector<StyleDef> out;
    // References from para and other point into out and hold only until the next push_back. Each
    // style is filled in before the next one is added.
    auto para = [&](const QString& name, const QString& base, const QString& next) -> StyleDef& {
        StyleDef s;
        s.name = name;
        s.baseStyle = base;
        s.nextStyle = next;
        out.push_back(s);
        return out.back();
    };
    const QString normal = QStringLiteral("Normal");
    StyleDef& n = para(normal, {}, {});
    n.quickStyle = true;
    // Each heading is based on Normal, is followed by Normal and carries its outline level. On/off
    // fields such as bold use -1 for on.
    auto heading = [&](const QString& name, double size, int color, double before, int level) {
        StyleDef& h = para(name, normal, normal);
        h.font.putText(QStringLiteral("Cambria"));
        h.font.put(FontSize, size);
        h.font.put(FontBold, -1);
        h.font.put(FontColor, color);
        h.para.put(ParaSpaceBefore, before);
        h.para.put(ParaSpaceAfter, 0);
        h.para.put(ParaKeepWithNext, -1);
        h.para.put(ParaKeepTogether, -1);
        h.para.put(ParaOutlineLevel, level);
        h.quickStyle = true;
        h.linked = true;
    };
    heading(QStringLiteral("Título 1"), 14, rgb(54, 95, 145), 24, 1);
    heading(QStringLiteral("Título 2"), 13, rgb(79, 129, 189), 10, 2);
    heading(QStringLiteral("Título 3"), 11, rgb(79, 129, 189), 10, 3);
    {
        StyleDef& t = para(QStringLiteral("Título"), normal, normal);
        t.font.putText(QStringLiteral("Cambria"));
        t.font.put(FontSize, 26);
        t.font.put(FontColor, rgb(23, 54, 93));
        t.font.put(FontSpacing, 5);
        t.font.put(FontKerning, 14);
        t.para.put(ParaSpaceAfter, 15);
        t.para.put(ParaLineSpacingRule, wd::LineSpaceSingle);
        t.para.put(ParaLineSpacing, 12);
        t.quickStyle = true;
        t.linked = true;
    }
    {
        StyleDef& t = para(QStringLiteral("Subtítulo"), normal, normal);
        t.font.putText(QStringLiteral("Cambria"));
        t.font.put(FontSize, 12);
        t.font.put(FontItalic, -1);
        t.font.put(FontColor, rgb(79, 129, 189));
        t.font.put(FontSpacing, 0.75);
        t.quickStyle = true;
        t.linked = true;
    }
    {
        StyleDef& t = para(QStringLiteral("Sin espaciado"), {}, {});
        t.para.put(ParaSpaceAfter, 0);
        t.para.put(ParaLineSpacingRule, wd::LineSpaceSingle);
        t.para.put(ParaLineSpacing, 12);
        t.quickStyle = true;
    }
    {
        StyleDef& t = para(QStringLiteral("Párrafo de lista"), normal, {});
        t.para.put(ParaLeftIndent, 36);
        t.quickStyle = true;
    }
    {
        StyleDef& t = para(QStringLiteral("Normal (Web)"), normal, {});
        t.font.putText(QStringLiteral("Times New Roman"));
        t.font.put(FontSize, 12);
        t.para.put(ParaSpaceBefore, 14);
        t.para.put(ParaSpaceBeforeAuto, -1);
        t.para.put(ParaSpaceAfter, 14);
        t.para.put(ParaSpaceAfterAuto, -1);
        t.para.put(ParaLineSpacingRule, wd::LineSpaceSingle);
        t.para.put(ParaLineSpacing, 12);
    }
    // Character, table and list styles here carry only a name and a type, except that the
    // hyperlink style also gets a base style and font settings.
    auto other = [&](const QString& name, int type) -> StyleDef& {
        StyleDef s;
        s.name = name;
        s.type = type;
        out.push_back(s);
        return out.back();
    };
    other(QStringLiteral("Fuente de párrafo predeter."), wd::StyleTypeCharacter);
    {
        StyleDef& h = other(QStringLiteral("Hipervínculo"), wd::StyleTypeCharacter);
        h.baseStyle = QStringLiteral("Fuente de párrafo predeter.");
        h.font.put(FontColor, rgb(0, 0, 255));
        h.font.put(FontUnderline, 1);
    }
    other(QStringLiteral("Tabla normal"), wd::StyleTypeTable);
    other(QStringLiteral("Sin lista"), wd::StyleTypeList);
    return out;
}

// ---- sections --------------------------------------------------------------------------------

int TextDocument::sectionAt(int pos) const {
    // Section i holds every position up to and including its break's start. A position after all
    // breaks falls in the last section.
    for (std::size_t i = 0; i + 1 < sections.size(); ++i)
        if (sections[i].breakSpan && pos <= sections[i].breakSpan->start) return int(i);
    return int(sections.size()) - 1;
}

// A section starts after the previous section's break and ends after its own break, or at the
// story's end. For example, with one break at 40, section 0 is 0..41 and section 1 starts at 41.
Bounds TextDocument::sectionBounds(int i) const {
    i = std::clamp(i, 0, int(sections.size()) - 1);
    const int start = i == 0 ? 0 : sections[i - 1].breakSpan->end;
    const int end = sections[i].breakSpan ? sections[i].breakSpan->end : main_->length();
    return {start, end};
}

void TextDocument::insertSectionBreak(int pos, int startType, bool ahead) {
    const Units u = units(*main_);
    // The break goes at the start of pos's paragraph and takes that paragraph's format.
    const int at = u.paragraph(pos).first;
    const int i = sectionAt(at);
    // The break ends a new section made of the text before it, with the
    // current section's setup; the section after it starts as asked.
    const std::uint32_t pfmt = main_->paraFormat(paragraphMark(*main_, at));
    const QString mark{QChar(wd::kBreak)};
    const std::uint32_t cfmt = at > 0 ? main_->charFormat(at - 1) : main_->charFormat(at);
    if (ahead) {
        main_->insertAhead(at, mark, cfmt, pfmt);
    } else {
        // What starts at the paragraph (a table, a field) would take the
        // break in: it stays after it.
        std::vector<SpanPtr> after;
        for (const TableData& t : tables)
            if (t.span->start == at) after.push_back(t.span);
        for (const FieldData& f : fields)
            if (f.story == main_ && f.span->start == at && f.span->end > at) after.push_back(f.span);
        main_->replace(at, at, mark, cfmt, pfmt);
        // Spans that started at the paragraph are moved to just after the break.
        for (const SpanPtr& span : after) span->start = at + 1;
    }
    // The new section before the break copies the current one's setup. Its header and footer
    // stories are new copies holding the same text, renumbered below.
    SectionData before = sections[i];
    before.breakSpan = main_->track(at, at + 1, true);
    before.headerFooter = {};
    for (int k = 0; k < 6; ++k)
        if (sections[i].headerFooter[k]) {
            auto copy = std::make_shared<Story>(sections[i].headerFooter[k]->type, i + 1);
            copy->assign(sections[i].headerFooter[k]->text(), {}, {});
            before.headerFooter[k] = copy;
        }
    // The current section, now after the break, gets the start type that was asked for.
    sections[i].page.put(PageSectionStart, startType);
    sections.insert(sections.begin() + i, before);
    // Inserting shifts every later section, so all header and footer stories get their 1-based
    // numbers again.
    for (std::size_t k = 0; k < sections.size(); ++k)
        for (StoryPtr& s : sections[k].headerFooter)
            if (s) s->index = int(k) + 1;
    ++revision_;
}

TextDocument::Isolated TextDocument::isolateSections(int a, int b, int startType) {
    const int n = main_->length();
    a = std::clamp(a, 0, n);
    b = std::clamp(b, a, n);
    // An empty range, or one left empty after the adjustments below, is returned unchanged and no
    // break is made. The result is the original range and the isolated text, both shifted by what
    // was put before them.
    if (a == b) return {{a, b}, {a, b}};
    // A break never stands in a table: the text takes a table it reaches into.
    int from = a, to = b;
    if (const int t = tableAt(from); t >= 0) from = tables[std::size_t(t)].span->start;
    if (const int t = tableAt(to - 1); t >= 0) to = std::max(to, tables[std::size_t(t)].span->end);
    // Text that begins on a section break begins after it.
    if (isSectionBreak(*main_, from)) ++from;
    if (from >= to) return {{a, b}, {a, b}};
    const Units u = units(*main_);

    // Where the text ends: after its last paragraph when it reaches that
    // paragraph's mark or stops just before it, else inside the paragraph.
    const Bounds lastParagraph = u.paragraph(to - 1);
    // Take a paragraph 30..50 whose mark is at 49. With to = 45 it is split at 45; with to = 49 or
    // 50 the text ends after the paragraph, at 50.
    const bool splitEnd = to < lastParagraph.second - 1;
    int endAt = splitEnd ? to : lastParagraph.second;
    const int endSection = sectionAt(to - 1);
    const int sectionTextEnd = sections[std::size_t(endSection)].breakSpan ? sections[std::size_t(endSection)].breakSpan->start : n;
    // No end break is needed when the text already reaches its section's break.
    const bool endBreak = endAt < sectionTextEnd;

    // Where it begins: at a paragraph's start, or inside a paragraph.
    const bool splitStart = u.paragraph(from).first != from;
    int startAt = from;
    // A start break is needed only when the text starts after its section's start.
    const bool startBreak = startAt > sectionBounds(sectionAt(from)).first;

    // The break after first, so that the positions before it stay. Each
    // break (and the paragraph mark that splits a paragraph for it) goes
    // ahead of what starts where it is put: a bookmark, a range or a table
    // that began at the text's first paragraph, or at the paragraph after
    // it, still begins there, and the break is part of neither.
    if (endBreak) {
        if (splitEnd) endAt = edit(main_, endAt, endAt, QString(QChar(wd::kParagraphMark)), nullptr, true);
        insertSectionBreak(endAt, startType, true);
    }
    int shift = 0;  // characters put before the text
    if (startBreak) {
        if (splitStart) {
            // edit returns the position after the new mark, which is where the section break goes.
            // Each character put before the text adds one to shift.
            startAt = edit(main_, startAt, startAt, QString(QChar(wd::kParagraphMark)), nullptr, true);
            ++shift;
        }
        insertSectionBreak(startAt, startType, true);
        ++shift;
    }
    return {{a + shift, b + shift}, {from + shift, to + shift}};
}

// ---- tables ------------------------------------------------------------------------------------

TableGrid TextDocument::grid(const TableData& t) const {
    // Each row is read as one cell mark per cell plus one more for the row end, so a row of 3
    // cells walks 4 marks. When the text runs out before a mark, the rows found so far are
    // returned.
    TableGrid g;
    const QString& text = main_->text();
    int pos = t.span->start;
    const int end = std::min(t.span->end, main_->length());
    for (int cells : t.cellsPerRow) {
        TableGrid::Row row;
        for (int c = 0; c <= cells && pos < end; ++c) {
            int m = pos;
            while (m < end && text.at(m).unicode() != wd::kCellMark) ++m;
            if (m >= end) return g;
            if (c < cells) row.cells.emplace_back(pos, m + 1);
            else row.mark = {m, m + 1};
            pos = m + 1;
        }
        g.rows.push_back(row);
    }
    return g;
}

int TextDocument::tableAt(int pos) const {
    // Returns the first table whose span holds pos, with the end excluded, or -1.
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (pos >= tables[i].span->start && pos < tables[i].span->end) return int(i);
    return -1;
}

int TextDocument::insertTable(int pos, int rows, int columns) {
    // Counts below 1 become 1. Each row is columns + 1 cell marks, the last ending the row, as
    // grid reads them. For example, 2 rows of 3 columns insert 8 marks at the start of pos's
    // paragraph.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    const int at = units(*main_).paragraph(pos).first;
    const QString row = QString(columns + 1, QChar(wd::kCellMark));
    QString all;
    for (int r = 0; r < rows; ++r) all += row;
    const std::uint32_t pfmt = main_->paraFormat(paragraphMark(*main_, at));
    main_->replace(at, at, all, main_->charFormat(at), pfmt);
    TableData t;
    t.span = main_->track(at, at + int(all.size()), true);
    t.cellsPerRow.assign(rows, columns);
    // Tables are kept in document order.
    auto it = std::find_if(tables.begin(), tables.end(), [&](const TableData& o) { return o.span->start > at; });
    // The returned index is the table's position in document order.
    const int index = int(it - tables.begin());
    tables.insert(it, t);
    ++revision_;
    return index;
}

// ---- bookmarks -----------------------------------------------------------------------------------

BookmarkData* TextDocument::bookmark(const QString& name) {
    // Dropped bookmarks are skipped, and names match without regard to letter case.
    for (BookmarkData& b : bookmarks)
        if (!b.span->dropped && b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

void TextDocument::addBookmark(const QString& name, const StoryPtr& s, int start, int end) {
    // A name given again moves the bookmark.
    removeBookmark(name);
    bookmarks.push_back({name, s, s->track(start, end, true)});
    ++revision_;
}

bool TextDocument::removeBookmark(const QString& name) {
    // Dropped bookmarks match here too. Only the first bookmark of that name is removed, and the
    // result tells whether one was.
    auto it = std::find_if(bookmarks.begin(), bookmarks.end(),
                           [&](const BookmarkData& b) { return b.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == bookmarks.end()) return false;
    bookmarks.erase(it);
    ++revision_;
    return true;
}

// ---- fields --------------------------------------------------------------------------------------

std::vector<FieldData*> TextDocument::fieldsIn(const Story& s, int a, int b) {
    std::vector<FieldData*> out;
    for (FieldData& f : fields) {
        if (f.story.get() != &s || f.span->dropped) continue;
        const int fs = f.span->start, fe = f.span->end;
        // An empty range takes a field that holds the position (start included, end excluded), or
        // an empty field at it. A range takes a field that overlaps it, or an empty field inside
        // it. Results are sorted by start, with ties kept in vector order.
        const bool in = a == b ? (fs <= a && a < fe) || (fs == fe && fs == a) : (a < fe && b > fs) || (fs == fe && a <= fs && fs < b);
        if (in) out.push_back(&f);
    }
    std::stable_sort(out.begin(), out.end(), [](const FieldData* x, const FieldData* y) { return x->span->start < y->span->start; });
    return out;
}

FieldData* TextDocument::field(const SpanPtr& span) {
    for (FieldData& f : fields)
        if (f.span == span && !f.span->dropped) return &f;
    return nullptr;
}

FieldData& TextDocument::addField(const StoryPtr& s, int a, int b, const QString& code, const QString& result) {
    // Clamping to length - 1 keeps the field before the final paragraph mark.
    a = std::clamp(a, 0, s->length() - 1);
    b = std::clamp(b, a, s->length() - 1);
    // The new field replaces what it is put over, fields included.
    if (b > a) a = edit(s, a, b, QString());
    // A point inside another field is moved to that field's end, so the new field follows that
    // field instead of going inside it.
    for (const FieldData& f : fields)
        if (f.story == s && !f.span->dropped && f.span->start < a && a < f.span->end) a = f.span->end;
    const int end = edit(s, a, a, result);
    fields.push_back({s, s->track(a, end, true), code, false});
    ++revision_;
    // The returned reference points into fields and holds only until fields next changes.
    return fields.back();
}

void TextDocument::setFieldResult(FieldData& f, const QString& result) {
    Story& s = *f.story;
    const int a = f.span->start, b = f.span->end;
    // The result's first character gives the format when the result is non-empty or starts the
    // story. Otherwise the character before it does.
    const std::uint32_t cfmt = a < s.length() && (b > a || a == 0) ? s.charFormat(a) : s.charFormat(std::max(0, a - 1));
    const std::uint32_t pfmt = s.paraFormat(paragraphMark(s, a));
    // Bookmarks over exactly the result stay with it.
    std::vector<SpanPtr> kept;
    for (const BookmarkData& bm : bookmarks)
        if (bm.story == f.story && bm.span->start == a && bm.span->end == b) kept.push_back(bm.span);
    s.replace(a, b, result, cfmt, pfmt);
    // The span is set again after replace, and bookmarks that covered exactly the old result are
    // revived.
    f.span->start = a;
    f.span->end = a + int(result.size());
    f.span->dropped = false;
    for (const SpanPtr& k : kept) k->dropped = false;
    ++revision_;
}

// ---- state ---------------------------------------------------------------------------------------

std::uint64_t TextDocument::revision() const {
    // The document's own count is added to each story's, so a change in any story moves the total.
    std::uint64_t r = revision_;
    for (const StoryPtr& s : stories()) r += s->revision();
    return r;
}

std::shared_ptr<const Layout> TextDocument::layoutOf(const Story& s) const {
    // Stories other than the main text get a new Layout on each call. The main layout is cached
    // and rebuilt only when revision() has moved.
    if (&s != main_.get()) return std::make_shared<Layout>(*this, s);
    const std::uint64_t r = revision();
    if (!layout_ || layoutRevision_ != r) {
        layout_ = std::make_shared<Layout>(*this, *main_);
        layoutRevision_ = r;
    }
    return layout_;
}

}  // namespace word

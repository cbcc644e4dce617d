/*
 * Implements a document window's scripting Selection as a TextSpan plus two flags: which end is
 * active, and whether extend mode is on. Every move ends in one of two calls. setInsertionPoint
 * clamps the position before the final paragraph mark. setActiveAndAnchor orders the two ends and
 * records which one is active. Horizontal moves go through moves::movePosition, while vertical,
 * line and GoTo moves read the story's layout. The members table maps scripting names, with their
 * positional or named arguments, onto these methods.
 */
#include "platform/word/Selection.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Find.h"
#include "platform/word/Fields.h"
#include "platform/word/Layout.h"
#include "platform/word/Moves.h"
#include "platform/word/Sections.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Shapes.h"
#include "platform/word/Windows.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

// The selection starts as an insertion point at position 0 of the main story. Its span is obtained
// from that story through track.
Selection::Selection(SessionPtr s, const DocumentPtr& doc) : WordObject(std::move(s)) {
    // The document owns its window and the window this selection: the
    // selection's own hold on the document is weak.
    target.doc = DocumentRef::weak(doc);
    target.story = target.doc->content.main();
    target.span = target.story->track(0, 0);
}

void Selection::setInsertionPoint(int pos) {
    // Clamps into 0..lastInsertionPoint. In a story of length 10, a request for 12 lands at 9,
    // before the final mark, and -3 lands at 0. The start flag is cleared because a collapsed span
    // has only one end.
    pos = std::clamp(pos, 0, lastInsertionPoint());
    target.set(pos, pos);
    startActive = false;
}

// Stores the ends in order and remembers which one is active. Active 3 with anchor 8 gives span
// 3..8 with the start active, and active 8 with anchor 3 gives the same span with the end active.
// Equal ends take the second branch, so a collapsed result never has its start active.
void Selection::setActiveAndAnchor(int act, int anc) {
    if (act < anc) {
        target.set(act, anc);
        startActive = true;
    } else {
        target.set(anc, act);
        startActive = false;
    }
}

namespace {

// Takes one paragraph step for moveVertical. Forward, it goes to the end bound of pos's paragraph,
// but returns pos unchanged if that bound passes limit, so the caller stops. Backward, it goes to
// the start of the current paragraph when pos is inside it, otherwise to the start of the previous
// one. At 0 it returns 0, which also stops the caller.
int paragraphStep(const TextSpan& t, int pos, int dir, int limit) {
    const Units u = t.content().units(*t.story);
    if (dir > 0) {
        const int next = u.paragraph(pos).second;
        return next > limit ? pos : next;
    }
    if (pos <= 0) return 0;
    const Bounds p = u.paragraph(pos);
    if (p.first < pos) return p.first;
    return u.paragraph(pos - 1).first;
}

}  // namespace

int Selection::moveHorizontal(int unit, int count, bool extend) {
    // Only the call's effect matters here; the returned document is discarded.
    target.document();
    // Any unit other than these five is rejected through moves::badUnit.
    if (unit != wd::Character && unit != wd::Word && unit != wd::Sentence && unit != wd::Paragraph && unit != wd::Cell)
        moves::badUnit();
    // A zero count changes nothing: the selection neither collapses nor loses its active end.
    if (count == 0) return 0;
    const int dir = count > 0 ? 1 : -1;
    int steps = std::abs(count);
    if (extend || extendMode) {
        // On an insertion point, the direction chooses the active end. Moving left makes the start
        // active, so the anchor stays on the right.
        if (target.collapsed()) startActive = dir < 0;
        int act = active();
        const int anc = anchor();
        // When extending, the bound is the full story length, so an extended selection can take in
        // the final mark.
        const int moved = moves::movePosition(target, unit, act, dir * steps, target.story->length());
        // An extended selection takes a field whole, as Word's does.
        for (const FieldData* f : target.content().fieldsIn(*target.story, act, act))
            if (f->span->start < act && act < f->span->end) act = dir > 0 ? f->span->end : f->span->start;
        // If act lands strictly inside a field, the loop above pushes it to the field's far side.
        // For example, with a field over 10..20, act 14 moving right becomes 20.
        setActiveAndAnchor(act, anc);
        // The count is reported as a positive number for both directions.
        return std::abs(moved);
    }
    int pos = active();
    int moved = 0;
    // Collapsing a selection that is not empty uses up one step. MoveRight with Count 3 on span
    // 5..9 first goes to 9, then moves two more units, and returns 3 if both of those succeed.
    if (!target.collapsed()) {
        pos = dir > 0 ? target.end() : target.start();
        moved = 1;
        --steps;
    }
    // A plain move is bounded by lastInsertionPoint, so it never passes the final mark.
    moved += std::abs(moves::movePosition(target, unit, pos, dir * steps, lastInsertionPoint()));
    setInsertionPoint(pos);
    return moved;
}

int Selection::moveVertical(int unit, int count, bool extend) {
    TextDocument& c = target.content();
    if (unit != wd::Line && unit != wd::Paragraph && unit != wd::Screen && unit != wd::Window) moves::badUnit();
    if (count == 0) return 0;
    const int dir = count > 0 ? 1 : -1;
    int steps = std::abs(count);
    const bool ext = extend || extendMode;
    // As in moveHorizontal, extending from an insertion point upward makes the start active.
    if (ext && target.collapsed()) startActive = dir < 0;
    // Without Extend a selection collapses at its active end, from where the
    // whole move goes (the next line below a selected line); a selected
    // inline object moves from its left edge, where the line's text begins.
    int pos = !ext && selectedInlineShape(target) ? target.start() : active();
    const int anc = anchor();
    int moved = 0;
    // An extended selection may reach the story length; a plain one stops before the final mark.
    const int limit = ext ? target.story->length() : lastInsertionPoint();
    if (unit == wd::Paragraph) {
        // The loop ends early when paragraphStep returns pos unchanged, so moved counts only the
        // steps that advanced.
        for (; steps > 0; --steps) {
            const int next = paragraphStep(target, pos, dir, limit);
            if (next == pos) break;
            pos = next;
            ++moved;
        }
    } else {
        // Lines (a screen or window counts as 30 lines): the horizontal place is kept.
        if (unit != wd::Line) steps *= 30;
        const auto layout = c.layoutOf(*target.story);
        // The starting x offset is kept so that positionAt lands at the same horizontal place on
        // the target line.
        const double x = layout->xOf(pos);
        int line = layout->lineAt(pos);
        const int lines = int(layout->lines.size());
        int done = 0;
        const int wanted = steps;
        // Walks whole lines and stops at the first or last line of the layout; done counts the
        // lines actually crossed.
        for (; steps > 0; --steps) {
            const int next = line + dir;
            if (next < 0 || next >= lines) break;
            line = next;
            ++done;
        }
        // A plain Down on the last line moves the point to that line's end. Up on the first line
        // leaves the point where it is.
        if (done > 0) pos = std::min(layout->positionAt(line, x), limit);
        else if (wanted > 0 && dir > 0 && !ext) pos = std::min(layout->lineEndForKey(line), limit);  // Down on the last line: its end
        // Partial screens round up: crossing 31 lines reports 2, and crossing 0 reports 0.
        moved += unit == wd::Line ? done : (done + 29) / 30;
    }
    if (ext) setActiveAndAnchor(pos, anc);
    else setInsertionPoint(pos);
    return moved;
}

// Moves the active end to the start of the story, line, row or paragraph that contains it. Returns
// the distance in characters, not in units.
int Selection::homeKey(int unit, bool extend) {
    TextDocument& c = target.content();
    const int act = active();
    int to = 0;
    switch (unit) {
    case wd::Story: to = 0; break;
    case wd::Line: {
        const auto layout = c.layoutOf(*target.story);
        // An empty layout has no line to index, so position 0 is used.
        to = layout->lines.empty() ? 0 : layout->lines[layout->lineAt(act)].start;
        break;
    }
    case wd::Row: to = moves::unitAt(target, wd::Row, act).first; break;
    case wd::Paragraph: to = moves::unitAt(target, wd::Paragraph, act).first; break;
    default: moves::badUnit();
    }
    const int moved = std::abs(act - to);
    if (extend || extendMode) setActiveAndAnchor(to, anchor());
    else setInsertionPoint(to);
    return moved;
}

// Mirrors homeKey toward the end and also returns a character distance.
int Selection::endKey(int unit, bool extend) {
    TextDocument& c = target.content();
    const bool ext = extend || extendMode;
    const int act = active();
    int to = 0;
    switch (unit) {
    // An extended selection reaches past the final mark; an insertion point stops before it.
    case wd::Story: to = ext ? target.story->length() : lastInsertionPoint(); break;
    case wd::Line: {
        const auto layout = c.layoutOf(*target.story);
        to = layout->lines.empty() ? 0 : layout->lineEndForKey(layout->lineAt(act));
        break;
    }
    // For a row or paragraph the target is one before the unit's end bound, never below 0. For
    // example, paragraph 10..25 gives 24.
    case wd::Row: to = std::max(0, moves::unitAt(target, wd::Row, act).second - 1); break;
    case wd::Paragraph: to = std::max(0, moves::unitAt(target, wd::Paragraph, act).second - 1); break;
    default: moves::badUnit();
    }
    const int moved = std::abs(to - act);
    if (ext) setActiveAndAnchor(to, anchor());
    else setInsertionPoint(to);
    return moved;
}

Variant Selection::goTo(int what, int which, int count, const QString& name) {
    Document& d = target.document();
    TextDocument& c = d.content;
    // A bookmark selects its whole span, which may be in another story. An unknown name fails with
    // kBookmarkMissing.
    if (what == wd::GoToBookmark) {
        BookmarkData* b = c.bookmark(name);
        if (!b) fail(kBookmarkMissing, QStringLiteral("Este marcador no existe."));
        target.moveTo(b->story, b->span->start, b->span->end);
        startActive = false;
        return makeRange(target.doc, target.story, target.start(), target.end());
    }
    bool byName = false;
    // A Name that parses as an integer is an absolute number for every kind below, and it
    // overrides Which and Count.
    const int named = name.trimmed().toInt(&byName);
    auto pick = [&](int current, int total) {
        int n = current;
        if (byName) n = named;
        else if (which == wd::GoToFirst) n = std::max(count, 1);
        else if (which == wd::GoToLast) n = total;
        else if (which == wd::GoToNext) n = current + std::max(count, 1);
        else if (which == wd::GoToPrevious) n = current - std::max(count, 1);
        return std::clamp(n, 1, std::max(total, 1));
    };
    // Each branch searches from the selection's start, and the selection ends collapsed at the
    // position found.
    int pos = target.start();
    if (what == wd::GoToLine || what == wd::GoToPage) {
        const auto layout = c.layoutOf(*target.story);
        if (what == wd::GoToLine) {
            // lineAt is 0-based, hence the +1 to give pick a 1-based current line.
            const int line = pick(layout->lineAt(pos) + 1, int(layout->lines.size()));
            pos = layout->lines.empty() ? 0 : layout->lines[line - 1].start;
        } else {
            // The first line whose page is at least the picked page gives the position. If no line
            // qualifies, pos keeps the selection's start.
            const int page = pick(layout->pageOf(pos), layout->pageCount);
            for (const LineBox& l : layout->lines)
                if (l.page >= page) {
                    pos = l.start;
                    break;
                }
        }
    } else if (what == wd::GoToSection) {
        // Sections are reached only from the main story; in any other story pos stays where it is.
        if (target.story == c.main()) pos = c.sectionBounds(pick(c.sectionAt(pos) + 1, int(c.sections.size())) - 1).first;
    } else if (what == wd::GoToTable) {
        if (!c.tables.empty()) {
            // current counts the tables that start at or before pos. Inside the third table it is
            // 3, so GoToNext goes to the fourth table.
            int current = 0;
            for (std::size_t i = 0; i < c.tables.size(); ++i)
                if (c.tables[i].span->start <= pos) current = int(i) + 1;
            pos = c.tables[pick(current, int(c.tables.size())) - 1].span->start;
        }
    } else if (what == wd::GoToField) {
        // The story's fields, or those of the keyword a Name gives ("TOC").
        const int wanted = name.trimmed().isEmpty() || byName ? 0 : fieldTypeOfCode(name);
        std::vector<int> starts;
        for (const FieldData* f : c.fieldsIn(*target.story, 0, target.story->length()))
            if (wanted == 0 || fieldTypeOfCode(f->code) == wanted) starts.push_back(f->span->start);
        if (!starts.empty()) {
            int current = 0;
            for (std::size_t i = 0; i < starts.size(); ++i)
                if (starts[i] <= pos) current = int(i) + 1;
            pos = starts[pick(current, int(starts.size())) - 1];
        }
    }
    // Other kinds with nothing to reach leave the selection where it is.
    setInsertionPoint(pos);
    return makeRange(target.doc, target.story, target.start(), target.end());
}

// Checks that the document is editable, replaces the selected text with s, and leaves an insertion
// point at the position edit returns.
void Selection::typeText(const QString& s) {
    Document& d = target.document();
    d.checkEditable();
    const int a = target.start();
    const int end = d.content.edit(target.story, a, target.end(), s);
    setInsertionPoint(end);
}

// ---- selecting ----------------------------------------------------------------------

void selectSpan(const TextSpan& span) {
    // Places the window's selection on span with its end active, then notifies the application.
    // Fails with kCommandFailed when the document has no window or no selection.
    Document& d = span.document();
    if (!d.window || !d.window->selection) fail(kCommandFailed, QStringLiteral("No se puede seleccionar."));
    Selection& sel = *d.window->selection;
    sel.target.moveTo(span.story, span.start(), span.end());
    sel.startActive = false;
    d.app().changed();
}

// Returns the selection's span by value and fails the same way as selectSpan.
TextSpan activeSelectionSpan(Document& doc) {
    if (!doc.window || !doc.window->selection) fail(kCommandFailed, QStringLiteral("No se puede seleccionar."));
    return doc.window->selection->target;
}

// The table is built once, on the first call, as a function-local static.
const MemberTable<Selection>& Selection::members() {
    static const MemberTable<Selection> table = [] {
        MemberTable<Selection> t(QStringLiteral("Selection"));
        addTextMembers(t, true);
        t.defaultMember(QStringLiteral("Text"));
        // Its page setup changes columns, orientation and paper of the selected text alone (Sections.h).
        t.prop(QStringLiteral("PageSetup"), [](Selection& s, const Args&) { return makeSelectionPageSetup(s.target); });
        // Unit is read from position 0 and Count from position 1, defaulting to 1. Extend is read
        // from position 2 for the Move methods and from position 1 for HomeKey and EndKey, and it
        // counts only when it equals wd::Extend.
        auto unitArg = [](const Args& a, int fallback) { return a.has(0, QStringLiteral("Unit")) ? int(vb::toLong(a.at(0, QStringLiteral("Unit")))) : fallback; };
        auto countArg = [](const Args& a) { return a.has(1, QStringLiteral("Count")) ? int(vb::toLong(a.at(1, QStringLiteral("Count")))) : 1; };
        auto extendArg = [](const Args& a, std::size_t i) { return a.has(i, QStringLiteral("Extend")) && vb::toLong(a.at(i, QStringLiteral("Extend"))) == wd::Extend; };
        t.method(QStringLiteral("MoveRight"), [=](Selection& s, const Args& a) {
            return Variant(s.moveHorizontal(unitArg(a, wd::Character), countArg(a), extendArg(a, 2)));
        });
        t.method(QStringLiteral("MoveLeft"), [=](Selection& s, const Args& a) {
            // MoveLeft and MoveUp negate Count, so a negative Count reverses their direction.
            return Variant(s.moveHorizontal(unitArg(a, wd::Character), -countArg(a), extendArg(a, 2)));
        });
        t.method(QStringLiteral("MoveDown"), [=](Selection& s, const Args& a) {
            return Variant(s.moveVertical(unitArg(a, wd::Line), countArg(a), extendArg(a, 2)));
        });
        t.method(QStringLiteral("MoveUp"), [=](Selection& s, const Args& a) {
            return Variant(s.moveVertical(unitArg(a, wd::Line), -countArg(a), extendArg(a, 2)));
        });
        t.method(QStringLiteral("HomeKey"), [=](Selection& s, const Args& a) {
            return Variant(s.homeKey(unitArg(a, wd::Line), extendArg(a, 1)));
        });
        t.method(QStringLiteral("EndKey"), [=](Selection& s, const Args& a) {
            return Variant(s.endKey(unitArg(a, wd::Line), extendArg(a, 1)));
        });
        t.method(QStringLiteral("Move"), [=](Selection& s, const Args& a) {
            // After moves::move, the selection always becomes an insertion point at the span's
            // start.
            const int moved = moves::move(s.target, unitArg(a, wd::Character), countArg(a));
            s.setInsertionPoint(s.target.start());
            return Variant(moved);
        });
        t.method(QStringLiteral("MoveStart"), [=](Selection& s, const Args& a) {
            // MoveStart and MoveEnd change the span directly and leave startActive as it was.
            return Variant(moves::moveStart(s.target, unitArg(a, wd::Character), countArg(a)));
        });
        t.method(QStringLiteral("MoveEnd"), [=](Selection& s, const Args& a) {
            return Variant(moves::moveEnd(s.target, unitArg(a, wd::Character), countArg(a)));
        });
        t.method(QStringLiteral("Collapse"), [](Selection& s, const Args& a) {
            // Any Direction other than wd::CollapseEnd collapses to the start.
            const int dir = a.has(0, QStringLiteral("Direction")) ? vb::toLong(a.at(0, QStringLiteral("Direction"))) : wd::CollapseStart;
            s.setInsertionPoint(dir == wd::CollapseEnd ? s.target.end() : s.target.start());
            return Variant();
        });
        t.method(QStringLiteral("Expand"), [=](Selection& s, const Args& a) {
            const int added = moves::expand(s.target, unitArg(a, wd::Word));
            s.startActive = false;
            return Variant(added);
        });
        t.method(QStringLiteral("Extend"), [](Selection& s, const Args& a) {
            // Called without Character, Extend only turns on extendMode, so later moves extend
            // until EscapeKey or a false ExtendMode.
            if (!a.has(0, QStringLiteral("Character"))) {
                s.extendMode = true;
                return Variant();
            }
            const QString ch = vb::toText(a.at(0, QStringLiteral("Character")));
            if (ch.isEmpty()) return Variant();
            // The search for ch's first character begins one past the active end, and the active
            // end is moved just past the match. For example, active end 5 with the next match at 9
            // gives an active end of 10. If there is no match, nothing changes.
            const int found = s.target.story->text().indexOf(ch.at(0), s.active() + 1);
            if (found >= 0) s.setActiveAndAnchor(found + 1, s.anchor());
            return Variant();
        });
        t.setting(QStringLiteral("ExtendMode"), [](Selection& s, const Args&) { return wordBool(s.extendMode); },
                  [](Selection& s, const Args&, const Variant& v) { s.extendMode = vb::toBool(v); });
        t.method(QStringLiteral("EscapeKey"), [](Selection& s, const Args&) {
            s.extendMode = false;
            return Variant();
        });
        t.setting(QStringLiteral("StartIsActive"), [](Selection& s, const Args&) { return wordBool(s.startActive); },
                  [](Selection& s, const Args&, const Variant& v) { s.startActive = vb::toBool(v) && !s.target.collapsed(); });
        t.prop(QStringLiteral("Type"), [](Selection& s, const Args&) {
            Document& d = s.target.document();
            // Floating shapes are checked before a selected inline shape, and only then is the
            // type collapsed or normal.
            if (shapesSelected(d)) return Variant(int(wd::SelectionShape));
            if (selectedInlineShape(s.target)) return Variant(int(wd::SelectionInlineShape));
            return Variant(s.target.collapsed() ? int(wd::SelectionIP) : int(wd::SelectionNormal));
        });
        t.prop(QStringLiteral("ShapeRange"), [](Selection& s, const Args&) { return selectionShapeRange(s.target.document()); });
        t.prop(QStringLiteral("Range"), [](Selection& s, const Args&) {
            return makeRange(s.target.doc, s.target.story, s.target.start(), s.target.end());
        });
        t.prop(QStringLiteral("FormattedText"), [](Selection& s, const Args&) {
            return makeRange(s.target.doc, s.target.story, s.target.start(), s.target.end());
        });
        t.method(QStringLiteral("Information"), [](Selection& s, const Args& a) {
            return text::information(s.target, vb::toLong(a.at(0, QStringLiteral("Type"))), s.startActive);
        });
        t.method(QStringLiteral("Select"), [](Selection& s, const Args&) {
            // Select changes nothing; it only reaches the document and returns.
            s.target.document();
            return Variant();
        });
        t.method(QStringLiteral("WholeStory"), [](Selection& s, const Args&) {
            s.target.document();
            // The whole story is selected, including its final mark.
            s.target.set(0, s.target.story->length());
            s.startActive = false;
            return Variant();
        });
        t.change(QStringLiteral("TypeText"), [](Selection& s, const Args& a) {
            s.typeText(vb::toText(a.at(0, QStringLiteral("Text"))));
            return Variant();
        });
        t.change(QStringLiteral("TypeParagraph"), [](Selection& s, const Args&) {
            s.typeText(QString(QChar(wd::kParagraphMark)));
            return Variant();
        });
        t.change(QStringLiteral("TypeBackspace"), [](Selection& s, const Args&) {
            // A selection that is not empty is removed with count 1; an insertion point passes -1
            // to remove backward from the point.
            if (!s.target.collapsed()) text::remove(s.target, wd::Character, 1);
            else text::remove(s.target, wd::Character, -1);
            s.setInsertionPoint(s.target.start());
            return Variant();
        });
        t.method(QStringLiteral("GoTo"), [](Selection& s, const Args& a) {
            // By default GoTo goes to the next page, with Count 1 and no Name.
            const int what = a.has(0, QStringLiteral("What")) ? vb::toLong(a.at(0, QStringLiteral("What"))) : wd::GoToPage;
            const int which = a.has(1, QStringLiteral("Which")) ? vb::toLong(a.at(1, QStringLiteral("Which"))) : wd::GoToNext;
            const int count = a.has(2, QStringLiteral("Count")) ? vb::toLong(a.at(2, QStringLiteral("Count"))) : 1;
            const QString name = a.has(3, QStringLiteral("Name")) ? vb::toText(a.at(3, QStringLiteral("Name"))) : QString();
            return s.goTo(what, which, count, name);
        });
        t.prop(QStringLiteral("HeaderFooter"), [](Selection& s, const Args&) {
            const int type = s.target.story->type;
            // Only header and footer stories, whose types lie between EvenPagesHeaderStory and
            // FirstPageFooterStory, give a HeaderFooter; any other story fails with
            // kDocumentProtected.
            if (type < wd::EvenPagesHeaderStory || type > wd::FirstPageFooterStory)
                fail(kDocumentProtected, QStringLiteral("Este objeto no está disponible en esta parte del documento."));
            return makeHeaderFooter(s.target.doc, s.target.story);
        });
        t.prop(QStringLiteral("Active"), [](Selection& s, const Args&) {
            // The result is true only when the application's active document is this selection's
            // document.
            return wordBool(s.app().activeDocument() == s.target.doc.get());
        });
        t.prop(QStringLiteral("Parent"), [](Selection& s, const Args&) { return s.app().self(); });
        t.prop(QStringLiteral("Find"), [](Selection& s, const Args&) { return makeFind(s); });
        return t;
    }();
    return table;
}

}  // namespace word

/*
 * Records tracked insertions and deletions as the editing routine reports them, keeps them in the
 * document's revision list, and accepts or rejects them one at a time or all together, exposing
 * them as the Revisions and Revision objects. An insertion is a tracked span over its text in the
 * main story; a deletion is a collapsed tracked span plus a separate story holding the removed
 * characters and their formats. The code finds a revision by its span pointer rather than its
 * place in the list, because accepting one erases it from the vector and shifts the others.
 * Rejecting removes the record first, then edits the text back with tracking switched off.
 */
#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Review.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

// These are the values that RevisionData.type holds and that Revision.Type reports.
constexpr int kInsertion = 1;  // wdRevisionInsert
constexpr int kDeletion = 2;   // wdRevisionDelete

// A story holding characters of another story with their formats.
StoryPtr removedText(const QString& text, std::vector<std::uint32_t> charFmt, std::vector<std::uint32_t> paraFmt) {
    // A paragraph mark with format 0 is appended, so the story is one character longer than the
    // removed text; every reader drops that last character with length() - 1. Removing "ab" gives
    // a story of length 3.
    auto s = std::make_shared<Story>(wd::MainTextStory);
    charFmt.push_back(0);
    paraFmt.push_back(0);
    s->assign(text + QChar(wd::kParagraphMark), std::move(charFmt), std::move(paraFmt));
    return s;
}

// The characters of a story's [a, b) with their formats.
struct Piece {
    QString text;
    std::vector<std::uint32_t> charFmt, paraFmt;
    void add(const Story& s, int i) {
        text += s.at(i);
        charFmt.push_back(s.charFormat(i));
        paraFmt.push_back(s.paraFormat(i));
    }
    void add(const Story& s, int a, int b) {
        for (int i = a; i < b; ++i) add(s, i);
    }
};

}  // namespace

// This reads the characters of [a, b), so it must run while they are still in the story. Cell
// marks are never recorded as removed.
void TextDocument::recordDeletion(const StoryPtr& s, int a, int b) {
    if (a >= b) return;
    // What the deletion takes that was itself a pending insertion simply goes.
    Piece kept;
    for (int i = a; i < b; ++i) {
        if (s->at(i).unicode() == wd::kCellMark) continue;
        const bool inserted = std::any_of(revisions.begin(), revisions.end(), [&](const RevisionData& r) {
            return r.type == kInsertion && r.span->start <= i && i < r.span->end;
        });
        if (!inserted) kept.add(*s, i);
    }
    // If everything removed was pending inserted text, no deletion is recorded.
    if (kept.text.isEmpty()) return;
    const QString author = revisionAuthor.isEmpty() ? QStringLiteral("Autor") : revisionAuthor;
    // A deletion next to one of the same author grows it (deleting one
    // character after another).
    for (RevisionData& r : revisions) {
        // A forward delete leaves the earlier deletion's point at a, so the new text follows the
        // old. Backspace removes the text just before the point, so the point is at b and the new
        // text goes in front. For example, with a deletion at 5 holding "c", deleting [5, 6) "d"
        // gives "cd", and deleting [4, 5) "b" gives "bc" with the point moved to 4.
        if (r.type != kDeletion || r.author != author || (r.span->start != a && r.span->start != b)) continue;
        Piece joined;
        const Story& old = *r.removed;
        if (r.span->start == a) {
            // This leaves out the old story's closing paragraph mark, which removedText adds
            // again.
            joined.add(old, 0, old.length() - 1);
            for (int i = 0; i < kept.text.size(); ++i) {
                joined.text += kept.text.at(i);
                joined.charFmt.push_back(kept.charFmt[i]);
                joined.paraFmt.push_back(kept.paraFmt[i]);
            }
        } else {
            joined = kept;
            joined.add(old, 0, old.length() - 1);
            r.span->start = r.span->end = a;
        }
        r.removed = removedText(joined.text, joined.charFmt, joined.paraFmt);
        return;
    }
    // A new deletion is a collapsed point at a, since its text no longer reads in the story.
    revisions.push_back({kDeletion, s->track(a, a, true), removedText(kept.text, kept.charFmt, kept.paraFmt), author});
}

// An insertion that already covers [a, b) is left as it is, whatever its author, because its
// tracked span grew with the typing. An insertion by the same author that ends at a is stretched:
// [3, 5) with 2 characters typed at 5 becomes [3, 7).
void TextDocument::recordInsertion(const StoryPtr& s, int a, int length) {
    const int b = a + length;
    const QString author = revisionAuthor.isEmpty() ? QStringLiteral("Autor") : revisionAuthor;
    for (RevisionData& r : revisions) {
        if (r.type != kInsertion) continue;
        if (r.span->start <= a && r.span->end >= b) return;  // typed inside an insertion: it grew
        if (r.span->end == a && r.author == author) {
            r.span->end = b;
            return;
        }
    }
    revisions.push_back({kInsertion, s->track(a, b), nullptr, author});
}

// An insertion whose whole text has been deleted since is left out. The stable sort keeps records
// with the same start in list order.
std::vector<RevisionData*> TextDocument::revisionsInOrder() {
    std::vector<RevisionData*> out;
    for (RevisionData& r : revisions)
        if (r.type != kInsertion || r.span->end > r.span->start) out.push_back(&r);
    std::stable_sort(out.begin(), out.end(), [](const RevisionData* x, const RevisionData* y) { return x->span->start < y->span->start; });
    return out;
}

// The text already reads as the change leaves it, so accepting only drops every record that shares
// this span.
void TextDocument::acceptRevision(RevisionData* r) {
    const SpanPtr span = r->span;
    revisions.erase(std::remove_if(revisions.begin(), revisions.end(), [&](const RevisionData& x) { return x.span == span; }),
                    revisions.end());
    touch();
}

void TextDocument::rejectRevision(RevisionData* r) {
    // This is a copy because acceptRevision erases the record that r points into.
    const RevisionData kept = *r;
    acceptRevision(r);
    const bool tracking = trackRevisions;
    // Tracking is off so that undoing the change is not recorded as a new revision; the previous
    // setting comes back afterwards.
    trackRevisions = false;
    if (kept.type == kInsertion) {
        edit(main_, kept.span->start, kept.span->end, QString());
    } else if (kept.type == kDeletion) {
        const Story& old = *kept.removed;
        const int at = kept.span->start;
        // The removed text goes back without the story's closing paragraph mark, and then its
        // character and paragraph formats are copied back one by one.
        const QString text = old.text().left(old.length() - 1);
        edit(main_, at, at, text);
        for (int i = 0; i < text.size(); ++i) {
            main_->setCharFormat(at + i, old.charFormat(i));
            main_->setParaFormat(at + i, old.paraFormat(i));
        }
        main_->touch();
    }
    trackRevisions = tracking;
}

void acceptAllRevisions(Document& doc) {
    doc.checkOpen();
    // With no revisions the document is not marked changed.
    if (doc.content.revisions.empty()) return;
    doc.content.revisions.clear();
    doc.content.touch();
    doc.markChanged();
}

// The ordered list is rebuilt after each rejection because every rejection edits the text and the
// list. Taking the last one first leaves the positions before it unchanged.
void rejectAllRevisions(Document& doc) {
    doc.checkOpen();
    // From the end of the document back, so that earlier places stay valid.
    for (auto list = doc.content.revisionsInOrder(); !list.empty(); list = doc.content.revisionsInOrder())
        doc.content.rejectRevision(list.back());
    doc.markChanged();
}

namespace text {
Variant revisions(const TextSpan& t) {
    std::optional<Bounds> w = Bounds{t.start(), t.end()};
    // For a span outside the main story the bounds are {-1, -1}, which Revisions::list treats as
    // an empty collection.
    if (t.story != t.content().main()) w = Bounds{-1, -1};
    return automation::make<Revisions>(t.document().session(), t.doc, w);
}
}  // namespace text

std::vector<RevisionData*> Revisions::list() const {
    doc->checkOpen();
    std::vector<RevisionData*> out;
    for (RevisionData* r : doc->content.revisionsInOrder()) {
        if (within) {
            const int a = within->first, b = within->second;
            if (a < 0) continue;
            // An insertion counts if a collapsed range lies inside it, or if a non-empty range
            // overlaps it. A deletion counts if its point lies in [a, b], ends included. For the
            // range [10, 20), an insertion [18, 25) and a deletion at 20 both count.
            const bool hit = r->type == kInsertion ? (a == b ? r->span->start <= a && a < r->span->end : r->span->start < b && a < r->span->end)
                                                   : a <= r->span->start && r->span->start <= b;
            if (!hit) continue;
        }
        out.push_back(r);
    }
    return out;
}

const MemberTable<Revisions>& Revisions::members() {
    static const auto table = MemberTable<Revisions>(QStringLiteral("Revisions"))
        .prop(QStringLiteral("Count"), [](Revisions& c, const Args&) { return Variant(int(c.list().size())); })
        .method(QStringLiteral("Item"), [](Revisions& c, const Args& a) {
            const auto list = c.list();
            const Variant key = a.at(0, QStringLiteral("Index"));
            // Only a numeric index is accepted; a string key raises missingMember.
            if (key.isString()) missingMember();
            return lookupMember(key, int(list.size()), [&](int i) { return automation::make<Revision>(c.session(), c.doc, list[i - 1]->span); },
                                [](int) { return QString(); });
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("AcceptAll"), [](Revisions& c, const Args&) {
            // By their spans: accepting one moves the others in the document's list.
            std::vector<SpanPtr> spans;
            // The spans are collected before any acceptance, because accepting erases records and
            // would invalidate the pointers from list().
            for (const RevisionData* r : c.list()) spans.push_back(r->span);
            for (const SpanPtr& span : spans)
                for (RevisionData& r : c.doc->content.revisions)
                    if (r.span == span) {
                        c.doc->content.acceptRevision(&r);
                        break;
                    }
            return Variant();
        })
        .change(QStringLiteral("RejectAll"), [](Revisions& c, const Args&) {
            // The filtered list is rebuilt after each rejection, and the last one goes first, as
            // in rejectAllRevisions.
            for (auto list = c.list(); !list.empty(); list = c.list()) c.doc->content.rejectRevision(list.back());
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](Revisions& c, const Args&) { return c.app().self(); })
        .prop(QStringLiteral("Parent"), [](Revisions& c, const Args&) { return c.doc->self(); });
    return table;
}

// The revision is found by its span. Once it has been accepted or rejected no record has that
// span, and objectDeleted is raised.
RevisionData& Revision::data() const {
    doc->checkOpen();
    for (RevisionData& r : doc->content.revisions)
        if (r.span == span) return r;
    objectDeleted();
}

const MemberTable<Revision>& Revision::members() {
    static const auto table = MemberTable<Revision>(QStringLiteral("Revision"))
        .prop(QStringLiteral("Type"), [](Revision& r, const Args&) { return Variant(r.data().type); })
        .prop(QStringLiteral("Range"), [](Revision& r, const Args&) {
            const RevisionData& d = r.data();
            // A deletion's range reads the text it removed.
            if (d.type == kDeletion) return makeRange(r.doc, d.removed, 0, d.removed->length() - 1);
            return makeRange(r.doc, r.doc->content.main(), d.span->start, d.span->end);
        })
        .prop(QStringLiteral("Author"), [](Revision& r, const Args&) { return Variant(r.data().author); })
        // Only text is tracked, never a change of format, so there is no format to describe.
        .prop(QStringLiteral("FormatDescription"), [](Revision& r, const Args&) {
            // This call only raises the error when the revision is gone.
            r.data();
            return Variant(QString());
        })
        .prop(QStringLiteral("Index"), [](Revision& r, const Args&) {
            const RevisionData& d = r.data();
            const auto list = r.doc->content.revisionsInOrder();
            // This is the 1-based position in the document-wide ordered list, not in any filtered
            // collection.
            return Variant(int(std::find(list.begin(), list.end(), &d) - list.begin()) + 1);
        })
        .change(QStringLiteral("Accept"), [](Revision& r, const Args&) {
            r.doc->content.acceptRevision(&r.data());
            return Variant();
        })
        .change(QStringLiteral("Reject"), [](Revision& r, const Args&) {
            r.doc->content.rejectRevision(&r.data());
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](Revision& r, const Args&) { return r.app().self(); })
        .prop(QStringLiteral("Parent"), [](Revision& r, const Args&) { return r.doc->self(); });
    return table;
}

}  // namespace word

/*
 * Lists and edits a document's bookmarks for automation. The Bookmarks collection builds its names
 * from the document's bookmark list on every call: it skips dropped spans and names starting with
 * "_", keeps only those inside an optional range, and sorts them. Count, Item and Exists each
 * rebuild this list, so they always reflect the current content. A Bookmark object holds a span
 * and finds its BookmarkData again by that span pointer on each access, raising through
 * objectDeleted once the bookmark is gone. Add validates the name and takes its range from an
 * argument or from the active selection.
 */
#include "platform/word/Bookmarks.h"

#include "platform/word/Application.h"
#include "platform/word/Selection.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

bool isValidBookmarkName(const QString& name) {
    // Empty names, names longer than 40 characters and names not starting with a letter are
    // refused before the per-character check. "a_1" passes; "1a" and "a-b" do not.
    if (name.isEmpty() || name.size() > 40 || !name.at(0).isLetter()) return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

Variant makeBookmarks(const DocumentPtr& doc, const TextSpan* within) {
    doc->checkOpen();
    std::optional<TextSpan> w;
    // The range is copied, so the collection keeps its own TextSpan instead of a pointer the
    // caller may free.
    if (within) w = *within;
    return automation::make<Bookmarks>(doc->session(), doc, w);
}

std::vector<QString> Bookmarks::names() const {
    doc->checkOpen();
    std::vector<const BookmarkData*> list;
    for (const BookmarkData& b : doc->content.bookmarks) {
        // Hidden bookmarks (a name beginning with "_", which a person cannot
        // give) are the document's own marks and are not listed.
        if (b.span->dropped || b.name.startsWith(u'_')) continue;
        // Inside a range, only bookmarks in the same story whose whole span lies within it are
        // listed. One that starts before the range or ends after it is left out.
        if (within && (b.story != within->story || b.span->start < within->start() || b.span->end > within->end())) continue;
        list.push_back(&b);
    }
    if (within) {
        // Stable sorts keep document order among bookmarks that tie, either at the same start or
        // with names equal apart from case.
        std::stable_sort(list.begin(), list.end(), [](const BookmarkData* x, const BookmarkData* y) { return x->span->start < y->span->start; });
    } else {
        std::stable_sort(list.begin(), list.end(),
                         [](const BookmarkData* x, const BookmarkData* y) { return x->name.compare(y->name, Qt::CaseInsensitive) < 0; });
    }
    std::vector<QString> out;
    for (const BookmarkData* b : list) out.push_back(b->name);
    return out;
}

const MemberTable<Bookmarks>& Bookmarks::members() {
    static const auto table = MemberTable<Bookmarks>(QStringLiteral("Bookmarks"))
        .prop(QStringLiteral("Count"), [](Bookmarks& b, const Args&) { return Variant(int(b.names().size())); })
        .method(QStringLiteral("Item"), [](Bookmarks& b, const Args& a) {
            const auto names = b.names();
            // lookupMember passes a 1-based index, hence names[i - 1]. The Bookmark is built on
            // the span of the bookmark found by that name.
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(names.size()),
                [&](int i) { return automation::make<Bookmark>(b.session(), b.doc, b.doc->content.bookmark(names[i - 1])->span); },
                [&](int i) { return names[i - 1]; });
        })
        .defaultMember(QStringLiteral("Item"))
        .method(QStringLiteral("Exists"), [](Bookmarks& b, const Args& a) {
            const QString name = vb::toText(a.at(0, QStringLiteral("Name")));
            const auto names = b.names();
            // Only listed bookmarks count, so a hidden "_" name or a bookmark outside the range
            // reports false.
            return wordBool(std::any_of(names.begin(), names.end(), [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; }));
        })
        .change(QStringLiteral("Add"), [](Bookmarks& b, const Args& a) {
            const QString name = vb::toText(a.at(0, QStringLiteral("Name")));
            // The name is checked first, so an invalid name raises error 5828 before any range is
            // resolved.
            if (!isValidBookmarkName(name)) fail(5828, QStringLiteral("El nombre del marcador no es válido."));
            TextSpan where;
            // With no Range argument the bookmark covers the active selection's span.
            if (a.has(1, QStringLiteral("Range"))) {
                where = spanArgument(a.at(1, QStringLiteral("Range")), b.doc);
            } else {
                where = activeSelectionSpan(*b.doc);
            }
            b.doc->content.addBookmark(name, where.story, where.start(), where.end());
            // The bookmark is looked up again by name after adding, so the returned object holds
            // the span the content created for it.
            return automation::make<Bookmark>(b.session(), b.doc, b.doc->content.bookmark(name)->span);
        });
    return table;
}

BookmarkData& Bookmark::data() const {
    doc->checkOpen();
    // Bookmarks are matched by span pointer, not by name or position, so the object stays tied to
    // one bookmark. A dropped span or a removed bookmark reaches objectDeleted.
    for (BookmarkData& b : doc->content.bookmarks)
        if (b.span == span && !b.span->dropped) return b;
    objectDeleted();
}

const MemberTable<Bookmark>& Bookmark::members() {
    static const auto table = MemberTable<Bookmark>(QStringLiteral("Bookmark"))
        .prop(QStringLiteral("Name"), [](Bookmark& b, const Args&) { return Variant(b.data().name); })
        .defaultMember(QStringLiteral("Name"))
        .prop(QStringLiteral("Start"), [](Bookmark& b, const Args&) { return Variant(b.data().span->start); },
              [](Bookmark& b, const Args&, const Variant& v) {
                  BookmarkData& d = b.data();
                  // Start is clamped into 0..End, and End below into Start..story length, so
                  // neither setter can invert the span or run it past the story.
                  d.span->start = std::clamp(int(vb::toLong(v)), 0, d.span->end);
              })
        .prop(QStringLiteral("End"), [](Bookmark& b, const Args&) { return Variant(b.data().span->end); },
              [](Bookmark& b, const Args&, const Variant& v) {
                  BookmarkData& d = b.data();
                  d.span->end = std::clamp(int(vb::toLong(v)), d.span->start, d.story->length());
              })
        .prop(QStringLiteral("Empty"), [](Bookmark& b, const Args&) { return wordBool(b.data().span->start == b.data().span->end); })
        .prop(QStringLiteral("StoryType"), [](Bookmark& b, const Args&) { return Variant(b.data().story->type); })
        .prop(QStringLiteral("Range"), [](Bookmark& b, const Args&) {
            const BookmarkData& d = b.data();
            return makeRange(b.doc, d.story, d.span->start, d.span->end);
        })
        .method(QStringLiteral("Select"), [](Bookmark& b, const Args&) {
            const BookmarkData& d = b.data();
            TextSpan s;
            s.doc = b.doc;
            s.story = d.story;
            // The selection gets a span from track instead of the bookmark's own span pointer, so
            // the two do not share one span object.
            s.span = d.story->track(d.span->start, d.span->end);
            selectSpan(s);
            return Variant();
        })
        .change(QStringLiteral("Delete"), [](Bookmark& b, const Args&) {
            // Removal is by the bookmark's current name; data() raises first if the bookmark is
            // already gone.
            b.doc->content.removeBookmark(b.data().name);
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](Bookmark& b, const Args&) { return b.app().self(); });
    return table;
}

}  // namespace word

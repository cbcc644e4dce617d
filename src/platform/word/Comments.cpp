/*
 * Keeps a document's comments and exposes them as the Comments collection and Comment objects;
 * each comment is a tracked scope in the main story plus a story of its own that holds its text. A
 * Comments object holds optional bounds. commentsIn filters live comments by those bounds and
 * sorts them by scope, which gives Count, Item and Index one shared order. A Comment holds only
 * its text story and finds its data again on each call, so it keeps working after others are added
 * or deleted. Add widens an insertion point to its word before addComment stores the new entry.
 */
#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Review.h"
#include "platform/word/Selection.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

// Whether a comment's scope touches a stretch: overlapping text, or for a
// collapsed stretch or scope, standing at or inside the other.
bool touches(const Span& scope, const Bounds& w) {
    // Example with scope [3,7): stretch [5,9) touches; stretch [7,9) and a collapsed stretch at 7
    // do not, because the scope's end is exclusive. An empty scope at 7 does touch [5,7], as both
    // ends count against a collapsed scope.
    const bool emptyScope = scope.start == scope.end;
    if (w.first == w.second) return emptyScope ? scope.start == w.first : scope.start <= w.first && w.first < scope.end;
    if (emptyScope) return w.first <= scope.start && scope.start <= w.second;
    return scope.start < w.second && w.first < scope.end;
}

// Returning -1 bounds rather than nullopt matters: commentsIn treats a negative start as matching
// no comment, while nullopt means every comment.
std::optional<Bounds> stretchOf(const TextSpan& t) {
    // Comments are about the main story; a range of any other story has none.
    if (t.story != t.content().main()) return Bounds{-1, -1};
    return Bounds{t.start(), t.end()};
}

}  // namespace

// Entries whose scope is dropped are skipped, so they vanish from Count, Item and Index. A stable
// sort by scope end, then start, keeps equal scopes in insertion order; e.g. scopes [2,9), [4,6),
// [1,6) come out as [1,6), [4,6), [2,9).
std::vector<CommentData*> TextDocument::commentsIn(std::optional<Bounds> within) {
    std::vector<CommentData*> out;
    for (CommentData& c : comments) {
        if (c.scope->dropped) continue;
        if (within && (within->first < 0 || !touches(*c.scope, *within))) continue;
        out.push_back(&c);
    }
    std::stable_sort(out.begin(), out.end(), [](const CommentData* x, const CommentData* y) {
        return x->scope->end != y->scope->end ? x->scope->end < y->scope->end : x->scope->start < y->scope->start;
    });
    return out;
}

// Both ends are clamped to stay before the main story's last position, and end never falls below
// start; e.g. with a main story of length 10, a request for 4..20 becomes 4..9. The text is
// written after the entry is pushed, so it goes into the stored copy's story; author and initials
// come from the current settings.
CommentData& addComment(Document& doc, int start, int end, const QString& text) {
    TextDocument& c = doc.content;
    const StoryPtr main = c.main();
    start = std::clamp(start, 0, main->length() - 1);
    end = std::clamp(end, start, main->length() - 1);
    CommentData data;
    data.scope = main->track(start, end, true);
    data.text = std::make_shared<Story>(wd::CommentsStory, int(c.comments.size()) + 1);
    const Settings settings = doc.app().settings();
    data.author = settings.userName();
    data.initial = settings.userInitials();
    c.comments.push_back(data);
    if (!text.isEmpty()) c.edit(c.comments.back().text, 0, 0, text);
    c.touch();
    doc.markChanged();
    return c.comments.back();
}

namespace text {
Variant comments(const TextSpan& t) { return automation::make<Comments>(t.document().session(), t.doc, stretchOf(t)); }
}  // namespace text

// Checks the document is open on every call, then rebuilds the list, so the order always reflects
// the current scopes.
std::vector<CommentData*> Comments::list() const {
    doc->checkOpen();
    return doc->content.commentsIn(within);
}

const MemberTable<Comments>& Comments::members() {
    static const auto table = MemberTable<Comments>(QStringLiteral("Comments"))
        .prop(QStringLiteral("Count"), [](Comments& c, const Args&) { return Variant(int(c.list().size())); })
        .method(QStringLiteral("Item"), [](Comments& c, const Args& a) {
            const auto list = c.list();
            // Item takes a 1-based position in commentsIn's order; a string key goes to
            // missingMember, since comments are not looked up by name.
            const Variant key = a.at(0, QStringLiteral("Index"));
            if (key.isString()) missingMember();
            return lookupMember(key, int(list.size()), [&](int i) { return automation::make<Comment>(c.session(), c.doc, list[i - 1]->text); },
                                [](int) { return QString(); });
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](Comments& c, const Args& a) {
            c.doc->checkOpen();
            // Only unprotected documents and those allowing only comments accept a new comment.
            if (c.doc->protectionType != wd::NoProtection && c.doc->protectionType != wd::AllowOnlyComments)
                fail(kDocumentProtected, QStringLiteral("Este método o propiedad no está disponible porque el documento está protegido."));
            const TextSpan where = spanArgument(a.at(0, QStringLiteral("Range")), c.doc);
            if (where.story != c.doc->content.main())
                fail(kCommandFailed, QStringLiteral("No se puede insertar un comentario en esta parte del documento."));
            int start = where.start(), end = where.end();
            // If the word unit at the point includes trailing blanks, e.g. bounds 0..5 over "hola
            // ", the loop trims end back to 4, so the scope covers just "hola".
            if (start == end) {
                // At an insertion point the comment is about the word there, less its blanks.
                const Bounds w = c.doc->content.units(*where.story).at(wd::Word, start);
                start = w.first;
                end = w.second;
                while (end > start && where.story->at(end - 1) == u' ') --end;
            }
            const QString text = a.has(1, QStringLiteral("Text")) ? vb::toText(a.at(1, QStringLiteral("Text"))) : QString();
            const CommentData& added = addComment(*c.doc, start, end, text);
            return automation::make<Comment>(c.session(), c.doc, added.text);
        })
        .prop(QStringLiteral("Application"), [](Comments& c, const Args&) { return c.app().self(); })
        .prop(QStringLiteral("Parent"), [](Comments& c, const Args&) { return c.doc->self(); });
    return table;
}

CommentData& Comment::data() const {
    doc->checkOpen();
    for (CommentData& c : doc->content.comments)
        if (c.text == text && !c.scope->dropped) return c;
    objectDeleted();
}

const MemberTable<Comment>& Comment::members() {
    static const auto table = MemberTable<Comment>(QStringLiteral("Comment"))
        .prop(QStringLiteral("Range"), [](Comment& c, const Args&) {
            const CommentData& d = c.data();
            // Stops before the comment story's last position, so the range leaves out its final
            // character.
            return makeRange(c.doc, d.text, 0, d.text->length() - 1);
        })
        .prop(QStringLiteral("Scope"), [](Comment& c, const Args&) {
            const CommentData& d = c.data();
            return makeRange(c.doc, c.doc->content.main(), d.scope->start, d.scope->end);
        })
        .prop(QStringLiteral("Reference"), [](Comment& c, const Args&) {
            const CommentData& d = c.data();
            // Reference is collapsed at the scope's end, the same end commentsIn sorts by first.
            return makeRange(c.doc, c.doc->content.main(), d.scope->end, d.scope->end);
        })
        .prop(QStringLiteral("Author"), [](Comment& c, const Args&) { return Variant(c.data().author); },
              [](Comment& c, const Args&, const Variant& v) {
                  c.data().author = vb::toText(v);
              })
        .prop(QStringLiteral("Initial"), [](Comment& c, const Args&) { return Variant(c.data().initial); },
              [](Comment& c, const Args&, const Variant& v) {
                  c.data().initial = vb::toText(v);
              })
        .prop(QStringLiteral("Index"), [](Comment& c, const Args&) {
            const CommentData& d = c.data();
            const auto list = c.doc->content.commentsIn(std::nullopt);
            // Index is the 1-based position in the unfiltered sorted list, the order Item uses on
            // a document-wide Comments.
            return Variant(int(std::find(list.begin(), list.end(), &d) - list.begin()) + 1);
        })
        .change(QStringLiteral("Delete"), [](Comment& c, const Args&) {
            const CommentData& d = c.data();
            auto& all = c.doc->content.comments;
            // Erases by address, so only this entry goes even if another has equal scope values;
            // other Comment objects still find theirs, as they search by text story.
            all.erase(std::remove_if(all.begin(), all.end(), [&](const CommentData& x) { return &x == &d; }), all.end());
            c.doc->content.touch();
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](Comment& c, const Args&) { return c.app().self(); })
        .prop(QStringLiteral("Parent"), [](Comment& c, const Args&) { return c.doc->self(); });
    return table;
}

}  // namespace word

#include "platform/word/MasterDocuments.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Selection.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

Variant makeSubdocument(const DocumentPtr& doc, const QString& mark) { return automation::make<Subdocument>(doc->session(), doc, mark); }

int outlineLevelAt(const TextDocument& c, int pos) { return int(c.paragraphAt(*c.main(), pos).number(ParaOutlineLevel)); }

// The next free number of a subdocument's mark.
int nextMarkNumber(const TextDocument& c) {
    int next = 1;
    for (const BookmarkData& b : c.bookmarks)
        if (b.name.startsWith(kSubdocumentMark)) next = std::max(next, b.name.mid(kSubdocumentMark.size()).toInt() + 1);
    return next;
}

// AddFromRange: one subdocument from each heading of the first paragraph's
// style up to the next one, the range widened to whole paragraphs.
void addFromRange(Document& d, const TextSpan& range) {
    TextDocument& c = d.content;
    if (range.story != c.main()) fail(kCommandFailed, QStringLiteral("Los subdocumentos sólo pueden crearse en el texto principal."));
    const Units u = c.units(*c.main());
    const auto paragraphs = u.within(wd::Paragraph, range.start(), range.end());
    if (paragraphs.empty() || outlineLevelAt(c, paragraphs.front().first) < 1 || outlineLevelAt(c, paragraphs.front().first) > 9)
        fail(kCommandFailed, QStringLiteral("La selección debe comenzar con un título para crear un subdocumento."));
    const int from = paragraphs.front().first, to = paragraphs.back().second;
    for (const BookmarkData* b : subdocumentsOf(d))
        if (b->span->start < to && b->span->end > from) fail(kCommandFailed, QStringLiteral("La selección ya contiene un subdocumento."));
    const QString style = c.paragraphStyle(*c.main(), from);
    std::vector<int> starts;
    for (const Bounds& p : paragraphs)
        if (c.paragraphStyle(*c.main(), p.first) == style) starts.push_back(p.first);
    int number = nextMarkNumber(c);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const int end = k + 1 < starts.size() ? starts[k + 1] : to;
        c.addBookmark(kSubdocumentMark + QString::number(number++), c.main(), starts[k], end);
    }
}

}  // namespace

std::vector<const BookmarkData*> subdocumentsOf(Document& doc) {
    doc.checkOpen();
    std::vector<const BookmarkData*> out;
    for (const BookmarkData& b : doc.content.bookmarks)
        if (!b.span->dropped && b.name.startsWith(kSubdocumentMark) && b.story == doc.content.main()) out.push_back(&b);
    std::stable_sort(out.begin(), out.end(), [](const BookmarkData* x, const BookmarkData* y) { return x->span->start < y->span->start; });
    return out;
}

void addMasterDocumentMembers(MemberTable<Document>& t) {
    t.prop(QStringLiteral("IsMasterDocument"), [](Document& d, const Args&) { return wordBool(!subdocumentsOf(d).empty()); });
    t.method(QStringLiteral("Subdocuments"), [](Document& d, const Args& a) {
        d.checkOpen();
        return collectionOrItem(automation::make<Subdocuments>(d.session(), d.shared()), a);
    });
}

const MemberTable<Subdocuments>& Subdocuments::members() {
    static const auto table = MemberTable<Subdocuments>(QStringLiteral("Subdocuments"))
        .prop(QStringLiteral("Count"), [](Subdocuments& s, const Args&) { return Variant(int(subdocumentsOf(*s.doc).size())); })
        .method(QStringLiteral("Item"), [](Subdocuments& s, const Args& a) {
            const auto list = subdocumentsOf(*s.doc);
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > int(list.size())) missingMember();
            return makeSubdocument(s.doc, list[i - 1]->name);
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("AddFromRange"), [](Subdocuments& s, const Args& a) {
            s.doc->checkOpen();
            s.doc->checkEditable();
            const TextSpan span = spanArgument(a.at(0, QStringLiteral("Range")), s.doc);
            const int before = int(subdocumentsOf(*s.doc).size());
            addFromRange(*s.doc, span);
            const auto list = subdocumentsOf(*s.doc);
            return int(list.size()) > before ? makeSubdocument(s.doc, list.front()->name) : Variant::nothing();
        })
        .prop(QStringLiteral("Expanded"), [](Subdocuments&, const Args&) { return wordBool(true); })
        .prop(QStringLiteral("Application"), [](Subdocuments& s, const Args&) { return s.app().self(); })
        .prop(QStringLiteral("Parent"), [](Subdocuments& s, const Args&) { return s.doc->self(); });
    return table;
}

BookmarkData& Subdocument::data() const {
    doc->checkOpen();
    BookmarkData* b = doc->content.bookmark(mark);
    if (!b || b->span->dropped) objectDeleted();
    return *b;
}

const MemberTable<Subdocument>& Subdocument::members() {
    static const auto table = MemberTable<Subdocument>(QStringLiteral("Subdocument"))
        .prop(QStringLiteral("Range"), [](Subdocument& s, const Args&) {
            const BookmarkData& b = s.data();
            return makeRange(s.doc, b.story, b.span->start, b.span->end);
        })
        // Word names a subdocument's file after its first heading.
        .prop(QStringLiteral("Name"), [](Subdocument& s, const Args&) {
            const BookmarkData& b = s.data();
            const TextDocument& c = s.doc->content;
            const int mark = c.paragraphMark(*b.story, b.span->start);
            return Variant(c.textOf(*b.story, b.span->start, mark).trimmed() + QStringLiteral(".docx"));
        })
        .prop(QStringLiteral("Path"), [](Subdocument& s, const Args&) {
            s.data();
            return Variant(s.doc->path);
        })
        .prop(QStringLiteral("HasFile"), [](Subdocument& s, const Args&) {
            s.data();
            return wordBool(false);
        })
        .prop(QStringLiteral("Level"), [](Subdocument& s, const Args&) {
            const BookmarkData& b = s.data();
            return Variant(outlineLevelAt(s.doc->content, b.span->start));
        })
        .prop(QStringLiteral("Locked"), [](Subdocument& s, const Args&) {
            s.data();
            return wordBool(false);
        })
        // The text stays in the master document.
        .change(QStringLiteral("Delete"), [](Subdocument& s, const Args&) {
            s.data();
            s.doc->checkEditable();
            s.doc->content.removeBookmark(s.mark);
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](Subdocument& s, const Args&) { return s.app().self(); })
        .prop(QStringLiteral("Parent"), [](Subdocument& s, const Args&) { return s.doc->self(); });
    return table;
}

}  // namespace word

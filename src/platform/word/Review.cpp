#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Review.h"

namespace word {

using automation::MemberTable;

namespace {

// WdRemoveDocInfoType: the kinds of information the document inspection removes.
enum RemoveDocInfo : int {
    kInfoComments = 1,
    kInfoRevisions = 2,
    kInfoVersions = 3,
    kInfoPersonal = 4,
    kInfoEmailHeader = 5,
    kInfoRoutingSlip = 6,
    kInfoSendForReview = 7,
    kInfoProperties = 8,
    kInfoTemplate = 9,
    kInfoWorkspace = 10,
    kInfoInk = 11,
    kInfoServerProperties = 14,
    kInfoManagementPolicy = 15,
    kInfoContentType = 16,
    kInfoAll = 99,
};

// WdCompareDestination / WdCompareTarget / WdMergeTarget: into the original
// (or the current document), or into a new one.
constexpr int kIntoOriginal = 0;
constexpr int kIntoNew = 2;

// The stored text properties that name people or describe the document:
// title, subject, author, keywords, comments, last author, category,
// manager, company, hyperlink base.
constexpr int kDescriptiveProperties[] = {1, 2, 3, 4, 5, 7, 18, 20, 21, 29};
constexpr int kPersonalProperties[] = {3, 7, 20, 21};
const QString kAnonymousAuthor = QStringLiteral("Autor");

void removeInformation(Document& d, int kind) {
    TextDocument& c = d.content;
    switch (kind) {
    case kInfoComments: c.comments.clear(); break;
    case kInfoRevisions: c.revisions.clear(); break;
    case kInfoPersonal:
        for (int p : kPersonalProperties) d.properties.builtIn.erase(p);
        for (CommentData& x : c.comments) x.author = kAnonymousAuthor, x.initial = QStringLiteral("A");
        for (RevisionData& x : c.revisions) x.author = kAnonymousAuthor;
        break;
    case kInfoProperties:
        for (int p : kDescriptiveProperties) d.properties.builtIn.erase(p);
        d.properties.custom.clear();
        break;
    case kInfoAll:
        for (int k : {int(kInfoComments), int(kInfoRevisions), int(kInfoPersonal), int(kInfoProperties)}) removeInformation(d, k);
        break;
    case kInfoVersions:
    case kInfoEmailHeader:
    case kInfoRoutingSlip:
    case kInfoSendForReview:
    case kInfoTemplate:
    case kInfoWorkspace:
    case kInfoInk:
    case kInfoServerProperties:
    case kInfoManagementPolicy:
    case kInfoContentType: break;  // nothing of the kind is kept
    default: outOfRange();
    }
}

Document& documentArg(const Args& a, std::size_t i, const QString& name) {
    Document* d = automation::as<Document>(a.at(i, name));
    if (!d) vb::raise(vb::kTypeMismatch);
    return *d;
}

int targetArg(const Args& a, std::size_t i, const QString& name) {
    const int target = a.has(i, name) ? int(vb::toLong(a.at(i, name))) : kIntoNew;
    if (target < 0 || target > 2) outOfRange();
    return target;
}

}  // namespace

void addReviewMembers(MemberTable<Document>& t) {
    t.prop(QStringLiteral("Comments"), [](Document& d, const Args&) {
        d.checkOpen();
        return automation::make<Comments>(d.session(), d.shared(), std::nullopt);
    });
    t.change(QStringLiteral("DeleteAllComments"), [](Document& d, const Args&) {
        d.checkOpen();
        d.content.comments.clear();
        d.content.touch();
        return Variant();
    });
    t.prop(QStringLiteral("Revisions"), [](Document& d, const Args&) {
        d.checkOpen();
        return automation::make<Revisions>(d.session(), d.shared(), std::nullopt);
    });
    t.prop(QStringLiteral("TrackRevisions"), [](Document& d, const Args&) {
            d.checkOpen();
            return wordBool(d.content.trackRevisions);
        },
        [](Document& d, const Args&, const Variant& v) {
            d.checkOpen();
            d.content.trackRevisions = vb::toBool(v);
            d.content.revisionAuthor = d.app().settings().userName();
        });
    // A change only when there are revisions to accept: acceptAllRevisions
    // marks the document then.
    t.method(QStringLiteral("AcceptAllRevisions"), [](Document& d, const Args&) {
        acceptAllRevisions(d);
        return Variant();
    });
    t.change(QStringLiteral("RejectAllRevisions"), [](Document& d, const Args&) {
        rejectAllRevisions(d);
        return Variant();
    });
    t.change(QStringLiteral("RemoveDocumentInformation"), [](Document& d, const Args& a) {
        d.checkOpen();
        d.checkEditable();
        removeInformation(d, vb::toLong(a.at(0, QStringLiteral("RemoveDocInfoType"))));
        d.content.touch();
        return Variant();
    });
    // Compare(Name, AuthorName, CompareTarget ...) and Merge(FileName,
    // MergeTarget ...): this document is the original. It changes only when
    // the result goes into it (compareDocuments marks it then); a result in
    // a new document leaves it as it was.
    t.method(QStringLiteral("Compare"), [](Document& d, const Args& a) {
        d.checkOpen();
        const DocumentPtr revised = readDocumentForComparison(d.app(), vb::toText(a.at(0, QStringLiteral("Name"))));
        const int target = targetArg(a, 2, QStringLiteral("CompareTarget"));
        compareDocuments(d.app(), d, *revised, target != kIntoNew, false);
        return Variant();
    });
    t.method(QStringLiteral("Merge"), [](Document& d, const Args& a) {
        d.checkOpen();
        const DocumentPtr revised = readDocumentForComparison(d.app(), vb::toText(a.at(0, QStringLiteral("FileName"))));
        const int target = targetArg(a, 1, QStringLiteral("MergeTarget"));
        compareDocuments(d.app(), d, *revised, target != kIntoNew, true);
        return Variant();
    });
}

void addReviewMembers(MemberTable<Application>& t) {
    // CompareDocuments / MergeDocuments(OriginalDocument, RevisedDocument,
    // Destination ...): the result document, new unless the destination is
    // the original (a destination of the revised document is taken as new).
    auto compareMember = [](bool combining) {
        return [combining](Application& app, const Args& a) {
            Document& original = documentArg(a, 0, QStringLiteral("OriginalDocument"));
            Document& revised = documentArg(a, 1, QStringLiteral("RevisedDocument"));
            const int destination = targetArg(a, 2, QStringLiteral("Destination"));
            return compareDocuments(app, original, revised, destination == kIntoOriginal, combining)->self();
        };
    };
    t.method(QStringLiteral("CompareDocuments"), compareMember(false));
    t.method(QStringLiteral("MergeDocuments"), compareMember(true));
}

}  // namespace word

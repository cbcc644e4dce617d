#pragma once
// The review families: comments (Comments.cpp), tracked changes
// (Revisions.cpp), comparing and combining documents (Compare.cpp) and the
// document inspection that removes personal information
// (DocumentInspection.cpp).
//
// Comments are about a stretch of the main story (their scope) and hold their
// own text in a story of the comments type. Tracked changes are recorded by
// the editing routine while `TrackRevisions` is on: the text reads as the
// changes leave it, an insertion is the span of its text and a deletion a
// point that keeps the removed text until it is accepted or rejected.

#include "platform/word/Range.h"
#include "platform/word/StoryObjects.h"

#include <optional>

namespace word {

// ---- comments ------------------------------------------------------------------------

class Comments : public WordObject<Comments> {
public:
    Comments(SessionPtr s, DocumentPtr doc, std::optional<Bounds> within)
        : WordObject(std::move(s)), doc(std::move(doc)), within(within) {}
    static const automation::MemberTable<Comments>& members();
    Document* owningDocument() { return doc.get(); }
    std::vector<CommentData*> list() const;
    DocumentPtr doc;
    std::optional<Bounds> within;  // of a range or the selection: the main-story stretch it covers
};

class Comment : public WordObject<Comment> {
public:
    Comment(SessionPtr s, DocumentPtr doc, StoryPtr text) : WordObject(std::move(s)), doc(std::move(doc)), text(std::move(text)) {}
    static const automation::MemberTable<Comment>& members();
    Document* owningDocument() { return doc.get(); }
    CommentData& data() const;  // raises 5825 when it is gone
    DocumentPtr doc;
    StoryPtr text;  // identifies the comment
};

// Adds a comment over [start, end) of the main story with a text; the author
// and initials are the user's.
CommentData& addComment(Document& doc, int start, int end, const QString& text);

// ---- tracked changes -------------------------------------------------------------------

class Revisions : public WordObject<Revisions> {
public:
    Revisions(SessionPtr s, DocumentPtr doc, std::optional<Bounds> within)
        : WordObject(std::move(s)), doc(std::move(doc)), within(within) {}
    static const automation::MemberTable<Revisions>& members();
    Document* owningDocument() { return doc.get(); }
    std::vector<RevisionData*> list() const;
    DocumentPtr doc;
    std::optional<Bounds> within;
};

class Revision : public SpanObject<Revision> {
public:
    // Its span identifies the revision.
    using SpanObject::SpanObject;
    static const automation::MemberTable<Revision>& members();
    RevisionData& data() const;  // raises 5825 when it was accepted or rejected
};

// Accepts or rejects every pending revision of a document.
void acceptAllRevisions(Document& doc);
void rejectAllRevisions(Document& doc);

// ---- comparing documents ---------------------------------------------------------------

// One step of a word-level difference between two texts: a stretch of the
// original [origStart, origEnd) kept, removed or (for an insertion, empty)
// the place where the revised text [revStart, revEnd) comes in.
struct DiffStep {
    enum Kind { Same, Removed, Inserted } kind;
    int origStart, origEnd;
    int revStart, revEnd;
    bool operator==(const DiffStep&) const = default;
};
// The word-level difference that turns `original` into `revised`: words (runs
// of letters and digits), runs of blanks and every other character are the
// units compared; consecutive changes are joined, a removal before the
// insertion that replaces it.
std::vector<DiffStep> diffWords(const QString& original, const QString& revised);

// Compares two documents (combining, when `combining`): the changes that
// turn the original into the revised document are marked as tracked changes
// either in the original itself, or in a new document ("Comparar resultado n"
// or "Combinar resultado n", the newest window) holding the revised document
// with its formats. Accepting all of them gives the revised text.
DocumentPtr compareDocuments(Application& app, Document& original, Document& revised, bool intoOriginal, bool combining);
// A document to compare with, by path: the open one, else read without a window.
DocumentPtr readDocumentForComparison(Application& app, const QString& windowsPath);

// ---- members added to the document and the application (Range and Selection: Range.h) --

void addReviewMembers(automation::MemberTable<Document>& t);
void addReviewMembers(automation::MemberTable<Application>& t);

}  // namespace word

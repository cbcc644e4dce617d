#pragma once
// Master documents: Document.IsMasterDocument and Document.Subdocuments
// (Count, Item, AddFromRange) with each Subdocument (Range, Name, Path,
// HasFile, Level, Locked, Delete).
//
// A subdocument is a stretch of the main text that starts at a heading and
// runs to the next subdocument's heading or to the end of the range it was
// made from; it is kept as a hidden bookmark ("_Subdocumento<n>", never
// listed in Bookmarks), so edits move it, a document keeps it in every save
// format and the text form writes it as {@_Subdocumento1|...}. A document
// with a subdocument is a master document.

#include "platform/word/Range.h"

namespace word {

// The prefix of the hidden bookmarks that hold subdocuments.
inline const QString kSubdocumentMark = QStringLiteral("_Subdocumento");

// The document's subdocuments, in order of position.
std::vector<const BookmarkData*> subdocumentsOf(Document& doc);

class Subdocuments : public WordObject<Subdocuments> {
public:
    Subdocuments(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<Subdocuments>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

class Subdocument : public WordObject<Subdocument> {
public:
    Subdocument(SessionPtr s, DocumentPtr doc, QString mark) : WordObject(std::move(s)), doc(std::move(doc)), mark(std::move(mark)) {}
    static const automation::MemberTable<Subdocument>& members();
    Document* owningDocument() { return doc.get(); }
    BookmarkData& data() const;  // raises 5825 when it is gone
    DocumentPtr doc;
    QString mark;
};

// IsMasterDocument and Subdocuments on the document's member table.
void addMasterDocumentMembers(automation::MemberTable<Document>& t);

}  // namespace word

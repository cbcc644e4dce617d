#pragma once
// Templates: Normal.dotm, the templates documents are attached to and a
// template opened as a document (which then is its own template), with
// their building blocks (BuildingBlockEntries). A template's changes reach
// its file only when it is saved: Template.Save, or Quit with SaveChanges.

#include "platform/word/Document.h"

namespace word {

class Template : public WordObject<Template> {
public:
    Template(SessionPtr s, DocumentPtr doc, bool normal) : WordObject(std::move(s)), doc(std::move(doc)), normal(normal) {}
    static const automation::MemberTable<Template>& members();
    Document* owningDocument() { return doc.get(); }  // the template's own document
    DocumentPtr doc;  // the template's own document (not in Documents unless opened)
    bool normal;
};

class BuildingBlockEntries : public WordObject<BuildingBlockEntries> {
public:
    BuildingBlockEntries(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<BuildingBlockEntries>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

class BuildingBlock : public WordObject<BuildingBlock> {
public:
    BuildingBlock(SessionPtr s, DocumentPtr doc, int index) : WordObject(std::move(s)), doc(std::move(doc)), index(index) {}
    static const automation::MemberTable<BuildingBlock>& members();
    Document* owningDocument() { return doc.get(); }
    BuildingBlockData& data() const;
    DocumentPtr doc;
    int index;  // 0-based
};

class Category : public WordObject<Category> {
public:
    Category(SessionPtr s, QString name) : WordObject(std::move(s)), name(std::move(name)) {}
    static const automation::MemberTable<Category>& members();
    Document* owningDocument() { return nullptr; }  // a name only: it keeps nothing
    QString name;
};

// The document's AttachedTemplate, and attaching another one (a path, or a
// name in the user's templates folder).
Variant makeAttachedTemplate(Document& doc);
void attachTemplate(Document& doc, const Variant& v);
QString templateName(const Document& doc);

}  // namespace word

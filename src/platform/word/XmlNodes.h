#pragma once
// XML markup of a document: the schemas attached to it
// (XMLSchemaReferences: Add with a namespace, an alias and a schema file,
// Count, Item by position or namespace; a reference's NamespaceURI,
// Location, Delete) and the XML elements that tag its text (XMLNodes of the
// document, a range or the selection: Count, Item, Add; an XMLNode's
// BaseName, NamespaceURI, NodeType, Text, Range, ParentNode, HasChildNodes,
// Delete).
//
// An element is tracked text of a story (TextDocument::xmlNodes), so edits
// move it and it is saved with the document; its namespace must be one of
// the document's schemas. The schemas are kept in Document::extensions
// ("xml"). The collections list the elements in document order: by where
// they start, an element before the ones it holds. The window shows each
// element's tags around its text while View.ShowXMLMarkup is on.

#include "platform/word/Range.h"
#include "platform/word/StoryObjects.h"

namespace word {

struct XmlSchemaData {
    QString namespaceURI;
    QString alias;
    QString location;
};

// The document's schema references, and writing them back.
std::vector<XmlSchemaData> xmlSchemas(const Document& doc);
void setXmlSchemas(Document& doc, const std::vector<XmlSchemaData>& schemas);

// The elements of a story touching [a, b) (a collapsed range: holding the
// position), or all of them (`whole`), in document order.
std::vector<XmlNodeData*> xmlNodesIn(TextDocument& c, const Story& s, bool whole, int a, int b);

// Tags [a, b) of a story with an element; raises 4198 for a name that is
// not an XML name or a namespace that is not attached to the document.
XmlNodeData& addXmlNode(Document& doc, const StoryPtr& story, int a, int b, const QString& name, const QString& namespaceURI);

class XMLSchemaReferences : public WordObject<XMLSchemaReferences> {
public:
    XMLSchemaReferences(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<XMLSchemaReferences>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

class XMLSchemaReference : public WordObject<XMLSchemaReference> {
public:
    XMLSchemaReference(SessionPtr s, DocumentPtr doc, QString namespaceURI)
        : WordObject(std::move(s)), doc(std::move(doc)), namespaceURI(std::move(namespaceURI)) {}
    static const automation::MemberTable<XMLSchemaReference>& members();
    Document* owningDocument() { return doc.get(); }
    // Its data; raises 5825 once it was deleted.
    XmlSchemaData data() const;
    DocumentPtr doc;
    QString namespaceURI;
};

class XMLNodes : public StoryPartObject<XMLNodes> {
public:
    // The elements of the main story (`whole`) or those touching [a, b) of a story.
    using StoryPartObject::StoryPartObject;
    static const automation::MemberTable<XMLNodes>& members();
    std::vector<SpanPtr> list() const;
};

class XMLNode : public SpanObject<XMLNode> {
public:
    using SpanObject::SpanObject;
    static const automation::MemberTable<XMLNode>& members();
    XmlNodeData& data() const;  // raises 5825 when the element is gone
};

Variant makeDocumentXMLNodes(const DocumentPtr& doc);
Variant makeXMLSchemaReferences(const DocumentPtr& doc);

}  // namespace word

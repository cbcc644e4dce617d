/*
 * Keeps a document's attached XML schemas and its tagged XML elements, and serves them through
 * four automation classes. Schemas live as a JSON list under the document's "xml" extension entry;
 * xmlSchemas and setXmlSchemas read and rewrite that list whole. Elements live in the content's
 * xmlNodes, each a tracked span in one story with a name and a namespace. XMLSchemaReference and
 * XMLNode hold only a key (the namespace URI, the span pointer) and look their data up again on
 * each call, so they raise 5825 once it is gone. An element can be added only under a namespace
 * that is already attached.
 */
#include "platform/word/XmlNodes.h"

#include "platform/machine/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Selection.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

// The extensions key that holds this data; setXmlSchemas removes the whole entry once no schema
// remains.
const QString kFamily = QStringLiteral("xml");
// NodeType reports this value for every element.
constexpr int kElementNode = 1;  // wdXMLNodeElement

// An element's name: a letter or "_" first, then letters, digits, "_", "-", ".".
bool isXmlName(const QString& name) {
    // Compiled once. Unicode properties let letters and digits of any script count, so "ítem" and
    // "_a.b-c" pass while "1a" and "a b" fail.
    static const QRegularExpression re(QStringLiteral("^[_\\p{L}][\\p{L}\\p{N}_.\\-]*$"), QRegularExpression::UseUnicodePropertiesOption);
    return re.match(name).hasMatch();
}

// Document order: by start, an element before the ones it holds (the
// longer first), then in the order they were added.
void sortInDocumentOrder(std::vector<XmlNodeData*>& list) {
    // Stable, so spans that are exactly equal keep their insertion order. For example, [2,8],
    // [2,5] and [0,9] sort as [0,9], [2,8], [2,5]: a holder comes before what it holds.
    std::stable_sort(list.begin(), list.end(), [](const XmlNodeData* x, const XmlNodeData* y) {
        if (x->span->start != y->span->start) return x->span->start < y->span->start;
        return x->span->end > y->span->end;
    });
}

// The wrappers keep only the document and a key, so they see later changes.
Variant makeNode(const DocumentPtr& doc, const SpanPtr& span) { return automation::make<XMLNode>(doc->session(), doc, span); }
Variant makeReference(const DocumentPtr& doc, const QString& uri) { return automation::make<XMLSchemaReference>(doc->session(), doc, uri); }

// An exact, case-sensitive match on the URI; -1 when the URI is not attached.
int schemaIndex(const std::vector<XmlSchemaData>& list, const QString& uri) {
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].namespaceURI == uri) return i;
    return -1;
}

}  // namespace

// Rebuilt from JSON on every call, so callers get a copy that they must write back through
// setXmlSchemas. A missing entry gives an empty list, and missing fields give empty strings.
std::vector<XmlSchemaData> xmlSchemas(const Document& doc) {
    std::vector<XmlSchemaData> out;
    for (const QJsonValue& v : doc.extensions.value(kFamily).toObject().value(QStringLiteral("schemas")).toArray()) {
        const QJsonObject o = v.toObject();
        out.push_back({o.value(QStringLiteral("namespaceURI")).toString(), o.value(QStringLiteral("alias")).toString(),
                       o.value(QStringLiteral("location")).toString()});
    }
    return out;
}

// Other keys of the same extension entry are kept, unless the list is empty: then the whole entry
// goes, those keys included.
void setXmlSchemas(Document& doc, const std::vector<XmlSchemaData>& schemas) {
    QJsonArray list;
    for (const XmlSchemaData& s : schemas)
        list.append(QJsonObject{{QStringLiteral("namespaceURI"), s.namespaceURI}, {QStringLiteral("alias"), s.alias}, {QStringLiteral("location"), s.location}});
    QJsonObject data = doc.extensions.value(kFamily).toObject();
    data[QStringLiteral("schemas")] = list;
    if (list.isEmpty()) doc.extensions.remove(kFamily);
    else doc.extensions[kFamily] = data;
}

// Gathers the live elements of story s that meet [a,b], or every live element when whole is set,
// in document order. A collapsed range (a == b) takes any element whose ends enclose a, boundaries
// included. Otherwise an element must overlap the range, or be empty and start inside it. For
// example, a=b=5 takes [5,9] and [2,5]; a=3, b=5 takes [4,4] but not [5,9].
std::vector<XmlNodeData*> xmlNodesIn(TextDocument& c, const Story& s, bool whole, int a, int b) {
    std::vector<XmlNodeData*> out;
    for (XmlNodeData& x : c.xmlNodes) {
        if (x.story.get() != &s || x.span->dropped) continue;
        const int xs = x.span->start, xe = x.span->end;
        const bool touches = whole || (a == b ? xs <= a && a <= xe : (xs < b && xe > a) || (xs == xe && a <= xs && xs < b));
        if (touches) out.push_back(&x);
    }
    sortInDocumentOrder(out);
    return out;
}

// Both the name check and the namespace check raise 4198. After them the range is clamped into the
// story and tracked, so the span follows later edits of the text.
XmlNodeData& addXmlNode(Document& doc, const StoryPtr& story, int a, int b, const QString& name, const QString& namespaceURI) {
    if (!isXmlName(name)) fail(kCommandFailed, QStringLiteral("El nombre del elemento XML no es válido."));
    if (schemaIndex(xmlSchemas(doc), namespaceURI) < 0)
        fail(kCommandFailed, QStringLiteral("El espacio de nombres %1 no está adjunto al documento.").arg(namespaceURI));
    TextDocument& c = doc.content;
    const int last = story->length() - 1;  // the story's final mark stays outside
    // For example, in a story of length 10, last is 9: a=-2 and b=20 become [0,9]. A b below a is
    // raised to a, so the span is never reversed.
    a = std::clamp(a, 0, last);
    b = std::clamp(b, a, last);
    c.xmlNodes.push_back({story, story->track(a, b), name, namespaceURI});
    c.touch();
    doc.markChanged();
    return c.xmlNodes.back();
}

// A collection over the whole main story. The whole flag also makes Add default to the active
// selection.
Variant makeDocumentXMLNodes(const DocumentPtr& doc) {
    doc->checkOpen();
    return automation::make<XMLNodes>(doc->session(), doc, doc->content.main(), true, 0, 0);
}

Variant makeXMLSchemaReferences(const DocumentPtr& doc) {
    doc->checkOpen();
    return automation::make<XMLSchemaReferences>(doc->session(), doc);
}

namespace text {
// Covers only the elements that meet this range's own span in its story. With an argument it
// returns that item instead of the collection.
Variant xmlNodes(const TextSpan& t, const Args& a) {
    // Called only for the checks it makes on the range's document; its result is unused.
    t.document();
    return collectionOrItem(automation::make<XMLNodes>(t.doc->session(), t.doc, t.story, false, t.start(), t.end()), a);
}
}  // namespace text

// ---- XMLSchemaReferences --------------------------------------------------------------

const MemberTable<XMLSchemaReferences>& XMLSchemaReferences::members() {
    // Built once on first use and shared by every instance.
    static const auto table = MemberTable<XMLSchemaReferences>(QStringLiteral("XMLSchemaReferences"))
        .prop(QStringLiteral("Count"), [](XMLSchemaReferences& r, const Args&) {
            r.doc->checkOpen();
            return Variant(int(xmlSchemas(*r.doc).size()));
        })
        // By position or by namespace.
        .method(QStringLiteral("Item"), [](XMLSchemaReferences& r, const Args& a) {
            r.doc->checkOpen();
            const auto list = xmlSchemas(*r.doc);
            // A number picks by 1-based position. Text matches a namespace URI without regard to
            // case, unlike schemaIndex, which Add and data() use.
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(list.size()), [&](int i) { return makeReference(r.doc, list[i - 1].namespaceURI); },
                [&](int i) { return list[i - 1].namespaceURI; });
        })
        .defaultMember(QStringLiteral("Item"))
        // Add(NamespaceURI, Alias, FileName, InstallForAllUsers): a namespace
        // attached again takes the new alias and file.
        .change(QStringLiteral("Add"), [](XMLSchemaReferences& r, const Args& a) {
            Document& d = *r.doc;
            d.checkOpen();
            // Only the URI is trimmed; the alias and the file are kept as given.
            const QString uri = vb::toText(argOr(a, 0, QStringLiteral("NamespaceURI"), QString())).trimmed();
            const QString alias = vb::toText(argOr(a, 1, QStringLiteral("Alias"), QString()));
            const QString file = vb::toText(argOr(a, 2, QStringLiteral("FileName"), QString()));
            if (uri.isEmpty()) fail(kCommandFailed, QStringLiteral("Falta el espacio de nombres del esquema."));
            // The file is checked only while a machine is attached to the session. Without one,
            // any file name passes.
            if (!file.isEmpty() && r.session()->machine && !r.machine().fileExists(file))
                fail(kFileNotFound, QStringLiteral("No se encontró el archivo de esquema %1.").arg(file));
            auto list = xmlSchemas(d);
            // An empty alias takes the URI, so Alias never reads empty.
            const XmlSchemaData data{uri, alias.isEmpty() ? uri : alias, file};
            // Adding an attached URI again replaces its alias and file in place, and it keeps its
            // position.
            if (const int i = schemaIndex(list, uri); i >= 0) list[i] = data;
            else list.push_back(data);
            setXmlSchemas(d, list);
            return makeReference(r.doc, uri);
        })
        .prop(QStringLiteral("Application"), [](XMLSchemaReferences& r, const Args&) { return r.app().self(); })
        .prop(QStringLiteral("Parent"), [](XMLSchemaReferences& r, const Args&) { return r.doc->self(); });
    return table;
}

// Looks the namespace up afresh on each call. Once the schema is deleted, every member except
// Application and Parent raises 5825.
XmlSchemaData XMLSchemaReference::data() const {
    doc->checkOpen();
    const auto list = xmlSchemas(*doc);
    const int i = schemaIndex(list, namespaceURI);
    if (i < 0) objectDeleted();
    return list[i];
}

const MemberTable<XMLSchemaReference>& XMLSchemaReference::members() {
    static const auto table = MemberTable<XMLSchemaReference>(QStringLiteral("XMLSchemaReference"))
        .prop(QStringLiteral("NamespaceURI"), [](XMLSchemaReference& r, const Args&) { return Variant(r.data().namespaceURI); })
        .prop(QStringLiteral("Location"), [](XMLSchemaReference& r, const Args&) { return Variant(r.data().location); })
        // The elements of its namespace stay, as Word leaves them.
        .change(QStringLiteral("Delete"), [](XMLSchemaReference& r, const Args&) {
            // Called for its checks: it guarantees that schemaIndex below finds the URI, so the
            // erase stays within the list.
            r.data();
            auto list = xmlSchemas(*r.doc);
            list.erase(list.begin() + schemaIndex(list, r.namespaceURI));
            setXmlSchemas(*r.doc, list);
            return Variant();
        })
        .method(QStringLiteral("Reload"), [](XMLSchemaReference& r, const Args&) {
            // Checks only that the schema is still attached; nothing is read again.
            r.data();
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](XMLSchemaReference& r, const Args&) { return r.app().self(); })
        .prop(QStringLiteral("Parent"), [](XMLSchemaReference& r, const Args&) { return r.doc->self(); });
    return table;
}

// ---- XMLNodes -------------------------------------------------------------------------------

std::vector<SpanPtr> XMLNodes::list() const {
    doc->checkOpen();
    std::vector<SpanPtr> out;
    // Recomputed on each call, so Count and Item follow edits made between calls.
    for (const XmlNodeData* x : xmlNodesIn(doc->content, *story, whole, a, b)) out.push_back(x->span);
    return out;
}

const MemberTable<XMLNodes>& XMLNodes::members() {
    static const auto table = MemberTable<XMLNodes>(QStringLiteral("XMLNodes"))
        .prop(QStringLiteral("Count"), [](XMLNodes& n, const Args&) { return Variant(int(n.list().size())); })
        .method(QStringLiteral("Item"), [](XMLNodes& n, const Args& a) {
            const auto list = n.list();
            // Only a position is accepted here, not a name. 0 or anything past Count raises 5941.
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > int(list.size())) missingMember();
            return makeNode(n.doc, list[i - 1]);
        })
        .defaultMember(QStringLiteral("Item"))
        // Add(Name, Namespace, Range): the element's tags go around the range
        // given, else around the collection's own range (the document's: its
        // window's selection).
        .change(QStringLiteral("Add"), [](XMLNodes& n, const Args& a) {
            Document& d = *n.doc;
            d.checkOpen();
            // Checked before any argument is read, so a protected document fails first.
            d.checkEditable();
            const QString name = vb::toText(a.at(0, QStringLiteral("Name")));
            const QString uri = vb::toText(argOr(a, 1, QStringLiteral("Namespace"), QString()));
            TextSpan where;
            // An explicit Range wins. Otherwise a document-wide collection uses the active
            // selection, and a range's collection falls back on its own bounds; a collection over
            // [10,20] given no Range tags [10,20].
            if (a.has(2, QStringLiteral("Range"))) where = spanArgument(a.at(2, QStringLiteral("Range")), n.doc);
            else if (n.whole) where = activeSelectionSpan(d);
            StoryPtr story = where.story ? where.story : n.story;
            const int from = where.story ? where.start() : n.a, to = where.story ? where.end() : n.b;
            const XmlNodeData& added = addXmlNode(d, story, from, to, name, uri);
            return makeNode(n.doc, added.span);
        })
        .prop(QStringLiteral("Application"), [](XMLNodes& n, const Args&) { return n.app().self(); })
        .prop(QStringLiteral("Parent"), [](XMLNodes& n, const Args&) { return n.doc->self(); });
    return table;
}

// ---- XMLNode ---------------------------------------------------------------------------------

XmlNodeData& XMLNode::data() const {
    // Matches by span identity and skips dropped spans, so a deleted element raises 5825 on every
    // member except Application and Parent.
    doc->checkOpen();
    for (XmlNodeData& x : doc->content.xmlNodes)
        if (x.span == span && !x.span->dropped) return x;
    objectDeleted();
}

const MemberTable<XMLNode>& XMLNode::members() {
    static const auto table = MemberTable<XMLNode>(QStringLiteral("XMLNode"))
        .prop(QStringLiteral("BaseName"), [](XMLNode& n, const Args&) { return Variant(n.data().baseName); })
        .prop(QStringLiteral("NamespaceURI"), [](XMLNode& n, const Args&) { return Variant(n.data().namespaceURI); })
        .prop(QStringLiteral("NodeType"), [](XMLNode& n, const Args&) {
            n.data();
            return Variant(kElementNode);
        })
        // The text between its tags; writing it keeps the element around the new text.
        .prop(QStringLiteral("Text"),
              [](XMLNode& n, const Args&) {
                  const XmlNodeData& x = n.data();
                  return Variant(n.doc->content.textOf(*x.story, x.span->start, x.span->end));
              },
              [](XMLNode& n, const Args&, const Variant& v) {
                  XmlNodeData& x = n.data();
                  // Checked after the element is known to exist, so a deleted element reports 5825
                  // before any protection error.
                  n.doc->checkEditable();
                  const int start = x.span->start;
                  // edit returns the end of the new text. Writing start and end back makes the
                  // span enclose exactly that text: replacing [4,7] with "hello" leaves [4,9].
                  const int end = n.doc->content.edit(x.story, start, x.span->end, vb::toText(v));
                  x.span->start = start;
                  x.span->end = end;
              })
        .prop(QStringLiteral("Range"), [](XMLNode& n, const Args&) {
            const XmlNodeData& x = n.data();
            return makeRange(n.doc, x.story, x.span->start, x.span->end);
        })
        // The innermost element that holds it, or Nothing.
        .prop(QStringLiteral("ParentNode"), [](XMLNode& n, const Args&) {
            const XmlNodeData& x = n.data();
            // Walks the story's elements in document order, up to this one. The last element
            // before it that encloses it is the innermost, because holders sort ahead of what they
            // hold. Of two identical spans, the one added earlier is the parent.
            const auto all = xmlNodesIn(n.doc->content, *x.story, true, 0, 0);
            const XmlNodeData* parent = nullptr;
            for (const XmlNodeData* y : all) {
                if (y->span == x.span) break;
                if (y->span->start <= x.span->start && x.span->end <= y->span->end) parent = y;
            }
            return parent ? makeNode(n.doc, parent->span) : Variant::nothing();
        })
        // An element after it in document order that lies within it.
        .prop(QStringLiteral("HasChildNodes"), [](XMLNode& n, const Args&) {
            const XmlNodeData& x = n.data();
            bool after = false;
            // Only elements after it in document order count. Of two identical spans, only the
            // earlier one has a child.
            for (const XmlNodeData* y : xmlNodesIn(n.doc->content, *x.story, true, 0, 0)) {
                if (y->span == x.span) after = true;
                else if (after && x.span->start <= y->span->start && y->span->end <= x.span->end) return wordBool(true);
            }
            return wordBool(false);
        })
        // Removes its tags; its text stays.
        .change(QStringLiteral("Delete"), [](XMLNode& n, const Args&) {
            // Only the span is marked dropped, which every lookup here skips; the text between the
            // tags stays as it was.
            n.data().span->dropped = true;
            n.doc->content.prune();
            n.doc->content.touch();
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](XMLNode& n, const Args&) { return n.app().self(); })
        .prop(QStringLiteral("Parent"), [](XMLNode& n, const Args&) { return n.doc->self(); });
    return table;
}

}  // namespace word

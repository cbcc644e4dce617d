// XML markup: XMLSchemaReferences (Add, Count, Item by position or
// namespace, Delete), XMLNodes of a document, a range and the selection
// (Count, Item in document order, Add), XMLNode (BaseName, NamespaceURI,
// Text, Range, ParentNode, HasChildNodes, Delete); elements moved by edits,
// kept in every save format and written in the text form; the window shows
// the tags while ShowXMLMarkup is on.
#include "WordFixture.h"
#include "platform/word/WordView.h"

using namespace word_test;

namespace {

const QString kUri = QStringLiteral("urn:verandel:contactos");

// A card: the root "Tarjeta" over both paragraphs, "Nombre" on the name.
const QString kCard = QStringLiteral(
    "schema uri=urn:verandel:contactos alias=Contactos location=\"C:\\Esquemas\\contactos.xsd\"\n"
    "p | {<Tarjeta[ <Nombre|Ana Ruiz} vive en Mérida\n"
    "p | Correo: ana@verandel.mx{<Tarjeta]|}\n");

class XmlNodesTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant nodes(const Variant& app) { return doc(app).get(QStringLiteral("XMLNodes")); }
    static Variant range(const Variant& app, int a, int b) { return doc(app).call(QStringLiteral("Range"), a, b); }
    // Base names of the document's elements in order.
    static QStringList names(const Variant& app) {
        QStringList out;
        const int n = number(nodes(app).get(QStringLiteral("Count")));
        for (int i = 1; i <= n; ++i) out << text(nodes(app).call(QStringLiteral("Item"), i).get(QStringLiteral("BaseName")));
        return out;
    }
    static int addressStart(const Variant& app) { return int(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text"))).indexOf(QStringLiteral("ana@"))); }
};

TEST_F(XmlNodesTest, SchemaReferencesAreAddedReadByPositionOrNamespaceAndDeleted) {
    tm->createFolder(QStringLiteral("C:\\Esquemas"));
    tm.writeFile(QStringLiteral("C:\\Esquemas\\otro.xsd"), QByteArray("<xsd:schema/>"));
    Variant app = withText(QStringLiteral("p | Texto\n"));
    Variant refs = doc(app).get(QStringLiteral("XMLSchemaReferences"));
    EXPECT_EQ(number(refs.get(QStringLiteral("Count"))), 0);
    Variant added = refs.call(QStringLiteral("Add"), QStringLiteral("urn:otro"), QStringLiteral("Otro"), QStringLiteral("C:\\Esquemas\\otro.xsd"));
    EXPECT_EQ(text(added.get(QStringLiteral("NamespaceURI"))), QStringLiteral("urn:otro"));
    EXPECT_EQ(text(added.get(QStringLiteral("Location"))), QStringLiteral("C:\\Esquemas\\otro.xsd"));
    refs.call(QStringLiteral("Add"), arg(QStringLiteral("NamespaceURI"), kUri), arg(QStringLiteral("Alias"), QStringLiteral("Contactos")));
    refs.call(QStringLiteral("Add"), QStringLiteral("urn:otro"), QStringLiteral("Otro"));
    EXPECT_EQ(number(refs.get(QStringLiteral("Count"))), 2) << "a namespace attached again is not added twice";
    EXPECT_EQ(text(refs.call(QStringLiteral("Item"), 2).get(QStringLiteral("NamespaceURI"))), kUri);
    EXPECT_EQ(text(refs.call(QStringLiteral("Item"), kUri).get(QStringLiteral("NamespaceURI"))), kUri);
    EXPECT_EQ(errorOf([&] { refs.call(QStringLiteral("Item"), 3); }), 5941);
    EXPECT_EQ(errorOf([&] { refs.call(QStringLiteral("Add"), QString()); }), 4198);
    EXPECT_EQ(errorOf([&] { refs.call(QStringLiteral("Add"), QStringLiteral("urn:x"), QStringLiteral("X"), QStringLiteral("C:\\Esquemas\\falta.xsd")); }), 5174);
    added.call(QStringLiteral("Delete"));
    EXPECT_EQ(number(refs.get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(errorOf([&] { added.get(QStringLiteral("Location")); }), 5825);
}

TEST_F(XmlNodesTest, ElementsAreListedInDocumentOrderAndAddedOnARange) {
    Variant app = withText(kCard);
    EXPECT_EQ(names(app), (QStringList{QStringLiteral("Tarjeta"), QStringLiteral("Nombre")}));
    Variant root = nodes(app).call(QStringLiteral("Item"), 1);
    EXPECT_EQ(text(root.get(QStringLiteral("NamespaceURI"))), kUri);
    EXPECT_EQ(number(root.get(QStringLiteral("NodeType"))), 1);
    EXPECT_EQ(shown(text(root.get(QStringLiteral("Text")))), QStringLiteral("Ana Ruiz vive en Mérida¶Correo: ana@verandel.mx"));
    const int at = addressStart(app);
    const int end = at + int(QStringLiteral("ana@verandel.mx").size());
    // Added through the range's own collection, it comes after the elements that start before it.
    Variant email = range(app, at, end).get(QStringLiteral("XMLNodes")).call(QStringLiteral("Add"), QStringLiteral("EMAIL"), kUri);
    EXPECT_EQ(names(app), (QStringList{QStringLiteral("Tarjeta"), QStringLiteral("Nombre"), QStringLiteral("EMAIL")}));
    EXPECT_EQ(text(nodes(app).call(QStringLiteral("Item"), 3).get(QStringLiteral("Text"))), QStringLiteral("ana@verandel.mx"));
    EXPECT_EQ(text(email.get(QStringLiteral("ParentNode")).get(QStringLiteral("BaseName"))), QStringLiteral("Tarjeta"));
    EXPECT_TRUE(email.get(QStringLiteral("ParentNode")).isObject());
    EXPECT_EQ(number(root.get(QStringLiteral("HasChildNodes"))), -1);
    EXPECT_EQ(number(email.get(QStringLiteral("HasChildNodes"))), 0);
    EXPECT_EQ(number(email.get(QStringLiteral("Range")).get(QStringLiteral("Start"))), at);
    // An element inside another that starts with it comes after it; the document's Add takes a range.
    nodes(app).call(QStringLiteral("Add"), arg(QStringLiteral("Name"), QStringLiteral("Saludo")), arg(QStringLiteral("Namespace"), kUri),
                    arg(QStringLiteral("Range"), range(app, 0, 3)));
    EXPECT_EQ(names(app), (QStringList{QStringLiteral("Tarjeta"), QStringLiteral("Nombre"), QStringLiteral("Saludo"), QStringLiteral("EMAIL")}));
    // Without a range the document's collection tags the selection.
    app.get(QStringLiteral("Selection")).call(QStringLiteral("SetRange"), 17, 23);
    nodes(app).call(QStringLiteral("Add"), QStringLiteral("Ciudad"), kUri);
    EXPECT_EQ(text(nodes(app).call(QStringLiteral("Item"), 4).get(QStringLiteral("Text"))), QStringLiteral("Mérida"));
    // The nodes of a range: those it touches; of an insertion point, those holding it.
    EXPECT_EQ(number(range(app, at + 2, at + 2).get(QStringLiteral("XMLNodes")).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(number(range(app, 9, 12).get(QStringLiteral("XMLNodes")).get(QStringLiteral("Count"))), 1);
    app.get(QStringLiteral("Selection")).call(QStringLiteral("SetRange"), at, end);
    EXPECT_EQ(text(app.get(QStringLiteral("Selection")).get(QStringLiteral("XMLNodes")).call(QStringLiteral("Item"), 2).get(QStringLiteral("BaseName"))),
              QStringLiteral("EMAIL"));
}

TEST_F(XmlNodesTest, RefusedNamesAndNamespaces) {
    Variant app = withText(kCard);
    struct Case {
        const char* name;
        QString uri;
    } cases[] = {{"EMAIL", QStringLiteral("urn:no-adjunto")}, {"EMAIL", QString()}, {"1EMAIL", kUri}, {"", kUri}, {"E MAIL", kUri}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { range(app, 0, 3).get(QStringLiteral("XMLNodes")).call(QStringLiteral("Add"), QString::fromUtf8(c.name), c.uri); }), 4198);
    }
    EXPECT_EQ(number(nodes(app).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(errorOf([&] { nodes(app).call(QStringLiteral("Item"), 3); }), 5941);
}

TEST_F(XmlNodesTest, EditsMoveElementsWritingTheTextKeepsThemDeleteKeepsTheText) {
    Variant app = withText(kCard);
    Variant name = nodes(app).call(QStringLiteral("Item"), 2);
    range(app, 0, 0).call(QStringLiteral("InsertBefore"), QStringLiteral("Sra. "));
    EXPECT_EQ(text(name.get(QStringLiteral("Text"))), QStringLiteral("Ana Ruiz")) << "typed where it starts, before it";
    EXPECT_EQ(text(nodes(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("Text"))).left(8), QStringLiteral("Ana Ruiz"));
    name.put(QStringLiteral("Text"), QStringLiteral("Ana María Ruiz"));
    EXPECT_EQ(text(name.get(QStringLiteral("Text"))), QStringLiteral("Ana María Ruiz"));
    EXPECT_EQ(number(nodes(app).get(QStringLiteral("Count"))), 2);
    // Emptying its text keeps the element, and text typed there goes into
    // it; deleting it with text around takes it.
    name.get(QStringLiteral("Range")).put(QStringLiteral("Text"), QString());
    EXPECT_EQ(number(nodes(app).get(QStringLiteral("Count"))), 2);
    name.get(QStringLiteral("Range")).call(QStringLiteral("InsertAfter"), QStringLiteral("Eva"));
    EXPECT_EQ(text(name.get(QStringLiteral("Text"))), QStringLiteral("Eva"));
    range(app, 0, 10).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(nodes(app).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(errorOf([&] { name.get(QStringLiteral("BaseName")); }), 5825);
    // Delete removes the tags only.
    const QString before = text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text")));
    nodes(app).call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(nodes(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text"))), before);
}

TEST_F(XmlNodesTest, SchemasAndElementsSurviveEverySaveFormatAndTheWindowShowsTheTags) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    writeDoc(QStringLiteral("C:\\Docs\\x.docx"), kCard);
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\x.docx"));
    const int at = addressStart(app);
    range(app, at, at + 15).get(QStringLiteral("XMLNodes")).call(QStringLiteral("Add"), QStringLiteral("EMAIL"), kUri);
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).put(QStringLiteral("ShowXMLMarkup"), true);
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant&, const QString&) {
        EXPECT_EQ(names(app), (QStringList{QStringLiteral("Tarjeta"), QStringLiteral("Nombre"), QStringLiteral("EMAIL")}));
        EXPECT_EQ(text(nodes(app).call(QStringLiteral("Item"), 3).get(QStringLiteral("Text"))), QStringLiteral("ana@verandel.mx"));
        Variant refs = doc(app).get(QStringLiteral("XMLSchemaReferences"));
        ASSERT_EQ(number(refs.get(QStringLiteral("Count"))), 1);
        EXPECT_EQ(text(refs.call(QStringLiteral("Item"), 1).get(QStringLiteral("Location"))), QStringLiteral("C:\\Esquemas\\contactos.xsd"));
        EXPECT_EQ(number(app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).get(QStringLiteral("ShowXMLMarkup"))), -1);
    });
    word::WordScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    auto pageText = [&] { return view->page()->toPlainText(); };
    EXPECT_TRUE(pageText().contains(QStringLiteral("<Tarjeta><Nombre>Ana Ruiz</Nombre> vive"))) << pageText().toStdString();
    EXPECT_TRUE(pageText().contains(QStringLiteral("<EMAIL>ana@verandel.mx</EMAIL></Tarjeta>"))) << pageText().toStdString();
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).put(QStringLiteral("ShowXMLMarkup"), false);
    screen.flush();
    EXPECT_FALSE(pageText().contains(QStringLiteral("<EMAIL>"))) << "the tags are hidden with the markup";
}

TEST_F(XmlNodesTest, TheTextFormRefusesUnclosedAndSchemalessElements) {
    EXPECT_THROW(word::buildDocumentFromText(QStringLiteral("p | {<Tarjeta|Ana}\n"), 12), std::runtime_error);
    EXPECT_THROW(word::buildDocumentFromText(QStringLiteral("schema uri=urn:a\np | {<Tarjeta[|Ana}\n"), 12), std::runtime_error);
    EXPECT_THROW(word::buildDocumentFromText(QStringLiteral("schema uri=urn:a\np | {<Tarjeta]|Ana}\n"), 12), std::runtime_error);
    EXPECT_THROW(word::buildDocumentFromText(QStringLiteral("schema alias=A\n"), 12), std::runtime_error);
}

}  // namespace

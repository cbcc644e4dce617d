// The galleries of cover pages and text boxes (the built-in building blocks
// template), inserting their entries, a text box's own story
// (TextFrame.ContainingRange) and its page, the file in every format and
// the window.
#include "WordFixture.h"
#include "platform/word/Galleries.h"
#include "platform/word/WordView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace word_test;

namespace {

// Two paragraphs on page 1, a third on page 2, the last on page 3.
const QString kThreePages = QStringLiteral(
    "p | Primer párrafo del documento\n"
    "p | Segundo párrafo{page}\n"
    "p | Tercer párrafo{page}\n"
    "p | Último párrafo\n");

// The helpers read through ActiveDocument at every call, so after a save and reopen they reach the
// reopened document.
class GalleriesTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    // Entries of the installed gallery, looked up by template name through Templates each time
    // they are needed.
    static Variant entries(const Variant& app) {
        return app.call(QStringLiteral("Templates"), QStringLiteral("Built-In Building Blocks.dotx")).get(QStringLiteral("BuildingBlockEntries"));
    }
    // Insert gets the target range and true; its return value is the range the entry now covers,
    // whose Start the tests read.
    static Variant insert(const Variant& app, const QString& name, const Variant& where) {
        return entries(app).call(QStringLiteral("Item"), name).call(QStringLiteral("Insert"), where, true);
    }
    // Collapse with 0 collapses to the end in Word's object model, so the result is an empty range
    // after the document's last character; const fixes only the Variant, not the range it refers
    // to.
    static Variant end(const Variant& app) {
        const Variant r = doc(app).get(QStringLiteral("Content"));
        r.call(QStringLiteral("Collapse"), 0);
        return r;
    }
    static Variant shape(const Variant& app, int i) { return doc(app).call(QStringLiteral("Shapes"), i); }
    // Count of any document collection named by collection, such as Shapes or Tables.
    static int count(const Variant& app, const QString& collection) { return number(doc(app).get(collection).get(QStringLiteral("Count"))); }
    // The page of the paragraph that begins with `start`.
    static int pageOf(const Variant& app, const QString& start) {
        // Scans the paragraphs from the first and returns the page from Information(1) of the
        // first one whose text starts with start; 0 means no paragraph matched.
        const Variant paragraphs = doc(app).get(QStringLiteral("Paragraphs"));
        for (int i = 1; i <= number(paragraphs.get(QStringLiteral("Count"))); ++i) {
            const Variant r = paragraphs.call(QStringLiteral("Item"), i).get(QStringLiteral("Range"));
            if (text(r.get(QStringLiteral("Text"))).startsWith(start)) return number(r.call(QStringLiteral("Information"), 1));
        }
        return 0;
    }
};

TEST_F(GalleriesTest, TheGalleryComesWithTheInstallationAndIsListedInTemplates) {
    Variant app = withText(kThreePages);
    const Variant templates = app.call(QStringLiteral("Templates"));
    // Three templates in a fixed order: Normal, the user's building blocks, then the installed
    // gallery, whose FullName is the installation path.
    EXPECT_EQ(number(templates.get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(text(templates.call(QStringLiteral("Item"), 1).get(QStringLiteral("Name"))), QStringLiteral("Normal.dotm"));
    EXPECT_EQ(text(templates.call(QStringLiteral("Item"), 2).get(QStringLiteral("Name"))), QStringLiteral("Building Blocks.dotx"));
    EXPECT_EQ(text(templates.call(QStringLiteral("Item"), 3).get(QStringLiteral("FullName"))), word::builtInBuildingBlocksPath(*tm));
    // A name that is not listed and an index past Count both raise 5941.
    EXPECT_EQ(errorOf([&] { templates.call(QStringLiteral("Item"), QStringLiteral("Otra.dotx")); }), 5941);
    EXPECT_EQ(errorOf([&] { templates.call(QStringLiteral("Item"), 4); }), 5941);

    // The entry count must equal the gallery table built into the program, so adding a gallery
    // entry needs no change here.
    EXPECT_EQ(number(entries(app).get(QStringLiteral("Count"))), int(word::builtInGallery().size()));
    // Item by name ignores case and returns the stored spelling.
    const Variant contraste = entries(app).call(QStringLiteral("Item"), QStringLiteral("contraste"));
    EXPECT_EQ(text(contraste.get(QStringLiteral("Name"))), QStringLiteral("Contraste"));
    EXPECT_EQ(text(contraste.get(QStringLiteral("Category")).get(QStringLiteral("Name"))), QStringLiteral("Integrado"));
    EXPECT_TRUE(text(entries(app).call(QStringLiteral("Item"), QStringLiteral("Austero")).get(QStringLiteral("Value")))
                    .contains(QStringLiteral("[Escriba el título del documento]")));
    // Index is this entry's place in the gallery order.
    EXPECT_EQ(number(entries(app).call(QStringLiteral("Item"), QStringLiteral("Cita austera")).get(QStringLiteral("Index"))), 17);
    EXPECT_EQ(errorOf([&] { entries(app).call(QStringLiteral("Item"), QStringLiteral("Portada inexistente")); }), 5941);
    // The user's own building blocks stay apart from the gallery.
    EXPECT_EQ(number(templates.call(QStringLiteral("Item"), QStringLiteral("Building Blocks.dotx")).get(QStringLiteral("BuildingBlockEntries"))
                         .get(QStringLiteral("Count"))),
              0);
}

// A cover-page entry with the number of shapes and tables it brings into a document that has none
// of either.
struct CoverCase {
    const char* name;
    int shapes;
    int tables;
};

class CoverPages : public GalleriesTest, public ::testing::WithParamInterface<CoverCase> {};

// Every cover page goes before the text wherever it is asked for, with its
// shapes and tables, and pushes the text onto the next page.
TEST_P(CoverPages, GoFirstWithTheirShapesAndTables) {
    const CoverCase& c = GetParam();
    Variant app = withText(kThreePages);
    // The cover page is asked for at the end of the document, yet Start 0 below shows it lands at
    // the very beginning.
    const Variant put = insert(app, QString::fromUtf8(c.name), end(app));
    EXPECT_EQ(number(put.get(QStringLiteral("Start"))), 0);
    EXPECT_EQ(count(app, QStringLiteral("Shapes")), c.shapes);
    EXPECT_EQ(count(app, QStringLiteral("Tables")), c.tables);
    // In kThreePages the first paragraph is on page 1 and the last on page 3. The cover page fills
    // a page of its own, so they move to 2 and 4.
    EXPECT_EQ(pageOf(app, QStringLiteral("Primer párrafo")), 2);
    EXPECT_EQ(pageOf(app, QStringLiteral("Último párrafo")), 4);
    EXPECT_TRUE(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text"))).contains(QStringLiteral("Primer párrafo del documento")));
}

INSTANTIATE_TEST_SUITE_P(Gallery, CoverPages,
                         ::testing::Values(CoverCase{"Austero", 0, 1}, CoverCase{"Anual", 0, 1}, CoverCase{"Pilas", 0, 1},
                                           CoverCase{"Conservador", 0, 2}, CoverCase{"Línea lateral", 0, 2}, CoverCase{"Alfabeto", 1, 0},
                                           CoverCase{"Cubículos", 1, 0}, CoverCase{"Puzzle", 1, 0}, CoverCase{"Mosaico", 1, 0},
                                           CoverCase{"Contraste", 5, 0}, CoverCase{"Moderno", 3, 1}, CoverCase{"Sobrepasar", 3, 1},
                                           CoverCase{"Exposición", 3, 0}, CoverCase{"Movimiento", 3, 0}, CoverCase{"Rayas", 4, 0}),
                         [](const auto& info) {
                             // Test names keep only the bytes isalpha accepts. In the default C
                             // locale the bytes of an accented letter fail, so "Línea lateral"
                             // becomes "Lnealateral" and spaces vanish, leaving names gtest
                             // accepts.
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 if (std::isalpha(static_cast<unsigned char>(ch))) n += ch;
                             return n;
                         });

// Both cover pages go at position 0. Austero brings one table and Puzzle one shape, so exactly one
// of each is expected, and the first paragraph lands on page 3 behind two cover pages.
TEST_F(GalleriesTest, ACoverPageTravelsWithTheFileInEveryFormat) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"), kThreePages);
    insert(app, QStringLiteral("Austero"), doc(app).call(QStringLiteral("Range"), 0, 0));
    insert(app, QStringLiteral("Puzzle"), doc(app).call(QStringLiteral("Range"), 0, 0));
    // Every save format is tried. Each pass checks the table's 2×2 size, its first row's shading
    // and the shape's fill and line colours, which are the same numbers the next test writes
    // through the text form.
    reopenedInEachFormat(app, kEverySaveFormat, [&](const Variant&, const QString&) {
        ASSERT_EQ(count(app, QStringLiteral("Tables")), 1);
        const Variant table = doc(app).call(QStringLiteral("Tables"), 1);
        EXPECT_EQ(number(table.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 2);
        EXPECT_EQ(number(table.get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 2);
        EXPECT_EQ(number(table.get(QStringLiteral("Rows")).call(QStringLiteral("Item"), 1).get(QStringLiteral("Shading"))
                             .get(QStringLiteral("BackgroundPatternColor"))),
                  -721371137);
        ASSERT_EQ(count(app, QStringLiteral("Shapes")), 1);
        EXPECT_EQ(number(shape(app, 1).get(QStringLiteral("Fill")).get(QStringLiteral("BackColor")).get(QStringLiteral("RGB"))), -2147483647);
        EXPECT_EQ(number(shape(app, 1).get(QStringLiteral("Line")).get(QStringLiteral("ForeColor")).get(QStringLiteral("RGB"))), 16777215);
        EXPECT_EQ(pageOf(app, QStringLiteral("Primer párrafo")), 3);
    });
}

TEST_F(GalleriesTest, TheTextFormWritesSystemColoursRowShadingAndAMixedShadow) {
    // The text form can state a row's shading, a shape's fill back colour, line colour and shadow
    // directly, with the values a cover page carries.
    Variant app = withText(QStringLiteral("table\nrow shading=-721371137 | a | b\n| c | d\nend\n"
                                          "p | Texto\n"
                                          "shape shape fillBack=-2147483647 line=16777215 shadow=-2\n"));
    EXPECT_EQ(number(doc(app).call(QStringLiteral("Tables"), 1).get(QStringLiteral("Rows")).call(QStringLiteral("Item"), 1)
                         .get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor"))),
              -721371137);
    EXPECT_EQ(number(shape(app, 1).get(QStringLiteral("Fill")).get(QStringLiteral("BackColor")).get(QStringLiteral("RGB"))), -2147483647);
    EXPECT_EQ(number(shape(app, 1).get(QStringLiteral("Shadow")).get(QStringLiteral("Type"))), -2);
    // Written through the object model: a system colour is taken, a negative
    // number that is no colour is refused; a shadow is one of the presets.
    const Variant fill = shape(app, 1).get(QStringLiteral("Fill")).get(QStringLiteral("BackColor"));
    // An errorOf result of 0 means the put raised nothing.
    EXPECT_EQ(errorOf([&] { fill.put(QStringLiteral("RGB"), -2147483640); }), 0);
    EXPECT_EQ(errorOf([&] { fill.put(QStringLiteral("RGB"), -5); }), word::kOutOfRange);
    // A shadow type of -2 comes in through the text form and reads back, yet putting it through
    // the object model is refused while 2 is accepted.
    EXPECT_EQ(errorOf([&] { shape(app, 1).get(QStringLiteral("Shadow")).put(QStringLiteral("Type"), -2); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { shape(app, 1).get(QStringLiteral("Shadow")).put(QStringLiteral("Type"), 2); }), 0);
}

TEST_F(GalleriesTest, AGalleryTextBoxIsAnchoredWhereItGoesAndItsTextIsOnThatPage) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"), kThreePages);
    // The quote goes at the end of the document and the simple text box at position 3 inside the
    // first paragraph.
    insert(app, QStringLiteral("Cita austera"), end(app));
    insert(app, QStringLiteral("Cuadro de texto simple"), doc(app).call(QStringLiteral("Range"), 3, 3));
    // Each of these entries brings one shape and no table.
    ASSERT_EQ(count(app, QStringLiteral("Shapes")), 2);
    EXPECT_EQ(count(app, QStringLiteral("Tables")), 0);
    EXPECT_EQ(pageOf(app, QStringLiteral("Último párrafo")), 3) << "a text box takes no room in the text";
    // Shape 1 is the quote, the first one inserted, even though its anchor lies after the simple
    // box's.
    const Variant quote = shape(app, 1);
    EXPECT_EQ(number(quote.get(QStringLiteral("Type"))), 17);
    EXPECT_EQ(number(quote.get(QStringLiteral("AutoShapeType"))), 26);
    EXPECT_EQ(number(shape(app, 2).get(QStringLiteral("AutoShapeType"))), 1);

    // ContainingRange is the text box's own story. Its page from Information(1) is its anchor's
    // page: 3 for the quote put at the end, 1 for the box at position 3.
    const Variant story = quote.get(QStringLiteral("TextFrame")).get(QStringLiteral("ContainingRange"));
    EXPECT_EQ(number(story.get(QStringLiteral("StoryType"))), 5);
    EXPECT_TRUE(text(story.get(QStringLiteral("Text"))).startsWith(QStringLiteral("[Escriba una cita del documento")));
    EXPECT_EQ(number(story.call(QStringLiteral("Information"), 1)), 3);
    EXPECT_EQ(number(story.call(QStringLiteral("Information"), 3)), 3);
    EXPECT_EQ(number(shape(app, 2).get(QStringLiteral("TextFrame")).get(QStringLiteral("ContainingRange")).call(QStringLiteral("Information"), 1)), 1);

    // The story and the shape's text are one: written through either, read
    // through both, kept in the file.
    story.put(QStringLiteral("Text"), QStringLiteral("Una cita propia"));
    // Text written through ContainingRange reads back through TextFrame.TextRange, and the next
    // lines check the reverse direction.
    EXPECT_EQ(text(quote.get(QStringLiteral("TextFrame")).get(QStringLiteral("TextRange")).get(QStringLiteral("Text"))),
              QStringLiteral("Una cita propia"));
    quote.get(QStringLiteral("TextFrame")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("Otra cita"));
    EXPECT_EQ(text(quote.get(QStringLiteral("TextFrame")).get(QStringLiteral("ContainingRange")).get(QStringLiteral("Text"))),
              QStringLiteral("Otra cita"));
    // FileFormat 0 with a .doc name. After Close and Open, the story's text and its page 3 must
    // come back from the file.
    doc(app).call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), QStringLiteral("C:\\Docs\\cita.doc")), arg(QStringLiteral("FileFormat"), 0));
    doc(app).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\cita.doc"));
    EXPECT_EQ(text(shape(app, 1).get(QStringLiteral("TextFrame")).get(QStringLiteral("ContainingRange")).get(QStringLiteral("Text"))),
              QStringLiteral("Otra cita"));
    EXPECT_EQ(number(shape(app, 1).get(QStringLiteral("TextFrame")).get(QStringLiteral("ContainingRange")).call(QStringLiteral("Information"), 1)),
              3);

    // A picture has no text of its own; a deleted text box's story is gone.
    const Variant picture = doc(app).get(QStringLiteral("Shapes")).call(QStringLiteral("AddPicture"), QStringLiteral("C:\\sol.png"));
    // A picture's TextFrame can be reached, but its ContainingRange raises kCommandFailed.
    EXPECT_EQ(errorOf([&] { picture.get(QStringLiteral("TextFrame")).get(QStringLiteral("ContainingRange")); }), word::kCommandFailed);
    // The Variant kept for shape 2 outlives Delete; any later use of it raises 5825.
    const Variant gone = shape(app, 2);
    gone.call(QStringLiteral("Delete"));
    EXPECT_EQ(errorOf([&] { gone.get(QStringLiteral("TextFrame")); }), 5825);
}

TEST_F(GalleriesTest, TheWindowDrawsTheCoverPageAndTheTextBox) {
    // The screen exists before the application is made visible, and flush draws the pending
    // changes before the view is read.
    word::WordScreen screen(office());
    Variant app = withText(kThreePages);
    app.put(QStringLiteral("Visible"), true);
    insert(app, QStringLiteral("Contraste"), end(app));
    insert(app, QStringLiteral("Cita austera"), end(app));
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    // The page's plain text must hold the placeholder texts of the cover page and of the quote, as
    // well as the document's own first paragraph.
    const QString shown = view->page()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("[Escriba el título del documento]"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("[Escriba una cita del documento"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Primer párrafo del documento")));
}

TEST_F(GalleriesTest, AQuickPartMadeFromAPictureKeepsThePicture) {
    // The picture line gives a name, size, anchor, shadow, alternative text and file; a copy made
    // through a quick part must keep these.
    Variant app = withText(kThreePages + QStringLiteral("shape picture name=\"Imagen 6\" width=120 height=80 anchor=0 shadow=2 alt=\"Un disco\" file=\"disco.jpg\"\n"));
    const Variant blocks = app.call(QStringLiteral("Templates"), QStringLiteral("Building Blocks.dotx")).get(QStringLiteral("BuildingBlockEntries"));
    const Variant anchor = shape(app, 1).get(QStringLiteral("Anchor"));
    // The range passed is the picture's anchor, so the picture anchored there goes into the entry
    // along with the text.
    blocks.call(QStringLiteral("Add"), QStringLiteral("Disco"), 4, QStringLiteral("Tecnología"), anchor);
    // Text without a shape anchored in it stays plain text.
    blocks.call(QStringLiteral("Add"), QStringLiteral("Saludo"), 4, QStringLiteral("General"), doc(app).call(QStringLiteral("Range"), 7, 12));
    // Inserting at the end copies the picture. The copy's name takes the next number, Imagen 7,
    // while alt text, shadow and width carry over.
    blocks.call(QStringLiteral("Item"), QStringLiteral("Disco")).call(QStringLiteral("Insert"), end(app));
    ASSERT_EQ(count(app, QStringLiteral("Shapes")), 2);
    const Variant copy = shape(app, 2);
    EXPECT_EQ(text(copy.get(QStringLiteral("Name"))), QStringLiteral("Imagen 7"));
    EXPECT_EQ(text(copy.get(QStringLiteral("AlternativeText"))), QStringLiteral("Un disco"));
    EXPECT_EQ(number(copy.get(QStringLiteral("Shadow")).get(QStringLiteral("Type"))), 2);
    EXPECT_EQ(vb::toSingle(copy.get(QStringLiteral("Width"))), 120.0f);
    EXPECT_EQ(number(copy.get(QStringLiteral("Anchor")).call(QStringLiteral("Information"), 3)), 3);
    // Saludo was made from Range(7,12) of "Primer párrafo…", the five characters "párra". Inserted
    // at 0, they precede the old text and give "párraPrimer párrafo"; since no shape was anchored
    // there, the shape count stays 2.
    const Variant where = doc(app).call(QStringLiteral("Range"), 0, 0);
    blocks.call(QStringLiteral("Item"), QStringLiteral("Saludo")).call(QStringLiteral("Insert"), where);
    EXPECT_TRUE(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text"))).startsWith(QStringLiteral("párraPrimer párrafo")));
    EXPECT_EQ(count(app, QStringLiteral("Shapes")), 2);
}

// The user's building-blocks template as a file on disk whose one entry,
// "Dañado", holds `content` as its stored text form.
QByteArray blocksTemplateWithEntry(const QString& content) {
    // Builds a one-entry template through the text form, then swaps the entry's stored content for
    // text the test supplies as is.
    QJsonObject root = QJsonDocument::fromJson(word::buildDocumentFromText(QStringLiteral("block Dañado category=General type=9\n"), 14)).object();
    // JSON values are taken by copy, so the entry and then the array are written back in turn to
    // reach root.
    QJsonArray blocks = root.value(QStringLiteral("buildingBlocks")).toArray();
    QJsonObject entry = blocks.at(0).toObject();
    entry[QStringLiteral("content")] = content;
    blocks[0] = entry;
    root[QStringLiteral("buildingBlocks")] = blocks;
    return QJsonDocument(root).toJson();
}

struct DamagedEntry {
    const char* name;
    const char* content;
    const char* where;  // what the refusal names
};

// Line numbers in the refusal count from 1 within the entry's content; a table left open is
// reported at the end of the content instead.
const DamagedEntry kDamagedEntries[] = {
    {"ALineWithoutItsKind", "p | Uno\n| x\n", "la línea 2 de su contenido"},
    {"BlanksThenABar", "   |\n", "la línea 1 de su contenido"},
    {"AViewLine", "p | Uno\nview type=3 zoom=50\n", "la línea 2 de su contenido"},
    {"AnUnknownLine", "p | Uno\np | Dos\ncuadro | x\n", "la línea 3 de su contenido"},
    {"ATableNotEnded", "table\n| a | b\n", "el final de su contenido"},
};

class DamagedBuildingBlocks : public GalleriesTest, public ::testing::WithParamInterface<DamagedEntry> {};

TEST_P(DamagedBuildingBlocks, AreRefusedNamingTheLineAndInsertNothing) {
    const DamagedEntry& c = GetParam();
    // The damaged template is written at the user's building-blocks path before withText starts
    // the application.
    tm.writeFile(QStringLiteral("C:\\Documents and Settings\\candidato\\Datos de programa\\Microsoft\\Document Building Blocks\\3082\\Building Blocks.dotx"),
                 blocksTemplateWithEntry(QString::fromUtf8(c.content)));
    Variant app = withText(kThreePages);
    const QString before = text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text")));
    // The entry's name reads normally; the refusal comes only when Insert reads its content.
    const Variant entry = app.call(QStringLiteral("Templates"), QStringLiteral("Building Blocks.dotx")).get(QStringLiteral("BuildingBlockEntries")).call(QStringLiteral("Item"), 1);
    EXPECT_EQ(text(entry.get(QStringLiteral("Name"))), QStringLiteral("Dañado"));
    // A thrown vb::Error is checked for its number and for a message naming the place. If nothing
    // is thrown the test fails, and any other exception escapes the test.
    try {
        entry.call(QStringLiteral("Insert"), doc(app).call(QStringLiteral("Range"), 0, 0), true);
        ADD_FAILURE() << "a damaged entry was inserted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), word::kCommandFailed);
        EXPECT_EQ(e.description(), QStringLiteral("El bloque de creación 'Dañado' está dañado: no se puede leer %1.").arg(QString::fromUtf8(c.where)));
    }
    // A refused entry leaves the text, the shapes and Saved (-1) as they were.
    EXPECT_EQ(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text"))), before) << "nothing inserted";
    EXPECT_EQ(count(app, QStringLiteral("Shapes")), 0);
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Saved"))), -1);
    // The application goes on.
    EXPECT_EQ(number(insert(app, QStringLiteral("Contraste"), end(app)).get(QStringLiteral("Start"))), 0);
}

// Case names are the name field, which already holds letters only.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedBuildingBlocks, ::testing::ValuesIn(kDamagedEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleriesTest, AProtectedDocumentRefusesAnEntry) {
    Variant app = withText(kThreePages);
    // Protect with Type 3 and a password makes Insert raise 4605, and no shape comes in.
    doc(app).call(QStringLiteral("Protect"), arg(QStringLiteral("Type"), 3), arg(QStringLiteral("Password"), QStringLiteral("x")));
    EXPECT_EQ(errorOf([&] { insert(app, QStringLiteral("Contraste"), end(app)); }), 4605);
    EXPECT_EQ(count(app, QStringLiteral("Shapes")), 0);
}

}  // namespace
